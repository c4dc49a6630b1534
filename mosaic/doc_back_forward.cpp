// 戻る and 進む: the mosaic view swaps between the background as it was before
// the last build (snapshot 0) and the last finished mosaic (snapshot 1).
#include <QFile>

#include <memory>
#include <new>

#include "app/globals.h"
#include "app/pixmonde_doc.h"
#include "app/rqv_view.h"
#include "image/picture_memory.h"
#include "image/zv_image.h"
#include "platform/ui_seam.h"

namespace {

// A new picture of the given size read from snapshot n (the file's own size
// wins). Throws std::bad_alloc when its memory cannot be had.
CZvImage* LoadSnapshotPicture(const CPixmondeDoc& doc, int n, int width, int height) {
  auto picture = std::make_unique<CZvImage>();
  picture->width = width;
  picture->height = height;
  picture->bytesPerPixel = 3;
  picture->LoadSnapshot(QFile::encodeName(doc.GetSnapshotPath(n)).constData());
  return picture.release();
}

}  // namespace

bool CPixmondeDoc::ShowSnapshotBackground() {
  // The picture shown goes first: its memory may be what the other needs.
  delete m_pBackground;
  m_pBackground = nullptr;
  bool read = true;
  try {
    m_pBackground = LoadSnapshotPicture(*this, 0, m_backgroundWidth, m_backgroundHeight);
  } catch (const std::bad_alloc&) {
    read = false;  // no background until one is opened again
  }
  zv::RefreshMosaicView();
  // Without it 戻る stays available to read snapshot 0 again.
  m_showingBackground = read ? 1 : 0;
  return read;
}

void CPixmondeDoc::OnBack() {
  if (m_busy) return;
  // Without a snapshot 0 (no build has started since the background was
  // opened, e.g. after a refused viewing pass) the background shown is the
  // only copy: it stays.
  if (!m_hasSnapshot0) return;
  if (!ShowSnapshotBackground()) zv::MessageBox(QString::fromUtf8(zv::kOutOfMemoryText), zv::MB_OK, zv::MB_ICONERROR);
}

void CPixmondeDoc::OnForward() {
  if (m_busy) return;
  // Read first: without memory for it the background shown stays.
  std::unique_ptr<CZvImage> mosaic(LoadSnapshotPicture(*this, 1, m_mosaicWidth, m_mosaicHeight));
  delete m_pBackground;
  m_pBackground = mosaic.release();
  // A mask that is shown is painted again on the reloaded mosaic.
  if (m_maskDefined && m_maskShown) {
    m_maskShown = 0;
    ApplyTileMask();
    m_maskShown = 1;
  }
  zv::RefreshMosaicView();
  m_showingBackground = 0;
}

void CPixmondeDoc::OnUpdateBack(zv::CmdUI& ui) {
  ui.Enable(m_showingBackground == 0 && m_hasSnapshot0 != 0 && !m_busy);
}

void CPixmondeDoc::OnUpdateForward(zv::CmdUI& ui) {
  ui.Enable(m_showingBackground == 1 && m_hasSnapshot1 != 0 && !m_busy);
}
