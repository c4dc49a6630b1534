// Roll: the cylinder's size, which source column (row) each face position
// shows, the shading of the sides, a full turn, and pictures too small to
// roll.
#include <gtest/gtest.h>

#include "effects/core/effect_fixture.h"
#include "effects/core/tiny_cases.h"
#include "support/test_helpers.h"

namespace {

// Blue holds the column, green the buffer row, red a flat 100.
std::unique_ptr<CZvImage> Coordinates(int w, int h) {
  auto m = zvtest::MakeImage(w, h, [](int x, int y, int c) { return c == 0 ? x : (c == 1 ? y : 100); });
  m->CopyResultToSource();
  return m;
}

const BYTE* Pixel(const CZvImage& m, int x, int row) { return m.resultPixels + row * m.Stride() + 3 * x; }

TEST(Roll, HorizontalFaceShowsTheArcAfterTheTurn) {
  zvtest::ScopedProgress progress;
  // W = 51: n = trunc(51 / 2π) = 8; the front column 8 shows the arc
  // trunc(π/2 × 51 / 2π + 0.5) = 13.
  struct Case {
    int offset, column, source;
  } const cases[] = {{0, 0, 0}, {0, 8, 13}, {10, 0, 10}, {10, 8, 23}, {45, 8, 7}};
  for (const Case c : cases) {
    auto m = Coordinates(51, 4);
    m->RollHorizontal(0.0, c.offset);
    ASSERT_EQ(m->width, 16);
    ASSERT_EQ(m->height, 4);
    EXPECT_EQ(Pixel(*m, c.column, 2)[0], c.source) << "offset " << c.offset << " column " << c.column;
    EXPECT_EQ(Pixel(*m, c.column, 2)[1], 2);
  }
}

TEST(Roll, VerticalCountsRowsFromTheTop) {
  zvtest::ScopedProgress progress;
  auto m = Coordinates(3, 51);
  m->RollVertical(0.0, 10);
  ASSERT_EQ(m->width, 3);
  ASSERT_EQ(m->height, 16);
  // Output row k from the top is buffer row 15 − k; source row r from the
  // top is buffer row 50 − r.
  EXPECT_EQ(Pixel(*m, 1, 15)[1], 50 - 10);
  EXPECT_EQ(Pixel(*m, 1, 15 - 8)[1], 50 - 23);
  EXPECT_EQ(Pixel(*m, 1, 15)[0], 1);
}

TEST(Roll, SidesAreShadedByDepth) {
  zvtest::ScopedProgress progress;
  auto m = Coordinates(51, 2);
  m->RollHorizontal(2.0, 0);
  EXPECT_EQ(Pixel(*m, 0, 0)[2], 100 - 16);  // depth n = 8 at the side
  EXPECT_EQ(Pixel(*m, 8, 0)[2], 100);       // none at the front
  auto light = Coordinates(51, 2);
  light->RollHorizontal(-100.0, 0);
  EXPECT_EQ(Pixel(*light, 0, 0)[2], 255);
  auto dark = Coordinates(2, 51);
  dark->RollVertical(100.0, 0);
  EXPECT_EQ(Pixel(*dark, 0, 15)[2], 0);
}

TEST(Roll, FullTurnEqualsNoTurn) {
  zvtest::ScopedProgress progress;
  for (const bool vertical : {false, true}) {
    auto turned = zvtest::RandomPicture(37, 29, 9);
    auto still = zvtest::ClonePicture(*turned);
    const int size = vertical ? 29 : 37;
    // 角度 360 passes offset = 360 × size × (1/360).
    const int offset = int(360 * size * (1.0 / 360));
    if (vertical) {
      turned->RollVertical(-0.5, offset);
      still->RollVertical(-0.5, 0);
    } else {
      turned->RollHorizontal(-0.5, offset);
      still->RollHorizontal(-0.5, 0);
    }
    EXPECT_TRUE(zvtest::SameResult(*turned, *still)) << (vertical ? "vertical" : "horizontal");
  }
}

TEST(Roll, TooSmallForARadiusLeavesThePicture) {
  zvtest::ScopedProgress progress;
  auto narrow = zvtest::RandomPicture(6, 20, 2);
  auto before = zvtest::ClonePicture(*narrow);
  narrow->RollHorizontal(1.0, 3);
  EXPECT_TRUE(zvtest::SameResult(*narrow, *before));
  auto low = zvtest::RandomPicture(20, 6, 2);
  before = zvtest::ClonePicture(*low);
  low->RollVertical(1.0, 3);
  EXPECT_TRUE(zvtest::SameResult(*low, *before));
  // Seven pixels are enough for a radius of 1.
  auto seven = zvtest::RandomPicture(7, 3, 2);
  seven->RollHorizontal(0.0, 0);
  EXPECT_EQ(seven->width, 2);
}

ZV_TINY_CASES(Roll, {
    {"RollHorizontal", [](CZvImage& m) { m.RollHorizontal(2.5, 3); }},
    {"RollVertical", [](CZvImage& m) { m.RollVertical(-2.5, 1); }},
});

}  // namespace
