// Resamplings: nearest neighbour, bilinear, block averages. Each reads the
// source at its old size and writes a freshly allocated result at the new
// size. Positions on each axis are computed once per row or column, with the
// same expressions a per-pixel loop would evaluate, so the bytes are the same;
// the rows are independent and run in bands on all cores.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "effects/core/parallel_rows.h"
#include "image/cpu_vectors.h"
#include "image/row_bands.h"
#include "image/zv_image.h"
#include "platform/row_step.h"

namespace {

enum class Pace { kRowStep, kStepAndPump, kPumpOnly };

// Result rows handed to a thread at a time.
constexpr int kBandRows = 8;

// The per-row progress and pumping of one resampling; lives for one row.
class RowPace {
 public:
  explicit RowPace(Pace pace) {
    if (pace == Pace::kRowStep)
      step_.emplace();
    else if (pace == Pace::kStepAndPump)
      zv::StepAndPump();
    else
      zv::PumpOnly();
  }

 private:
  std::optional<zv::RowStep> step_;
};

// The editor's resamplings: the result rows are independent, so they run in
// bands on all cores, the bar stepped once for every finished row.
template <class Row>
void EditorRows(int count, const Row& row) {
  zv::fx::ParallelBandsStepped(count, kBandRows, 1, [&](int first, int end) {
    for (int i = first; i < end; ++i) row(i);
  });
}

// The source as it was before the size changed.
struct Old {
  const BYTE* pixels;
  int w, h, stride;
  const BYTE* At(int row, int col) const { return pixels + std::size_t(row) * stride + std::size_t(col) * 3; }
};

// Switches the picture to the new size with a fresh zero-filled result.
// Nothing happens (false) without a source, for an empty picture or for a
// new size below 1.
bool Begin(CZvImage& image, int newWidth, int newHeight, Old& old) {
  if (!image.sourcePixels || image.width <= 0 || image.height <= 0 || newWidth <= 0 || newHeight <= 0) return false;
  old = Old{image.sourcePixels, image.width, image.height, image.Stride()};
  // The new result is had before the picture changes size.
  CZvImage::OwnedBuffer result = CZvImage::NewBuffer(std::size_t(CZvImage::StrideFor(newWidth)) * newHeight);
  image.width = newWidth;
  image.height = newHeight;
  CZvImage::FreeBuffer(image.resultPixels);
  image.resultPixels = result.release();
  return true;
}

// An axis whose ratio is newSize / (oldSize − 1). A source one pixel long has
// no such ratio; every position on it is 0 and every block span is 0.
class MinusOneAxis {
 public:
  MinusOneAxis(int newSize, int oldSize)
      : flat_(oldSize <= 1), s_(flat_ ? 0.0 : double(newSize) / double(oldSize - 1)) {}
  double Pos(int k) const { return flat_ ? 0.0 : k / s_; }
  double Span() const { return flat_ ? 0.0 : 1 / s_; }

