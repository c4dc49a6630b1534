// The cone kernels that the preview routines share.
#include <gtest/gtest.h>

#include <vector>

#include "effects/core/cone_kernels.h"

namespace {

TEST(ConeKernels, WeightsAndDivisorsOfEveryLevel) {
  // The divisors for levels 1 to 5, in that order.
  const int divisors[] = {64, 156, 264, 376, 472};
  for (int level = 1; level <= 5; ++level) {
    const std::vector<short> k = zv::fx::ConeKernel(level);
    const int n = 2 * level + 1;
    ASSERT_EQ(k.size(), std::size_t(n * n));
    EXPECT_EQ(zv::fx::ConeDivisor(level), divisors[level - 1]) << level;
    EXPECT_EQ(k[std::size_t(level) * n + level], 8);  // the centre
  }
  const std::vector<short> level1 = zv::fx::ConeKernel(1);
  // Level 1 weighs 8 × 7 + 8 = 64, matching its divisor.
  EXPECT_EQ(level1, (std::vector<short>{7, 7, 7, 7, 8, 7, 7, 7, 7}));
  const std::vector<short> level2 = zv::fx::ConeKernel(2);
  EXPECT_EQ(std::vector<short>(level2.begin(), level2.begin() + 5), (std::vector<short>{5, 6, 6, 6, 5}));
  EXPECT_EQ(std::vector<short>(level2.begin() + 10, level2.begin() + 15), (std::vector<short>{6, 7, 8, 7, 6}));
  // Only levels 1 to 5 are defined: outside them the kernel is empty and the divisor is 0.
  EXPECT_TRUE(zv::fx::ConeKernel(0).empty());
  EXPECT_TRUE(zv::fx::ConeKernel(6).empty());
  EXPECT_EQ(zv::fx::ConeDivisor(6), 0);
}

TEST(ConeKernels, PyramidKernelIsLevelFiveAndKeepsAFlatRegion) {
  const std::vector<short> level5 = zv::fx::ConeKernel(5);
  // PyramidKernel11 must equal the level-5 kernel, which is 11 × 11.
  EXPECT_EQ(level5, std::vector<short>(std::begin(zv::fx::PyramidKernel11), std::end(zv::fx::PyramidKernel11)));
  for (int v : {0, 1, 128, 255}) {
    int sum = 0;
    for (short w : zv::fx::PyramidKernel11) sum += w * v;
    // A constant region of value v must come back as v after weighting and dividing.
    EXPECT_EQ(sum / zv::fx::kPyramidDivisor, v);
  }
}

}  // namespace
