// Inverted convolution. The interior rows run on all cores, each adding only
// the kernel's nonzero weights across the whole row (integer sums, so the
// order of the additions changes nothing); the border strips reflect their
// indices pixel by pixel.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "effects/core/border_rules.h"
#include "effects/core/parallel_rows.h"
#include "image/zv_image.h"

namespace {

BYTE Inverted(std::int32_t sum, int divisor) {
  // −2^31 / −1 does not fit 32 bits: that one quotient is formed in 64.
  const long long q = divisor == -1 ? -(long long)sum : sum / divisor;
  const long long v = 255 - q;
  return BYTE(v < 0 ? 0 : (v > 255 ? 255 : v));
}

}  // namespace

void CZvImage::ConvolveInverted(const short* kernel, int size, int divisor) {
  if (!kernel || size <= 0 || size % 2 == 0 || divisor == 0 || !sourcePixels) return;
  if (!resultPixels) resultPixels = AllocBuffer();
  const int e = (size - 1) / 2, w = width, h = height, stride = Stride();
  const BYTE* src = sourcePixels;
  BYTE* dst = resultPixels;

  struct Tap {
    int dy, dx, weight;
  };
  std::vector<Tap> taps;
  for (int r = 0; r < size; ++r)
    for (int c = 0; c < size; ++c)
      if (kernel[r * size + c] != 0) taps.push_back({r - e, c - e, kernel[r * size + c]});

  // Interior: rows e .. h − e − 1, columns e .. w − e − 1, no reflection.
  const int x0 = e, x1 = w - e, y0 = e, y1 = h - e;
  if (y1 > y0) {
    const int bytes = std::max(0, x1 - x0) * 3;
    zv::fx::ParallelRows(y1 - y0, [&](int item) {
      if (bytes == 0) return;
      const int y = y0 + item;
      std::vector<std::uint32_t> acc(std::size_t(bytes), 0u);
      for (const Tap& t : taps) {
        const BYTE* p = src + std::size_t(y + t.dy) * stride + std::size_t(x0 + t.dx) * 3;
        for (int x = 0; x < bytes; ++x) acc[x] += std::uint32_t(t.weight * int(p[x]));
      }
      BYTE* out = dst + std::size_t(y) * stride + std::size_t(x0) * 3;
      for (int x = 0; x < bytes; ++x) out[x] = Inverted(std::int32_t(acc[x]), divisor);
    });
  }

  // Border strips: every pixel outside the interior, indices reflected.
  const auto mirrored = [&](int y, int x) {
    std::uint32_t sum[3] = {0, 0, 0};
    for (const Tap& t : taps) {
      const BYTE* p = src + std::size_t(zv::fx::ReflectIndex(y + t.dy, h)) * stride +
                      std::size_t(zv::fx::ReflectIndex(x + t.dx, w)) * 3;
      for (int ch = 0; ch < 3; ++ch) sum[ch] += std::uint32_t(t.weight * int(p[ch]));
    }
    BYTE* out = dst + std::size_t(y) * stride + std::size_t(x) * 3;
    for (int ch = 0; ch < 3; ++ch) out[ch] = Inverted(std::int32_t(sum[ch]), divisor);
  };
  for (int y = 0; y < h; ++y) {
    const bool interiorRow = y >= y0 && y < y1;
    for (int x = 0; x < w; ++x) {
      if (interiorRow && x >= x0 && x < x1) {
        x = x1 - 1;
        continue;
      }
      mirrored(y, x);
    }
  }
}
