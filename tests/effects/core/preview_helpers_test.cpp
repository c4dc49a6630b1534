// The cone kernels and the hue model that the preview routines share.
#include <gtest/gtest.h>

#include <vector>

#include "effects/core/cone_kernels.h"
#include "effects/core/hue_model.h"

namespace {

TEST(ConeKernels, WeightsAndDivisorsOfEveryLevel) {
  const int divisors[] = {64, 156, 264, 376, 472};
  for (int level = 1; level <= 5; ++level) {
    const std::vector<short> k = zv::fx::ConeKernel(level);
    const int n = 2 * level + 1;
    ASSERT_EQ(k.size(), std::size_t(n * n));
    EXPECT_EQ(zv::fx::ConeDivisor(level), divisors[level - 1]) << level;
    EXPECT_EQ(k[std::size_t(level) * n + level], 8);  // the centre
  }
  const std::vector<short> level1 = zv::fx::ConeKernel(1);
  EXPECT_EQ(level1, (std::vector<short>{7, 7, 7, 7, 8, 7, 7, 7, 7}));
  const std::vector<short> level2 = zv::fx::ConeKernel(2);
  EXPECT_EQ(std::vector<short>(level2.begin(), level2.begin() + 5), (std::vector<short>{5, 6, 6, 6, 5}));
  EXPECT_EQ(std::vector<short>(level2.begin() + 10, level2.begin() + 15), (std::vector<short>{6, 7, 8, 7, 6}));
  EXPECT_TRUE(zv::fx::ConeKernel(0).empty());
  EXPECT_TRUE(zv::fx::ConeKernel(6).empty());
  EXPECT_EQ(zv::fx::ConeDivisor(6), 0);
}

TEST(ConeKernels, PyramidKernelIsLevelFiveAndKeepsAFlatRegion) {
  const std::vector<short> level5 = zv::fx::ConeKernel(5);
  EXPECT_EQ(level5, std::vector<short>(std::begin(zv::fx::PyramidKernel11), std::end(zv::fx::PyramidKernel11)));
  for (int v : {0, 1, 128, 255}) {
    int sum = 0;
    for (short w : zv::fx::PyramidKernel11) sum += w * v;
    EXPECT_EQ(sum / zv::fx::kPyramidDivisor, v);
  }
}

TEST(HueModel, GreyStaysGreyAndColoursKeepLumaAndChroma) {
  BYTE r, g, b;
  for (int hue : {0, 90, 180, 359}) {
    zv::fx::ColorAtHue(zv::fx::LumaChromaOf(100, 100, 100), hue, &r, &g, &b);
    EXPECT_EQ(r, 100);  // 0.11·100 + 0.59·100 + 0.30·100 is 100 in double
    EXPECT_EQ(g, 100);
    EXPECT_EQ(b, 100);
  }
  // Pure red: luma 76.5, chroma √(76.5² + 178.5²) = 194.2...
  const zv::fx::LumaChroma red = zv::fx::LumaChromaOf(0, 0, 255);
  EXPECT_DOUBLE_EQ(red.luma, 0.30 * 255);
  EXPECT_NEAR(red.chroma, 194.2, 0.1);
  zv::fx::ColorAtHue(red, 90, &r, &g, &b);  // sin 1, cos 0: red = 76.5 + 194.2
  EXPECT_EQ(r, 255);
  EXPECT_EQ(b, 76);
  zv::fx::ColorAtHue(red, 270, &r, &g, &b);  // red side below 0: clamped
  EXPECT_EQ(r, 0);
  // White has luma 255 (clamped) and chroma 0 (up to rounding).
  zv::fx::ColorAtHue(zv::fx::LumaChromaOf(255, 255, 255), 45, &r, &g, &b);
  EXPECT_GE(r, 254);
  EXPECT_GE(b, 254);
}

}  // namespace