 private:
  bool flat_;
  double s_;
};

int Clamp(int v, int lo, int hi) { return std::min(std::max(v, lo), hi); }

// Bilinear taps of one axis: lower index, upper index (clamped for a source
// one pixel long, where the fraction is 0), the fraction and one minus it.
struct Taps {
  int lo, hi;
  double f, g;
};

Taps BilinearTaps(const MinusOneAxis& axis, int k, int oldSize) {
  const double x = axis.Pos(k);
  const int c = Clamp(zv::TruncToInt(x), 0, oldSize - 1);
  const double f = x - c;
  return Taps{c, std::min(c + 1, oldSize - 1), f, 1 - f};
}

// The three channels of a pixel side by side (and a fourth lane unused).
// Each lane keeps its own arithmetic in the order written, unfused
// (-ffp-contract=off). No function takes or returns one (see
// image/cpu_vectors.h): the row below is inlined into the function compiled
// for each vector level.
typedef double Four __attribute__((vector_size(32)));

// One result row from source rows `below` (r.lo) and `above` (r.hi): each
// channel = (1 − fx)(1 − fy) P(r, c) + fx (1 − fy) P(r, c + 1) + (1 − fx) fy
// P(r + 1, c) + fx fy P(r + 1, c + 1), added left to right, truncated and
// clamped.
[[gnu::always_inline]] inline void BilinearRowAt(const BYTE* below, const BYTE* above, const Taps& r, const Taps* cols,
                                                 int n, BYTE* out) {
  for (int j = 0; j < n; ++j, out += 3) {
    const Taps& c = cols[j];
    const double w00 = c.g * r.g, w01 = c.f * r.g, w10 = c.g * r.f, w11 = c.f * r.f;
    const BYTE* p00 = below + 3 * std::ptrdiff_t(c.lo);
    const BYTE* p01 = below + 3 * std::ptrdiff_t(c.hi);
    const BYTE* p10 = above + 3 * std::ptrdiff_t(c.lo);
    const BYTE* p11 = above + 3 * std::ptrdiff_t(c.hi);
    const Four v = Four{w00, w00, w00, w00} * Four{double(p00[0]), double(p00[1]), double(p00[2]), 0.0} +
                   Four{w01, w01, w01, w01} * Four{double(p01[0]), double(p01[1]), double(p01[2]), 0.0} +
                   Four{w10, w10, w10, w10} * Four{double(p10[0]), double(p10[1]), double(p10[2]), 0.0} +
                   Four{w11, w11, w11, w11} * Four{double(p11[0]), double(p11[1]), double(p11[2]), 0.0};
    out[0] = BYTE(zv::ClampByte(v[0]));
    out[1] = BYTE(zv::ClampByte(v[1]));
    out[2] = BYTE(zv::ClampByte(v[2]));
  }
}

__attribute__((target("avx2"))) void BilinearRowAvx2(const BYTE* below, const BYTE* above, const Taps& r,
                                                     const Taps* cols, int n, BYTE* out) {
  BilinearRowAt(below, above, r, cols, n, out);
}
void BilinearRowBase(const BYTE* below, const BYTE* above, const Taps& r, const Taps* cols, int n, BYTE* out) {
  BilinearRowAt(below, above, r, cols, n, out);
}

void BilinearRow(const BYTE* below, const BYTE* above, const Taps& r, const Taps* cols, int n, BYTE* out) {
  zv::ForVectorLevel(BilinearRowBase, BilinearRowAvx2, BilinearRowAvx2)(below, above, r, cols, n, out);
}

void Bilinear(CZvImage& image, int newWidth, int newHeight, Pace pace) {
  Old old;
  if (!Begin(image, newWidth, newHeight, old)) return;
  const MinusOneAxis ax(newWidth, old.w), ay(newHeight, old.h);
  std::vector<Taps> cols(newWidth);
  for (int j = 0; j < newWidth; ++j) cols[j] = BilinearTaps(ax, j, old.w);
  const int stride = image.Stride();
  auto row = [&](int i) {
    const Taps r = BilinearTaps(ay, i, old.h);
    BilinearRow(old.At(r.lo, 0), old.At(r.hi, 0), r, cols.data(), newWidth,
                image.resultPixels + std::size_t(i) * stride);
  };
  if (pace == Pace::kPumpOnly) {
    // The rows are independent: a large picture is resampled in bands on all cores.
    zv::ForRowBands(newHeight, image.BufferSize(), zv::PumpOnly, [&](int begin, int end) {
      for (int i = begin; i < end; ++i) row(i);
    });
    return;
  }
  EditorRows(newHeight, row);
}

// Source block [begin, end) of one axis, clipped to the source.
struct Block {
  int begin, end;
};

Block ClipBlock(int start, int span, int oldSize) {
  return Block{Clamp(start, 0, oldSize), Clamp(start + span, 0, oldSize)};
}

}  // namespace

void CZvImage::ResizeNearest(int newWidth, int newHeight) {
  Old old;
  if (!Begin(*this, newWidth, newHeight, old)) return;
  const MinusOneAxis ax(newWidth, old.w), ay(newHeight, old.h);
  std::vector<int> cols(newWidth);
  for (int j = 0; j < newWidth; ++j) cols[j] = Clamp(zv::TruncToInt(ax.Pos(j) + 0.5), 0, old.w - 1);
  const int stride = Stride();
  EditorRows(newHeight, [&](int i) {
    const int row = Clamp(zv::TruncToInt(ay.Pos(i) + 0.5), 0, old.h - 1);
    BYTE* out = resultPixels + std::size_t(i) * stride;
    for (int j = 0; j < newWidth; ++j, out += 3) {
      const BYTE* p = old.At(row, cols[j]);
      out[0] = p[0];
      out[1] = p[1];
      out[2] = p[2];
    }
  });
}

void CZvImage::ResizeBilinear(int newWidth, int newHeight) { Bilinear(*this, newWidth, newHeight, Pace::kRowStep); }

void CZvImage::ScaleBilinear(int newWidth, int newHeight) {
  CopyResultToSource();
  Bilinear(*this, newWidth, newHeight, Pace::kPumpOnly);
}

