// Half flips: the picture and its mirror image woven on a checkerboard of
// single pixels.
#include <cstring>

#include "effects/core/parallel_rows.h"
#include "effects/core/pixel_view.h"
#include "image/zv_image.h"

namespace {

// Result (i, j) := source (i, j) on even i + j, source (mirrorRow(i),
// mirrorColumn(j)) on odd.
void WeaveWithMirror(CZvImage& image, bool acrossColumns, bool acrossRows) {
  const zv::fx::PixelView src = zv::fx::SourceView(image);
  if (src.Empty()) return;
  const zv::fx::PixelView dst = zv::fx::ResultView(image);
  const int w = dst.width;
  const int h = dst.height;
  zv::fx::ParallelRows(h, [&](int i) {
    const int mirrorRow = acrossRows ? h - 1 - i : i;
    for (int j = 0; j < w; ++j) {
      const bool odd = ((i + j) & 1) != 0;
      const BYTE* from = odd ? src.At(acrossColumns ? w - 1 - j : j, mirrorRow) : src.At(j, i);
      std::memcpy(dst.At(j, i), from, 3);
    }
  });
}

}  // namespace

void CZvImage::HalfFlipHorizontal() { WeaveWithMirror(*this, true, false); }

void CZvImage::HalfFlipVertical() { WeaveWithMirror(*this, false, true); }

void CZvImage::HalfFlipBoth() { WeaveWithMirror(*this, true, true); }
