/*
 * Exercises the mask of a CZvImage: fill, invert, row and column ramps, linear and circular
 * gradients, their merging forms and masks from polygon regions. Each test starts from a black
 * picture, runs mask calls and reads greys back through MaskAt, which also requires the three
 * bytes of a mask pixel to agree. A call that writes must set maskChanged to 1, and one that
 * changes nothing must leave it as it was. Padding past a row's pixels is checked separately.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "image/zv_image.h"
#include "platform/polygon_region.h"
#include "support/test_helpers.h"

using zvtest::MakeSolid;

namespace {

// The mask grey at (column x, buffer row y); all three bytes must agree.
int MaskAt(const CZvImage& image, int x, int y) {
  // The mask uses the picture's stride and three bytes per pixel, so pixel (4, 2) of a 5-wide
  // picture with stride 16 is byte 44.
  const BYTE* p = image.maskPixels + y * image.Stride() + x * 3;
  EXPECT_TRUE(p[0] == p[1] && p[1] == p[2]) << "pixel " << x << "," << y;
  return p[0];
}

// A black picture with no mask yet; the InvertMask check below shows maskPixels stays null until a
// call that makes the mask.
std::unique_ptr<CZvImage> Blank(int w, int h) { return MakeSolid(w, h, 0, 0, 0); }

}  // namespace

TEST(ZvImageMask, FillAndInvertTouchPixelBytesOnly) {
  auto image = Blank(5, 3);  // stride 16: one padding byte per row
  image->FillMask(200);
  EXPECT_EQ(image->maskChanged, 1);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(MaskAt(*image, x, y), 200);
  // Byte 15 is the padding of row 0; FillMask writes only the 15 pixel bytes of each row.
  EXPECT_EQ(image->maskPixels[15], 0);

  // One pixel is set to 7, so its inverse, 248, differs from the 55 of the filled pixels.
  image->maskPixels[0] = image->maskPixels[1] = image->maskPixels[2] = 7;
  const QByteArray before = zvtest::Bytes(*image, image->maskPixels);
  image->maskChanged = 0;
  image->InvertMask();
  EXPECT_EQ(MaskAt(*image, 0, 0), 248);
  EXPECT_EQ(MaskAt(*image, 4, 2), 55);
  EXPECT_EQ(image->maskPixels[15], 0);
  EXPECT_EQ(image->maskChanged, 1);
  image->InvertMask();
  EXPECT_EQ(zvtest::Bytes(*image, image->maskPixels), before);

  auto noMask = Blank(2, 2);
  noMask->InvertMask();
  EXPECT_EQ(noMask->maskPixels, nullptr);
  EXPECT_EQ(noMask->maskChanged, 0);
}

TEST(ZvImageMask, RampsHoldTheirEndsAndTruncateBetween) {
  // {from, to, grey1, grey2, position, expected}
  const struct { int p1, p2, g1, g2, at, grey; } cases[] = {
      {10, 20, 0, 255, 0, 0},     {10, 20, 0, 255, 9, 0},     {10, 20, 0, 255, 10, 0},
      {10, 20, 0, 255, 11, 25},   {10, 20, 0, 255, 20, 255},  {10, 20, 0, 255, 29, 255},
      {20, 10, 0, 255, 9, 255},   {20, 10, 0, 255, 15, 127},  {20, 10, 0, 255, 21, 0},
      {10, 20, 255, 0, 11, 229},  {-5, 40, 30, 120, 0, 40},   {3, 3, 0, 255, 0, -1},
  };
  // Worked cases: a ramp from 10 to 20, grey 0 to 255, holds 0 up to 10 and 255 from 20 on, and at
  // 11 gives 25.5, truncated to 25. Reversed, from 20 to 10, it gives 127.5 → 127 at 15 and 255
  // before 10. From −5 to 40 with greys 30 to 120, position 0 gets 30 + 5/45 × 90 = 40. Equal ends
  // 3 and 3 leave the 77 fill and the flag alone.
  for (auto c : cases) {
    for (bool rows : {true, false}) {
      // A 3 × 30 picture ramps along its 30 rows and a 30 × 3 one along its 30 columns, so the
      // same positions fit both.
      auto image = Blank(rows ? 3 : 30, rows ? 30 : 3);
      image->FillMask(77);
      image->maskChanged = 0;
      if (rows)
        image->MaskRampRows(c.p1, c.p2, BYTE(c.g1), BYTE(c.g2));
      else
        image->MaskRampColumns(c.p1, c.p2, BYTE(c.g1), BYTE(c.g2));
      const int expected = c.grey < 0 ? 77 : c.grey;  // a zero-length ramp changes nothing
      SCOPED_TRACE(testing::Message() << c.p1 << "->" << c.p2 << " at " << c.at << (rows ? " rows" : " columns"));
      for (int across = 0; across < 3; ++across)
        EXPECT_EQ(rows ? MaskAt(*image, across, c.at) : MaskAt(*image, c.at, across), expected);
      EXPECT_EQ(image->maskChanged, c.grey < 0 ? 0 : 1);
    }
  }
}

// The grey follows the projection onto the drag. From (0, 0) to (10, 10), a pixel lies (x + y) /
// 20 of the way along, clamped at both ends.
TEST(ZvImageMask, LinearGradientAlongADiagonalDrag) {
  auto image = Blank(24, 24);
  image->MaskLinearGradient(0, 0, 10, 10, 0, 255);
  EXPECT_EQ(image->maskChanged, 1);
  EXPECT_EQ(MaskAt(*image, 0, 0), 0);
  EXPECT_EQ(MaskAt(*image, 3, 0), 38);  // 0.15 of the way: 38.25
  EXPECT_EQ(MaskAt(*image, 5, 5), 127);
  EXPECT_EQ(MaskAt(*image, 10, 0), 127);  // the same line x + y = 10
  EXPECT_EQ(MaskAt(*image, 10, 10), 255);
  EXPECT_EQ(MaskAt(*image, 20, 0), 255);
  EXPECT_EQ(MaskAt(*image, 23, 23), 255);
  // 19/20 of 255 is 242.25, truncated.
  EXPECT_EQ(MaskAt(*image, 19, 0), 242);

  // The grey that is lower decides which end is the low point.
  image->MaskLinearGradient(0, 0, 10, 10, 255, 0);
  EXPECT_EQ(MaskAt(*image, 0, 0), 255);
  EXPECT_EQ(MaskAt(*image, 5, 5), 127);
  EXPECT_EQ(MaskAt(*image, 15, 15), 0);

  // Equal greys give a uniform mask.
  image->MaskLinearGradient(2, 3, 9, 7, 90, 90);
  EXPECT_EQ(MaskAt(*image, 0, 0), 90);
  EXPECT_EQ(MaskAt(*image, 23, 23), 90);
}

TEST(ZvImageMask, LinearGradientFallsBackToRampsOrNothing) {
  auto image = Blank(30, 30);
  image->MaskLinearGradient(4, 10, 4, 20, 0, 255);  // vertical drag: ramp along rows
  // Row 11 is one tenth of the way from 10 to 20: 25.5, truncated, as in the ramp test. Columns 0
  // and 29 agree.
  EXPECT_EQ(MaskAt(*image, 0, 11), 25);
  EXPECT_EQ(MaskAt(*image, 29, 11), 25);
  image->MaskLinearGradient(10, 4, 20, 4, 0, 255);  // horizontal drag: ramp along columns
  EXPECT_EQ(MaskAt(*image, 11, 0), 25);
  EXPECT_EQ(MaskAt(*image, 11, 29), 25);
  image->maskChanged = 0;
  const QByteArray before = zvtest::Bytes(*image, image->maskPixels);
  image->MaskLinearGradient(6, 6, 6, 6, 0, 255);
  EXPECT_EQ(zvtest::Bytes(*image, image->maskPixels), before);
  EXPECT_EQ(image->maskChanged, 0);
}

TEST(ZvImageMask, CircularGradientReachesTheOuterGreyAtTheRadius) {
  auto image = Blank(30, 30);
  image->MaskCircularGradient(10, 10, 13, 14, 0, 200);  // radius 5
  EXPECT_EQ(MaskAt(*image, 10, 10), 0);
  // With centre (10, 10) and radius √(3² + 4²) = 5, distance 2 is two fifths of the way to 200.
  EXPECT_EQ(MaskAt(*image, 12, 10), 80);
  EXPECT_EQ(MaskAt(*image, 11, 11), 56);  // 40 × √2
  EXPECT_EQ(MaskAt(*image, 10, 5), 200);
  EXPECT_EQ(MaskAt(*image, 29, 29), 200);

  image->MaskCircularGradient(10, 10, 13, 14, 200, 0);
  EXPECT_EQ(MaskAt(*image, 10, 10), 200);
  EXPECT_EQ(MaskAt(*image, 12, 10), 120);
  EXPECT_EQ(MaskAt(*image, 0, 0), 0);

  image->maskChanged = 0;
  const QByteArray before = zvtest::Bytes(*image, image->maskPixels);
  // A zero radius makes neither the plain nor the merging form write a byte or set the flag.
  image->MaskCircularGradient(3, 3, 3, 3, 0, 255);
  image->MergeMaskCircularGradient(3, 3, 3, 3, 0, 255);
  EXPECT_EQ(zvtest::Bytes(*image, image->maskPixels), before);
  EXPECT_EQ(image->maskChanged, 0);
}

TEST(ZvImageMask, CircularGradientMatchesAStraightforwardFormula) {
  auto image = Blank(41, 37);
  const int x1 = 17, y1 = 9, x2 = 30, y2 = 30;
  image->MaskCircularGradient(x1, y1, x2, y2, 250, 3);
  const double r = std::sqrt(double((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2)));
  for (int y = 0; y < 37; ++y)
    for (int x = 0; x < 41; ++x) {
      // The inner grey plus the grey change per unit of radius times the pixel's distance from
      // (x1, y1). The result is clamped between the two greys and truncated by int.
      double v = 250 + (3 - 250) / r * std::sqrt(double((y - y1) * (y - y1) + (x - x1) * (x - x1)));
      v = v < 3 ? 3 : (v > 250 ? 250 : v);
      ASSERT_EQ(MaskAt(*image, x, y), int(v)) << x << "," << y;
    }
}

TEST(ZvImageMask, MergingFormsKeepTheDarkerByte) {
  auto image = Blank(7, 6);  // stride 24: three padding bytes per row
  image->MergeMaskCircularGradient(0, 0, 6, 0, 0, 240);  // no mask yet: plain gradient
  EXPECT_EQ(MaskAt(*image, 3, 0), 120);

  image->FillMask(128);
  // Byte 21 is the first padding byte of row 0, after the 7 × 3 pixel bytes.
  image->maskPixels[21] = 99;  // padding takes part in the merge
  image->maskChanged = 0;
  image->MergeMaskCircularGradient(0, 0, 6, 0, 0, 240);
  EXPECT_EQ(MaskAt(*image, 0, 0), 0);
  EXPECT_EQ(MaskAt(*image, 3, 0), 120);
  // (6, 5) is √61 ≈ 7.8 from the centre, past radius 6, so the gradient gives 240 and the old 128
  // is kept.
  EXPECT_EQ(MaskAt(*image, 6, 5), 128);
  // The padding byte ends at 0, lower than the 99 written there.
  EXPECT_EQ(image->maskPixels[21], 0);
  EXPECT_EQ(image->maskChanged, 1);

  image->FillMask(128);
  image->MergeMaskFromRegion(zv::PolygonRegion::FromRect(CRect{1, 1, 4, 3}));
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 7; ++x) {
      const bool inside = x >= 1 && x < 4 && y >= 1 && y < 3;  // screen rows
      // Region rows count from the top and buffer rows from the bottom, so screen row y is buffer
      // row 5 − y.
      EXPECT_EQ(MaskAt(*image, x, 5 - y), inside ? 0 : 128) << x << "," << y;
    }
}

TEST(ZvImageMask, RegionMaskIsZeroInsideWithScreenRowsClippedToThePicture) {
  auto image = Blank(6, 5);
  // The rectangle spans columns 4 to 8 and rows −3 to 1. Only columns 4–5 and rows 0–1 lie in the
  // 6 × 5 picture.
  image->MaskFromRegion(zv::PolygonRegion::FromRect(CRect{4, -3, 9, 2}));  // partly outside
  EXPECT_EQ(image->maskChanged, 1);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 6; ++x) {
      const bool inside = x >= 4 && y < 2;
      EXPECT_EQ(MaskAt(*image, x, 4 - y), inside ? 0 : 255) << x << "," << y;
    }
  EXPECT_EQ(image->maskPixels[18], 255);  // padding of the fresh mask is 255 too

  image->MaskFromRegion(zv::PolygonRegion::FromRect(CRect{50, 50, 60, 60}));
  EXPECT_EQ(MaskAt(*image, 0, 0), 255);
  EXPECT_EQ(MaskAt(*image, 5, 4), 255);
}
