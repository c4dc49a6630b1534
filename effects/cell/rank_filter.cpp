// The rank filter (painting and washi looks): each channel of each pixel
// becomes the value of rank `rank` among the (2r + 1)² values of its window,
// the window's positions outside the picture read through the mirrored sample.
//
// The channels of a window are a multiset, so any exact selection gives the
// sorted window's bytes. When the picture is larger than the window in both
// directions every position has a mirrored sample: the interior rows then
// slide one histogram per channel along the row (a column leaves, a column
// joins), and pixels near the border count their mirrored window directly.
// Rows are independent and run in parallel. A smaller picture takes the plain
// path, slot by slot in the window's own order, because there a slot that no
// sample reaches keeps what an earlier window left in it.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "effects/core/border_rules.h"
#include "effects/core/cell_machinery.h"
#include "effects/core/parallel_rows.h"
#include "image/zv_image.h"
#include "platform/row_step.h"

using zv::fx::PixelView;

namespace {

// Counts of the 256 values in two levels, so that a rank is found in at most
// 16 + 16 steps.
struct Histogram {
  std::int32_t fine[256];
  std::int32_t coarse[16];

  void Clear() {
    std::memset(fine, 0, sizeof fine);
    std::memset(coarse, 0, sizeof coarse);
  }
  void Add(int v) {
    ++fine[v];
    ++coarse[v >> 4];
  }
  void Remove(int v) {
    --fine[v];
    --coarse[v >> 4];
  }
  // The value at position rank (0-based) of the sorted multiset.
  BYTE Select(int rank) const {
    int below = 0, group = 0;
    while (below + coarse[group] <= rank) below += coarse[group++];
    int v = group * 16;
    while (below + fine[v] <= rank) below += fine[v++];
    return BYTE(v);
  }
};

struct Filter {
  PixelView src, dst;
  int r, rank;

  // One pixel from its mirrored window, counted directly.
  void BorderPixel(int x, int y, Histogram h[3]) const {
    for (int c = 0; c < 3; ++c) h[c].Clear();
    for (int dx = -r; dx <= r; ++dx)
      for (int dy = -r; dy <= r; ++dy) {
        int sx = 0, sy = 0;
        zv::fx::MirroredSample(x, y, dx, dy, src.width, src.height, sx, sy);
        const BYTE* p = src.At(sx, sy);
        h[0].Add(p[0]);
        h[1].Add(p[1]);
        h[2].Add(p[2]);
      }
    BYTE* out = dst.At(x, y);
    for (int c = 0; c < 3; ++c) out[c] = h[c].Select(rank);
  }

  void Column(Histogram h[3], int x, int y, bool add) const {
    for (int yy = y - r; yy <= y + r; ++yy) {
      const BYTE* p = src.At(x, yy);
      if (add) {
        h[0].Add(p[0]);
        h[1].Add(p[1]);
        h[2].Add(p[2]);
      } else {
        h[0].Remove(p[0]);
        h[1].Remove(p[1]);
        h[2].Remove(p[2]);
      }
    }
  }

  void Row(int y) const {
    Histogram h[3];
    const int w = src.width;
    if (y < r || y >= src.height - r) {
      for (int x = 0; x < w; ++x) BorderPixel(x, y, h);
      return;
    }
    for (int x = 0; x < r; ++x) BorderPixel(x, y, h);
    for (int x = w - r; x < w; ++x) BorderPixel(x, y, h);
    for (int c = 0; c < 3; ++c) h[c].Clear();
    for (int x = 0; x < 2 * r; ++x) Column(h, x, y, true);
    for (int x = r; x < w - r; ++x) {
      Column(h, x + r, y, true);
      BYTE* out = dst.At(x, y);
      for (int c = 0; c < 3; ++c) out[c] = h[c].Select(rank);
      Column(h, x - r, y, false);
    }
  }

  // The window's own order: slot k = (dx + r)(2r + 1) + (dy + r), sorted in
  // place; unreached slots carry over from the window before.
  void Plain() const {
    const int n = (2 * r + 1) * (2 * r + 1);
    zv::fx::SampleWindow window(n);
    for (int y = 0; y < src.height; ++y) {
      zv::RowStep step;
      for (int x = 0; x < src.width; ++x) {
        int k = 0;
        for (int dx = -r; dx <= r; ++dx)
          for (int dy = -r; dy <= r; ++dy) window.Take(src, k++, x, y, dx, dy);
        zv::fx::CountSortCellBytes(window.blue(), n);
        zv::fx::CountSortCellBytes(window.green(), n);
        zv::fx::CountSortCellBytes(window.red(), n);
        BYTE* out = dst.At(x, y);
        out[0] = window.blue()[rank];
        out[1] = window.green()[rank];
        out[2] = window.red()[rank];
      }
    }
  }
};

}  // namespace

void CZvImage::QuickSortBytes(BYTE* values, int first, int last) { zv::fx::QuickSortCellBytes(values, first, last); }

void CZvImage::RankFilter(int radius, int rank) {
  if (radius < 0) return;
  const long long side = 2LL * radius + 1;
  if (rank < 0 || rank >= side * side || !sourcePixels || width <= 0 || height <= 0) return;
  const Filter filter{zv::fx::SourceView(*this), zv::fx::ResultView(*this), radius, rank};
  if (width > 2 * radius && height > 2 * radius)
    zv::fx::ParallelRows(height, [&](int y) { filter.Row(y); });
  else
    filter.Plain();
}
