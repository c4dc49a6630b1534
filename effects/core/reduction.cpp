/*
 * Shrinks a picture by block averages: UsableDivisor caps n by the shorter side, and Reduce fills
 * an unpadded buffer with each reduced row as its own parallel task, writing only that row's
 * bytes.
 */
#include "effects/core/reduction.h"

#include <algorithm>

#include "effects/core/parallel_rows.h"

namespace zv::fx {

int UsableDivisor(int width, int height, int n) {
  if (n < 1 || width < 1 || height < 1) return 0;
  return std::min(n, std::min(width, height));
}

Reduced Reduce(const PixelView& source, int n) {
  Reduced out;
  out.width = source.width / n;
  out.height = source.height / n;
  out.pixels = CZvImage::NewBuffer(std::size_t(3) * out.width * out.height);
  const double sx = double(out.width) / (source.width > 1 ? source.width - 1 : 1);
  const double sy = double(out.height) / (source.height > 1 ? source.height - 1 : 1);
  // W 100, n 4: width 25, sx = 25 / 99, 1 / sx = 3.96, so blocks are 3 columns wide and start at
  // 0, 3, 7, 11.
  const int blockW = TruncToInt(1 / sx), blockH = TruncToInt(1 / sy);
  // Each reduced row reads its own block of source rows: rows run on all cores.
  ParallelRows(out.height, [&](int r) {
    const int y0 = TruncToInt(r / sy);
    // The blocks lie inside the picture; the limits only guard the reads.
    const int yBegin = std::clamp(y0, 0, source.height), yEnd = std::clamp(y0 + blockH, yBegin, source.height);
    for (int c = 0; c < out.width; ++c) {
      const int x0 = TruncToInt(c / sx);
      const int xBegin = std::clamp(x0, 0, source.width), xEnd = std::clamp(x0 + blockW, xBegin, source.width);
      unsigned sum[3] = {0, 0, 0};
      for (int y = yBegin; y < yEnd; ++y) {
        const BYTE* p = source.At(xBegin, y);
        for (int x = xBegin; x < xEnd; ++x, p += 3) {
          sum[0] += p[0];
          sum[1] += p[1];
          sum[2] += p[2];
        }
      }
      unsigned count = unsigned(yEnd - yBegin) * unsigned(xEnd - xBegin);
      // An empty block leaves the sums 0; dividing by 1 writes black.
      if (count == 0) count = 1;
      // Indexed without row padding, as Reduced::At reads it.
      BYTE* o = out.pixels.get() + 3 * (std::size_t(r) * out.width + c);
      for (int k = 0; k < 3; ++k) o[k] = BYTE(sum[k] / count);
    }
  });
  return out;
}

}  // namespace zv::fx
