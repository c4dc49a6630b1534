// Gaussian blur as two one-dimensional passes. Each output is the weighted
// sum of its taps in the order i = −r .. r, divided by the sum of the weights
// that took part, exactly as written; the speed comes from summing many
// outputs side by side (each still adds its own terms in that order), from
// splitting rows and columns over the cores and from reading columns out of
// a transposed copy.
#include <algorithm>
#include <cmath>
#include <cstring>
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
  for (int i = -k.reach; i <= k.reach; ++i) k.weights[std::size_t(i + k.reach)] = std::exp(-(double(i) * double(i)) / (2.0 * (sigma * sigma)));
  return k;
}

// One line of n pixels (3 bytes each, contiguous) filtered into out.
void FilterLine(const BYTE* in, int n, BYTE* out, const Kernel& k) {
  const int r = k.reach;
  thread_local std::vector<double> values, sums;
  values.resize(3 * std::size_t(n));
  for (int p = 0; p < 3 * n; ++p) values[p] = in[p];
  const double* v = values.data();
  // Pixels whose taps all lie inside: summed side by side.
  const int first = r, end = n - r;
  if (end > first) {
    double total = 0.0;
    for (int i = -r; i <= r; ++i) total += k.Weight(i);
    sums.assign(3 * std::size_t(n), 0.0);
    double* s = sums.data();
    for (int i = -r; i <= r; ++i) {
      const double w = k.Weight(i);
      const double* from = v + 3 * i;
      for (int p = 3 * first; p < 3 * end; ++p) s[p] += w * from[p];
    }
    for (int p = 3 * first; p < 3 * end; ++p) out[p] = BYTE(zv::ClampByte(s[p] / total));
  }
  // Pixels near the ends: only the taps inside, weights renormalised.
  for (int x = 0; x < n; ++x) {
    if (x >= first && x < end) {
      x = end - 1;
      continue;
    }
    double total = 0.0, sum[3] = {0.0, 0.0, 0.0};
    for (int i = std::max(-r, -x); i <= std::min(r, n - 1 - x); ++i) {
      const double w = k.Weight(i);
      total += w;
      for (int c = 0; c < 3; ++c) sum[c] += w * v[3 * (x + i) + c];
    }
    for (int c = 0; c < 3; ++c) out[3 * x + c] = BYTE(zv::ClampByte(sum[c] / total));
  }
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

  zv::fx::ParallelRows(h, [&](int y) { FilterLine(src.Row(y), w, dst.Row(y), kernel); });
  std::memcpy(sourcePixels, resultPixels, BufferSize());

  // Columns: read from a transposed copy, written to a transposed line and
  // put back in place.
  const int line = 3 * h;
  std::vector<BYTE> columns(std::size_t(line) * w), filtered(std::size_t(line) * w);
  Transpose(src.bits, src.stride, w, h, columns.data(), line);
  zv::fx::ParallelRows(w, [&](int x) {
    FilterLine(columns.data() + std::size_t(x) * line, h, filtered.data() + std::size_t(x) * line, kernel);
  });
  Transpose(filtered.data(), line, h, w, dst.bits, dst.stride);
}
