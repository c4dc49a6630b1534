// Oil painting. The choice per pixel is that of counting, for every window
// slot, the later slots of the same level and taking the lowest slot with the
// largest count: that slot is the first slot of the most frequent level, ties
// going to the level whose first slot comes first. A level histogram that
// keeps each level's first slot gives the same slot with n² steps instead of
// n² (n² − 1) / 2 comparisons.
//
// Every pixel is computed from the source alone, so rows run in parallel.
// Window positions outside the picture are mirrored through the centre pixel
// on each axis by itself; on an axis shorter than the window the mirrored
// index is clamped into the picture.
#include <cstring>
#include <vector>

#include "effects/cell/oil_level.h"
#include "effects/core/border_rules_spray.h"
#include "effects/core/parallel_rows.h"
#include "effects/core/pixel_view.h"
#include "image/zv_image.h"

namespace {

using zv::fx::PixelView;

constexpr int kLevels = 256;

}  // namespace

void CZvImage::ArtOilPaint(int radius, int roughness) {
  if (radius < 0 || roughness < 1 || !sourcePixels) return;
  const PixelView dst = zv::fx::ResultView(*this);
  if (dst.Empty()) return;
  const PixelView src = zv::fx::SourceView(*this);
  const int w = dst.width, h = dst.height, n = 2 * radius + 1;

  // The level of every source pixel, once.
  std::vector<BYTE> level(std::size_t(w) * h);
  zv::fx::ParallelRows(
      h,
      [&](int y) {
        for (int x = 0; x < w; ++x) level[std::size_t(y) * w + x] = BYTE(zv::fx::OilLevel(src.At(x, y), roughness));
      },
      0);

  // Window columns of every pixel column, window rows of every buffer row.
  std::vector<int> colOf(std::size_t(w) * n), rowOf(std::size_t(h) * n);
  for (int x = 0; x < w; ++x)
    for (int j = -radius; j <= radius; ++j) colOf[std::size_t(x) * n + j + radius] = zv::fx::OilAxisMirror(x, j, w);
  for (int y = 0; y < h; ++y)
    for (int i = -radius; i <= radius; ++i) rowOf[std::size_t(y) * n + i + radius] = zv::fx::OilAxisMirror(y, i, h);

  // The five passes of the progress bar step about three times per row in
  // all; each row here steps three.
  zv::fx::ParallelRows(
      h,
      [&](int y) {
        int count[kLevels];
        int first[kLevels];
        std::memset(count, 0, sizeof count);
        const int* rows = &rowOf[std::size_t(y) * n];
        for (int x = 0; x < w; ++x) {
          const int* cols = &colOf[std::size_t(x) * n];
          int best = -1, bestCount = 0;
          for (int i = 0, k = 0; i < n; ++i) {
            const BYTE* levels = &level[std::size_t(rows[i]) * w];
            for (int j = 0; j < n; ++j, ++k) {
              const int l = levels[cols[j]];
              const int c = ++count[l];
              if (c == 1) first[l] = k;
              if (c > bestCount || (c == bestCount && first[l] < first[best])) {
                bestCount = c;
                best = l;
              }
            }
          }
          for (int i = 0; i < n; ++i) {
            const BYTE* levels = &level[std::size_t(rows[i]) * w];
            for (int j = 0; j < n; ++j) count[levels[cols[j]]] = 0;
          }
          const BYTE* s;
          if (bestCount == 1) {
            s = src.At(x, y);
          } else {
            const int k = first[best];
            s = src.At(cols[k % n], rows[k / n]);
          }
          BYTE* d = dst.At(x, y);
          d[0] = s[0];
          d[1] = s[1];
          d[2] = s[2];
        }
      },
      3);
}
