// Gaussian blur as two one-dimensional passes. Each output is the weighted
// sum of its taps in the order i = −r .. r, divided by the sum of the weights
// that took part, exactly as written. The speed comes from summing many
// outputs side by side, one output a lane (each lane still adds its own
// terms in that order, and no product is fused with its sum), with the
// vectors of each vector level in as many registers as it has, and from
// splitting the rows, and then the columns, over the cores. The column pass
// reads the rows in place: a block of columns walks down the picture with a
// ring of its rows' values, a band of output rows at a time.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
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

// Outputs side by side, one a lane of a vector that the level's registers
// hold (AVX-512: 8 doubles, AVX2: 4, plain vectors: 2), in as many
// accumulators as its registers keep besides the weight and the value being
// added: more would be moved through the stack at every tap. The compiler
// keeps each lane's arithmetic apart and in the order written (no fused
// multiply-add: -ffp-contract=off). No function takes or returns a vector
// (see image/cpu_vectors.h): the sums below are inlined into the passes
// compiled for each level.
typedef double Lanes8 __attribute__((vector_size(64)));
typedef double Lanes4 __attribute__((vector_size(32)));
typedef double Lanes2 __attribute__((vector_size(16)));
typedef int Ints8 __attribute__((vector_size(32)));
typedef int Ints4 __attribute__((vector_size(16)));
typedef int Ints2 __attribute__((vector_size(8)));

// How a level's passes group their outputs: kRowGroups vectors V at once
// along a row, kColumnGroups down the columns. AVX2 and plain vectors have
// 16 registers: 12 sums, the weight and the product being added. AVX-512
// has 32, but more than 6 and 4 sums gained nothing measurable.
template <class V, class I, int kRowGroups, int kColumnGroups>
struct Level {
  using Vector = V;
  using Ints = I;
  static constexpr int kLanes = int(sizeof(V) / sizeof(double));
  static constexpr int kRow = kRowGroups;
  static constexpr int kColumn = kColumnGroups;
};
using Avx512 = Level<Lanes8, Ints8, 6, 4>;
using Avx2 = Level<Lanes4, Ints4, 12, 12>;
using Base = Level<Lanes2, Ints2, 12, 12>;

// value := the vector at from; every lane of wide := w (into references: a
// vector returned would cross a call of a function not compiled for the
// level).
template <class V>
[[gnu::always_inline]] inline void Load(V& value, const double* from) {
  std::memcpy(&value, from, sizeof value);
}
template <class V>
[[gnu::always_inline]] inline void Broadcast(V& wide, double w) {
  const V first = {w};
  if constexpr (sizeof(V) == 64)
    wide = __builtin_shufflevector(first, first, 0, 0, 0, 0, 0, 0, 0, 0);
  else if constexpr (sizeof(V) == 32)
    wide = __builtin_shufflevector(first, first, 0, 0, 0, 0);
  else
    wide = __builtin_shufflevector(first, first, 0, 0);
}

// The whole numbers of the quotients q as zv::ClampByte makes them: 0 for
// q ≤ 0, 255 for q ≥ 255, else q truncated; into out[0 .. lanes − 1].
template <class V, class Ints>
[[gnu::always_inline]] inline void ClampTruncate(const V& quotient, int* out) {
  V zero{}, top;
  Broadcast(top, 255.0);
  V q = quotient > 0.0 ? quotient : zero;
  q = q >= 255.0 ? top : q;
  const Ints ints = __builtin_convertvector(q, Ints);
  std::memcpy(out, &ints, sizeof ints);
}

