/*
 * Checks the per-block colour statistics, the hue, saturation and brightness measures, channel
 * level mapping and the shift toward a colour on pictures of blue, green, red bytes, each against
 * a plain reference loop or exact numbers. Noise seeds the CRT generator so a seed always rebuilds
 * the same picture, and PumpCounter swaps in a pump hook for its lifetime to count pump points.
 * Exact double equality is used throughout, so the routines must do the same arithmetic as the
 * references, not just come close.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "image/zv_image.h"
#include "platform/crt_rand.h"
#include "platform/message_pump.h"
#include "support/test_helpers.h"

using zvtest::MakeImage;

namespace {

// Rows lie Stride() bytes apart and each pixel holds blue, green, red, so c = 2 is red.
BYTE Pixel(const CZvImage& image, const BYTE* buffer, int x, int y, int c) {
  return buffer[y * image.Stride() + x * 3 + c];
}

// A picture of pseudo-random bytes (fixed seed).
std::unique_ptr<CZvImage> Noise(int w, int h, unsigned seed) {
  // Seeding right before MakeImage makes its rand() calls give the same bytes for the same seed.
  crt::srand(seed);
  return MakeImage(w, h, [](int, int, int) { return crt::rand() & 255; });
}

// Counts pump points while alive.
struct PumpCounter {
  int count = 0;
  // The hook in place before is taken at construction and put back by the destructor, so a test's
  // counter does not outlive the test.
  std::function<void()> previous = zv::SetPumpHook([this] { ++count; });
  ~PumpCounter() { zv::SetPumpHook(previous); }
};

// The block statistics as plainly as they can be written: one double sum per
// channel, byte by byte, divided by the pixel count.
struct BlockStats {
  // One mean per block, indexed row-major as k = blockRow * n + blockColumn.
  std::vector<double> r, g, b;
};
BlockStats ReferenceBlocks(const CZvImage& image, int n) {
  BlockStats out;
  // Integer division: leftover columns and rows at the far edges join no block, e.g. 10 × 7 with n
  // = 3 gives 3 × 2 blocks over columns 0–8 and rows 0–5.
  const int bw = image.width / n, bh = image.height / n;
  for (int k = 0; k < n * n; ++k) {
    const int br = k / n, bc = k % n;
    double sr = 0, sg = 0, sb = 0;
    for (int y = br * bh; y < (br + 1) * bh; ++y)
      for (int x = bc * bw; x < (bc + 1) * bw; ++x) {
        sr += Pixel(image, image.resultPixels, x, y, 2);
        sg += Pixel(image, image.resultPixels, x, y, 1);
        sb += Pixel(image, image.resultPixels, x, y, 0);
      }
    // A picture smaller than the grid gives blocks of zero pixels, whose mean is 0 instead of a
    // division by zero.
    const int count = bh * bw;
    out.r.push_back(count ? sr / count : 0.0);
    out.g.push_back(count ? sg / count : 0.0);
    out.b.push_back(count ? sb / count : 0.0);
  }
  return out;
}

}  // namespace

TEST(BlockStats, MatchThePlainDoubleSumsExactly) {
  // Each case has sizes not divisible by n except 5 × 5 with n = 1, so the dropped edge rows and
  // columns are exercised.
  const struct { int w, h, n; } cases[] = {{10, 7, 3}, {36, 27, 3}, {37, 29, 4}, {5, 5, 1}, {64, 48, 5}};
  for (auto c : cases) {
    auto image = Noise(c.w, c.h, unsigned(c.w * 131 + c.h));
    image->ComputeBlockStats(c.n);
    const BlockStats want = ReferenceBlocks(*image, c.n);
    for (int k = 0; k < c.n * c.n; ++k) {
      SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " n=" << c.n << " block " << k);
      // Sums of byte values are whole numbers held exactly in a double, so these means match only
      // if the same pixels and the same count are used.
      EXPECT_EQ(image->blockMeanR[k], want.r[k]);
      EXPECT_EQ(image->blockMeanG[k], want.g[k]);
      EXPECT_EQ(image->blockMeanB[k], want.b[k]);
      // The measures are compared against the static formulas applied to the reference means,
      // tying the stored values to those functions.
      EXPECT_EQ(image->blockHue[k], CZvImage::CalcHue(want.r[k], want.g[k], want.b[k]));
      EXPECT_EQ(image->blockSaturation[k], CZvImage::CalcSaturation(want.r[k], want.g[k], want.b[k]));
      EXPECT_EQ(image->blockBrightness[k], CZvImage::CalcBrightness(want.r[k], want.g[k], want.b[k]));
    }
  }
}

TEST(BlockStats, BlocksCountFromTheBottomAndLeaveTheEdgesOut) {
  // 10 × 7 with n = 3: blocks of 3 × 2; column 9 and buffer row 6 belong to no block.
  auto image = MakeImage(10, 7, [](int x, int y, int c) {
    // Bright pixels in column 9 and row 6 would raise some mean if the edges were counted.
    if (x == 9 || y == 6) return 255;                // outside every block
    if (x < 3 && y < 2) return c == 2 ? 60 : 0;       // block 0: red only
    if (x >= 6 && y >= 4) return c == 0 ? 30 : 0;     // block 8: blue only
    return 0;
  });
  // Red of pixel x = 2 in buffer row 1 goes to 0, leaving 5 of block 0's 6 pixels at 60.
  image->resultPixels[1 * image->Stride() + 2 * 3 + 2] = 0;  // one pixel of block 0 dark
  PumpCounter pumps;
  zvtest::ScopedProgress progress;
  image->ComputeBlockStats(3);
  EXPECT_EQ(image->blockMeanR[0], 50.0);  // 5 × 60 / 6
  EXPECT_EQ(image->blockMeanB[8], 30.0);
  for (int k = 1; k < 8; ++k) {
    EXPECT_EQ(image->blockMeanR[k], 0.0) << k;
    EXPECT_EQ(image->blockMeanG[k], 0.0) << k;
    EXPECT_EQ(image->blockMeanB[k], 0.0) << k;
  }
  EXPECT_EQ(pumps.count, 9 * 2);  // once per row of each block
  // The block pass pumps the window but does not advance the progress position.
  EXPECT_EQ(progress.model.GetProgressPos(), 0);
}

TEST(BlockStats, PicturesSmallerThanTheGridGiveZeroMeans) {
  // Every case has a side below n, so each block spans zero pixels one way: 2 / 3 and 1 / 3 both
  // give 0.
  const struct { int w, h, n; } cases[] = {{2, 2, 3}, {1, 9, 3}, {9, 1, 3}};
  for (auto c : cases) {
    auto image = Noise(c.w, c.h, 7);
    image->ComputeBlockStats(c.n);
    for (int k = 0; k < c.n * c.n; ++k) {
      EXPECT_EQ(image->blockMeanR[k], 0.0);
      EXPECT_EQ(image->blockHue[k], 0.0);
      EXPECT_EQ(image->blockSaturation[k], 0.0);
      EXPECT_EQ(image->blockBrightness[k], 0.0);
    }
  }
  // A picture with no pixels still gets n × n zeroed means, read here at index 3 for n = 2; n = 0
  // leaves the array null.
  CZvImage empty;
  empty.ComputeBlockStats(2);
  ASSERT_NE(empty.blockMeanR, nullptr);
  EXPECT_EQ(empty.blockMeanR[3], 0.0);
  empty.ComputeBlockStats(0);
  EXPECT_EQ(empty.blockMeanR, nullptr);
}

TEST(ColourMeasures, PrimariesGiveTheFormulaValues) {
  // Brightness is 0.30 red + 0.59 green + 0.11 blue: 0.30 × 255 = 76.5, 0.59 × 255 = 150.45, 0.11
  // × 255 = 28.05.
  const struct { double r, g, b, hue, saturation, brightness; } cases[] = {
      {255, 0, 0, 113.19859051364831, 194.20221419952966, 76.5},
      {0, 255, 0, -135.00000000000014, 212.76843045903212, 150.45},
      {0, 0, 255, -7.045769124867495, 228.67685715874268, 28.05},
  };
  for (auto c : cases) {
    SCOPED_TRACE(testing::Message() << c.r << "," << c.g << "," << c.b);
    EXPECT_EQ(CZvImage::CalcHue(c.r, c.g, c.b), c.hue);
    EXPECT_EQ(CZvImage::CalcSaturation(c.r, c.g, c.b), c.saturation);
    EXPECT_EQ(CZvImage::CalcBrightness(c.r, c.g, c.b), c.brightness);
  }
  // Brightness adds blue first: grey 128 stays 128 and grey 23 falls just short.
  EXPECT_EQ(CZvImage::CalcBrightness(128, 128, 128), 128.0);
  EXPECT_LT(CZvImage::CalcBrightness(23, 23, 23), 23.0);
}

TEST(ColourMeasures, EveryGreyHasHueZeroAndColoursFollowTheFormula) {
  // Greys must give exactly 0.0, not whatever atan2 makes of two tiny differences.
  for (int v = 0; v < 256; ++v) EXPECT_EQ(CZvImage::CalcHue(v, v, v), 0.0) << v;
  EXPECT_EQ(CZvImage::CalcHue(127.5, 127.5, 127.5), 0.0);
  // Colours close to grey are not snapped.
  const double colours[][3] = {{1, 0, 0}, {128, 128, 129}, {100.5, 100, 100}, {3, 200, 77}};
  for (auto& c : colours) {
    // The reference angle: atan2 of the red difference 0.7r − 0.59g − 0.11b and the blue
    // difference 0.89b − (0.59g + 0.30r), turned into degrees.
    const double want = std::atan2(0.7 * c[0] - 0.59 * c[1] - 0.11 * c[2], 0.89 * c[2] - (0.59 * c[1] + 0.30 * c[0])) *
                        180 / 3.14159265358979;
    EXPECT_EQ(CZvImage::CalcHue(c[0], c[1], c[2]), want);
  }
}

// Only a grey has both colour differences at rounding-dust size; a colour
// with one difference near 0 keeps the formula's angle, sign included, which
// decides between -180 and +180.
TEST(ColourMeasures, OneDifferenceNearZeroIsNoGrey) {
  // Here 42 − 41.89 − 0.11 leaves only rounding dust in the red difference while the blue one is
  // 0.89 − 59.89 = −59, so the angle sits at −180 and its sign must survive.
  EXPECT_EQ(CZvImage::CalcHue(60, 71, 1), -180.00000000000017);
  int nearAxis = 0, differing = 0;
  // Walks all 2^24 colours, keeping the non-grey ones with at least one difference below 1e-9 and
  // checking CalcHue gives the plain formula for each.
  for (int r = 0; r < 256; ++r)
    for (int g = 0; g < 256; ++g)
      for (int b = 0; b < 256; ++b) {
        const double ry = 0.7 * r - 0.59 * g - 0.11 * b, by = 0.89 * b - (0.59 * g + 0.30 * r);
        if ((r == g && g == b) || (std::fabs(ry) >= 1e-9 && std::fabs(by) >= 1e-9)) continue;
        ++nearAxis;
        if (CZvImage::CalcHue(r, g, b) != std::atan2(ry, by) * 180 / 3.14159265358979) ++differing;
      }
  EXPECT_EQ(nearAxis, 1186);  // 567 of them changed angle under a one-sided snap
  EXPECT_EQ(differing, 0);
}

TEST(MapChannelLevels, EqualInputBoundsWidenToOneLevel) {
  auto image = MakeImage(256, 1, [](int x, int, int c) { return c == 2 ? x : (c == 1 ? 255 - x : 7); });
  PumpCounter pumps;
  // Arguments are outLow, outHigh, inLow, inHigh, channel, strength; channel 1 is red. inHigh
  // widens from 10 to 11, so red 10 maps to 0 and 11 to 255 instead of dividing by zero.
  image->MapChannelLevels(0, 255, 10, 10, 1, 100);
  for (int x = 0; x < 256; ++x) {
    EXPECT_EQ(Pixel(*image, image->resultPixels, x, 0, 2), x <= 10 ? 0 : 255) << x;
    EXPECT_EQ(Pixel(*image, image->resultPixels, x, 0, 1), 255 - x);
    EXPECT_EQ(Pixel(*image, image->resultPixels, x, 0, 0), 7);
  }
  // One pump for the single row of this picture.
  EXPECT_EQ(pumps.count, 1);

  // Both bounds 255: the lower one moves down to 254 instead.
  image->MapChannelLevels(0, 255, 255, 255, 2, 100);
  // Channel 2 is green, which holds 255 − x: x = 0 keeps 255 at the top, and x = 1 holds 254, on
  // the moved lower bound, so it falls to 0.
  EXPECT_EQ(Pixel(*image, image->resultPixels, 0, 0, 1), 255);
  EXPECT_EQ(Pixel(*image, image->resultPixels, 1, 0, 1), 0);
  EXPECT_EQ(Pixel(*image, image->resultPixels, 2, 0, 1), 0);
}

TEST(MapChannelLevels, MatchesThePerPixelFormula) {
  // The build's use: inLow −min, inHigh 510 − max, every channel, part strength.
  const struct { float outLow, outHigh, inLow, inHigh; int channel, strength; } cases[] = {
      {0, 255, -12, 510 - 231, 1, 60}, {0, 255, -3, 510 - 250, 2, 100}, {0, 255, -40, 510 - 200, 3, 33},
      {20, 200, 50, 180, 1, 100},      {255, 0, 0, 255, 3, 75},
  };
  for (auto c : cases) {
    auto image = Noise(13, 5, 11);
    auto before = Noise(13, 5, 11);
    image->MapChannelLevels(c.outLow, c.outHigh, c.inLow, c.inHigh, c.channel, c.strength);
    // Channels 1, 2, 3 are bytes 2, 1, 0: red, green, blue.
    const int byte = 3 - c.channel;
    const double slope = (double(c.outHigh) - c.outLow) / (double(c.inHigh) - c.inLow);
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 13; ++x)
        for (int ch = 0; ch < 3; ++ch) {
          const int v = Pixel(*before, before->resultPixels, x, y, ch);
          int want = v;
          if (ch == byte) {
            // Strength blends the mapped value with the original in percent, then truncates toward
            // zero and clamps; with outLow 20, slope 180 / 130 and strength 100, v = 50 maps to
            // 20.
            const double u = (c.strength * (c.outLow + slope * (v - c.inLow)) + (100 - c.strength) * v) * 0.01;
            want = u > 255 ? 255 : (u >= 0 ? int(u) : 0);
          }
          ASSERT_EQ(Pixel(*image, image->resultPixels, x, y, ch), want) << x << "," << y << " channel " << ch;
        }
  }
}

TEST(MapChannelLevels, UnknownChannelChangesNothing) {
  auto image = Noise(6, 4, 3);
  const QByteArray before = zvtest::Bytes(*image, image->resultPixels);
  // Channel 4 names none of the three bytes, so every byte, padding included, must stay as it was.
  image->MapChannelLevels(0, 255, 0, 128, 4, 100);
  EXPECT_EQ(zvtest::Bytes(*image, image->resultPixels), before);
}

TEST(ShiftTowardColor, StrengthMixesTowardTheTargetMean) {
  auto image = MakeImage(4, 3, [](int x, int y, int c) { return 40 + x * 10 + y * 20 + c * 30; });
  // Means: blue 40 + 15 + 20 = 75, green 105, red 135.
  const QByteArray original = zvtest::Bytes(*image, image->resultPixels);
  // Strength 0 leaves every byte as it was.
  image->ShiftTowardColor(RGB(200, 10, 90), 0);
  EXPECT_EQ(zvtest::Bytes(*image, image->resultPixels), original);

  image->ShiftTowardColor(RGB(120, 100, 90), 100);
  // Every channel moves by target − mean: red −15, green −5, blue +15.
  EXPECT_EQ(Pixel(*image, image->resultPixels, 0, 0, 2), 40 + 60 - 15);
  EXPECT_EQ(Pixel(*image, image->resultPixels, 3, 2, 1), 40 + 30 + 40 + 30 - 5);
  EXPECT_EQ(Pixel(*image, image->resultPixels, 2, 1, 0), 40 + 20 + 20 + 15);

  image->ShiftTowardColor(RGB(255, 0, 255), 50);  // half way, truncated and clamped
  auto source = MakeImage(4, 3, [](int x, int y, int c) { return 40 + x * 10 + y * 20 + c * 30; });
  source->ShiftTowardColor(RGB(120, 100, 90), 100);
  // Means of the picture after the full shift in blue, green, red order (75 + 15, 105 − 5, 135 −
  // 15), and RGB(255, 0, 255) in the same order.
  const int mean[3] = {90, 100, 120}, target[3] = {255, 0, 255};
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x)
      for (int c = 0; c < 3; ++c) {
        const int v = Pixel(*source, source->resultPixels, x, y, c);
        const double u = (50 * (v + target[c] - mean[c]) + 50 * v) * 0.01;
        EXPECT_EQ(Pixel(*image, image->resultPixels, x, y, c), zv::ClampByte(u)) << x << "," << y << "," << c;
      }
}

TEST(ShiftTowardColor, StrengthHundredPutsTheMeanOnTheTarget) {
  auto image = MakeImage(20, 10, [](int x, int y, int c) { return 60 + (x * 7 + y * 3 + c * 5) % 100; });
  image->ShiftTowardColor(RGB(130, 70, 160), 100);
  double sum[3] = {0, 0, 0};
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 20; ++x)
      for (int c = 0; c < 3; ++c) sum[c] += Pixel(*image, image->resultPixels, x, y, c);
  // A tolerance of one level allows for truncation of each byte.
  EXPECT_NEAR(sum[2] / 200, 130, 1.0);
  EXPECT_NEAR(sum[1] / 200, 70, 1.0);
  EXPECT_NEAR(sum[0] / 200, 160, 1.0);
}

TEST(ShiftTowardColor, EmptyPictureIsLeftAlone) {
  CZvImage empty;
  // With no buffers nothing is shifted and no buffer is created.
  empty.ShiftTowardColor(RGB(1, 2, 3), 100);
  EXPECT_EQ(empty.resultPixels, nullptr);
  EXPECT_EQ(empty.sourcePixels, nullptr);
}
