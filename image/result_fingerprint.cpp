#include "image/result_fingerprint.h"

#include <atomic>
#include <cstring>

#include "image/row_bands.h"
#include "image/zv_image.h"

namespace zv {
namespace {

constexpr std::uint64_t kOdd = 0x9E3779B97F4A7C15ull;

std::uint64_t Mix(std::uint64_t x) {
  x ^= x >> 31;
  x *= 0xBF58476D1CE4E5B9ull;
  x ^= x >> 29;
  x *= 0x94D049BB133111EBull;
  return x ^ (x >> 32);
}

std::uint64_t Word(const unsigned char* p) {
  std::uint64_t w;
  std::memcpy(&w, p, 8);
  return w;
}

// One row's bytes: four lanes over the 8-byte words, each step
// (lane ^ word) × odd, a bijection of the lane for every word, so a lane that
// once differs stays different whatever follows.
std::uint64_t RowPrint(const unsigned char* p, std::size_t size) {
  std::uint64_t lane[4] = {1, 2, 3, 4};
  std::size_t i = 0;
  for (; i + 32 <= size; i += 32)
    for (int k = 0; k < 4; ++k) lane[k] = (lane[k] ^ Word(p + i + 8 * k)) * kOdd;
  for (; i + 8 <= size; i += 8) lane[0] = (lane[0] ^ Word(p + i)) * kOdd;
  for (; i < size; ++i) lane[1] = (lane[1] ^ p[i]) * kOdd;
  std::uint64_t h = 0;
  for (const std::uint64_t l : lane) h = Mix(h ^ Mix(l));
  return h;
}

}  // namespace

std::uint64_t ResultFingerprint(const CZvImage& image) {
  if (!image.resultPixels) return 0;
  // Row by row, the rows on all cores for a large picture: each row's print
  // mixed with its place, added up (a sum does not depend on which core
  // finishes first). One row that differs changes its term, and the sum.
  const std::size_t stride = std::size_t(image.Stride());
  std::atomic<std::uint64_t> sum{0};
  ForRowBands(image.height, image.BufferSize(), {}, [&](int begin, int end) {
    std::uint64_t part = 0;
    for (int y = begin; y < end; ++y)
      part += Mix(RowPrint(image.resultPixels + stride * std::size_t(y), stride) ^ Mix(std::uint64_t(y) + 1));
    sum.fetch_add(part);
  });
  return Mix(Mix(std::uint64_t(std::uint32_t(image.width)) << 32 | std::uint32_t(image.height)) ^ sum.load());
}

}  // namespace zv
