// The convolution pass against the rule as written, for every way the pass
// sums its kernel rows (pairs of rows in 16 bits, single rows in 16 bits
// signed or not, 32 bits, sums that wrap), every output rule and both the
// separate and the in-place walk, on pictures from one pixel up to sizes
// whose rows are shared out among threads; and the quotients of the finish
// at the edges of their ranges; each on every vector level the CPU runs.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <random>
#include <vector>

#include "effects/core/border_rules.h"
#include "effects/core/cone_kernels.h"
#include "effects/core/effect_fixture.h"
#include "image/kernel_window.h"
#include "image/zv_image.h"
#include "platform/main_window_input.h"
#include "support/nine_regions.h"
#include "support/test_helpers.h"
#include "support/vector_levels.h"

namespace {

enum class Rule { kClamp, kUnsharp, kInverted };

// The pass pixel by pixel over the nine regions in their order, reading
// src as it stands (src == dst for the in-place filter).
void PlainPass(const CZvImage& m, const BYTE* src, BYTE* dst, const std::vector<short>& k, int size, int divisor,
               Rule rule, double amount) {
  const int W = m.width, H = m.height, e = (size - 1) / 2, stride = m.Stride();
  for (auto g : zvtest::NineRegions(W, H, e))
    for (int i = g.r0; i < g.r1; ++i)
      for (int j = g.c0; j < g.c1; ++j)
        for (int ch = 0; ch < 3; ++ch) {
          std::uint32_t sum = 0;
          for (int r = 0; r < size; ++r)
            for (int c = 0; c < size; ++c)
              sum += std::uint32_t(k[r * size + c] * int(src[zv::fx::ReflectIndex(i - e + r, H) * stride +
                                                             zv::fx::ReflectIndex(j - e + c, W) * 3 + ch]));
          const std::int32_t s = std::int32_t(sum);
          const long long q = divisor == -1 ? -(long long)s : s / divisor;
          const int at = i * stride + j * 3 + ch;
          long long v = q;
          if (rule == Rule::kInverted) v = 255 - q;
          if (rule == Rule::kUnsharp) {
            const double d = (1 + amount) * src[at] - amount * double(q);
            v = d > 0 ? (d >= 255 ? 255 : (long long)d) : 0;
          }
          dst[at] = BYTE(v < 0 ? 0 : (v > 255 ? 255 : v));
        }
}

std::vector<short> RandomKernel(int size, int low, int high, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> weight(low, high);
  std::vector<short> k(std::size_t(size) * size);
  for (auto& w : k) w = short(weight(random));
  return k;
}

// Rows r and size − 1 − r alike.
std::vector<short> UpsideDownSymmetric(std::vector<short> k, int size) {
  for (int r = 0; r < size / 2; ++r)
    for (int c = 0; c < size; ++c) k[(size - 1 - r) * size + c] = k[r * size + c];
  return k;
}

TEST(KernelPass, EverySummingPathAndRuleMatchesThePlainPass) {
  zvtest::ScopedProgress progress;
  const struct {
    const char* name;
    std::vector<short> kernel;
    int size, divisor;
  } kernels[] = {
      {"box 3, rows in pairs", std::vector<short>(9, 1), 3, 9},
      {"pyramid 11, rows in pairs",
       std::vector<short>(zv::fx::PyramidKernel11, zv::fx::PyramidKernel11 + 121), 11, zv::fx::kPyramidDivisor},
      {"symmetric 5 too heavy for pairs", UpsideDownSymmetric(RandomKernel(5, 0, 40, 1), 5), 5, 300},
      {"positive 7, rows in 16 bits", RandomKernel(7, 0, 30, 2), 7, 200},
      {"signed 5, rows in signed 16 bits", RandomKernel(5, -20, 20, 3), 5, 7},
      {"signed 9 in 32 bits, negative divisor", RandomKernel(9, -3000, 3000, 4), 9, -5000},
      {"divisor -1", RandomKernel(3, -2, 3, 5), 3, -1},
      {"17 × 17 whose sums wrap", std::vector<short>(289, 32767), 17, 1000000007},
  };
  // 20 × 20 and 32 × 33: just four reaches of the 11 and 17 kernels, the least on which the
  // two edges run side by side.
  const int sizes[][2] = {{1, 1}, {1, 7}, {7, 1}, {6, 5}, {20, 20}, {23, 17}, {32, 33}, {130, 67}, {301, 157}};
  unsigned seed = 9;
  for (const auto& k : kernels)
    for (const auto& size : sizes) {
      SCOPED_TRACE(testing::Message() << k.name << " on " << size[0] << "x" << size[1]);
      const auto picture = zvtest::RandomPicture(size[0], size[1], ++seed);
      const std::size_t bytes = picture->BufferSize();
      const struct {
        const char* name;
        Rule rule;
        bool inPlace;
      } runs[] = {{"Convolve", Rule::kClamp, false},
                  {"UnsharpMask", Rule::kUnsharp, false},
                  {"ConvolveInverted", Rule::kInverted, false},
                  {"ConvolveOverlay", Rule::kClamp, true}};
      for (const auto& run : runs) {
        SCOPED_TRACE(run.name);
        auto plain = zvtest::ClonePicture(*picture);
        const float amount = 0.7f;
        if (run.inPlace)
          PlainPass(*plain, plain->overPixels, plain->overPixels, k.kernel, k.size, k.divisor, run.rule, amount);
        else
          PlainPass(*plain, plain->sourcePixels, plain->resultPixels, k.kernel, k.size, k.divisor, run.rule,
                    double(amount));
        for (const zv::VectorLevel level : zvtest::VectorLevelsOfThisCpu(zv::VectorLevel::kAvx2)) {
          const zvtest::ScopedVectorLevel held(level);
          auto fast = zvtest::ClonePicture(*picture);
          if (run.inPlace) {
            fast->ConvolveOverlay(k.kernel.data(), k.size, k.divisor);
            ASSERT_EQ(QByteArray((const char*)fast->overPixels, int(bytes)),
                      QByteArray((const char*)plain->overPixels, int(bytes)));
            continue;
          }
          if (run.rule == Rule::kClamp) fast->Convolve(k.kernel.data(), k.size, k.divisor);
          if (run.rule == Rule::kUnsharp) fast->UnsharpMask(k.kernel.data(), k.size, k.divisor, amount);
          if (run.rule == Rule::kInverted) fast->ConvolveInverted(k.kernel.data(), k.size, k.divisor);
          ASSERT_EQ(zvtest::Bytes(*fast, fast->resultPixels), zvtest::Bytes(*plain, plain->resultPixels));
        }
      }
    }
  zv::EnableMainWindow();
}

TEST(KernelPass, QuotientsAreExactAtTheEdgesOfTheirRanges) {
  const int divisors[] = {1, 2, 3, 7, 9, 25, 121, 472, 1000, 65535, 65537, 1 << 24, INT_MAX, -1, -7, -472, INT_MIN};
  std::vector<std::int32_t> sums = {0, 1, -1, 2, 254, 255, 256, 120360, INT_MAX, INT_MAX - 1, INT_MIN, INT_MIN + 1,
                                    (1 << 24) - 1, -(1 << 24) + 1};
  std::mt19937 random(5);
  for (int i = 0; i < 2000; ++i) sums.push_back(std::int32_t(random()));
  for (const int d : divisors) {
    for (std::int32_t m = -3; m <= 3; ++m)
      for (const long long base : {1LL, 100LL, 1000LL, 65536LL}) {
        const long long s = base * d + m;
        if (s >= INT_MIN && s <= INT_MAX) sums.push_back(std::int32_t(s));
      }
    const zv::KernelFinish finish(d, zv::KernelOutput::kClamped, 0, LLONG_MAX);
    for (const std::int32_t s : sums) {
      const long long want = d == -1 ? -(long long)s : s / d;
      ASSERT_EQ(finish.Quotient(std::uint32_t(s)), want) << s << " / " << d;
    }
  }
  // Sums and divisors below 2^24 are divided eight at a time in single
  // precision: the same bytes as the integer quotients.
  for (const int d : {1, 3, 9, 472, 65535, (1 << 24) - 1, -1, -9}) {
    for (const auto output : {zv::KernelOutput::kClamped, zv::KernelOutput::kInverted}) {
      std::vector<std::uint32_t> acc;
      for (int i = 0; i < 5000; ++i) acc.push_back(std::uint32_t(std::int32_t(random() % (1 << 25)) - (1 << 24) + 1));
      for (long long q = -2; q <= 300; ++q)
        for (int m = -1; m <= 1; ++m)
          if (const long long s = q * d + m; s > -(1 << 24) && s < (1 << 24)) acc.push_back(std::uint32_t(std::int32_t(s)));
      const zv::KernelFinish finish(d, output, 0, (1 << 24) - 1);
      for (const zv::VectorLevel level : zvtest::VectorLevelsOfThisCpu(zv::VectorLevel::kAvx2)) {
        const zvtest::ScopedVectorLevel held(level);
        std::vector<BYTE> out(acc.size());
        finish.Run(acc.data(), nullptr, out.data(), int(acc.size()));
        for (std::size_t i = 0; i < acc.size(); ++i) {
          const long long q = std::int32_t(acc[i]) / d;
          const long long v = output == zv::KernelOutput::kInverted ? 255 - q : q;
          ASSERT_EQ(out[i], v < 0 ? 0 : (v > 255 ? 255 : v)) << std::int32_t(acc[i]) << " / " << d;
        }
      }
    }
  }
}

}  // namespace
