// Shake: the picture averaged with a copy of itself moved by (dx, dy), like
// a photograph taken with a moving camera.
#include <cstdint>

#include "effects/core/parallel_rows.h"
#include "effects/core/pixel_view.h"
#include "image/zv_image.h"

void CZvImage::ShakeOffset(int dx, int dy) {
  const zv::fx::PixelView src = zv::fx::SourceView(*this);
  if (src.Empty()) return;
  const zv::fx::PixelView dst = zv::fx::ResultView(*this);
  zv::fx::ParallelRows(src.height, [&](int y) {
    // The partner row lies dy buffer rows higher; its picture shows dy rows lower.
    const std::int64_t partnerRow = std::int64_t(y) + dy;
    if (partnerRow < 0 || partnerRow >= src.height) return;
    const BYTE* s = src.Row(y);
    const BYTE* p = src.Row(int(partnerRow));
    BYTE* d = dst.Row(y);
    for (int x = 0; x < src.width; ++x) {
      const std::int64_t partner = std::int64_t(x) - dx;
      for (int c = 0; c < 3; ++c)
        d[3 * x + c] = partner < 0 || partner >= src.width ? s[3 * x + c]
                                                           : BYTE((s[3 * x + c] + p[3 * partner + c]) / 2);
    }
  });
}
