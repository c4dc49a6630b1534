// Illustration: the banded grey of the metal curve blended over the colour.
#include <gtest/gtest.h>

#include "effects/core/effect_fixture.h"
#include "effects/core/tiny_cases.h"
#include "support/test_helpers.h"

namespace {

// Each case fills a 3 × 2 picture with one colour and reads back one pixel, so a wrong curve entry
// or blend weight shows up as a single byte.
TEST(ArtIllustration, GreyThroughTheScaledCurveAndTheBlend) {
  zvtest::ScopedProgress progress;
  struct Case {
    // expected lists bytes in memory order, blue first: the weight-0 case with red 255 expects 255
    // in the third byte.
    int red, green, blue, strength, weight, expected[3];
  } const cases[] = {
      {0, 0, 0, 10, 150, {128, 128, 128}},      // curve 219: 150 × 219 / 255
      {0, 0, 0, 50, 255, {75, 75, 75}},         // 255 − 36 × 5
      {255, 255, 255, 10, 150, {255, 255, 255}},
      {23, 23, 23, 10, 255, {241, 241, 241}},   // grey 23 sums to 22.999…: entry 22
      {36, 36, 36, 10, 255, {255, 255, 255}},
      {37, 37, 37, 10, 255, {254, 254, 254}},
      {255, 0, 0, 10, 0, {0, 0, 255}},          // weight 0: the colour itself
      {255, 0, 0, 10, 255, {222, 222, 222}},    // grey 76: entry 76
      {0, 0, 200, 30, 100, {205, 83, 83}},      // grey 22: 255 − 14 × 3 = 213
  };
  for (const Case c : cases) {
    auto m = zvtest::MakeSolid(3, 2, c.red, c.green, c.blue);
    // The effect reads the source, so the solid colour is copied there before the call.
    m->CopyResultToSource();
    m->ArtIllustration(c.strength, c.weight);
    // One stride plus 3 bytes is pixel (1, 1), the middle column of the second row.
    const BYTE* px = m->resultPixels + m->Stride() + 3;
    EXPECT_EQ(px[0], c.expected[0]) << c.red << "," << c.green << "," << c.blue << " s" << c.strength;
    EXPECT_EQ(px[1], c.expected[1]) << c.red << "," << c.green << "," << c.blue << " s" << c.strength;
    EXPECT_EQ(px[2], c.expected[2]) << c.red << "," << c.green << "," << c.blue << " s" << c.strength;
  }
}

ZV_TINY_CASES(Illustration, {
    {"ArtIllustration", [](CZvImage& m) { m.ArtIllustration(50, 31); }},
});

}  // namespace
