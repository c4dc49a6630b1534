#include <gtest/gtest.h>

#include <algorithm>

#include "../core/effect_fixture.h"
#include "../core/tiny_cases.h"
#include "cell_fixture.h"

namespace {

ZV_TINY_CASES(Crystal, {
    {"MosaicCrystalUp", [](CZvImage& m) { m.MosaicCrystalUp(3, 100, 10); }},
    {"MosaicCrystalDown", [](CZvImage& m) { m.MosaicCrystalDown(2, 0, 25.5); }},
});

TEST(Crystal, BothOrdersStepTwiceTheHeight) {
  // Height 100, radius 10: pass 1 rows −10, 10, …, 110 (7), pass 2 13 rows.
  auto up = zvtest::RandomPicture(40, 100, 1);
  auto down = zvtest::ClonePicture(*up);
  EXPECT_EQ(zvtest::ProgressOf(*up, [](CZvImage& m) { m.MosaicCrystalUp(10, 0, 0); }), 200);
  EXPECT_EQ(zvtest::ProgressOf(*down, [](CZvImage& m) { m.MosaicCrystalDown(10, 0, 0); }), 200);
  EXPECT_FALSE(zvtest::SameResult(*up, *down));
}

TEST(Crystal, DiamondsAreShadedByTheirTaxicabDistance) {
  auto m = zvtest::OneColour(60, 60, 100, 100, 100);
  m->MosaicCrystalDown(10, 0, 25.5);
  // Tips of the diamonds are darkened by 255, centres keep the average.
  int black = 0, full = 0;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 60; ++x) {
      black += zvtest::Blue(*m, x, y) == 0;
      full += zvtest::Blue(*m, x, y) == 100;
    }
  EXPECT_GT(black, 0);
  EXPECT_GT(full, 0);
  // Pass 2's row y0 = 50 (x0 = 0, 20, …) is not covered by the rows above it
  // at its centres: (20, 50) is 100 and one step right 100 − 25.5 = 74.
  EXPECT_EQ(zvtest::Blue(*m, 20, 50), 100);
  EXPECT_EQ(zvtest::Blue(*m, 21, 50), 74);
}

}  // namespace
