// Colour corrections: the facts of their arithmetic (truncation shows in
// several of them) and the tables against the per-pixel arithmetic.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "effects/core/effect_fixture.h"
#include "effects/core/hsb_shift.h"
#include "effects/core/luma.h"
#include "effects/core/tiny_cases.h"
#include "support/test_helpers.h"

namespace {

// A picture whose source holds the grey ramp 0..255 (one pixel per value)
// and whose result is a copy of it, as the editing commands leave it.
std::unique_ptr<CZvImage> GreyRamp() {
  auto m = zvtest::MakeImage(256, 1, [](int x, int, int) { return x; });
  m->CopyResultToSource();
  return m;
}

std::unique_ptr<CZvImage> OnePixel(int blue, int green, int red) {
  auto m = zvtest::MakeImage(1, 1, [&](int, int, int c) { return c == 0 ? blue : (c == 1 ? green : red); });
  m->CopyResultToSource();
  return m;
}

// Reads channel c of pixel x on row 0 only, which is all that the ramp and one-pixel pictures
// have.
BYTE At(const CZvImage& m, int x, int channel) { return m.resultPixels[3 * x + channel]; }

// The grey values that come out one lower under a routine run on the ramp.
std::vector<int> DroppedValues(const CZvImage& m) {
  // Every channel must stay at least v − 1. Green is the one read for values that came out exactly
  // one lower; under Gamma(1.0, 1.0, 1.0), for example, 33 comes out as 32.
  std::vector<int> dropped;
  for (int v = 0; v < 256; ++v) {
    for (int c = 0; c < 3; ++c) EXPECT_GE(At(m, v, c) + 1, v) << "value " << v;
    if (At(m, v, 1) == v - 1) dropped.push_back(v);
  }
  return dropped;
}

TEST(ColourCorrections, ChangeHsbOfZeroIsNotAnIdentity) {
  zvtest::ScopedProgress progress;
  struct Case {
    int in[3], out[3];  // blue, green, red
  };
  // ChangeHSB with no shift still moves some colours by one: (10, 20, 30) loses one in green, and
  // grey 128 loses one in green and red. Black, white and grey 100 come back unchanged.
  const Case cases[] = {{{10, 20, 30}, {10, 19, 30}},       {{128, 128, 128}, {128, 127, 127}},
                        {{0, 0, 0}, {0, 0, 0}},             {{255, 255, 255}, {255, 255, 255}},
                        {{100, 100, 100}, {100, 100, 100}}};
  for (const Case& c : cases) {
    auto m = OnePixel(c.in[0], c.in[1], c.in[2]);
    m->ChangeHSB(0, 0, 0);
    for (int ch = 0; ch < 3; ++ch) EXPECT_EQ(At(*m, 0, ch), c.out[ch]) << c.in[0] << "," << c.in[1] << "," << c.in[2];
  }
}

// The remembered shifts against the shift of each pixel, on noise (nearly
// every colour new) and on a picture of few colours (nearly every one
// remembered), in the result and in the overlay.
TEST(ColourCorrections, RememberedHsbShiftsAreTheShiftOfEachPixel) {
  zvtest::ScopedProgress progress;
  const zv::fx::HsbShift shift{-120, 35, 12};
  auto noise = zvtest::RandomPicture(70, 150, 8);
  // The values (x × 7 + y × 3) mod 5 × 50 plus c × (x mod 3) give at most 5 × 3 = 15 distinct
  // colours, so most pixels repeat a colour seen before.
  auto few = zvtest::MakeImage(300, 90, [](int x, int y, int c) { return (x * 7 + y * 3) % 5 * 50 + c * (x % 3); });
  few->CopyResultToSource();
  few->CopyResultToOverlay();
  for (CZvImage* m : {noise.get(), few.get()}) {
    auto over = zvtest::ClonePicture(*m);
    m->ChangeHSB(-120, 35, 12);
    over->ChangeOverHSB(-120, 35, 12);
    for (int y = 0; y < m->height; ++y)
      for (int x = 0; x < m->width; ++x) {
        const std::size_t at = std::size_t(y) * m->Stride() + 3 * x;
        BYTE expected[3], expectedOver[3];
        zv::fx::ShiftHsbPixel(m->sourcePixels + at, expected, shift);
        ASSERT_EQ(std::memcmp(m->resultPixels + at, expected, 3), 0) << x << "," << y;
        // The overlay expectation is computed from m's overlay, the same bytes the clone started
        // with, and is compared with the clone's overlay after ChangeOverHSB.
        zv::fx::ShiftHsbPixel(m->overPixels + at, expectedOver, shift);
        ASSERT_EQ(std::memcmp(over->overPixels + at, expectedOver, 3), 0) << x << "," << y;
      }
  }
}

TEST(ColourCorrections, GammaOneAndGrayscaleDropTheirListedValues) {
  zvtest::ScopedProgress progress;
  auto gamma = GreyRamp();
  gamma->Gamma(1.0, 1.0, 1.0);
  // The exact lists pin where truncation loses one step, so any change in the order or precision
  // of the arithmetic shows as an added or missing value.
  EXPECT_EQ(DroppedValues(*gamma), (std::vector<int>{33,  37,  41,  45,  49,  53,  57,  61,  66,  74,  82,  90,
                                                     98,  106, 114, 122, 132, 148, 164, 180, 196, 212, 228, 244}));
  auto grey = GreyRamp();
  grey->Grayscale();
  EXPECT_EQ(DroppedValues(*grey), (std::vector<int>{23,  41,  46,  55,  63,  82,  92,  97,  101, 110, 111, 126, 159,
                                                    164, 184, 189, 194, 197, 202, 209, 220, 222, 237, 245, 247, 252}));
}

TEST(ColourCorrections, LevelsContrastAndEqualEnds) {
  zvtest::ScopedProgress progress;
  struct Case {
    float inLow, inHigh;
    int value, expected;
  };
  // Levels maps v to outLow + (v − inLow) × (outHigh − outLow) / (inHigh − inLow). With inputs
  // −100..355 the slope is 255 / 455 ≈ 0.560, so 0 gives 56.04 → 56, 128 gives 127.8 → 127 and 255
  // gives 198.9 → 198.
  const Case cases[] = {
      {-100, 355, 0, 56}, {-100, 355, 128, 127}, {-100, 355, 255, 198},  // contrast −100
      {100, 100, 100, 0}, {100, 100, 101, 255},                          // pulled to 100..101
      {255, 255, 254, 0}, {255, 255, 255, 255},                          // pulled to 254..255
  };
  for (const Case& c : cases) {
    auto m = GreyRamp();
    // The last argument 0 writes all three channels, as the table check below also relies on.
    m->Levels(0, 255, c.inLow, c.inHigh, 0);
    EXPECT_EQ(At(*m, c.value, 2), c.expected) << c.inLow << ".." << c.inHigh << " at " << c.value;
  }
}

TEST(ColourCorrections, LevelsChannelPicksTheBytesItWrites) {
  zvtest::ScopedProgress progress;
  for (int channel : {1, 2, 3, 4, -1}) {
    auto m = zvtest::RandomPicture(9, 4, 3);
    auto before = zvtest::ClonePicture(*m);
    m->Levels(0, 255, 0, 100, channel);
    // Channel 1 writes byte 2 (red), 2 writes byte 1 (green) and 3 writes byte 0 (blue); 4 and −1
    // write nothing, so every byte must equal the clone. The written byte is 2.55 × source through
    // float, capped at 255, so 50 gives 127.
    const int changed = channel == 1 ? 2 : (channel == 2 ? 1 : (channel == 3 ? 0 : -1));
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 9; ++x)
        for (int c = 0; c < 3; ++c) {
          const std::size_t at = std::size_t(y) * m->Stride() + 3 * x + c;
          const int expected =
              c == changed ? std::min(255, int(float(2.55 * double(m->sourcePixels[at])))) : before->resultPixels[at];
          ASSERT_EQ(m->resultPixels[at], expected) << "channel " << channel;
        }
  }
}

