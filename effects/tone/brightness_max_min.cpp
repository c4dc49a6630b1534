// Brightness maximum and minimum: each channel the extreme of that channel
// over a neighbourhood of a chosen radius and shape.
//
// Every shape is, row offset by row offset, a set of horizontal runs: the
// disc, square, diamond, line and cross are one run centred on the column
// (of a half-width that depends on the row offset), the diagonals one pixel
// moved sideways by the row offset. The extreme of a run comes from a sparse
// table of the row (extremes of every run of 2^k pixels), two look-ups a
// run. Columns outside the picture are padded with the neutral value (0 for
// the maximum, 255 for the minimum) and rows outside are left out, so
// exactly the neighbours inside the picture count, as in a plain search.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "effects/core/parallel_bands.h"
#include "effects/core/pixel_view.h"
#include "image/zv_image.h"
#include "platform/row_step.h"

namespace {

using zv::fx::PixelView;

// Pixels c − h .. c + h of the row at row offset i (c relative to the column).
struct Run {
  int c, h;
};

int FloorLog2(int v) {
  int k = 0;
  while ((2 << k) <= v) ++k;
  return k;
}

// floor(sqrt(v)) for v ≥ 0, exact.
std::int64_t SqrtFloor(std::int64_t v) {
  std::int64_t s = std::int64_t(std::sqrt(double(v)));
  while (s * s > v) --s;
  while ((s + 1) * (s + 1) <= v) ++s;
  return s;
}

// The runs of every row offset −reach .. reach (index i + reach), clipped to
// what can meet the picture. false for an unknown shape.
bool ShapeRuns(int radius, int shape, int width, int height, int& reach, std::vector<std::vector<Run>>& runs) {
  if (shape < 0 || shape > 8) return false;
  reach = radius < 0 ? -1 : std::min(radius, height - 1);
  runs.assign(std::size_t(std::max(0, 2 * reach + 1)), {});
  for (int i = -reach; i <= reach; ++i) {
    const std::int64_t r = radius;
    std::vector<Run> list;
    auto centred = [&](std::int64_t h) { list.push_back({0, int(std::min<std::int64_t>(h, width - 1))}); };
    switch (shape) {
      case 0: centred(SqrtFloor(r * r - std::int64_t(i) * i)); break;
      case 1: centred(r); break;
      case 2: centred(r - std::abs(i)); break;
      case 3: if (i == 0) centred(r); break;
      case 4: centred(0); break;
      case 5: list.push_back({i, 0}); break;
      case 6: list.push_back({-i, 0}); break;
      case 7: centred(i == 0 ? r : 0); break;
      case 8:
        list.push_back({i, 0});
        if (i != 0) list.push_back({-i, 0});
        break;
    }
    for (const Run& run : list)
      if (std::abs(run.c) - run.h <= width - 1) runs[std::size_t(i + reach)].push_back(run);
  }
  return true;
}

template <bool kMax>
void Extreme(CZvImage& image, int radius, int shape) {
  const PixelView src = zv::fx::SourceView(image);
  if (src.Empty()) return;
  const PixelView dst = zv::fx::ResultView(image);
  const int w = src.width, h = src.height;
  int reach = 0;
  std::vector<std::vector<Run>> runs;
  if (!ShapeRuns(radius, shape, w, h, reach, runs)) {
    for (int y = 0; y < h; ++y) zv::RowStep step;
    return;
  }
  const BYTE neutral = kMax ? 0 : 255;
  int pad = 0, levels = 1;
  for (const auto& list : runs)
    for (const Run& run : list) {
      pad = std::max(pad, std::abs(run.c) + run.h);
      levels = std::max(levels, FloorLog2(2 * run.h + 1) + 1);
    }
  const int padded = 3 * (w + 2 * pad);  // bytes of one padded row
  const auto pick = [](BYTE a, BYTE b) { return kMax ? std::max(a, b) : std::min(a, b); };

  zv::fx::ParallelBands(h, 64, [&](int first, int end) {
    const int top = std::max(0, first - reach), bottom = std::min(h, end + reach);
    // table[(row − top) × levels + k]: the extremes of the runs of 2^k pixels
    // starting at each padded position.
    std::vector<BYTE> table(std::size_t(bottom - top) * levels * padded);
    auto level = [&](int row, int k) { return table.data() + (std::size_t(row - top) * levels + k) * padded; };
    for (int row = top; row < bottom; ++row) {
      BYTE* base = level(row, 0);
      std::memset(base, neutral, padded);
      std::memcpy(base + 3 * pad, src.Row(row), 3 * std::size_t(w));
      for (int k = 1; k < levels; ++k) {
        const BYTE* lower = level(row, k - 1);
        BYTE* upper = level(row, k);
        const int half = 3 << (k - 1);
        for (int p = 0; p + half < padded; ++p) upper[p] = pick(lower[p], lower[p + half]);
      }
    }
    std::vector<BYTE> acc(3 * std::size_t(w));
    for (int y = first; y < end; ++y) {
      std::fill(acc.begin(), acc.end(), neutral);
      BYTE* a = acc.data();
      const int n = 3 * w;
      for (int i = -reach; i <= reach; ++i) {
        const int row = y + i;
        if (row < 0 || row >= h) continue;
        for (const Run& run : runs[std::size_t(i + reach)]) {
          const int k = FloorLog2(2 * run.h + 1);
          const BYTE* t = level(row, k);
          const BYTE* left = t + 3 * (pad + run.c - run.h);
          const BYTE* right = t + 3 * (pad + run.c + run.h - (1 << k) + 1);
          if (left == right) {
            for (int p = 0; p < n; ++p) a[p] = pick(a[p], left[p]);
          } else {
            for (int p = 0; p < n; ++p) a[p] = pick(a[p], pick(left[p], right[p]));
          }
        }
      }
      std::memcpy(dst.Row(y), a, std::size_t(n));
    }
  });
}

}  // namespace

void CZvImage::BrightnessMaxFilter(int radius, int shape) { Extreme<true>(*this, radius, shape); }
void CZvImage::BrightnessMinFilter(int radius, int shape) { Extreme<false>(*this, radius, shape); }