// The whole numbers of sum / total for the lanes of sum, as ClampTruncate
// makes them, into out; reciprocal holds 1 / total. The product
// y = sum × reciprocal lies within 3u of the quotient (u = 2⁻⁵³ of it: a
// rounding in 1 / total, one in the product, one in the quotient), and
// y ∓ y × 2⁻⁴⁸ (32u, less u for their own rounding) on either side of it:
// where both have the same whole number, so has the quotient. Only where
// they have not (a quotient at or next to a whole number, as on a flat
// patch) is it divided out: a division takes many times a product's time.
template <class V, class Ints>
[[gnu::always_inline]] inline void WholeQuotients(const V& sum, const double* total, const double* reciprocal,
                                                  bool oneTotal, int* out) {
  V r;
  if (oneTotal)
    Broadcast(r, *reciprocal);
  else
    Load(r, reciprocal);
  const V y = sum * r;
  const V margin = y * 0x1p-48;
  const Ints below = __builtin_convertvector(y - margin, Ints);
  const Ints above = __builtin_convertvector(y + margin, Ints);
  if (std::memcmp(&below, &above, sizeof below) == 0) {
    // Every quotient lies in 0 .. 255 (plus a few units in the last
    // place): its whole number is already the byte.
    std::memcpy(out, &below, sizeof below);
    return;
  }
  V t;
  if (oneTotal)
    Broadcast(t, *total);
  else
    Load(t, total);
  ClampTruncate<V, Ints>(sum / t, out);
}

// kGroups vectors of outputs at once: each lane's sum is w × its value for
// the first tap, then adds w × its value for every further tap in order,
// the taps' values at from(i) for i = 0 .. taps − 1 (taps ≥ 1). The first
// product stands for 0 + w × value, which is that product exactly: no
// product is negative. Then out[q] := the byte of sum / the lane's total,
// totals[q] with its reciprocal reciprocals[q] (the first of each for every
// lane when kOneTotal).
template <class L, int kGroups, bool kOneTotal, class From>
[[gnu::always_inline]] inline void SumTaps(int taps, const double* weights, From from, const double* totals,
                                           const double* reciprocals, BYTE* out) {
  using V = typename L::Vector;
  constexpr int kLanes = L::kLanes;
  V sum[kGroups], wide, value;
  Broadcast(wide, weights[0]);
  const double* values = from(0);
  for (int g = 0; g < kGroups; ++g) {
    Load(value, values + kLanes * g);
    sum[g] = wide * value;
  }
  for (int i = 1; i < taps; ++i) {
    Broadcast(wide, weights[i]);
    values = from(i);
    // The taps' address as one register: left to itself, the compiler keeps
    // an index of its own for each group and runs out of registers.
    asm("" : "+r"(values));
    for (int g = 0; g < kGroups; ++g) {
      Load(value, values + kLanes * g);
      sum[g] += wide * value;
    }
  }
  // The bytes are narrowed all at once, which the compiler does with a few
  // packs where one vector's would take a move for every lane.
  alignas(64) int bytes[kGroups * kLanes];
  for (int g = 0; g < kGroups; ++g) {
    const int at = kOneTotal ? 0 : kLanes * g;
    WholeQuotients<V, typename L::Ints>(sum[g], totals + at, reciprocals + at, kOneTotal, bytes + kLanes * g);
  }
  for (int q = 0; q < kGroups * kLanes; ++q) out[q] = BYTE(bytes[q]);
}

// Along a row: out[p] for the `bytes` bytes of the row from v, the row's
// values with 3r zeros before and after. A tap beyond the row's ends adds
// w × 0 = 0 to its sum, which leaves the sum as it was, so each sum is
// exactly the sum of its taps inside; totals[p] (one a byte) are those
// taps' weights, reciprocals[p] 1 / totals[p].
template <class L>
[[gnu::always_inline]] inline void RowTapsAt(const double* v, int bytes, const double* weights, int taps,
                                             const double* totals, const double* reciprocals, BYTE* out) {
  int p = 0;
  const auto at = [&](int i) { return v + p + 3 * i; };
  for (; p + L::kLanes * L::kRow <= bytes; p += L::kLanes * L::kRow)
    SumTaps<L, L::kRow, false>(taps, weights, at, totals + p, reciprocals + p, out + p);
  for (; p + L::kLanes <= bytes; p += L::kLanes)
    SumTaps<L, 1, false>(taps, weights, at, totals + p, reciprocals + p, out + p);
  for (; p < bytes; ++p) {
    double one = 0.0;
    for (int i = 0; i < taps; ++i) one += weights[i] * v[p + 3 * i];
    out[p] = Finish(one, totals[p]);
  }
}

