// 戻る and 進む: the mosaic view swaps between the background as it was before
// the last build (snapshot 0) and the last finished mosaic (snapshot 1).
// Each side is read whole into a new picture before it takes the place of
// the one shown: a snapshot that cannot be read (gone, cut short, not
// readable) is said so and leaves the picture, the side shown and the tile
// mask as they were.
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

const char* const kBackgroundUnreadable = "作業フォルダから背景画像を読み込めませんでした。";
const char* const kMosaicUnreadable = "作業フォルダからフォトモザイクを読み込めませんでした。";

// A new picture of the given size read from snapshot n (the file's own size
// wins); null when the file cannot be read as a whole snapshot. Throws
// std::bad_alloc when its memory cannot be had.
std::unique_ptr<CZvImage> LoadSnapshotPicture(const CPixmondeDoc& doc, int n, int width, int height) {
  auto picture = std::make_unique<CZvImage>();
  picture->width = width;
  picture->height = height;
  picture->bytesPerPixel = 3;
  if (!picture->LoadSnapshot(QFile::encodeName(doc.GetSnapshotPath(n)).constData())) return nullptr;
  return picture;
}

}  // namespace

const char* CPixmondeDoc::ShowSnapshotBackground(bool dropShownForMemory) {
  std::unique_ptr<CZvImage> background;
  try {
    background = LoadSnapshotPicture(*this, 0, m_backgroundWidth, m_backgroundHeight);
  } catch (const std::bad_alloc&) {
    if (!dropShownForMemory) return zv::kOutOfMemoryText;
    // The picture shown is worth nothing here; its memory may be what the
    // background needs.
    delete m_pBackground;
    m_pBackground = nullptr;
    try {
      background = LoadSnapshotPicture(*this, 0, m_backgroundWidth, m_backgroundHeight);
    } catch (const std::bad_alloc&) {
      // No background until one is opened again; 戻る stays available to
      // read snapshot 0 once more.
      m_showingBackground = 0;
      zv::RefreshMosaicView();
      return zv::kOutOfMemoryText;
    }
  }
  if (!background) {
    // What is shown stays. Only when it went for the memory is nothing
    // shown; 戻る may then try again.
    if (!m_pBackground) {
      m_showingBackground = 0;
      zv::RefreshMosaicView();
    }
    return kBackgroundUnreadable;
  }
  delete m_pBackground;
  m_pBackground = background.release();
  zv::RefreshMosaicView();
  m_showingBackground = 1;
  return nullptr;
}

void CPixmondeDoc::OnBack() {
  if (m_busy) return;
  // Without a snapshot 0 (no build has started since the background was
  // opened, e.g. after a refused viewing pass) the background shown is the
  // only copy: it stays.
  if (!m_hasSnapshot0) return;
  if (const char* why = ShowSnapshotBackground()) zv::MessageBox(QString::fromUtf8(why), zv::MB_OK, zv::MB_ICONERROR);
}

void CPixmondeDoc::OnForward() {
  if (m_busy) return;
  // Without memory for it (std::bad_alloc goes to the command's caller) or
  // without its file the background shown stays.
  std::unique_ptr<CZvImage> mosaic = LoadSnapshotPicture(*this, 1, m_mosaicWidth, m_mosaicHeight);
  if (!mosaic) {
    zv::MessageBox(QString::fromUtf8(kMosaicUnreadable), zv::MB_OK, zv::MB_ICONERROR);
    return;
  }
  // A mask that is shown is painted again on the reloaded mosaic, before it
  // is shown: a mask that cannot get its memory changes nothing either.
  if (m_maskDefined && m_maskShown) PaintTileMask(*mosaic, false);
  delete m_pBackground;
  m_pBackground = mosaic.release();
  zv::RefreshMosaicView();
  m_showingBackground = 0;
}

void CPixmondeDoc::OnUpdateBack(zv::CmdUI& ui) {
  ui.Enable(m_showingBackground == 0 && m_hasSnapshot0 != 0 && !m_busy);
}

void CPixmondeDoc::OnUpdateForward(zv::CmdUI& ui) {
  ui.Enable(m_showingBackground == 1 && m_hasSnapshot1 != 0 && !m_busy);
}
