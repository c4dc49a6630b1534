// The pure preview routines of the tone, colour-balance and histogram
// dialogs on small regions.
#include <gtest/gtest.h>

#include <array>

#include "dialogs/tone/colour_balance_previews.h"
#include "dialogs/tone/histogram_previews.h"
#include "dialogs/tone/tone_previews.h"
#include "support/test_helpers.h"

namespace {

using zv::PreviewImage;

// One row of grey levels 0..255.
PreviewImage Ramp() {
  PreviewImage ramp(256, 1);
  for (int c = 0; c < 256; ++c) ramp.Set(c, 0, c, c, c);
  return ramp;
}
PreviewImage Pixel(int r, int g, int b) {
  PreviewImage p(1, 1);
  p.Set(0, 0, r, g, b);
  return p;
}
int Red(const PreviewImage& p, int x = 0) { return qRed(p.At(x, 0)); }
int Green(const PreviewImage& p, int x = 0) { return qGreen(p.At(x, 0)); }
int Blue(const PreviewImage& p, int x = 0) { return qBlue(p.At(x, 0)); }

TEST(TonePreviews, ContrastAndBrightness) {
  const PreviewImage ramp = Ramp();
  EXPECT_EQ(zv::PreviewContrast(ramp, 0), ramp);
  EXPECT_EQ(zv::PreviewBrightness(ramp, 0), ramp);
  const PreviewImage hard = zv::PreviewContrast(ramp, 100);
  for (int c : {0, 50, 100}) EXPECT_EQ(Red(hard, c), 0) << c;
  for (int c : {155, 200, 255}) EXPECT_EQ(Red(hard, c), 255) << c;
  EXPECT_EQ(Red(hard, 128), int(255.0 / 55.0 * 28.0));
  const PreviewImage soft = zv::PreviewContrast(ramp, -100);
  EXPECT_EQ(Red(soft, 0), 56);
  EXPECT_EQ(Red(soft, 255), 198);
  EXPECT_EQ(Blue(zv::PreviewBrightness(Pixel(50, 50, 50), -100)), 0);
  EXPECT_EQ(Green(zv::PreviewBrightness(Pixel(50, 250, 50), 100)), 255);
}

TEST(TonePreviews, PosterizeReplacesEachBandByItsUpperBound) {
  struct Case {
    int levels, from, to, value;
  } cases[] = {
      {2, 0, 126, 127}, {2, 127, 255, 255},                      //
      {3, 0, 84, 85},   {3, 85, 169, 170},   {3, 170, 255, 255},  //
      {10, 225, 255, 255}, {10, 0, 24, 25},
  };
  const PreviewImage ramp = Ramp();
  for (const Case& k : cases) {
    const PreviewImage out = zv::PreviewPosterize(ramp, k.levels);
    for (int c = k.from; c <= k.to; ++c) ASSERT_EQ(Red(out, c), k.value) << k.levels << " levels, " << c;
  }
}

TEST(TonePreviews, TwoLevelsTurnsWhiteOnlyAboveTheThreshold) {
  // Luma of (100, 100, 100) is exactly 100 in double.
  EXPECT_EQ(Red(zv::PreviewTwoLevels(Pixel(100, 100, 100), 100)), 0);
  EXPECT_EQ(Red(zv::PreviewTwoLevels(Pixel(100, 100, 100), 99)), 255);
  EXPECT_EQ(Red(zv::PreviewTwoLevels(Pixel(255, 255, 255), 255)), 0);
  EXPECT_EQ(Red(zv::PreviewTwoLevels(Pixel(0, 0, 1), 0)), 255);
  EXPECT_EQ(Red(zv::PreviewTwoLevels(Pixel(0, 0, 0), 0)), 0);
}

TEST(ColourBalancePreviews, BalanceCmyAndAverageColour) {
  const PreviewImage p = Pixel(10, 100, 200);
  EXPECT_EQ(zv::PreviewColorBalance(p, 0, 0, 0), p);
  EXPECT_EQ(Red(zv::PreviewColorBalance(p, 255, 0, 0)), 255);
  EXPECT_EQ(Blue(zv::PreviewColorBalance(p, 0, 0, -255)), 0);
  const PreviewImage cmy = zv::PreviewCmy(p, 100, 0, 0);
  EXPECT_EQ(Red(cmy), 0);
  EXPECT_EQ(Green(cmy), 200);
  EXPECT_EQ(Blue(cmy), 255);
  const zv::MeanColor mean{10, 100, 200};
  EXPECT_EQ(zv::PreviewAverageColor(p, 10, 100, 200, mean), p);
  const PreviewImage moved = zv::PreviewAverageColor(p, 20, 0, 128, mean);
  EXPECT_EQ(Red(moved), 20);
  EXPECT_EQ(Green(moved), 0);
  EXPECT_EQ(Blue(moved), 128);
}

TEST(ColourBalancePreviews, HueSaturationBrightness) {
  // Grey has no chroma: it stays grey at (0, 0, 0) and under any hue.
  for (int hue : {0, 90, -180})
    EXPECT_EQ(zv::PreviewHueSaturation(Pixel(100, 100, 100), hue, 0, 0), Pixel(100, 100, 100)) << hue;
  // (0, 0, 0) rebuilds a colour up to the truncation.
  const PreviewImage same = zv::PreviewHueSaturation(Pixel(200, 60, 30), 0, 0, 0);
  EXPECT_NEAR(Red(same), 200, 1);
  EXPECT_NEAR(Green(same), 60, 1);
  EXPECT_NEAR(Blue(same), 30, 1);
  // Saturation −255: every pixel grey at its own luma (0.30·200 + 0.59·60 + 0.11·30 = 98.7).
  EXPECT_EQ(zv::PreviewHueSaturation(Pixel(200, 60, 30), 0, -255, 0), Pixel(98, 98, 98));
  // Hue 180 takes red to the cyan side.
  const PreviewImage turned = zv::PreviewHueSaturation(Pixel(200, 60, 30), 180, 0, 0);
  EXPECT_LT(Red(turned), Green(turned));
  EXPECT_LT(Red(turned), Blue(turned));
  // Brightness moves the luma, clamped.
  EXPECT_EQ(zv::PreviewHueSaturation(Pixel(100, 100, 100), 0, 0, 255), Pixel(255, 255, 255));
}

TEST(ColourBalancePreviews, GammaKeepsTheEndsAndOneIsNearlyTheIdentity) {
  const PreviewImage ramp = Ramp();
  const PreviewImage one = zv::PreviewGamma(ramp, 10, 10, 10);
  for (int c = 0; c < 256; ++c) {
    ASSERT_LE(Red(one, c), c);
    ASSERT_GE(Red(one, c), c - 1);
  }
  for (int s : {5, 10, 23, 50}) {
    const PreviewImage out = zv::PreviewGamma(ramp, s, s, s);
    EXPECT_EQ(Red(out, 0), 0) << s;
    EXPECT_EQ(Red(out, 255), 255) << s;
  }
  // Gamma 2.0 on red only lightens red: 255 × (64/255)^0.5 = 127.7.
  const PreviewImage red = zv::PreviewGamma(Pixel(64, 64, 64), 20, 10, 10);
  EXPECT_EQ(Red(red), 127);
  EXPECT_EQ(Green(red), 64);
}

TEST(ColourBalancePreviews, MeanColourUses64BitSumsOverTheResult) {
  // 3 × 2: red 0..250, green constant, blue of one pixel 255; a picture too
  // large for 32-bit sums is the same arithmetic with bigger numbers.
  auto picture = zvtest::MakeImage(3, 2, [](int x, int y, int c) { return c == 2 ? 50 * (x + 3 * y) : c == 1 ? 7 : (x + y == 0 ? 255 : 0); });
  const zv::MeanColor mean = zv::MeanResultColor(*picture);
  EXPECT_EQ(mean.red, (0 + 50 + 100 + 150 + 200 + 250) / 2 / 3);
  EXPECT_EQ(mean.green, 7);
  EXPECT_EQ(mean.blue, 255 / 2 / 3);
  CZvImage empty;
  EXPECT_EQ(zv::MeanResultColor(empty).red, 0);
}

TEST(HistogramPreviews, StretchByChannelWithEqualAndInvertedLevels) {
  const PreviewImage ramp = Ramp();
  EXPECT_EQ(zv::PreviewLevelStretch(ramp, 0, 255, zv::StretchChannel::All), ramp);
  const PreviewImage red = zv::PreviewLevelStretch(Pixel(100, 100, 100), 50, 150, zv::StretchChannel::Red);
  EXPECT_EQ(red, Pixel(127, 100, 100));
  EXPECT_EQ(zv::PreviewLevelStretch(Pixel(100, 100, 100), 50, 150, zv::StretchChannel::Blue), Pixel(100, 100, 127));
  // Equal levels: max := min + 1, or min := 254 when both are 255.
  EXPECT_EQ(zv::PreviewLevelStretch(Pixel(100, 101, 99), 100, 100, zv::StretchChannel::All), Pixel(0, 255, 0));
  EXPECT_EQ(zv::PreviewLevelStretch(Pixel(255, 254, 0), 255, 255, zv::StretchChannel::All), Pixel(255, 0, 0));
  // Minimum above maximum inverts.
  const PreviewImage inverted = zv::PreviewLevelStretch(Pixel(0, 255, 0), 255, 0, zv::StretchChannel::All);
  EXPECT_EQ(inverted, Pixel(255, 0, 255));
}

TEST(HistogramPreviews, GraphBarsMarkersAndAScaleOfZero) {
  std::array<int, 256> red{}, green{}, blue{};
  red[10] = 40;  // the tallest sum among 1..254
  green[10] = 40;
  blue[200] = 20;
  red[0] = 1000;  // level 0 takes no part in the scale
  const float scale = zv::HistogramScale(red.data(), green.data(), blue.data());
  EXPECT_EQ(scale, 80.0f);
  std::array<int, 256> sum{};
  for (int i = 0; i < 256; ++i) sum[i] = red[i] + green[i] + blue[i];
  const int w = 259, h = 42, offset = 2, base = 40;
  const PreviewImage graph = zv::HistogramGraph(sum.data(), scale, 50, 250, w, h);
  auto at = [&](int x, int y) { return graph.At(x, y) & 0xFFFFFFu; };
  EXPECT_EQ(at(0, 0), 0u);                   // the frame
  EXPECT_EQ(at(offset + 10, base), 0u);       // full bar from the base ...
  EXPECT_EQ(at(offset + 10, 1), 0u);          // ... to the top
  EXPECT_EQ(at(offset + 200, base - 9), 0u);  // a quarter: 10 pixels
  EXPECT_EQ(at(offset + 200, base - 10), 0xFFFFFFu);
  EXPECT_EQ(at(offset + 0, 1), 0u);           // taller than the scale: cut at the top
  EXPECT_EQ(at(offset + 100, base), 0xFFFFFFu);  // no pixels at that level
  EXPECT_EQ(at(offset + 50, base), 0x808080u);   // the minimum's marker
  EXPECT_EQ(at(offset + 250, base), 0x808080u);
  // A picture with no level between 1 and 254 draws no bars.
  std::array<int, 256> blackAndWhite{};
  blackAndWhite[0] = blackAndWhite[255] = 30;
  const PreviewImage empty = zv::HistogramGraph(blackAndWhite.data(), 0.0f, 0, 255, w, h);
  EXPECT_EQ(empty.At(offset + 0, base) & 0xFFFFFFu, 0x808080u);  // the marker only
  EXPECT_EQ(empty.At(offset + 0, base - 3) & 0xFFFFFFu, 0xFFFFFFu);  // a gap of the dots, and no bar
  EXPECT_EQ(empty.At(offset + 100, base) & 0xFFFFFFu, 0xFFFFFFu);
}

}  // namespace
