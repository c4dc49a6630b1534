// The tile mask: black cells over the finished mosaic, the first or the last
// ones of the last build's processing order (commands 33120 and 33121, items
// of フォトモザイク once the editing menu is attached).
#include <algorithm>
#include <cstring>

#include "app/globals.h"
#include "app/pixmonde_doc.h"
#include "app/rqv_view.h"
#include "image/zv_image.h"
#include "mosaic/tile_mask_dlg.h"

namespace {

// Sets the pixels of one cell to black, cut to the picture. Cell rows count
// buffer rows, so row 0 is the bottom row of cells.
void PaintCellBlack(CZvImage& picture, int col, int row, int tileWidth, int tileHeight) {
  const int x0 = std::max(0, col * tileWidth);
  const int x1 = std::min(picture.width, col * tileWidth + tileWidth);
  const int y0 = std::max(0, row * tileHeight);
  const int y1 = std::min(picture.height, row * tileHeight + tileHeight);
  if (x0 >= x1 || y0 >= y1) return;
  const int stride = picture.Stride();
  for (int y = y0; y < y1; ++y)
    std::memset(picture.resultPixels + static_cast<std::size_t>(y) * stride + x0 * 3, 0,
                static_cast<std::size_t>(x1 - x0) * 3);
}

}  // namespace

void CPixmondeDoc::ApplyTileMask() {
  if (m_pBackground) PaintTileMask(*m_pBackground, m_maskShown != 0);
}

void CPixmondeDoc::PaintTileMask(CZvImage& picture, bool masked) const {
  if (!picture.resultPixels) return;
  // The unmasked mosaic lives in the source buffer while the mask is shown;
  // every painting starts from it, so a smaller count uncovers cells again.
  if (!masked || picture.IsSourceEmpty())
    picture.CopyResultToSource();
  else
    picture.CopySourceToResult();

  const int n = static_cast<int>(std::min(m_orderCols.size(), m_orderRows.size()));
  const int count = std::clamp(m_maskCount, 0, n);
  int first = 0;
  if (m_maskPlace == 0)
    first = 0;
  else if (m_maskPlace == 1)
    first = n - count;
  else
    return;
  // The cells are those of the last build, so they take its tile size (the
  // settings may have been confirmed with another one since).
  const int tileWidth = m_lastTileWidth;
  const int tileHeight = m_lastTileHeight;
  if (tileWidth <= 0 || tileHeight <= 0) return;
  for (int i = first; i < first + count; ++i)
    PaintCellBlack(picture, m_orderCols[i], m_orderRows[i], tileWidth, tileHeight);
}

void CPixmondeDoc::OnTileMask() {
  if (m_busy) return;
  CTileMaskDlg dlg;
  dlg.m_maxCount = static_cast<int>(m_orderRows.size());
  dlg.m_place = m_maskPlace;
  dlg.m_initialCount = m_maskCount;
  if (dlg.DoModal() != zv::IDOK) return;
  m_maskPlace = dlg.m_place;
  m_maskCount = dlg.m_count;
  ApplyTileMask();
  m_maskDefined = 1;
  m_maskShown = 1;
  zv::RefreshMosaicView();
}

void CPixmondeDoc::OnToggleTileMask() {
  if (m_busy) return;
  if (m_maskShown) {
    if (m_pBackground) m_pBackground->CopySourceToResult();
    m_maskShown = 0;
  } else {
    ApplyTileMask();
    m_maskShown = 1;
  }
  zv::RefreshMosaicView();
}

void CPixmondeDoc::OnUpdateTileMask(zv::CmdUI& ui) {
  ui.Enable(m_showingBackground == 0 && m_hasSnapshot0 && !m_busy);
}

void CPixmondeDoc::OnUpdateToggleTileMask(zv::CmdUI& ui) {
  const bool available = m_maskDefined && m_showingBackground == 0;
  ui.Enable(available);
  ui.SetCheck(available && m_maskShown);
}