void CZvImage::ShrinkSmooth(int newWidth, int newHeight, COLORREF ignored) {
  const bool ignoring = ignored != kNoIgnoredColor;
  const BYTE red = BYTE(ignored & 255), green = BYTE((ignored >> 8) & 255), blue = BYTE((ignored >> 16) & 255);
  Old old;
  if (!Begin(*this, newWidth, newHeight, old)) return;
  const MinusOneAxis ax(newWidth, old.w), ay(newHeight, old.h);
  const int spanX = zv::TruncToInt(ax.Span()), spanY = zv::TruncToInt(ay.Span());
  std::vector<Block> cols(newWidth);
  for (int j = 0; j < newWidth; ++j) cols[j] = ClipBlock(zv::TruncToInt(ax.Pos(j)), spanX, old.w);
  const int stride = Stride();
  EditorRows(newHeight, [&](int i) {
    const Block rows = ClipBlock(zv::TruncToInt(ay.Pos(i)), spanY, old.h);
    BYTE* out = resultPixels + std::size_t(i) * stride;
    for (int j = 0; j < newWidth; ++j, out += 3) {
      long long sum[3] = {0, 0, 0};
      int count = 0;
      for (int r = rows.begin; r < rows.end; ++r) {
        const BYTE* p = old.At(r, cols[j].begin);
        for (int c = cols[j].begin; c < cols[j].end; ++c, p += 3) {
          if (ignoring && p[0] == blue && p[1] == green && p[2] == red) continue;
          sum[0] += p[0];
          sum[1] += p[1];
          sum[2] += p[2];
          ++count;
        }
      }
      if (count == 0) {
        // Every pixel had the left-out colour (a block is never empty when
        // the picture shrinks).
        if (!ignoring) continue;
        out[0] = blue;
        out[1] = green;
        out[2] = red;
      } else {
        for (int ch = 0; ch < 3; ++ch) out[ch] = BYTE(sum[ch] / count);
      }
    }
  });
}

void CZvImage::ReduceAverage(int newWidth, int newHeight) {
  CopyResultToSource();
  Old old;
  if (!Begin(*this, newWidth, newHeight, old)) return;
  const double sx = double(newWidth) / double(old.w), sy = double(newHeight) / double(old.h);
  const int spanX = zv::TruncToInt(1 / sx), spanY = zv::TruncToInt(1 / sy);
  std::vector<Block> cols(newWidth);
  for (int j = 0; j < newWidth; ++j) cols[j] = ClipBlock(zv::TruncToInt(j / sx + 0.5), spanX, old.w);
  std::vector<long long> sums(std::size_t(newWidth) * 3);
  // Each source byte summed down a block's rows first, then across its
  // columns: integer sums, so the order of the additions changes nothing.
  // 32 bits hold any block of fewer than 2^24 rows.
  const bool columnsFirst = spanY < (1 << 24);
  std::vector<std::uint32_t> columnSums(columnsFirst ? std::size_t(old.w) * 3 : 0);
  const int stride = Stride();
  for (int i = 0; i < newHeight; ++i) {
    RowPace rowPace(Pace::kStepAndPump);
    const Block rows = ClipBlock(zv::TruncToInt(i / sy + 0.5), spanY, old.h);
    std::fill(sums.begin(), sums.end(), 0);
    if (columnsFirst) {
      std::fill(columnSums.begin(), columnSums.end(), 0);
      std::uint32_t* const down = columnSums.data();
      const std::size_t rowBytes = columnSums.size();
      for (int r = rows.begin; r < rows.end; ++r) {
        const BYTE* p = old.At(r, 0);
        for (std::size_t b = 0; b < rowBytes; ++b) down[b] += p[b];
      }
      long long* sum = sums.data();
      for (int j = 0; j < newWidth; ++j, sum += 3) {
        for (int c = cols[j].begin; c < cols[j].end; ++c) {
          sum[0] += down[std::size_t(c) * 3];
          sum[1] += down[std::size_t(c) * 3 + 1];
          sum[2] += down[std::size_t(c) * 3 + 2];
        }
      }
    } else {
      for (int r = rows.begin; r < rows.end; ++r) {
        long long* sum = sums.data();
        for (int j = 0; j < newWidth; ++j, sum += 3) {
          const BYTE* p = old.At(r, cols[j].begin);
          const BYTE* end = old.At(r, cols[j].end);
          for (; p < end; p += 3) {
            sum[0] += p[0];
            sum[1] += p[1];
            sum[2] += p[2];
          }
        }
      }
    }
    // A block with no pixels (the picture was enlarged) keeps the zeroed result.
    BYTE* out = resultPixels + std::size_t(i) * stride;
    for (int j = 0; j < newWidth; ++j, out += 3) {
      const long long count = (long long)(rows.end - rows.begin) * (cols[j].end - cols[j].begin);
      if (count == 0) continue;
      for (int ch = 0; ch < 3; ++ch) out[ch] = BYTE(sums[std::size_t(j) * 3 + ch] / count);
    }
  }
}
