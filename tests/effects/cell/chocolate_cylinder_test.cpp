#include <gtest/gtest.h>

#include "../core/effect_fixture.h"
#include "../core/tiny_cases.h"
#include "cell_fixture.h"

namespace {

using zvtest::Blue;

ZV_TINY_CASES(ChocolateCylinder, {
    {"MosaicChocolateFeedHorizontal", [](CZvImage& m) { m.MosaicChocolateFeedHorizontal(5, 4, 10, 50, 50, 3); }},
    {"MosaicChocolateFeedVertical", [](CZvImage& m) { m.MosaicChocolateFeedVertical(50, 40, 10, -50, -50, 2); }},
    {"MosaicCylinderFeedHorizontal", [](CZvImage& m) { m.MosaicCylinderFeedHorizontal(3, 2, 100, 5, true, 2); }},
    {"MosaicCylinderFeedVertical", [](CZvImage& m) { m.MosaicCylinderFeedVertical(100, 50, 100, 5, false, 1); }},
});

TEST(ChocolateCylinder, FlatBarsDarkenOnlyTheirLastColumn) {
  for (const bool vertical : {false, true}) {
    auto m = zvtest::OneColour(100, 80, 128, 128, 128);
    if (vertical)
      m->MosaicChocolateFeedVertical(50, 40, 0, 50, 50, 1);
    else
      m->MosaicChocolateFeedHorizontal(50, 40, 0, 50, 50, 1);
    for (int y = 0; y < 80; ++y)
      for (int x = 0; x < 100; ++x) ASSERT_EQ(Blue(*m, x, y), x % 50 == 49 ? 78 : 128) << x << "," << y;
  }
}

TEST(ChocolateCylinder, BevelStrips) {
  const struct {
    int shade, x, y, expected;
  } cases[] = {
      {50, 2, 20, 178},  {50, 45, 20, 78},  {50, 20, 2, 78},   {50, 20, 38, 178},
      {50, 49, 39, 78},  // the top strip stops short of the last column
      {50, 0, 1, 178},   // the bottom strip starts at 45°: (0, 1) stays in the left strip,
      {50, 3, 1, 78},    // (3, 1) is dark
      {50, 20, 20, 128}, {-50, 2, 20, 78}, {-50, 45, 20, 178},
  };
  for (const auto& c : cases) {
    auto m = zvtest::OneColour(100, 80, 128, 128, 128);
    m->MosaicChocolateFeedHorizontal(50, 40, 10, short(c.shade), short(c.shade), 1);
    EXPECT_EQ(Blue(*m, c.x, c.y), c.expected) << c.shade << " at " << c.x << "," << c.y;
  }
}

TEST(ChocolateCylinder, PitchesAndTheNarrowCylinder) {
  auto m = zvtest::OneColour(200, 100, 100, 100, 100);
  EXPECT_EQ(zvtest::ProgressOf(*m, [](CZvImage& p) { p.MosaicChocolateFeedVertical(50, 40, 10, 50, 50, 1); }), 100);
  // A picture narrower than one rod steps by its height: columns 0 and 50.
  auto narrow = zvtest::OneColour(30, 20, 100, 100, 100);
  EXPECT_EQ(zvtest::ProgressOf(*narrow, [](CZvImage& p) { p.MosaicCylinderFeedVertical(50, 10, 20, 0, true, 1); }), 40);
  EXPECT_EQ(Blue(*narrow, 7, 7), 120);
}

TEST(ChocolateCylinder, CylinderShadesFromItsMiddle) {
  auto across = zvtest::OneColour(100, 50, 100, 100, 100);
  across->MosaicCylinderFeedHorizontal(10, 50, 0, 5.0, true, 1);
  EXPECT_EQ(Blue(*across, 15, 10), 100);  // middle column a div 2
  EXPECT_EQ(Blue(*across, 10, 10), 75);
  auto along = zvtest::OneColour(100, 50, 100, 100, 100);
  along->MosaicCylinderFeedVertical(10, 50, 0, 5.0, false, 1);
  EXPECT_EQ(Blue(*along, 3, 25), 100);
  EXPECT_EQ(Blue(*along, 3, 0), 0);
}

TEST(ChocolateCylinder, FeedStaggersTheBands) {
  // Blue = column: a band shifted by s shows its bars' averages shifted.
  auto h = zvtest::CellPicture(150, 90, [](int x, int, int c) { return c == 0 ? x : 0; });
  auto cyl = zvtest::ClonePicture(*h);
  h->MosaicChocolateFeedHorizontal(50, 30, 0, 0, 0, 3);
  // Third band (y0 = 60): x0 = −((50 div 3) × 2) = −32; bar −32..17 averages 0..17.
  EXPECT_EQ(Blue(*h, 5, 70), 8);
  cyl->MosaicCylinderFeedHorizontal(50, 30, 0, 0, true, 3);
  // The cylinder multiplies first: −(2 × 50 div 3) = −33, bar −33..16.
  EXPECT_EQ(Blue(*cyl, 5, 70), 8);
  EXPECT_EQ(Blue(*cyl, 17, 70), 41);  // next bar 17..66
  EXPECT_EQ(Blue(*h, 17, 70), 8);
}

}  // namespace
