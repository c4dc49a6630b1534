/*
 * Copies the region and paints square dots over it, either on a fixed grid or where a draw from
 * the C library generator hits.
 */
#include "dialogs/tone/noise_preview.h"

#include <algorithm>

#include "platform/crt_rand.h"

namespace zv {

PreviewImage PreviewNoise(const PreviewImage& region, int size, int roughness, bool uniform, COLORREF color) {
  const int s = std::clamp(size, 1, 10);
  const int r = std::clamp(roughness, 10, 10000);
  // COLORREF keeps red in its low byte, so the channels are unpacked in reverse order for qRgb.
  const QRgb dot = qRgb(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
  PreviewImage out = region;
  const auto square = [&](int x, int y) {
    for (int j = y; j < std::min(y + s, out.height); ++j)
      for (int i = x; i < std::min(x + s, out.width); ++i) out.pixels[std::size_t(j) * out.width + i] = dot;
  };
  if (uniform) {
    // With r = 100, dots start at x and y equal to 0, 100, 200 and so on.
    for (int y = 0; y < region.height; y += r)
      for (int x = 0; x < region.width; x += r) square(x, y);
  } else {
    // Reseeding on each call gives the same dots on every repaint of the same region.
    crt::srand(0);
    for (int y = 0; y < region.height; ++y)
      for (int x = 0; x < region.width; ++x)
        if (crt::rand() % r == 0) square(x, y);
  }
  return out;
}

}  // namespace zv
