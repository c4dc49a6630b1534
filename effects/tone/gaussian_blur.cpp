// Gaussian blur as two one-dimensional passes. Each output is the weighted
// sum of its taps in the order i = −r .. r, divided by the sum of the weights
// that took part, exactly as written. The speed comes from summing many
// outputs side by side, one output a lane (each lane still adds its own
// terms in that order, and no product is fused with its sum), with the
// widest vectors the CPU offers, and from splitting the rows, and then the
// columns, over the cores. The column pass reads the rows in place: a block
// of columns walks down the picture with a ring of its rows' values.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "effects/core/parallel_rows.h"
#include "effects/core/pixel_view.h"
#include "image/cpu_vectors.h"
#include "image/zv_image.h"

namespace {

// Weights of taps −reach .. reach at index i + reach.
struct Kernel {
  int reach = 0;
  std::vector<double> weights;
  double Weight(int i) const { return weights[std::size_t(i + reach)]; }
};

Kernel MakeKernel(double sigma, int longestSide) {
  Kernel k;
  const double r = 3.0 * sigma;
  // Taps at a distance of the longest side or more never meet the picture.
  k.reach = r >= longestSide ? longestSide : int(r);
  k.weights.resize(std::size_t(2 * k.reach + 1));
  for (int i = -k.reach; i <= k.reach; ++i)
    k.weights[std::size_t(i + k.reach)] = std::exp(-(double(i) * double(i)) / (2.0 * (sigma * sigma)));
  return k;
}

// The weight total of every position of a line of n pixels: the sum of the
// weights of the taps inside, in the order −r .. r.
std::vector<double> WeightTotals(int n, const Kernel& k) {
  std::vector<double> totals(std::size_t(n), 0.0);
  for (int x = 0; x < n; ++x) {
    if (x > k.reach && x < n - k.reach) {
      totals[x] = totals[x - 1];
      continue;
    }
    double total = 0.0;
    for (int i = std::max(-k.reach, -x); i <= std::min(k.reach, n - 1 - x); ++i) total += k.Weight(i);
    totals[x] = total;
  }
  return totals;
}

BYTE Finish(double sum, double total) { return BYTE(zv::ClampByte(sum / total)); }

// Eight outputs side by side, in as many registers as the CPU needs for
// them. The compiler keeps each lane's arithmetic apart and in the order
// written (no fused multiply-add: -ffp-contract=off). No function takes or
// returns one (see image/cpu_vectors.h): the sums below are inlined into the
// pass compiled for each vector level.
constexpr int kWide = 8;
typedef double Wide __attribute__((vector_size(8 * kWide)));

// kGroups × 8 outputs at once: each lane's sum starts at 0 and adds w × its
// value for every tap in order, the taps' values at from(i) for i = 0 ..
// taps − 1; then out[q] := the byte of sum / the lane's total, totals[q]
// (totals[0] for every lane when kOneTotal).
template <int kGroups, bool kOneTotal, class From>
[[gnu::always_inline]] inline void SumTaps(int taps, const double* weights, From from, const double* totals,
                                           BYTE* out) {
  Wide sum[kGroups];
  for (int g = 0; g < kGroups; ++g) sum[g] = Wide{} + 0.0;
  for (int i = 0; i < taps; ++i) {
    const Wide wide = Wide{} + weights[i];
    const double* values = from(i);
    for (int g = 0; g < kGroups; ++g) {
      Wide value;
      std::memcpy(&value, values + kWide * g, sizeof value);
      sum[g] += wide * value;
    }
  }
  for (int g = 0; g < kGroups; ++g) {
    Wide total;
    if (kOneTotal)
      total = Wide{} + totals[0];
    else
      std::memcpy(&total, totals + kWide * g, sizeof total);
    const Wide quotient = sum[g] / total;
    for (int q = 0; q < kWide; ++q) out[kWide * g + q] = BYTE(zv::ClampByte(quotient[q]));
  }
}

// Along a row: out[p] for the `bytes` bytes of the row from v, the row's
// values with 3r zeros before and after. A tap beyond the row's ends adds
// w × 0 = 0 to its sum, which leaves the sum as it was, so each sum is
// exactly the sum of its taps inside; totals[p] (one a byte) are those
// taps' weights.
[[gnu::always_inline]] inline void RowTapsAt(const double* v, int bytes, const double* weights, int taps,
                                             const double* totals, BYTE* out) {
  constexpr int kLanes = 48;
  int p = 0;
  for (; p + kLanes <= bytes; p += kLanes)
    SumTaps<kLanes / kWide, false>(taps, weights, [&](int i) { return v + p + 3 * i; }, totals + p, out + p);
  for (; p < bytes; ++p) {
    double one = 0.0;
    for (int i = 0; i < taps; ++i) one += weights[i] * v[p + 3 * i];
    out[p] = Finish(one, totals[p]);
  }
}

// Down the columns: out[k] for `bytes` bytes from the taps' rows in order
// (rows[i] holds the values of the i-th tap that lies inside the picture,
// weighed by weights[i]); total is the weight of those taps.
[[gnu::always_inline]] inline void ColumnTapsAt(const double* const* rows, int taps, const double* weights, int bytes,
                                                double total, BYTE* out) {
  constexpr int kLanes = 32;
  int k = 0;
  for (; k + kLanes <= bytes; k += kLanes)
    SumTaps<kLanes / kWide, true>(taps, weights, [&](int i) { return rows[i] + k; }, &total, out + k);
  for (; k < bytes; ++k) {
    double one = 0.0;
    for (int i = 0; i < taps; ++i) one += weights[i] * rows[i][k];
    out[k] = Finish(one, total);
  }
}

// The two passes' sums compiled for each vector level.
__attribute__((target("avx512f"))) void RowTapsAvx512(const double* v, int bytes, const double* weights, int taps,
                                                      const double* totals, BYTE* out) {
  RowTapsAt(v, bytes, weights, taps, totals, out);
}
__attribute__((target("avx2"))) void RowTapsAvx2(const double* v, int bytes, const double* weights, int taps,
                                                 const double* totals, BYTE* out) {
  RowTapsAt(v, bytes, weights, taps, totals, out);
}
void RowTapsBase(const double* v, int bytes, const double* weights, int taps, const double* totals, BYTE* out) {
  RowTapsAt(v, bytes, weights, taps, totals, out);
}
__attribute__((target("avx512f"))) void ColumnTapsAvx512(const double* const* rows, int taps, const double* weights,
                                                         int bytes, double total, BYTE* out) {
  ColumnTapsAt(rows, taps, weights, bytes, total, out);
}
__attribute__((target("avx2"))) void ColumnTapsAvx2(const double* const* rows, int taps, const double* weights,
                                                    int bytes, double total, BYTE* out) {
  ColumnTapsAt(rows, taps, weights, bytes, total, out);
}
void ColumnTapsBase(const double* const* rows, int taps, const double* weights, int bytes, double total, BYTE* out) {
  ColumnTapsAt(rows, taps, weights, bytes, total, out);
}

void RowTaps(const double* v, int bytes, const double* weights, int taps, const double* totals, BYTE* out) {
  zv::ForVectorLevel(RowTapsBase, RowTapsAvx2, RowTapsAvx512)(v, bytes, weights, taps, totals, out);
}

void ColumnTaps(const double* const* rows, int taps, const double* weights, int bytes, double total, BYTE* out) {
  zv::ForVectorLevel(ColumnTapsBase, ColumnTapsAvx2, ColumnTapsAvx512)(rows, taps, weights, bytes, total, out);
}

// totals: the weight total of each byte of the row.
void FilterRow(const BYTE* in, int n, BYTE* out, const Kernel& k, const std::vector<double>& totals) {
  const int r = k.reach;
  thread_local std::vector<double> padded;
  padded.assign(3 * (std::size_t(n) + 2 * r), 0.0);
  double* v = padded.data() + 3 * std::size_t(r);
  for (int p = 0; p < 3 * n; ++p) v[p] = in[p];
  RowTaps(padded.data(), 3 * n, k.weights.data(), 2 * r + 1, totals.data(), out);
}

// Columns x0 .. x1 − 1 of every row, from src into dst. Each row's bytes of
// the block are turned into doubles once, into a ring that holds the rows
// the next output row's taps can reach.
void FilterColumns(const zv::fx::PixelView& src, const zv::fx::PixelView& dst, int x0, int x1, const Kernel& k,
                   const std::vector<double>& totals) {
  const int r = k.reach, h = src.height, bytes = 3 * (x1 - x0);
  const int ring = std::min(h, 2 * r + 1);
  thread_local std::vector<double> values;
  thread_local std::vector<const double*> taps;
  values.resize(std::size_t(ring) * bytes);
  taps.resize(std::size_t(2 * r + 1));
  const auto slot = [&](int row) { return values.data() + std::size_t(row % ring) * bytes; };
  int converted = 0;  // rows 0 .. converted − 1 have been turned into doubles
  for (int y = 0; y < h; ++y) {
    const int lo = std::max(-r, -y), hi = std::min(r, h - 1 - y);
    for (; converted <= y + hi; ++converted) {
      const BYTE* from = src.At(x0, converted);
      double* to = slot(converted);
      for (int b = 0; b < bytes; ++b) to[b] = from[b];
    }
    for (int i = lo; i <= hi; ++i) taps[std::size_t(i - lo)] = slot(y + i);
    ColumnTaps(taps.data(), hi - lo + 1, k.weights.data() + (lo + r), bytes, totals[std::size_t(y)], dst.At(x0, y));
  }
}

// Columns handed to a thread at a time in the column pass.
constexpr int kColumnBlock = 64;

}  // namespace