TEST(ColourCorrections, SmallTableFacts) {
  zvtest::ScopedProgress progress;
  auto rgb = OnePixel(100, 100, 100);
  // The arguments run red, green, blue onto bytes 2, 1, 0: red 100 + 300 clamps to 255, and blue
  // 100 − 300 clamps to 0.
  rgb->ChangeRGB(300, 0, -300);
  EXPECT_EQ(At(*rgb, 0, 2), 255);
  EXPECT_EQ(At(*rgb, 0, 1), 100);
  EXPECT_EQ(At(*rgb, 0, 0), 0);

  struct Band {
    int levels, value, expected;
  };
  // With n levels the band width is q = 255 / n, and a value in [k × q, (k + 1) × q) becomes (k +
  // 1) × q, with the last band running to 255. For 4 levels q = 63, so 62 → 63, 63 → 126 and 189 →
  // 255; 10 levels give q = 25, so 24 → 25.
  const Band bands[] = {{4, 0, 63},   {4, 62, 63},   {4, 63, 126},  {4, 125, 126}, {4, 126, 189}, {4, 188, 189},
                        {4, 189, 255}, {4, 255, 255}, {2, 126, 127}, {2, 127, 255}, {1, 0, 255},   {10, 24, 25}};
  for (const Band& b : bands) {
    auto m = GreyRamp();
    m->Posterize(b.levels);
    EXPECT_EQ(At(*m, b.value, 0), b.expected) << b.levels << " levels at " << b.value;
  }

  auto white = zvtest::MakeSolid(3, 2, 255, 255, 255);
  white->CopyResultToSource();
  // Only a luma above the threshold turns white, so white stays 0 at 255 and becomes 255 at 254.
  white->Threshold(255);
  EXPECT_EQ(white->resultPixels[0], 0);
  white->Threshold(254);
  EXPECT_EQ(white->resultPixels[0], 255);

  auto inv = GreyRamp();
  inv->Invert();
  EXPECT_EQ(At(*inv, 0, 0), 255);
  EXPECT_EQ(At(*inv, 200, 2), 55);
}

