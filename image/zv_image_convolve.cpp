// Convolution with a square integer kernel, in three flavours: source into
// result, overlay in place, and the unsharp mask. Cells of the window outside
// the picture read the pixel mirrored about the edge pixel; a picture smaller
// than the kernel reflects an index again and again until it falls inside.
//
// The picture is covered in nine regions, always in the same order (the order
// decides what the in-place overlay filter reads):
//   1 interior, 2 top-right, 3 right, 4 top, 5 bottom-left, 6 left, 7 bottom,
//   8 bottom-right, 9 top-left.
// Only the interior has progress, one row step per row; there no index needs a
// test. Sums are 32-bit and wrap as 32-bit integers would.
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "effects/core/border_rules.h"
#include "image/zv_image.h"
#include "platform/row_step.h"

namespace {

using zv::fx::ReflectIndex;

// A band [begin, end) of rows or columns.
struct Band {
  int begin, end;
};

struct Job {
  const BYTE* src;  // read
  BYTE* dst;        // written; equals src for the in-place overlay filter
  const BYTE* sharp = nullptr;  // the unsharp mask's source values, else null
  int w, h, stride;
  const short* kernel;
  int size, e, divisor;
  double amount = 0;

  // The byte written for a channel whose window sum is sum; at is the byte
  // offset of the pixel.
  BYTE Finish(std::int32_t sum, std::size_t at) const {
    // −2^31 / −1 does not fit 32 bits: that one quotient is formed in 64.
    const long long quotient = divisor == -1 ? -(long long)sum : sum / divisor;
    if (!sharp) return BYTE(quotient < 0 ? 0 : (quotient > 255 ? 255 : quotient));
    const int s = sharp[at];
    return BYTE(zv::ClampByte((1 + amount) * s - amount * double(quotient)));
  }

  // One pixel with mirrored indices (the border regions).
  void MirroredPixel(int i, int j) const {
    std::uint32_t sum[3] = {0, 0, 0};
    const short* k = kernel;
    for (int r = 0; r < size; ++r) {
      const BYTE* row = src + std::size_t(ReflectIndex(i - e + r, h)) * stride;
      for (int c = 0; c < size; ++c, ++k) {
        const BYTE* p = row + std::size_t(ReflectIndex(j - e + c, w)) * 3;
        for (int ch = 0; ch < 3; ++ch) sum[ch] += std::uint32_t(*k * int(p[ch]));
      }
    }
    const std::size_t at = std::size_t(i) * stride + std::size_t(j) * 3;
    for (int ch = 0; ch < 3; ++ch) dst[at + ch] = Finish(std::int32_t(sum[ch]), at + ch);
  }

  void MirroredRegion(Band rows, Band cols) const {
    for (int i = rows.begin; i < rows.end; ++i)
      for (int j = cols.begin; j < cols.end; ++j) MirroredPixel(i, j);
  }

  // One interior row, pixel by pixel, reading what earlier pixels wrote.
  void InteriorRowInPlace(int i, Band cols) const {
    for (int j = cols.begin; j < cols.end; ++j) {
      std::uint32_t sum[3] = {0, 0, 0};
      const short* k = kernel;
      for (int r = 0; r < size; ++r) {
        const BYTE* p = src + std::size_t(i - e + r) * stride + std::size_t(j - e) * 3;
        for (int c = 0; c < size; ++c, ++k, p += 3)
          for (int ch = 0; ch < 3; ++ch) sum[ch] += std::uint32_t(*k * int(p[ch]));
      }
      const std::size_t at = std::size_t(i) * stride + std::size_t(j) * 3;
      for (int ch = 0; ch < 3; ++ch) dst[at + ch] = Finish(std::int32_t(sum[ch]), at + ch);
    }
  }

  // One interior row when source and target differ: every kernel weight is
  // added across the whole row at once (integer sums, so the order of the
  // additions does not change them).
  void InteriorRowSeparate(int i, Band cols, std::vector<std::uint32_t>& acc) const {
    const int bytes = (cols.end - cols.begin) * 3;
    std::fill(acc.begin(), acc.begin() + bytes, 0u);
    std::uint32_t* a = acc.data();
    const short* k = kernel;
    for (int r = 0; r < size; ++r) {
      const BYTE* row = src + std::size_t(i - e + r) * stride + std::size_t(cols.begin - e) * 3;
      for (int c = 0; c < size; ++c, ++k) {
        const int weight = *k;
        if (weight == 0) continue;
        const BYTE* p = row + std::size_t(c) * 3;
        for (int x = 0; x < bytes; ++x) a[x] += std::uint32_t(weight * int(p[x]));
      }
    }
    const std::size_t at = std::size_t(i) * stride + std::size_t(cols.begin) * 3;
    for (int x = 0; x < bytes; ++x) dst[at + x] = Finish(std::int32_t(a[x]), at + x);
  }

  void Run() const {
    // Bottom, middle and top bands; each pixel lies in exactly one, also
    // when the picture is smaller than the kernel.
    const auto bands = [this](int n) {
      const int low = std::min(e, n);
      return std::array<Band, 3>{Band{0, low}, Band{e, std::max(e, n - e)}, Band{std::max(n - e, low), n}};
    };
    const auto rb = bands(h), cb = bands(w);
    const Band bottom = rb[0], middleRows = rb[1], top = rb[2];
    const Band left = cb[0], middleCols = cb[1], right = cb[2];

    std::vector<std::uint32_t> acc;
    if (src != dst) acc.resize(std::size_t(std::max(0, middleCols.end - middleCols.begin)) * 3);
    for (int i = middleRows.begin; i < middleRows.end; ++i) {
      zv::RowStep step;
      if (middleCols.begin >= middleCols.end) continue;
      if (src == dst)
        InteriorRowInPlace(i, middleCols);
      else
        InteriorRowSeparate(i, middleCols, acc);
    }
    MirroredRegion(top, right);
    MirroredRegion(middleRows, right);
    MirroredRegion(top, middleCols);
    MirroredRegion(bottom, left);
    MirroredRegion(middleRows, left);
    MirroredRegion(bottom, middleCols);
    MirroredRegion(bottom, right);
    MirroredRegion(top, left);
  }
};

bool KernelUsable(const short* kernel, int size, int divisor) {
  return kernel && size > 0 && size % 2 == 1 && divisor != 0;
}

}  // namespace

void CZvImage::Convolve(const short* kernel, int size, int divisor) {
  if (!KernelUsable(kernel, size, divisor) || !sourcePixels) return;
  if (!resultPixels) resultPixels = AllocBuffer();
  Job job{sourcePixels, resultPixels, nullptr, width, height, Stride(), kernel, size, (size - 1) / 2, divisor};
  job.Run();
}

void CZvImage::ConvolveOverlay(const short* kernel, int size, int divisor) {
  if (!KernelUsable(kernel, size, divisor) || !overPixels) return;
  Job job{overPixels, overPixels, nullptr, width, height, Stride(), kernel, size, (size - 1) / 2, divisor};
  job.Run();
}

void CZvImage::UnsharpMask(const short* kernel, int size, int divisor, float amount) {
  if (!KernelUsable(kernel, size, divisor) || !sourcePixels) return;
  if (!resultPixels) resultPixels = AllocBuffer();
  Job job{sourcePixels, resultPixels, sourcePixels, width, height, Stride(), kernel, size, (size - 1) / 2, divisor};
  job.amount = amount;
  job.Run();
}