void CZvImage::GaussianBlur(double sigma) {
  const zv::fx::PixelView src = zv::fx::SourceView(*this);
  zv::fx::ResultView(*this);
  if (src.Empty()) return;
  const zv::fx::PixelView dst = zv::fx::ResultView(*this);
  const int w = src.width, h = src.height;
  // A deviation that is not positive (or whose square vanishes) has no
  // weights to divide by: the picture stays as it is.
  if (!(sigma > 0.0) || !(2.0 * (sigma * sigma) > 0.0)) return;
  const Kernel kernel = MakeKernel(sigma, std::max(w, h));

  const std::vector<double> columnTotals = WeightTotals(h, kernel);
  std::vector<double> rowTotals(std::size_t(w) * 3);
  {
    const std::vector<double> perPixel = WeightTotals(w, kernel);
    for (std::size_t b = 0; b < rowTotals.size(); ++b) rowTotals[b] = perPixel[b / 3];
  }
  // Each row is read whole before it is written, so the copy of the result
  // into the source (padding included) goes row by row with the pass.
  zv::fx::ParallelRows(h, [&](int y) {
    FilterRow(src.Row(y), w, dst.Row(y), kernel, rowTotals);
    std::memcpy(src.Row(y), dst.Row(y), std::size_t(src.stride));
  });
  // The bar advances once per column.
  zv::fx::ParallelBandsStepped(w, kColumnBlock, 1, [&](int first, int end) {
    FilterColumns(src, dst, first, end, kernel, columnTotals);
  });
}
