// Oil painting. The choice per pixel is that of counting, for every window
// slot, the later slots of the same level and taking the lowest slot with the
// largest count: that slot is the first slot of the most frequent level, ties
// going to the level whose first slot comes first, and so it is simply the
// first slot, in window order, whose level is as frequent as any. A level
// histogram gives the same slot: it slides along each row (one window column
// leaves, one enters) while the window lies inside the picture's columns and
// is built afresh near the left and right edges, where the columns mirror.
//
// Every pixel is computed from the source alone, so rows run in parallel.
// Window positions outside the picture are mirrored through the centre pixel
// on each axis by itself; on an axis shorter than the window the mirrored
// index is clamped into the picture.
#include <algorithm>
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

// Counts per level with the largest count kept up to date: levelsWith[c] is
// the number of levels counted c times (c ≥ 1).
class Histogram {
 public:
  explicit Histogram(int slots) : levelsWith_(slots + 2, 0) { std::memset(count_, 0, sizeof count_); }

  void Clear() {
    std::memset(count_, 0, sizeof count_);
    std::fill(levelsWith_.begin(), levelsWith_.end(), 0);
    largest_ = 0;
  }
  void Change(int level, int delta) {
    const int before = count_[level], after = before + delta;
    count_[level] = after;
    if (before > 0) --levelsWith_[before];
    if (after > 0) ++levelsWith_[after];
    if (after > largest_) largest_ = after;
    if (before == largest_ && levelsWith_[before] == 0) largest_ = after;
  }
  int Count(int level) const { return count_[level]; }
  int Largest() const { return largest_; }

 private:
  int count_[kLevels];
  std::vector<int> levelsWith_;
  int largest_ = 0;
};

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
        Histogram hist(n * n);
        const int* rows = &rowOf[std::size_t(y) * n];
        std::vector<const BYTE*> levelRow(n);
        for (int i = 0; i < n; ++i) levelRow[i] = &level[std::size_t(rows[i]) * w];
        const auto column = [&](int c, int delta) {
          for (int i = 0; i < n; ++i) hist.Change(levelRow[i][c], delta);
        };
        bool sliding = false;
        for (int x = 0; x < w; ++x) {
          const int* cols = &colOf[std::size_t(x) * n];
          const bool inside = x - radius >= 0 && x + radius < w;
          if (inside && sliding) {
            column(x - radius - 1, -1);
            column(x + radius, +1);
          } else {
            hist.Clear();
            for (int j = 0; j < n; ++j) column(cols[j], +1);
          }
          sliding = inside;
          const BYTE* s = src.At(x, y);
          if (hist.Largest() > 1) {
            for (int k = 0;; ++k) {
              const int col = cols[k % n];
              if (hist.Count(levelRow[k / n][col]) == hist.Largest()) {
                s = src.At(col, rows[k / n]);
                break;
              }
            }
          }
          BYTE* d = dst.At(x, y);
          d[0] = s[0];
          d[1] = s[1];
          d[2] = s[2];
        }
      },
      3);
}
