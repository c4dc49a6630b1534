// ファイル > 背景画像を開く...: the picture the mosaic rebuilds, shown fitted in
// the mosaic view and turned on request.
#include <QFile>

#include <algorithm>
#include <memory>

#include "app/globals.h"
#include "app/load_failure_text.h"
#include "app/pixmonde_doc.h"
#include "app/rqv_view.h"
#include "image/zv_image.h"
#include "mosaic/background_rotation_dlg.h"
#include "mosaic/settings_size_proposal.h"
#include "platform/main_window_input.h"
#include "platform/ui_seam.h"
#include "platform/wait_cursor.h"
#include "res/strings.h"

namespace {

void RefreshMosaicView() {
  if (!g_pRQVView) return;
  g_pRQVView->UpdateZoom();
  g_pRQVView->FitToWindow();
  g_pRQVView->InvalidateAll();
}

// With the mosaic's aspect kept, a background of another shape gets a mosaic
// of its own shape, as the settings dialog would propose it: the longer side
// keeps its length and goes to the background's longer side, the other
// follows as the dialog derives it, both within the dialog's range. A shape
// too long for that range gets the nearest size the range holds (the longer
// side at the largest size, the other at the smallest); the aspect stays
// kept, so the next background is fitted to its own shape again. Only the
// user unchecks the box. The size is then cut to whole cells as the settings
// command cuts it. Before the settings were confirmed there is no size to
// keep.
void FitMosaicToBackground(CPixmondeDoc& doc) {
  const CZvImage* background = doc.m_pBackground;
  if (!doc.m_keepMosaicAspect || !background || background->width <= 0 || background->height <= 0) return;
  if (doc.m_mosaicWidth <= 0 || doc.m_mosaicHeight <= 0 || doc.m_tileWidth <= 0 || doc.m_tileHeight <= 0) return;
  const int bw = background->width, bh = background->height;
  const int longer = std::max(doc.m_mosaicWidth, doc.m_mosaicHeight);
  const bool wide = bw >= bh;
  const zv::SizeProposal p =
      zv::ProposeSize(longer, wide ? bw : bh, wide ? bh : bw, zv::kMosaicSideMin, zv::kMosaicSideMax);
  const int mw = wide ? p.side : p.other, mh = wide ? p.other : p.side;
  doc.m_columns = zv::WholeCells(mw, doc.m_tileWidth, zv::kMosaicSideMin);
  doc.m_mosaicWidth = doc.m_tileWidth * doc.m_columns;
  doc.m_rows = zv::WholeCells(mh, doc.m_tileHeight, zv::kMosaicSideMin);
  doc.m_mosaicHeight = doc.m_tileHeight * doc.m_rows;
}

}  // namespace

void CPixmondeDoc::OnOpenBackground() {
  if (m_busy) return;
  zv::FileDialogRequest request;
  request.filter = QStringLiteral("Jpegファイル(*.jpg,*.jpeg) (*.jp*g)");
  const QString path = zv::ChooseFile(request, zv::MainWindow());
  if (path.isEmpty()) return;

  zv::WaitCursorScope waitCursor;
  bool loaded = false;
  {
    zv::MainWindowDisabledScope disabled;
    // The new picture is read first: a file that cannot be loaded leaves the
    // old background and its snapshots as they were.
    auto picture = std::make_unique<CZvImage>();
    loaded = picture->LoadFile(QFile::encodeName(path).constData());
    if (loaded) {
      delete m_pBackground;
      m_pBackground = picture.release();
      // Opening a background starts afresh: the last build's snapshots go.
      if (m_hasSnapshot0) {
        CZvImage::RemoveFile(QFile::encodeName(GetSnapshotPath(0)).constData());
        m_hasSnapshot0 = 0;
      }
      if (m_hasSnapshot1) {
        CZvImage::RemoveFile(QFile::encodeName(GetSnapshotPath(1)).constData());
        m_hasSnapshot1 = 0;
      }
      m_mosaicUnsaved = 0;  // that mosaic is gone
      m_showingBackground = 1;
      RefreshMosaicView();

      CBackgroundRotationDlg dlg(zv::MainWindow());
      if (dlg.DoModal() == zv::IDOK && dlg.m_rotation >= 1 && dlg.m_rotation <= 3) {
        if (dlg.m_rotation == 1) m_pBackground->TurnRight90();
        if (dlg.m_rotation == 2) m_pBackground->TurnLeft90();
        if (dlg.m_rotation == 3) m_pBackground->Turn180();
        RefreshMosaicView();
      }
      FitMosaicToBackground(*this);
    }
  }
  if (!loaded) zv::ShowLoadFailure(res::LoadString(res::IDS_OPEN_FAILED));
}

void CPixmondeDoc::OnUpdateOpenBackground(zv::CmdUI& ui) { ui.Enable(!m_busy && !IsCaptureRunning()); }
