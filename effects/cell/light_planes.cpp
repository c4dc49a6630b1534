#include "effects/cell/light_planes.h"

#include <algorithm>
#include <vector>

#include "effects/core/parallel_rows.h"

namespace zv::fx {

void LightPlanes::Allocate(int w, int h, int margin, int firstRow, int planes) {
  width = w;
  height = h;
  pad = margin;
  first = firstRow;
  for (int c = 0; c < planes; ++c) plane[c].assign(std::size_t(Pitch()) * (h + 2 * std::size_t(margin)), 0);
}

void FindLights(const PixelView& src, BYTE threshold, int pad, int first, int count, LightMap& lights) {
  lights.value.Allocate(src.width, count, pad, first);
  lights.flag.Allocate(src.width, count, pad, first, 1);
  // The band's rows and the margin's rows that lie in the picture.
  const int from = std::max(0, first - pad);
  const int to = std::min(src.height, first + count + pad);
  ParallelRows(
      std::max(0, to - from),
      [&](int k) {
        const int i = from + k;
        const BYTE* s = src.Row(i);
        for (int j = 0; j < src.width; ++j, s += 3) {
          if (s[0] < threshold && s[1] < threshold && s[2] < threshold) continue;
          lights.flag.Row(0, i)[j] = 1;
          for (int c = 0; c < 3; ++c) lights.value.Row(c, i)[j] = s[c];
        }
      },
      0);
}

namespace {

// Sliding maximum over [x − reach, x + reach] of n values, values outside
// 0 .. n − 1 counting as 0 (no light), by blocks of the window's length:
// within each block the running maxima from its start and from its end, so
// that every window is the maximum of one suffix and one prefix.
class SlidingMax {
 public:
  void Run(const BYTE* in, BYTE* out, int n, int reach) {
    const std::size_t span = 2 * std::size_t(reach) + 1;
    const std::size_t length = n + 2 * std::size_t(reach);
    const std::size_t blocks = (length + span - 1) / span;
    padded_.assign(blocks * span, 0);
    std::copy(in, in + n, padded_.begin() + reach);
    fromStart_.resize(padded_.size());
    toEnd_.resize(padded_.size());
    for (std::size_t b = 0; b < padded_.size(); b += span) {
      BYTE m = 0;
      for (std::size_t k = b; k < b + span; ++k) fromStart_[k] = m = std::max(m, padded_[k]);
      m = 0;
      for (std::size_t k = b + span; k-- > b;) toEnd_[k] = m = std::max(m, padded_[k]);
    }
    for (int x = 0; x < n; ++x) out[x] = std::max(toEnd_[x], fromStart_[x + span - 1]);
  }

 private:
  std::vector<BYTE> padded_, fromStart_, toEnd_;
};

// The same block scheme down the columns, a whole row at a time. The
// window of band row i spans padded rows i .. i + 2 reach: the maxima to
// the end of i's block and from the start of the next block up to
// i + 2 reach. So each block of result rows needs its own block's maxima
// toward the end and the next block's from the start, and blocks run
// independently. rows holds the band's rows and reach rows beside them.
void ColumnMaxima(const LightPlanes& rows, int reach, LightPlanes& box) {
  const int w = rows.width;
  const int h = rows.height;
  const int span = 2 * reach + 1;
  const std::vector<BYTE> zero(w, 0);
  // Padded row k: band row k − reach, or no light past the rows held.
  auto in = [&](int c, int k) {
    const int row = k - reach;
    return row < -reach || row >= h + reach ? zero.data() : rows.Row(c, rows.first + row);
  };
  box.Allocate(w, h, 0, rows.first);
  ParallelRows(
      (h + span - 1) / span,
      [&](int b) {
        const int first = b * span;
        std::vector<BYTE> toEnd(std::size_t(span) * w);
        std::vector<BYTE> fromStart(std::size_t(span) * w);
        for (int c = 0; c < 3; ++c) {
          // toEnd row j: padded rows first + j .. first + span − 1.
          std::copy(in(c, first + span - 1), in(c, first + span - 1) + w, toEnd.begin() + std::size_t(span - 1) * w);
          for (int j = span - 2; j >= 0; --j) {
            const BYTE* x = in(c, first + j);
            const BYTE* next = toEnd.data() + std::size_t(j + 1) * w;
            BYTE* out = toEnd.data() + std::size_t(j) * w;
            for (int l = 0; l < w; ++l) out[l] = std::max(next[l], x[l]);
          }
          // fromStart row j: padded rows first + span .. first + span + j.
          std::copy(in(c, first + span), in(c, first + span) + w, fromStart.begin());
          for (int j = 1; j < span; ++j) {
            const BYTE* x = in(c, first + span + j);
            const BYTE* prev = fromStart.data() + std::size_t(j - 1) * w;
            BYTE* out = fromStart.data() + std::size_t(j) * w;
            for (int l = 0; l < w; ++l) out[l] = std::max(prev[l], x[l]);
          }
          // Band row first + j: padded rows first + j .. first + j + span − 1.
          for (int j = 0; j < span && first + j < h; ++j) {
            const BYTE* a = toEnd.data() + std::size_t(j) * w;
            BYTE* out = box.Row(c, box.first + first + j);
            if (j == 0) {
              std::copy(a, a + w, out);
              continue;
            }
            const BYTE* z = fromStart.data() + std::size_t(j - 1) * w;
            for (int l = 0; l < w; ++l) out[l] = std::max(a[l], z[l]);
          }
        }
      },
      0);
}

}  // namespace

void LightWindowMaxima(const LightPlanes& lights, int reachX, int reachY, LightPlanes& rows, LightPlanes& box) {
  // The maxima along each row, for the band's rows and reachY rows beside
  // them (the lights' margin holds those rows, zero beyond the picture).
  rows.Allocate(lights.width, lights.height, reachY, lights.first);
  ParallelRows(
      lights.height + 2 * reachY,
      [&](int k) {
        const int row = lights.first - reachY + k;
        SlidingMax window;
        for (int c = 0; c < 3; ++c) window.Run(lights.Row(c, row), rows.Row(c, row), lights.width, reachX);
      },
      0);
  ColumnMaxima(rows, reachY, box);
}

}  // namespace zv::fx
