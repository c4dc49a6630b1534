// Metal tone: the curve as the two routines apply it.
#include <gtest/gtest.h>

#include "effects/core/effect_fixture.h"
#include "effects/core/tiny_cases.h"
#include "support/test_helpers.h"

namespace {

TEST(MetalTone, ColourMapsEachChannelThroughTheScaledCurve) {
  zvtest::ScopedProgress progress;
  struct Case {
    int strength, value, expected;
  };
  // Strength 10 maps 0 to 219, peaks at 255 at value 36 and falls by one at 37. Strength 70 maps 0
  // to 3, 36 to 255 and 72 back to 3.
  const Case cases[] = {{10, 0, 219}, {10, 36, 255}, {10, 37, 254}, {10, 255, 255},
                        {70, 0, 3},   {70, 36, 255}, {70, 72, 3}};
  for (const Case& c : cases) {
    // A 256 × 1 ramp holds x in every channel, so byte 3·value + ch is the curve's output for that
    // value.
    auto m = zvtest::MakeImage(256, 1, [](int x, int, int) { return x; });
    m->CopyResultToSource();
    m->MetalColor(c.strength);
    for (int ch = 0; ch < 3; ++ch) EXPECT_EQ(m->resultPixels[3 * c.value + ch], c.expected) << c.strength << "/" << c.value;
  }
  auto red = zvtest::MakeSolid(2, 2, 255, 0, 0);
  red->CopyResultToSource();
  red->MetalColor(10);
  // Each channel goes through the curve on its own: red 255 stays 255, while the two zero channels
  // take entry 0, which is 219.
  EXPECT_EQ(red->resultPixels[2], 255);
  EXPECT_EQ(red->resultPixels[1], 219);
  EXPECT_EQ(red->resultPixels[0], 219);
}

TEST(MetalTone, GrayTurnsTheSourceGreyFirst) {
  zvtest::ScopedProgress progress;
  progress.model.SetProgressRange(0, 100);
  auto red = zvtest::MakeSolid(3, 2, 255, 0, 0);
  red->CopyResultToSource();
  red->MetalGray(10);
  // 0.30 × 255 = 76.5 gives grey 76, entry 76 of the curve: 222.
  for (int ch = 0; ch < 3; ++ch) {
    // MetalGray writes the grey into the source itself before applying the curve.
    EXPECT_EQ(red->sourcePixels[ch], 76);
    EXPECT_EQ(red->resultPixels[ch], 222);
  }
  EXPECT_EQ(progress.model.GetProgressPos(), 4);  // two passes of two rows
}

ZV_TINY_CASES(MetalTone, {
    {"MetalGray", [](CZvImage& m) { m.MetalGray(70); }},
    {"MetalColor", [](CZvImage& m) { m.MetalColor(40); }},
});

}  // namespace
