/*
 * Checks the four blinds directions and the two two-pass combinations. Each channel of a pixel
 * moves by trunc((position mod period − period / 2) × amount) and is then clamped to 0..255, where
 * the position counts from the edge or corner each direction starts at. The checks pin exact
 * shades on grey, a direct per-pixel formula on noise across periods and picture sizes, truncation
 * and clamping, and the clamp between the two passes. Each routine is also registered for the
 * tiny-picture cases.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "effects/core/effect_fixture.h"
#include "effects/core/tiny_cases.h"
#include "support/test_helpers.h"

namespace {

// Reads channel c of pixel (x, y) from the given buffer; rows are stepped by Stride(), so row
// padding is not read.
int At(const CZvImage& m, const BYTE* buf, int x, int y, int c = 0) { return buf[y * m.Stride() + 3 * x + c]; }

TEST(Blinds, StripesStartWhereEachDirectionBegins) {
  // period 4, amount 3.0: positions 0..3 give −6, −3, 0, 3 on grey 100.
  const int kShade[4] = {94, 97, 100, 103};
  struct Case {
    const char* name;
    std::function<void(CZvImage&)> run;
    std::function<int(int x, int y, int w, int h)> position;
  };
  // Each position lambda gives the count a stripe starts from: horizontal counts from the last
  // buffer row (h − 1 − y), and the right diagonal from the last column. kShade is indexed by
  // position mod 4.
  const Case cases[] = {
      {"vertical", [](CZvImage& m) { m.BlindsVertical(4, 3.0); }, [](int x, int, int, int) { return x; }},
      {"horizontal", [](CZvImage& m) { m.BlindsHorizontal(4, 3.0); },
       [](int, int y, int, int h) { return h - 1 - y; }},
      {"left diagonal", [](CZvImage& m) { m.BlindsLeftDiagonal(4, 3.0); },
       [](int x, int y, int, int) { return x + y; }},
      {"right diagonal", [](CZvImage& m) { m.BlindsRightDiagonal(4, 3.0); },
       [](int x, int y, int w, int) { return w - 1 - x + y; }},
  };
  zvtest::ScopedProgress progress;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto m = zvtest::MakeGrey(9, 7, 100);
    c.run(*m);
    for (int y = 0; y < 7; ++y)
      for (int x = 0; x < 9; ++x)
        for (int ch = 0; ch < 3; ++ch)
          ASSERT_EQ(At(*m, m->resultPixels, x, y, ch), kShade[c.position(x, y, 9, 7) % 4]) << x << "," << y;
  }
  // 4 × 7 matches four runs of 7 rows each on the one progress model.
  EXPECT_EQ(progress.model.GetProgressPos(), 4 * 7);
}

TEST(Blinds, RunningRemaindersMatchThePlainArithmetic) {
  // Each routine against d = trunc((p mod period − period / 2) × amount)
  // per pixel, on noise, for periods below, near and beyond the picture's size.
  using Position = int (*)(int x, int y, int w, int h);
  struct Direction {
    void (CZvImage::*run)(int, double);
    Position position;
  };
  const Direction directions[] = {
      {&CZvImage::BlindsVertical, [](int x, int, int, int) { return x; }},
      {&CZvImage::BlindsHorizontal, [](int, int y, int, int h) { return h - 1 - y; }},
      {&CZvImage::BlindsLeftDiagonal, [](int x, int y, int, int) { return x + y; }},
      {&CZvImage::BlindsRightDiagonal, [](int x, int y, int w, int) { return w - 1 - x + y; }},
  };
  zvtest::ScopedProgress progress;
  unsigned seed = 0;
  for (const Direction& d : directions)
    for (int period : {1, 2, 3, 10, 30, 1000})
      for (double amount : {3.0, -25.5, 0.7})
        for (auto [w, h] : {std::pair{1, 1}, std::pair{23, 9}, std::pair{5, 40}}) {
          SCOPED_TRACE(::testing::Message() << period << " " << amount << " " << w << "x" << h);
          auto m = zvtest::RandomPicture(w, h, ++seed);
          (m.get()->*d.run)(period, amount);
          for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
              // C++ % and the int conversion both truncate toward zero. Period 10, amount −25.5
              // and position 3 give (3 − 5) × −25.5 = 51. Period 1 always gives 0, leaving the
              // source unchanged.
              const int shade = int((d.position(x, y, w, h) % period - period / 2) * amount);
              for (int c = 0; c < 3; ++c) {
                // The clamp applies per channel, after the shift is added to that channel's source
                // byte.
                const int expected = std::clamp(At(*m, m->sourcePixels, x, y, c) + shade, 0, 255);
                ASSERT_EQ(At(*m, m->resultPixels, x, y, c), expected) << x << "," << y;
              }
            }
        }
}

TEST(Blinds, NegativeAmountTruncatesTowardZeroAndBytesClamp) {
  zvtest::ScopedProgress progress;
  auto m = zvtest::MakeGrey(10, 1, 100);
  m->BlindsVertical(5, -2.5);
  // Positions 0..4 give (−2..2) × −2.5 = 5, 2.5, 0, −2.5, −5, truncated toward zero to 5, 2, 0,
  // −2, −5.
  const int expected[5] = {105, 102, 100, 98, 95};
  for (int x = 0; x < 10; ++x) EXPECT_EQ(At(*m, m->resultPixels, x, 0), expected[x % 5]);

  // period 20, amount 3: d = −30 at position 0 and +27 at position 19.
  auto dark = zvtest::MakeGrey(20, 1, 10);
  dark->BlindsVertical(20, 3.0);
  EXPECT_EQ(At(*dark, dark->resultPixels, 0, 0), 0);
  auto light = zvtest::MakeGrey(20, 1, 250);
  light->BlindsVertical(20, 3.0);
  EXPECT_EQ(At(*light, light->resultPixels, 19, 0), 255);
}

TEST(Blinds, TwoDirectionsClampEachPassAndLeaveTheFirstInTheSource) {
  zvtest::ScopedProgress progress;
  // Period 20: amount1 −3 gives +30 at column 0, amount2 3 gives −30 at
  // the top row.
  auto m = zvtest::MakeGrey(2, 2, 250);
  m->BlindsVerticalHorizontal(20, -3.0, 3.0);
  EXPECT_EQ(At(*m, m->sourcePixels, 0, 1), 255);  // pass 1: 250 + 30, clamped
  EXPECT_EQ(At(*m, m->resultPixels, 0, 1), 225);  // pass 2: 255 − 30
  EXPECT_EQ(progress.model.GetProgressPos(), 4);

  // Both diagonals: pass 1 from the bottom-left, pass 2 from the bottom-right.
  auto d = zvtest::MakeGrey(3, 1, 100);
  d->BlindsBothDiagonals(4, 3.0, 1.0);
  // positions (x; 2 − x): d1 = −6, −3, 0 and d2 = 0, −1, −2.
  EXPECT_EQ(At(*d, d->resultPixels, 0, 0), 94);
  EXPECT_EQ(At(*d, d->resultPixels, 1, 0), 96);
  EXPECT_EQ(At(*d, d->resultPixels, 2, 0), 98);
}

}  // namespace

// Registers every blinds routine, with periods from 2 to 30 and both signs of amount, under
// ZV_TINY_CASES.
ZV_TINY_CASES(Blinds, {
    {"BlindsVertical", [](CZvImage& m) { m.BlindsVertical(30, 3.0); }},
    {"BlindsHorizontal", [](CZvImage& m) { m.BlindsHorizontal(30, 3.0); }},
    {"BlindsLeftDiagonal", [](CZvImage& m) { m.BlindsLeftDiagonal(30, -3.0); }},
    {"BlindsRightDiagonal", [](CZvImage& m) { m.BlindsRightDiagonal(3, 25.5); }},
    {"BlindsVerticalHorizontal", [](CZvImage& m) { m.BlindsVerticalHorizontal(30, 3.0, -3.0); }},
    {"BlindsBothDiagonals", [](CZvImage& m) { m.BlindsBothDiagonals(2, 3.0, 3.0); }},
});
