// Light sources: a solid core of one colour fading into the picture.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "effects/core/parallel_rows.h"
#include "effects/core/pixel_view.h"
#include "image/zv_image.h"

namespace {

// Each result pixel is chosen by its distance d from (x, y), which the passed function computes
// from the squared offsets. Inside innerRadius it takes the solid colour. Between the radii it
// blends linearly toward the source. Beyond outerRadius it copies the source.
template <class Distance>
void AddLight(CZvImage& image, int x, int y, int outerRadius, int innerRadius, BYTE red, BYTE green, BYTE blue,
              Distance distance) {
  const zv::fx::PixelView src = zv::fx::SourceView(image);
  if (src.Empty()) return;
  const zv::fx::PixelView dst = zv::fx::ResultView(image);
  // Listed blue, green, red so each entry lines up with the pixel byte of the same index.
  const BYTE colour[3] = {blue, green, red};
  const double inner = innerRadius;
  const double outer = outerRadius;
  const double span = outer - inner;  // not 0 wherever the ring is reached
  zv::fx::ParallelRows(dst.height, [&](int i) {
    // 64-bit offsets keep dx * dx and dy * dy from overflowing int.
    const std::int64_t dy = std::int64_t(i) - y;
    for (int j = 0; j < dst.width; ++j) {
      const std::int64_t dx = std::int64_t(j) - x;
      const double d = distance(dx * dx, dy * dy);
      const BYTE* s = src.At(j, i);
      BYTE* out = dst.At(j, i);
      if (inner - d > 0) {
        std::memcpy(out, colour, 3);
      } else if (outer - d > 0) {
        // Example: inner 10, outer 20, d 15 gives half source plus half colour.
        for (int c = 0; c < 3; ++c)
          out[c] = BYTE(zv::ClampByte(s[c] * (d - inner) / span + colour[c] * (outer - d) / span));
      } else {
        std::memcpy(out, s, 3);
      }
    }
  });
}

}  // namespace

void CZvImage::LightSourceSphere(int x, int y, int outerRadius, int innerRadius, BYTE red, BYTE green, BYTE blue) {
  AddLight(*this, x, y, outerRadius, innerRadius, red, green, blue,
           [](std::int64_t dx2, std::int64_t dy2) { return std::sqrt(double(dx2 + dy2)); });
}

void CZvImage::LightSourceCrossLaser(int x, int y, int outerRadius, int innerRadius, BYTE red, BYTE green,
                                     BYTE blue) {
  // d is sqrt(|dx² − dy²|), which is 0 along both diagonals through (x, y), so the core is an X
  // shape.
  AddLight(*this, x, y, outerRadius, innerRadius, red, green, blue, [](std::int64_t dx2, std::int64_t dy2) {
    const std::int64_t diff = dx2 - dy2;
    return std::sqrt(double(diff < 0 ? -diff : diff));
  });
}
