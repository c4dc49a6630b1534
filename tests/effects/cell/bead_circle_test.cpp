#include <gtest/gtest.h>

#include "../core/effect_fixture.h"
#include "../core/tiny_cases.h"
#include "cell_fixture.h"

namespace {

using zvtest::At;
using zvtest::Blue;

ZV_TINY_CASES(BeadCircle, {
    {"MosaicBeadsSingle", [](CZvImage& m) { m.MosaicBeadsSingle(3, 100, 10, 0); }},
    {"MosaicBeadsSingle square", [](CZvImage& m) { m.MosaicBeadsSingle(1, 0, 25.5, 50); }},
    {"MosaicBeadsDouble", [](CZvImage& m) { m.MosaicBeadsDouble(4, 100, 10, 2); }},
    {"MosaicCircle", [](CZvImage& m) { m.MosaicCircle(3, 1); }},
});

TEST(BeadCircle, BeadsAreShadedByTheDistanceFromTheirCentre) {
  auto m = zvtest::OneColour(60, 60, 100, 100, 100);
  m->MosaicBeadsSingle(10, 0, 10.0, 0);
  // The row of beads at y0 = 10 starts at x0 = 0: centres (0, 10), (20, 10), ….
  EXPECT_EQ(Blue(*m, 20, 10), 100);
  EXPECT_EQ(Blue(*m, 23, 10), 70);
  EXPECT_EQ(Blue(*m, 23, 14), 50);  // 100 − 10 × 5
  // Light 255 clamps a grey bead to white.
  auto lit = zvtest::OneColour(30, 30, 128, 128, 128);
  lit->MosaicBeadsSingle(10, 255, 0, 0);
  EXPECT_EQ(At(*lit, 20, 10), (std::array<int, 3>{255, 255, 255}));
}

TEST(BeadCircle, SquarenessDecidesWhetherThePictureShowsBetweenBeads) {
  for (const int q : {0, 5}) {
    auto m = zvtest::RandomPicture(50, 45, 3);
    zvtest::MarkResult(*m, 7);
    m->MosaicBeadsSingle(10, 0, 0, q);
    // 0.414 × r is enough to fill each bead's square.
    if (q == 0)
      EXPECT_GT(zvtest::CountResultBytes(*m, 7), 0);
    else
      EXPECT_EQ(zvtest::CountResultBytes(*m, 7), 0);
  }
}

TEST(BeadCircle, DoubleBeadsEndWithTheSingleLayer) {
  auto single = zvtest::RandomPicture(47, 39, 4);
  auto twice = zvtest::ClonePicture(*single);
  zvtest::MarkResult(*single, 1);
  single->MosaicBeadsSingle(6, 30, 2.5, 2);
  twice->MosaicBeadsDouble(6, 30, 2.5, 2);
  int shared = 0;
  for (int y = 0; y < 39; ++y)
    for (int x = 0; x < 47; ++x)
      if (At(*single, x, y) != (std::array<int, 3>{1, 1, 1})) {
        ++shared;
        EXPECT_EQ(At(*single, x, y), At(*twice, x, y)) << x << "," << y;
      }
  EXPECT_GT(shared, 1000);
}

TEST(BeadCircle, CirclesCoverThePictureWithSquaresAndFlatDiscs) {
  // Blue = column: a disc wholly inside averages to its centre column.
  auto m = zvtest::CellPicture(30, 30, [](int x, int, int c) { return c == 0 ? x : 50; });
  zvtest::MarkResult(*m, 200);
  m->MosaicCircle(3, 0);
  EXPECT_EQ(zvtest::CountResultBytes(*m, 200), 0);
  // Circle rows y0 = 0, 6, 12, …; the row at 6 starts at x0 = 3: centre (9, 6).
  for (int dy = -2; dy <= 2; ++dy)
    for (int dx = -2; dx <= 2; ++dx)
      if (dx * dx + dy * dy < 9) {
        EXPECT_EQ(Blue(*m, 9 + dx, 6 + dy), 9);
      }
}

}  // namespace
