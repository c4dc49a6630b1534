// The shared core of the tone and print effects: the generator, the metal
// curve, the byte sort and the hue/saturation/brightness shift.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "effects/core/byte_sort.h"
#include "effects/core/hsb_shift.h"
#include "effects/core/metal_tone_curve.h"
#include "platform/crt_rand.h"

namespace {

TEST(ToneCore, GeneratorAfterSeedZero) {
  crt::srand(0);
  const int expected[] = {38, 7719, 21238, 2437, 8855, 11797, 8365, 32285, 10450, 30612};
  for (int v : expected) EXPECT_EQ(crt::rand(), v);
}

TEST(ToneCore, MetalCurveIsAFoldedTriangleWave) {
  const auto curve = zv::fx::MetalToneCurve();
  struct Entry {
    int at, value;
  };
  // Rises and falls by one, restarting each rise at 219 (twice in a row).
  const Entry entries[] = {{0, 219},   {36, 255},  {37, 254},  {72, 219},  {73, 219},  {109, 255},
                           {110, 254}, {145, 219}, {146, 219}, {182, 255}, {218, 219}, {219, 219},
                           {255, 255}, {76, 222}};
  for (const Entry& e : entries) EXPECT_EQ(curve[e.at], e.value) << "entry " << e.at;
  EXPECT_EQ(zv::fx::ScaledMetalCurve(10), curve);
  const auto strong = zv::fx::ScaledMetalCurve(70);
  EXPECT_EQ(strong[0], 3);
  EXPECT_EQ(strong[36], 255);
  EXPECT_EQ(strong[72], 3);
  // Past 70 the entries wrap to their low byte: 255 − 36 × 80 / 10 = −33.
  EXPECT_EQ(zv::fx::ScaledMetalCurve(80)[0], BYTE(-33));
}

TEST(ToneCore, SortBytesAscending) {
  for (int n : {0, 1, 5, 31, 32, 1000}) {
    std::vector<BYTE> v(std::size_t(n) + 1);
    for (int i = 0; i < n; ++i) v[i] = BYTE(i * 97 + (i >> 3) * 13);
    v[n] = 77;  // a guard byte the sort must leave alone
    std::vector<BYTE> expected(v.begin(), v.begin() + n);
    std::sort(expected.begin(), expected.end());
    zv::fx::SortBytes(v.data(), n);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), v.begin())) << n;
    EXPECT_EQ(v[n], 77);
  }
}

TEST(ToneCore, HsbShiftMovesBrightnessAndHue) {
  // Full brightness and no chroma: white; the hue turns the colour difference.
  BYTE out[3];
  const BYTE grey[3] = {90, 90, 90};
  zv::fx::ShiftHsbPixel(grey, out, {0, -255, 255});
  EXPECT_EQ(out[0], 255);
  const BYTE blue[3] = {200, 60, 60};
  zv::fx::ShiftHsbPixel(blue, out, {180, 0, 0});
  EXPECT_LT(out[0], out[2]);  // blue turned toward yellow
}

}  // namespace