// Every table against the routine's arithmetic on each pixel.
TEST(ColourCorrections, TablesMatchThePerPixelArithmetic) {
  zvtest::ScopedProgress progress;
  // Clamps to 0..255 and truncates what lies between.
  auto clampTrunc = [](double v) { return v > 255 ? 255 : (v < 0 ? 0 : int(v)); };
  struct Run {
    const char* name;
    std::function<void(CZvImage&)> run;
    std::function<int(int v, int channel)> expected;
  };
  const Run runs[] = {
      {"ChangeRGB", [](CZvImage& m) { m.ChangeRGB(-40, 17, 200); },
       [&](int v, int c) { return std::clamp(v + (c == 0 ? 200 : c == 1 ? 17 : -40), 0, 255); }},
      {"ChangeBrightness", [](CZvImage& m) { m.ChangeBrightness(-73); },
       [&](int v, int) { return std::max(0, v - 73); }},
      {"Gamma", [](CZvImage& m) { m.Gamma(0.5, 2.2, 4.9); },
       [&](int v, int c) {
         // Channel 0 is blue, so blue takes the third gamma and red the first. Each value is
         // scaled down by the constant, raised to 1 / g and scaled back up by 255.
         const double g = c == 0 ? 4.9 : c == 1 ? 2.2 : 0.5;
         return clampTrunc(std::pow(v * 0.00392156862745098, 1 / g) * 255);
       }},
      {"Levels", [](CZvImage& m) { m.Levels(30.5f, 240.25f, 17.5f, 201.75f, 0); },
       [&](int v, int) {
         const double slope = (240.25 - 30.5) / (201.75 - 17.5);
         // The slope is 209.75 / 184.25 ≈ 1.138, so v = 17 gives 30.5 − 0.57 = 29.93 → 29, and low
         // or high values clamp to 0 or 255.
         return clampTrunc(float(30.5 + slope * (v - 17.5)));
       }},
      {"Posterize 7", [](CZvImage& m) { m.Posterize(7); },
       [&](int v, int) {
         // 7 levels give q = 36, so 0..35 → 36 up to 180..215 → 216, and the last band, 216..255,
         // maps to 255; −1 marks a value outside every band.
         const int levels = 7, q = 255 / levels;
         std::vector<double> lower(levels), upper(levels);
         for (int k = 0; k < levels; ++k) lower[k] = k * q, upper[k] = (k + 1) * q;
         upper[levels - 1] = 256;
         for (int k = 0; k < levels; ++k)
           if (lower[k] <= v && v < upper[k]) return std::min(255, int(upper[k]));
         return -1;
       }},
  };
  for (const Run& r : runs) {
    auto m = zvtest::RandomPicture(37, 5, 11);
    r.run(*m);
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 37 * 3; ++x) {
        const std::size_t at = std::size_t(y) * m->Stride() + x;
        // x counts bytes, so x mod 3 is the channel: 0 blue, 1 green, 2 red.
        ASSERT_EQ(m->resultPixels[at], r.expected(m->sourcePixels[at], x % 3)) << r.name << " at byte " << x;
      }
  }
}

