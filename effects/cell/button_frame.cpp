// Button and picture frame: bands along the four edges, lit or painted.
#include <cstdint>
#include <cstring>

#include "effects/core/parallel_rows.h"
#include "effects/core/pixel_view.h"
#include "image/zv_image.h"

namespace {

// The change a pixel's channels take, by the first band rule that holds.
std::int64_t BevelChange(int i, int j, int w, int h, int b, std::int64_t side, std::int64_t top) {
  // right and upper count from 1 at the far column and row, while left and bottom count from 0 at
  // the near ones.
  const int left = j;
  const int right = w - j;
  const int bottom = i;
  const int upper = h - i;
  // Where two bands meet, the pixel goes to the nearer edge, and the first matching rule wins:
  // with b 5, left 2 and bottom 1, the result is −top.
  if (left < b && bottom < b) {
    // The corner pixel itself (0 ÷ 0 in the quotient test) goes to the left band.
    return (left < bottom || (left == 0 && bottom == 0)) ? side : -top;
  }
  if (right < b && upper < b) return right < upper ? -side : top;
  if (left < b && upper < b) return left < upper ? side : top;
  if (right < b && bottom < b) return right < bottom ? -side : -top;
  if (left < b) return side;
  if (upper < b) return top;
  if (bottom < b) return -top;
  if (right < b) return -side;
  return 0;
}

}  // namespace

void CZvImage::ButtonBevel(int bevel, int sideLight, int topLight) {
  const zv::fx::PixelView src = zv::fx::SourceView(*this);
  if (src.Empty()) return;
  const zv::fx::PixelView dst = zv::fx::ResultView(*this);
  const int w = dst.width;
  const int h = dst.height;
  zv::fx::ParallelRows(h, [&](int i) {
    const BYTE* in = src.Row(i);
    BYTE* out = dst.Row(i);
    for (int j = 0; j < w; ++j) {
      // The same change goes to all three channels, summed in 64 bits and clamped to 0..255.
      const std::int64_t change = BevelChange(i, j, w, h, bevel, sideLight, topLight);
      for (int c = 0; c < 3; ++c) {
        const std::int64_t v = in[3 * j + c] + change;
        out[3 * j + c] = BYTE(v < 0 ? 0 : (v > 255 ? 255 : v));
      }
    }
  });
}

void CZvImage::PictureFrame(int frameWidth, BYTE red, BYTE green, BYTE blue) {
  const zv::fx::PixelView src = zv::fx::SourceView(*this);
  if (src.Empty()) return;
  const zv::fx::PixelView dst = zv::fx::ResultView(*this);
  const int w = dst.width;
  const int h = dst.height;
  // The bytes are stored blue, green, red.
  const BYTE colour[3] = {blue, green, red};
  zv::fx::ParallelRows(h, [&](int i) {
    for (int j = 0; j < w; ++j) {
      // Because w − j and h − i are never below 1, frameWidth 3 paints columns 0 to 2 but only w −
      // 2 and w − 1 at the far side, and rows likewise.
      const bool inFrame = j < frameWidth || h - i < frameWidth || i < frameWidth || w - j < frameWidth;
      std::memcpy(dst.At(j, i), inFrame ? colour : src.At(j, i), 3);
    }
  });
}
