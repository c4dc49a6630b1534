// Convolution with a square integer kernel, in three flavours: source into
// result, overlay in place, and the unsharp mask. Cells of the window outside
// the picture read the pixel mirrored about the edge pixel; on a picture
// smaller than the kernel an index mirrored beyond the far edge is clamped to
// that edge.
//
// The picture is covered in nine regions, always in the same order (the order
// decides what the in-place overlay filter reads):
//   1 interior, 2 top-right, 3 right, 4 top, 5 bottom-left, 6 left, 7 bottom,
//   8 bottom-right, 9 top-left.
// Only the interior has progress, one row step per row; there no index needs a
// test. Sums are 32-bit and wrap as 32-bit integers would.
//
// The in-place interior runs as a wavefront: row i may compute a pixel once
// row i − 1 is finished e columns further right, which is exactly what the
// pixel reads there, while row i + 1 trails it and has not yet touched what
// row i reads. Each pixel thus reads the same bytes as in the plain raster
// walk, and the bytes come out the same on any number of threads.
#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "effects/core/border_rules.h"
#include "effects/core/parallel_rows.h"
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

  // Whether the kernel is the same upside down, with weights ≥ 0 so small
  // that a kernel row weighing the sum of two pixels fits 16 bits: its rows
  // can then be summed in pairs with 16-bit arithmetic, which gives the very
  // same integer sums eight bytes at a time.
  bool PairsFitSixteenBits() const {
    for (int r = 0; r < size; ++r) {
      int rowSum = 0;
      for (int c = 0; c < size; ++c) {
        const int weight = kernel[r * size + c];
        if (weight < 0 || weight != kernel[(size - 1 - r) * size + c]) return false;
        rowSum += weight;
      }
      if (rowSum * 2 * 255 > 65535) return false;
    }
    return true;
  }

  // The window sums of pixels j0..j1 − 1 of row i over rows i ± (e − r) in
  // pairs, and over the centre and right half of row i itself.
  void PairedPartialSums(int i, int j0, int j1, std::uint32_t* a, std::uint16_t* pair, std::uint16_t* part) const {
    const int bytes = (j1 - j0) * 3, span = bytes + 2 * e * 3;
    const auto addRow = [&](const short* weights, int fromColumn, const auto* values) {
      std::fill(part, part + bytes, std::uint16_t(0));
      for (int c = fromColumn; c < size; ++c) {
        const int weight = weights[c];
        if (weight == 0) continue;
        const auto* p = values + std::size_t(c) * 3;
        for (int x = 0; x < bytes; ++x) part[x] = std::uint16_t(part[x] + weight * p[x]);
      }
      for (int x = 0; x < bytes; ++x) a[x] += part[x];
    };
    for (int r = 0; r < e; ++r) {
      const BYTE* below = src + std::size_t(i - e + r) * stride + std::size_t(j0 - e) * 3;
      const BYTE* above = src + std::size_t(i + e - r) * stride + std::size_t(j0 - e) * 3;
      for (int x = 0; x < span; ++x) pair[x] = std::uint16_t(below[x] + above[x]);
      addRow(kernel + r * size, 0, pair);
    }
    addRow(kernel + e * size, e, src + std::size_t(i) * stride + std::size_t(j0 - e) * 3);
  }

  // The in-place interior on all cores (see the head of this file). Rows are
  // handed out in order, so the row a thread waits for is always under way.
  void InteriorWavefront(Band rows, Band cols) const {
    constexpr int kChunk = 64;
    const int count = rows.end - rows.begin;
    const bool paired = PairsFitSixteenBits();
    std::unique_ptr<std::atomic<int>[]> done(new std::atomic<int>[count]);
    for (int r = 0; r < count; ++r) done[r].store(cols.begin, std::memory_order_relaxed);
    zv::fx::ParallelRows(count, [&](int item) {
      const int i = rows.begin + item;
      std::vector<std::uint32_t> acc(std::size_t(kChunk) * 3);
      std::vector<std::uint16_t> pair(std::size_t(kChunk + 2 * e) * 3), part(std::size_t(kChunk) * 3);
      BYTE* own = dst + std::size_t(i) * stride;
      for (int j0 = cols.begin; j0 < cols.end; j0 += kChunk) {
        const int j1 = std::min(j0 + kChunk, cols.end);
        if (item > 0) {
          const int need = std::min(j1 + e, cols.end);
          for (int seen; (seen = done[item - 1].load(std::memory_order_acquire)) < need;)
            done[item - 1].wait(seen, std::memory_order_acquire);
        }
        // Everything but the left half of the pixel's own row: rows below
        // are final here, rows above and the rest of this row still old.
        const int bytes = (j1 - j0) * 3;
        std::fill(acc.begin(), acc.begin() + bytes, 0u);
        std::uint32_t* a = acc.data();
        if (paired)
          PairedPartialSums(i, j0, j1, a, pair.data(), part.data());
        else
          for (int r = 0; r < size; ++r) {
            const BYTE* row = src + std::size_t(i - e + r) * stride + std::size_t(j0 - e) * 3;
            for (int c = r == e ? e : 0; c < size; ++c) {
              const int weight = kernel[r * size + c];
              if (weight == 0) continue;
              const BYTE* p = row + std::size_t(c) * 3;
              for (int x = 0; x < bytes; ++x) a[x] += std::uint32_t(weight * int(p[x]));
            }
          }
        // The left half reads what this row has just written.
        const short* left = kernel + e * size;
        for (int j = j0; j < j1; ++j) {
          std::uint32_t* sum = a + (j - j0) * 3;
          const BYTE* p = own + std::size_t(j - e) * 3;
          for (int c = 0; c < e; ++c, p += 3)
            for (int ch = 0; ch < 3; ++ch) sum[ch] += std::uint32_t(left[c] * int(p[ch]));
          const std::size_t at = std::size_t(i) * stride + std::size_t(j) * 3;
          for (int ch = 0; ch < 3; ++ch) dst[at + ch] = Finish(std::int32_t(sum[ch]), at + ch);
        }
        done[item].store(j1, std::memory_order_release);
        done[item].notify_all();
      }
    });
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
    if (src == dst && middleCols.begin < middleCols.end && middleRows.end - middleRows.begin > 1 &&
        zv::fx::WorkerCount() > 1)
      InteriorWavefront(middleRows, middleCols);
    else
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
