/*
 * The document object: its constructor makes a private work folder, registers itself as g_pDoc,
 * starts with no images and no history, and binds the document's command ids to handlers and
 * update handlers, partly through the Declare groups. The destructor removes the work folder's
 * .tmp files, frees the images and the six error rows, and clears g_pDoc only while it still names
 * this document. The snapshot and history paths are built inside the work folder and are empty
 * without one.
 */
#include "app/pixmonde_doc.h"

#include "app/globals.h"
#include "app/solid_fill_dlg.h"
#include "image/zv_image.h"
#include "platform/work_folder.h"

CPixmondeDoc::CPixmondeDoc() : m_fillDlg(std::make_unique<CSolidFillDlg>()) {
  m_composeMode = 0;
  m_pCaptureFrame = nullptr;
  // Must run before m_tempFolder is copied from m_workFolder below, or the temp folder would stay
  // empty.
  InitWorkFolder();
  g_pDoc = this;
  m_pImage = m_pBackground = m_pTileImage = nullptr;
  m_historyLast = m_historyCurrent = -1;
  m_tempFolder = m_workFolder;
  m_captureFolder.clear();
  DeclareShellCommands();
  On(33094, &CPixmondeDoc::OnMosaicSettings, &CPixmondeDoc::OnUpdateMosaicSettings);
  On(33120, &CPixmondeDoc::OnTileMask, &CPixmondeDoc::OnUpdateTileMask);
  On(33121, &CPixmondeDoc::OnToggleTileMask, &CPixmondeDoc::OnUpdateToggleTileMask);
  // The four view and create commands share OnUpdateCreate, so one handler decides whether all
  // four are enabled.
  On(33124, &CPixmondeDoc::OnViewHighQuality, &CPixmondeDoc::OnUpdateCreate);
  On(33129, &CPixmondeDoc::OnViewFast, &CPixmondeDoc::OnUpdateCreate);
  On(33097, &CPixmondeDoc::OnCreateHighQuality, &CPixmondeDoc::OnUpdateCreate);
  On(33128, &CPixmondeDoc::OnCreateFast, &CPixmondeDoc::OnUpdateCreate);
  On(33101, &CPixmondeDoc::OnBack, &CPixmondeDoc::OnUpdateBack);
  On(33102, &CPixmondeDoc::OnForward, &CPixmondeDoc::OnUpdateForward);
  On(33103, &CPixmondeDoc::OnSaveMosaic, &CPixmondeDoc::OnUpdateSaveMosaic);
  On(33099, &CPixmondeDoc::OnAddTileFolder, &CPixmondeDoc::OnUpdateAddTileFolder);
  // Adding a tile file takes its enabled state from the same update handler as opening a
  // background.
  On(33098, &CPixmondeDoc::OnAddTileFile, &CPixmondeDoc::OnUpdateOpenBackground);
  On(33100, &CPixmondeDoc::OnClearTileList, &CPixmondeDoc::OnUpdateClearTileList);
  On(32899, &CPixmondeDoc::OnOpenBackground, &CPixmondeDoc::OnUpdateOpenBackground);
  DeclareCaptureCommands();
  DeclareEditCommands();
  On(32797, &CPixmondeDoc::OnNewPicture);
  DeclareComposeCommands();
  DeclareLayerCommands();
  DeclareEditorFileCommands();
}

CPixmondeDoc::~CPixmondeDoc() {
  m_pCaptureFrame = nullptr;
  // Temporary files first; the private folder itself goes with m_work, along
  // with anything else left in it (nobody else can reuse a per-process folder).
  if (m_work) m_work->removeFiles(QStringLiteral(".tmp"));
  m_candidates.clear();
  m_distances.clear();
  m_cellTiles.clear();
  m_tileNames.clear();
  m_tileTempPaths.clear();
  m_tilePaths.clear();
  delete m_pImage;
  delete m_pBackground;
  delete m_pTileImage;
  m_pImage = m_pBackground = m_pTileImage = nullptr;
  // These rows are arrays, so they are freed with delete[] and then set to null.
  for (double** row : {&m_errRowA_R, &m_errRowA_G, &m_errRowA_B, &m_errRowB_R, &m_errRowB_G, &m_errRowB_B}) {
    delete[] *row;
    *row = nullptr;
  }
  // OnNewDocument lets any document register itself, so only the document still registered clears
  // the global.
  if (g_pDoc == this) g_pDoc = nullptr;
}

void CPixmondeDoc::DeclareShellCommands() {
  // Commands bound to an empty handler: they do nothing and stay enabled.
  for (int id : {32776, 32778, 32841, 32878, 32895, 32980}) On(id, &CPixmondeDoc::OnNothing);
  On(33115, &CPixmondeDoc::OnOption1, &CPixmondeDoc::OnUpdateOption1);
  On(33113, &CPixmondeDoc::OnOption2, &CPixmondeDoc::OnUpdateOption2);
  On(33114, &CPixmondeDoc::OnOption3, &CPixmondeDoc::OnUpdateOption3);
  On(32884, &CPixmondeDoc::OnUndo, &CPixmondeDoc::OnUpdateUndo);
  On(32885, &CPixmondeDoc::OnRedo, &CPixmondeDoc::OnUpdateRedo);
}

// Only registers this document again as g_pDoc; no picture, tile list or history is reset.
bool CPixmondeDoc::OnNewDocument() {
  g_pDoc = this;
  return true;
}

void CPixmondeDoc::InitWorkFolder() {
  // A private folder per process (the application title names it); never a
  // fixed path in a shared temp folder.
  m_work = std::make_unique<zv::WorkFolder>(QStringLiteral("ZelvoraApp"));
  // An empty path is what the application's start-up check reports as a missing work folder.
  m_workFolder = m_work->path();
}

// Without a work folder there is no path: nothing is written elsewhere.
QString CPixmondeDoc::GetSnapshotPath(int n) const {
  if (m_workFolder.isEmpty()) return QString();
  // For n = 3 this gives "<work folder>/ktz_temp_3.tmp"; the .tmp suffix is the one the destructor
  // passes to removeFiles.
  return m_workFolder + QStringLiteral("/ktz_temp_") + QString::number(n) + QStringLiteral(".tmp");
}

QString CPixmondeDoc::GetHistoryPath(int n) const {
  if (m_workFolder.isEmpty()) return QString();
  return m_workFolder + QStringLiteral("/ktz_hist_") + QString::number(n) + QStringLiteral(".tmp");
}