// One output row of the column pass: the rows of its taps that lie inside
// the picture, in order (rows[i] holds the values of the i-th, weighed by
// weights[i]), the weight total of those taps and its reciprocal, and
// where its bytes go.
struct ColumnOutput {
  const double* const* rows;
  int taps;
  const double* weights;
  double total;
  double reciprocal;
  BYTE* out;
};

// Down the columns: the `bytes` bytes of each of `count` output rows. The
// rows go through a group of columns each before the next group, so that the
// group's values stay at hand in the nearest cache from one row to the next.
template <class L>
[[gnu::always_inline]] inline void ColumnTapsAt(const ColumnOutput* outputs, int count, int bytes) {
  int k = 0;
  for (; k + L::kLanes * L::kColumn <= bytes; k += L::kLanes * L::kColumn)
    for (const ColumnOutput* o = outputs; o < outputs + count; ++o)
      SumTaps<L, L::kColumn, true>(
          o->taps, o->weights, [&](int i) { return o->rows[i] + k; }, &o->total, &o->reciprocal, o->out + k);
  for (; k + L::kLanes <= bytes; k += L::kLanes)
    for (const ColumnOutput* o = outputs; o < outputs + count; ++o)
      SumTaps<L, 1, true>(
          o->taps, o->weights, [&](int i) { return o->rows[i] + k; }, &o->total, &o->reciprocal, o->out + k);
  for (; k < bytes; ++k)
    for (const ColumnOutput* o = outputs; o < outputs + count; ++o) {
      double one = 0.0;
      for (int i = 0; i < o->taps; ++i) one += o->weights[i] * o->rows[i][k];
      o->out[k] = Finish(one, o->total);
    }
}

// The two passes' sums compiled for each vector level.
__attribute__((target("avx512f"))) void RowTapsAvx512(const double* v, int bytes, const double* weights, int taps,
                                                      const double* totals, const double* reciprocals, BYTE* out) {
  RowTapsAt<Avx512>(v, bytes, weights, taps, totals, reciprocals, out);
}
__attribute__((target("avx2"))) void RowTapsAvx2(const double* v, int bytes, const double* weights, int taps,
                                                 const double* totals, const double* reciprocals, BYTE* out) {
  RowTapsAt<Avx2>(v, bytes, weights, taps, totals, reciprocals, out);
}
void RowTapsBase(const double* v, int bytes, const double* weights, int taps, const double* totals,
                 const double* reciprocals, BYTE* out) {
  RowTapsAt<Base>(v, bytes, weights, taps, totals, reciprocals, out);
}
__attribute__((target("avx512f"))) void ColumnTapsAvx512(const ColumnOutput* outputs, int count, int bytes) {
  ColumnTapsAt<Avx512>(outputs, count, bytes);
}
__attribute__((target("avx2"))) void ColumnTapsAvx2(const ColumnOutput* outputs, int count, int bytes) {
  ColumnTapsAt<Avx2>(outputs, count, bytes);
}
void ColumnTapsBase(const ColumnOutput* outputs, int count, int bytes) { ColumnTapsAt<Base>(outputs, count, bytes); }

void RowTaps(const double* v, int bytes, const double* weights, int taps, const double* totals,
             const double* reciprocals, BYTE* out) {
  zv::ForVectorLevel(RowTapsBase, RowTapsAvx2, RowTapsAvx512)(v, bytes, weights, taps, totals, reciprocals, out);
}

void ColumnTaps(const ColumnOutput* outputs, int count, int bytes) {
  zv::ForVectorLevel(ColumnTapsBase, ColumnTapsAvx2, ColumnTapsAvx512)(outputs, count, bytes);
}

// The weight totals of the positions of a line, and their reciprocals.
struct Divisors {
  std::vector<double> totals, reciprocals;
  explicit Divisors(std::vector<double> of) : totals(std::move(of)), reciprocals(totals.size()) {
    for (std::size_t i = 0; i < totals.size(); ++i) reciprocals[i] = 1.0 / totals[i];
  }
};

