// Gaussian blur as two one-dimensional passes. Each output is the weighted
// sum of its taps in the order i = −r .. r, divided by the sum of the weights
// that took part, exactly as written; the speed comes from summing many
// outputs side by side (each still adds its own terms in that order), from
// splitting rows and columns over the cores and from reading columns out of
// a transposed copy.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

#include "effects/core/parallel_bands.h"
#include "effects/core/parallel_rows.h"
#include "effects/core/pixel_view.h"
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

// One line of n pixels (3 bytes each, contiguous) filtered into out. The
// line is read with zeros beyond its ends: a tap there adds w × 0 = 0 to its
// sum, which leaves the sum as it was, so each sum is exactly the sum of its
// taps inside; the weight totals are those of the taps inside.
void FilterLine(const BYTE* in, int n, BYTE* out, const Kernel& k, const std::vector<double>& totals) {
  const int r = k.reach;
  thread_local std::vector<double> padded;
  padded.assign(3 * (std::size_t(n) + 2 * r), 0.0);
  double* v = padded.data() + 3 * std::size_t(r);
  for (int p = 0; p < 3 * n; ++p) v[p] = in[p];
  const double* weights = k.weights.data();
  // Blocks of outputs summed side by side in registers, each adding its own
  // taps in the order −r .. r.
  constexpr int kBlock = 24;
  auto block = [&](int p, auto count) {
    constexpr int kCount = decltype(count)::value;
    double sum[kCount];
    for (int q = 0; q < kCount; ++q) sum[q] = 0.0;
    const double* from = v + p - 3 * r;
    for (int i = 0; i <= 2 * r; ++i, from += 3) {
      const double w = weights[i];
      for (int q = 0; q < kCount; ++q) sum[q] += w * from[q];
    }
    for (int q = 0; q < kCount; ++q) out[p + q] = BYTE(zv::ClampByte(sum[q] / totals[std::size_t(p + q) / 3]));
  };
  int p = 0;
  for (; p + kBlock <= 3 * n; p += kBlock) block(p, std::integral_constant<int, kBlock>());
  for (; p < 3 * n; p += 3) block(p, std::integral_constant<int, 3>());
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

// to[x][y] = from[y][x] for 3-byte pixels; rows of `from` are fromStride
// bytes apart, lines of `to` toStride.
void Transpose(const BYTE* from, int fromStride, int width, int height, BYTE* to, int toStride) {
  constexpr int kBlock = 64;
  const int blocksX = (width + kBlock - 1) / kBlock;
  zv::fx::ParallelQuiet(blocksX, [&](int bx) {
    const int x0 = bx * kBlock, x1 = std::min(width, x0 + kBlock);
    for (int y0 = 0; y0 < height; y0 += kBlock) {
      const int y1 = std::min(height, y0 + kBlock);
      for (int y = y0; y < y1; ++y) {
        const BYTE* s = from + std::size_t(y) * fromStride;
        for (int x = x0; x < x1; ++x) std::memcpy(to + std::size_t(x) * toStride + 3 * y, s + 3 * x, 3);
      }
    }
  });
}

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

  const std::vector<double> rowTotals = WeightTotals(w, kernel), columnTotals = WeightTotals(h, kernel);
  // Each row is read whole before it is written, so the copy of the result
  // into the source (padding included) goes row by row with the pass.
  zv::fx::ParallelRows(h, [&](int y) {
    FilterLine(src.Row(y), w, dst.Row(y), kernel, rowTotals);
    std::memcpy(src.Row(y), dst.Row(y), std::size_t(src.stride));
  });

  // Columns: read from a transposed copy, written to a transposed line and
  // put back in place.
  const int line = 3 * h;
  // (Both scratch buffers are written whole before they are read.)
  std::unique_ptr<BYTE[]> columns(new BYTE[std::size_t(line) * w]), filtered(new BYTE[std::size_t(line) * w]);
  Transpose(src.bits, src.stride, w, h, columns.get(), line);
  zv::fx::ParallelRows(w, [&](int x) {
    FilterLine(columns.get() + std::size_t(x) * line, h, filtered.get() + std::size_t(x) * line, kernel, columnTotals);
  });
  Transpose(filtered.get(), line, h, w, dst.bits, dst.stride);
}
