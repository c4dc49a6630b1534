#include "app/pixmonde_doc.h"

#include "app/globals.h"
#include "app/solid_fill_dlg.h"
#include "image/zv_image.h"
#include "platform/work_folder.h"

CPixmondeDoc::CPixmondeDoc() : m_fillDlg(std::make_unique<CSolidFillDlg>()) {
  m_composeMode = 0;
  m_pCaptureFrame = nullptr;
  InitWorkFolder();
  g_pDoc = this;
  m_tempFolder = m_workFolder;
  m_captureFolder.clear();
}

CPixmondeDoc::~CPixmondeDoc() {
  m_pCaptureFrame = nullptr;
  delete m_pImage;
  delete m_pBackground;
  delete m_pTileImage;
  m_pImage = m_pBackground = m_pTileImage = nullptr;
  for (double** row : {&m_errRowA_R, &m_errRowA_G, &m_errRowA_B, &m_errRowB_R, &m_errRowB_G, &m_errRowB_B}) {
    delete[] *row;
    *row = nullptr;
  }
  if (g_pDoc == this) g_pDoc = nullptr;
  // The work folder goes away with m_work, temporaries included.
}

void CPixmondeDoc::InitWorkFolder() {
  // A private folder per process (the application title names it); never a
  // fixed path in a shared temp folder.
  m_work = std::make_unique<zv::WorkFolder>(QStringLiteral("ZelvoraApp"));
  m_workFolder = m_work->path();
}

QString CPixmondeDoc::GetSnapshotPath(int n) const {
  return m_workFolder + QStringLiteral("/ktz_temp_") + QString::number(n) + QStringLiteral(".tmp");
}