// row: the weight total of each byte of the row.
void FilterRow(const BYTE* in, int n, BYTE* out, const Kernel& k, const Divisors& row) {
  const int r = k.reach;
  thread_local std::vector<double> padded;
  padded.resize(3 * (std::size_t(n) + 2 * r));
  double* v = padded.data() + 3 * std::size_t(r);
  std::fill(padded.data(), v, 0.0);
  for (int p = 0; p < 3 * n; ++p) v[p] = in[p];
  std::fill(v + 3 * std::size_t(n), padded.data() + padded.size(), 0.0);
  RowTaps(padded.data(), 3 * n, k.weights.data(), 2 * r + 1, row.totals.data(), row.reciprocals.data(), out);
}

// Output rows of the column pass that go through the columns together.
constexpr int kBand = 8;

// Asks for the `bytes` bytes at `at` (to be written when kWrite) to be
// fetched into the cache: the column pass reads and writes rows a page or
// more apart, too far for the CPU to fetch the next ones unasked.
template <bool kWrite>
void Prefetch(const BYTE* at, int bytes) {
  for (int b = 0; b < bytes; b += 64) __builtin_prefetch(at + b, kWrite);
  __builtin_prefetch(at + bytes - 1, kWrite);
}

// Columns x0 .. x1 − 1 of every row, from src into dst, kBand output rows
// at a time. Each row's bytes of the block are turned into doubles once,
// into a ring that holds the rows the band's taps can reach.
void FilterColumns(const zv::fx::PixelView& src, const zv::fx::PixelView& dst, int x0, int x1, const Kernel& k,
                   const Divisors& column) {
  const int r = k.reach, h = src.height, bytes = 3 * (x1 - x0);
  const int ring = std::min(h, 2 * r + kBand);
  thread_local std::vector<double> values;
  thread_local std::vector<const double*> rows;
  values.resize(std::size_t(ring) * bytes);
  rows.resize(std::size_t(ring));
  const auto slot = [&](int row) { return values.data() + std::size_t(row % ring) * bytes; };
  ColumnOutput outputs[kBand];
  int converted = 0;  // rows 0 .. converted − 1 have been turned into doubles
  for (int y0 = 0; y0 < h; y0 += kBand) {
    const int y1 = std::min(h, y0 + kBand);
    // The rows the band's taps reach; the ring holds them all.
    const int first = std::max(0, y0 - r), last = std::min(h - 1, y1 - 1 + r);
    for (; converted <= last; ++converted) {
      const BYTE* from = src.At(x0, converted);
      double* to = slot(converted);
      for (int b = 0; b < bytes; ++b) to[b] = from[b];
      if (converted + kBand < h) Prefetch<false>(src.At(x0, converted + kBand), bytes);
    }
    for (int row = first; row <= last; ++row) rows[std::size_t(row - first)] = slot(row);
    for (int y = y0; y < y1; ++y) {
      const int lo = std::max(-r, -y), hi = std::min(r, h - 1 - y);
      outputs[y - y0] = {rows.data() + (y + lo - first),     hi - lo + 1,
                         k.weights.data() + (lo + r),        column.totals[std::size_t(y)],
                         column.reciprocals[std::size_t(y)], dst.At(x0, y)};
      if (y + kBand < h) Prefetch<true>(dst.At(x0, y + kBand), bytes);
    }
    ColumnTaps(outputs, y1 - y0, bytes);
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

  const Divisors column(WeightTotals(h, kernel));
  const Divisors row = [&] {
    const std::vector<double> perPixel = WeightTotals(w, kernel);
    std::vector<double> perByte(std::size_t(w) * 3);
    for (std::size_t b = 0; b < perByte.size(); ++b) perByte[b] = perPixel[b / 3];
    return Divisors(std::move(perByte));
  }();
  // Each row is read whole before it is written, so the copy of the result
  // into the source (padding included) goes row by row with the pass.
  zv::fx::ParallelRows(h, [&](int y) {
    FilterRow(src.Row(y), w, dst.Row(y), kernel, row);
    std::memcpy(src.Row(y), dst.Row(y), std::size_t(src.stride));
  });
  // The bar advances once per column.
  zv::fx::ParallelBandsStepped(w, kColumnBlock, 1,
                               [&](int first, int end) { FilterColumns(src, dst, first, end, kernel, column); });
}