TEST(ColourCorrections, GrayscaleAndThresholdUseTheBlueFirstLuma) {
  zvtest::ScopedProgress progress;
  auto m = zvtest::RandomPicture(23, 7, 5);
  auto t = zvtest::ClonePicture(*m);
  m->Grayscale();
  t->Threshold(100);
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 23; ++x) {
      const BYTE* s = m->sourcePixels + y * m->Stride() + 3 * x;
      // The parentheses fix the order of the sum, blue and green first, so its rounding and the
      // int truncation give the bytes the routines must match.
      const double luma = (0.11 * s[0] + 0.59 * s[1]) + 0.30 * s[2];
      for (int c = 0; c < 3; ++c) {
        ASSERT_EQ(m->resultPixels[y * m->Stride() + 3 * x + c], int(luma));
        ASSERT_EQ(t->resultPixels[y * t->Stride() + 3 * x + c], luma > 100 ? 255 : 0);
      }
    }
}

TEST(ColourCorrections, HistogramCountsTheResultOrNothing) {
  zvtest::ScopedProgress progress;
  int r[256], g[256], b[256];
  auto m = zvtest::MakeSolid(10, 10, 7, 8, 9);
  m->GetHistogram(r, g, b);
  EXPECT_EQ(r[7], 100);
  EXPECT_EQ(g[8], 100);
  EXPECT_EQ(b[9], 100);

  // Without a result the composition is counted (mask 0 shows the source).
  auto composed = zvtest::RandomPicture(4, 3, 2);
  // With the result freed and the mask all 0, the histogram counts the composed picture. The call
  // leaves a result buffer behind, and the blue counts sum to the 4 × 3 = 12 pixels.
  CZvImage::FreeBuffer(composed->resultPixels);
  std::fill(composed->maskPixels, composed->maskPixels + composed->BufferSize(), 0);
  composed->GetHistogram(r, g, b);
  ASSERT_NE(composed->resultPixels, nullptr);
  EXPECT_EQ(r[composed->sourcePixels[2]] > 0, true);
  int total = 0;
  for (int v = 0; v < 256; ++v) total += b[v];
  EXPECT_EQ(total, 12);

  // Neither a result nor a composition: every count 0.
  CZvImage empty;
  empty.width = 5;
  empty.height = 5;
  std::fill(r, r + 256, 9);
  empty.GetHistogram(r, g, b);
  for (int v = 0; v < 256; ++v) ASSERT_EQ(r[v] + g[v] + b[v], 0);
  EXPECT_EQ(empty.resultPixels, nullptr);
}

TEST(ColourCorrections, ImpossibleArgumentsLeaveThePicture) {
  zvtest::ScopedProgress progress;
  // Gamma 0 for the red or the blue channel, and a posterize count of 0 or less, must leave the
  // result as it was.
  const std::function<void(CZvImage&)> calls[] = {
      [](CZvImage& m) { m.Gamma(0.0, 1.0, 1.0); },
      [](CZvImage& m) { m.Gamma(1.0, 1.0, 0.0); },
      [](CZvImage& m) { m.Posterize(0); },
      [](CZvImage& m) { m.Posterize(-3); },
  };
  for (const auto& call : calls) {
    auto m = zvtest::RandomPicture(6, 3, 4);
    auto before = zvtest::ClonePicture(*m);
    call(*m);
    EXPECT_TRUE(zvtest::SameResult(*m, *before));
  }
}

// Registers each correction, including the green-only Levels and GetHistogram, under
// ZV_TINY_CASES.
ZV_TINY_CASES(ColourCorrections, {
    {"ChangeRGB", [](CZvImage& m) { m.ChangeRGB(20, -30, 40); }},
    {"ChangeBrightness", [](CZvImage& m) { m.ChangeBrightness(50); }},
    {"ChangeHSB", [](CZvImage& m) { m.ChangeHSB(90, 40, -20); }},
    {"Levels", [](CZvImage& m) { m.Levels(0, 255, 30, 200, 0); }},
    {"Levels green", [](CZvImage& m) { m.Levels(0, 255, 30, 200, 2); }},
    {"GetHistogram", [](CZvImage& m) {
       int r[256], g[256], b[256];
       m.GetHistogram(r, g, b);
     }},
    {"Gamma", [](CZvImage& m) { m.Gamma(0.5, 1.0, 2.5); }},
    {"Invert", [](CZvImage& m) { m.Invert(); }},
    {"Grayscale", [](CZvImage& m) { m.Grayscale(); }},
    {"Posterize", [](CZvImage& m) { m.Posterize(4); }},
    {"Threshold", [](CZvImage& m) { m.Threshold(128); }},
});

}  // namespace
