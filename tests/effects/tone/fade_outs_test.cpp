#include <gtest/gtest.h>

#include <functional>

#include "effects/core/effect_fixture.h"
#include "effects/core/tiny_cases.h"
#include "support/test_helpers.h"

namespace {

const BYTE* Px(const CZvImage& m, int x, int y) { return m.resultPixels + y * m.Stride() + 3 * x; }

// Grey 100 faded toward grey 200 (the second colour argument is noise).
struct Case {
  const char* name;
  std::function<void(CZvImage&, double bias, COLORREF unused)> run;
  int w, h;
  int keptX, keptY;    // where the picture stays
  int colourX, colourY;  // where the colour is reached
  int midX, midY;      // halfway at bias 0.5
  bool pictureFirst;   // the picture is the start value (left edge, top row)
};

const Case kCases[] = {
    {"right", [](CZvImage& m, double b, COLORREF u) { m.FadeOutRight(RGB(200, 200, 200), u, b); }, 101, 1, 0, 0, 100, 0, 50, 0, true},
    {"left", [](CZvImage& m, double b, COLORREF u) { m.FadeOutLeft(RGB(200, 200, 200), u, b); }, 101, 1, 100, 0, 0, 0, 50, 0, false},
    {"down", [](CZvImage& m, double b, COLORREF u) { m.FadeOutDown(RGB(200, 200, 200), u, b); }, 1, 101, 0, 100, 0, 0, 0, 50, true},
    {"up", [](CZvImage& m, double b, COLORREF u) { m.FadeOutUp(RGB(200, 200, 200), u, b); }, 1, 101, 0, 0, 0, 100, 0, 50, false},
};

TEST(FadeOuts, PictureAtOneEdgeColourAtTheOtherMeanBetween) {
  zvtest::ScopedProgress progress;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    auto m = zvtest::MakeGrey(c.w, c.h, 100);
    c.run(*m, 0.5, RGB(1, 2, 3));
    EXPECT_EQ(Px(*m, c.keptX, c.keptY)[0], 100);
    EXPECT_EQ(Px(*m, c.colourX, c.colourY)[0], 200);
    EXPECT_EQ(Px(*m, c.midX, c.midY)[0], 150);
    // The second colour changes nothing.
    auto other = zvtest::MakeGrey(c.w, c.h, 100);
    c.run(*other, 0.5, RGB(250, 0, 7));
    EXPECT_TRUE(zvtest::SameResult(*m, *other));
  }
}

TEST(FadeOuts, ZeroDivisorsKeepTheStartValueAndFinish) {
  zvtest::ScopedProgress progress;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Bias 0: only the start edge has S = 0; it keeps its own value; the
    // rest takes the end value exactly. Bias 1: the start value everywhere.
    const int start = c.pictureFirst ? 100 : 200, end = c.pictureFirst ? 200 : 100;
    auto b0 = zvtest::MakeGrey(c.w, c.h, 100);
    c.run(*b0, 0, 0);
    auto b1 = zvtest::MakeGrey(c.w, c.h, 100);
    c.run(*b1, 1, 0);
    const int n = c.w * c.h;
    for (int i = 0; i < n; ++i) {
      const int x = c.w > 1 ? i : 0, y = c.w > 1 ? 0 : i;
      const bool startEdge = c.w > 1 ? x == 0 : y == c.h - 1;
      ASSERT_EQ(Px(*b0, x, y)[1], startEdge ? start : end) << i;
      ASSERT_EQ(Px(*b1, x, y)[1], start) << i;
    }
    // A picture one pixel across: the start value.
    auto thin = zvtest::MakeGrey(c.w > 1 ? 1 : 5, c.w > 1 ? 5 : 1, 100);
    c.run(*thin, 0.5, 0);
    EXPECT_EQ(Px(*thin, 0, 0)[2], start);
  }
  // Bias 0.01 over 20 columns: w1 + w2 below 1 at the left edge divides by the exact sum.
  auto shortFade = zvtest::MakeGrey(20, 1, 100);
  shortFade->FadeOutRight(RGB(200, 200, 200), 0, 0.01);
  EXPECT_NEAR(Px(*shortFade, 0, 0)[0], 100, 1);
}

TEST(FadeOuts, TruncatedDivisorAndTheCircle) {
  zvtest::ScopedProgress progress;
  // 4 columns, bias 0.5: S = 1 instead of 1.5, every value 1.5 times the mean.
  auto four = zvtest::MakeGrey(4, 1, 100);
  four->FadeOutRight(RGB(100, 100, 100), 0, 0.5);
  for (int x = 0; x < 4; ++x) EXPECT_EQ(Px(*four, x, 0)[0], 150);

  // 101 × 101 from the centre, bias 1: D = 70; the centre keeps the picture,
  // the corners (70.71) run past the colour: (100 × −0.71 + 200 × 70.71) / 70.
  auto c = zvtest::MakeGrey(101, 101, 100);
  c->FadeOutCircle(RGB(200, 200, 200), 0, 50, 50, 1.0);
  EXPECT_EQ(Px(*c, 50, 50)[0], 100);
  EXPECT_EQ(Px(*c, 0, 0)[0], 201);
  EXPECT_EQ(Px(*c, 100, 100)[0], 201);
  // One pixel: D = 0 keeps the picture.
  auto dot = zvtest::MakeGrey(1, 1, 100);
  dot->FadeOutCircle(RGB(200, 200, 200), 0, 0, 0, 1.0);
  EXPECT_EQ(Px(*dot, 0, 0)[0], 100);
}

}  // namespace

ZV_TINY_CASES(FadeOuts, {
    {"FadeOutRight", [](CZvImage& m) { m.FadeOutRight(0xFF0000, 0xFFFFFF, 0.5); }},
    {"FadeOutLeft", [](CZvImage& m) { m.FadeOutLeft(0xFF0000, 0xFFFFFF, 0); }},
    {"FadeOutDown", [](CZvImage& m) { m.FadeOutDown(0xFF0000, 0xFFFFFF, 1); }},
    {"FadeOutUp", [](CZvImage& m) { m.FadeOutUp(0xFF0000, 0xFFFFFF, 0.5); }},
    {"FadeOutCircle", [](CZvImage& m) { m.FadeOutCircle(0xFF0000, 0xFFFFFF, m.width / 2, m.height / 2, 1); }},
});
