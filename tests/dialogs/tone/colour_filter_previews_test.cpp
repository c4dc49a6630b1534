// The previews of the noise, blinds, two-colour and hue dialogs as pure
// functions on small regions.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "dialogs/tone/blinds_preview.h"
#include "dialogs/tone/hue_preview.h"
#include "dialogs/tone/noise_preview.h"
#include "dialogs/tone/two_colour_preview.h"
#include "image/zv_image.h"
#include "support/preview_regions.h"
#include "support/test_helpers.h"

namespace {

using zv::PreviewImage;

// Fills every pixel of a w×h region with one opaque colour.
PreviewImage Solid(int w, int h, int r, int g, int b) {
  PreviewImage p(w, h);
  for (QRgb& q : p.pixels) q = qRgb(r, g, b);
  return p;
}

// The picture's result buffer upright (top row first), as a region.
PreviewImage Upright(const CZvImage& m, int left = 0, int bottom = 0, int w = -1, int h = -1) {
  if (w < 0) w = m.width;
  if (h < 0) h = m.height;
  PreviewImage out(w, h);
  for (int i = 0; i < h; ++i)
    for (int x = 0; x < w; ++x) {
      // The buffer holds rows bottom first, with 3 bytes per pixel in blue-green-red order. Region
      // row i is therefore buffer row bottom + h − 1 − i, and p[2] is red. With h = 4 and bottom =
      // 2, row 0 reads buffer row 5.
      const BYTE* p = m.resultPixels + (bottom + h - 1 - i) * m.Stride() + (left + x) * 3;
      out.Set(x, i, p[2], p[1], p[0]);
    }
  return out;
}

// Builds a picture whose buffer is the region upside down, the inverse of Upright: buffer row y
// takes region row height − 1 − y, and channel 0 is blue, 1 green and 2 red.
std::unique_ptr<CZvImage> PictureOf(const PreviewImage& region) {
  auto m = zvtest::MakeImage(region.width, region.height, [&](int x, int y, int c) {
    const QRgb q = region.At(x, region.height - 1 - y);
    return c == 0 ? qBlue(q) : c == 1 ? qGreen(q) : qRed(q);
  });
  m->CopyResultToSource();
  return m;
}

TEST(NoisePreview, GridDotsAndTheirSize) {
  const PreviewImage black = Solid(25, 23, 0, 0, 0);
  // With size 1 and roughness 10, a dot sits at each column and row that is a multiple of 10. On
  // 25×23 that means columns and rows 0, 10 and 20, which is nine dots in all.
  const PreviewImage sparse = zv::PreviewNoise(black, 1, 10, true, 0x00FF00);
  for (int y = 0; y < 23; ++y)
    for (int x = 0; x < 25; ++x)
      EXPECT_EQ(sparse.At(x, y), (x % 10 == 0 && y % 10 == 0) ? qRgb(0, 255, 0) : qRgb(0, 0, 0)) << x << "," << y;
  // Size 10 at the same spacing fills the whole region with the colour.
  const PreviewImage covered = zv::PreviewNoise(black, 10, 10, true, 0xFFFFFF);
  EXPECT_EQ(covered, Solid(25, 23, 255, 255, 255));
}

TEST(NoisePreview, RandomIsTheSameOnEveryRefreshAndFollowsTheRegion) {
  const PreviewImage a = zv::PreviewNoise(zvtest::NoiseRegion(40, 30, 1), 2, 50, false, 0xFFFFFF);
  EXPECT_EQ(a, zv::PreviewNoise(zvtest::NoiseRegion(40, 30, 1), 2, 50, false, 0xFFFFFF));
  // Another region of the same size shows the dots at the same places.
  const PreviewImage b = zv::PreviewNoise(Solid(40, 30, 0, 0, 0), 2, 50, false, 0xFFFFFF);
  // Counting the dots keeps the check from passing on a region that has none.
  int dots = 0;
  for (int i = 0; i < int(a.pixels.size()); ++i)
    if (b.pixels[std::size_t(i)] == qRgb(255, 255, 255)) {
      ++dots;
      EXPECT_EQ(a.pixels[std::size_t(i)], qRgb(255, 255, 255));
    }
  EXPECT_GT(dots, 0);
}

TEST(NoisePreview, NumbersOutsideTheEditsRangesAreClampedNotDividedBy) {
  const PreviewImage region = zvtest::NoiseRegion(12, 12, 2);
  // Out-of-range values act like the nearest limit: a size of 0 or −3 acts as 1, and 99 as 10. A
  // roughness of 0 or −5 acts as 10, and 2^30 as 10000.
  EXPECT_EQ(zv::PreviewNoise(region, 0, 0, false, 0xFF), zv::PreviewNoise(region, 1, 10, false, 0xFF));
  EXPECT_EQ(zv::PreviewNoise(region, -3, -5, true, 0xFF), zv::PreviewNoise(region, 1, 10, true, 0xFF));
  EXPECT_EQ(zv::PreviewNoise(region, 99, 1 << 30, true, 0xFF), zv::PreviewNoise(region, 10, 10000, true, 0xFF));
}

TEST(BlindsPreview, RampWithinAStripe) {
  const PreviewImage grey = Solid(20, 3, 100, 100, 100);
  const PreviewImage out = zv::PreviewBlinds(grey, 1, 10, 3.0);
  // Mode 1 ramps along each row in stripes 10 wide, with slope 3 around the stripe's middle. x = 0
  // gives 100 − 15 = 85, x = 9 gives 112, and x = 10 starts again at 85.
  for (int x = 0; x < 20; ++x) EXPECT_EQ(qRed(out.At(x, 1)), 100 + (x % 10 - 5) * 3) << x;
  const PreviewImage reversed = zv::PreviewBlinds(grey, 1, 10, -3.0);
  // A negative slope reverses the ramp, giving 100 + 15 = 115 at the start of the stripe.
  EXPECT_EQ(qRed(reversed.At(0, 0)), 115);
  // Slope 0 leaves any region unchanged.
  EXPECT_EQ(zv::PreviewBlinds(zvtest::NoiseRegion(9, 7, 3), 3, 30, 0.0), zvtest::NoiseRegion(9, 7, 3));
  // Mode 0 ramps along the rows from the region's top.
  EXPECT_EQ(qGreen(zv::PreviewBlinds(Solid(2, 12, 50, 50, 50), 0, 10, 3.0).At(1, 11)), 50 - 4 * 3);
}

TEST(BlindsPreview, SaturatesAndClampsBetweenTheTwoRamps) {
  const PreviewImage out = zv::PreviewBlinds(Solid(150, 2, 128, 128, 128), 1, 150, 25.5);
  // At width 150 and slope 25.5, column 0 gets 128 − 75·25.5, far below 0, and clamps to 0. Column
  // 149 gets 128 + 74·25.5 and clamps to 255.
  EXPECT_EQ(out.At(0, 0), qRgb(0, 0, 0));
  EXPECT_EQ(out.At(149, 0), qRgb(255, 255, 255));
  // 縦横: (0, 0) is darkened to 0 by the first ramp; the second ramp
  // (row 0: −15) cannot bring it back.
  const PreviewImage both = zv::PreviewBlinds(Solid(10, 10, 10, 10, 10), 4, 10, 3.0, -3.0);
  EXPECT_EQ(qRed(both.At(0, 0)), 15);  // 10 − 15 → 0, then 0 + 15
  const PreviewImage noRestore = zv::PreviewBlinds(Solid(10, 10, 10, 10, 10), 4, 10, 3.0, 3.0);
  EXPECT_EQ(qRed(noRestore.At(0, 9)), 0 + 12);  // 10 − 15 → 0, then + 12
  // Mode 5 on a single pixel keeps the region's size.
  EXPECT_EQ(zv::PreviewBlinds(zvtest::NoiseRegion(1, 1, 4), 5, 10, 2.0, 2.0).width, 1);
}

TEST(TwoColorPreview, FilterMapsWhiteToColourOneAndBlackToColourTwo) {
  PreviewImage region = Solid(3, 1, 0, 0, 0);
  region.Set(1, 0, 255, 255, 255);
  const PreviewImage out = zv::PreviewTwoColorFilter(region, 0xFFFFFF, 0xFF0000);
  // Black maps to colour 2, 0xFF0000, which is blue because red sits in the low byte. White maps
  // to colour 1, which is white.
  EXPECT_EQ(out.At(0, 0), qRgb(0, 0, 255));
  EXPECT_EQ(out.At(1, 0), qRgb(255, 255, 255));
}

TEST(TwoColorPreview, LeftToRightBlackBaseRunsFromColourOneToColourTwo) {
  const PreviewImage white = Solid(101, 2, 255, 255, 255);
  const PreviewImage out =
      zv::PreviewGradient(white, zv::GradientShape::LeftToRight, false, 0xFFFFFF, 0x0000FF, 0.50);
  EXPECT_EQ(out.At(0, 0), qRgb(255, 255, 255));
  // Colour 2 is 0x0000FF, which is red, and it is reached at the last column.
  EXPECT_EQ(out.At(100, 1), qRgb(255, 0, 0));
  // The middle column is an even mix of white and red, with 255/2 truncated to 127.
  EXPECT_EQ(out.At(50, 0), qRgb(255, 127, 127));
  // A black picture stays black on the black base; white stays white on the white base.
  EXPECT_EQ(zv::PreviewGradient(Solid(20, 5, 0, 0, 0), zv::GradientShape::LeftToRight, false, 0xFFFFFF, 0xFF, 0.5),
            Solid(20, 5, 0, 0, 0));
  // On the white base, a white picture stays white whatever the colours are.
  EXPECT_EQ(zv::PreviewGradient(white, zv::GradientShape::LeftToRight, true, 0x123456, 0xFF, 0.5), white);
  // Two rows at bias 0.50: each has the weights 0.5 and 0, whose sum
  // truncates to 0; the white base shows them black.
  const PreviewImage two = zv::PreviewGradient(white, zv::GradientShape::TopToBottom, true, 0x123456, 0xFF, 0.5);
  EXPECT_EQ(two, Solid(101, 2, 0, 0, 0));
}

TEST(TwoColorPreview, WhiteBaseComplementsTheColours) {
  const PreviewImage grey = Solid(11, 1, 100, 100, 100);
  const PreviewImage out = zv::PreviewGradient(grey, zv::GradientShape::LeftToRight, true, 0xFFFFFF, 0x000000, 0.5);
  EXPECT_EQ(out.At(0, 0), qRgb(255, 255, 255));
  EXPECT_EQ(out.At(10, 0), qRgb(100, 100, 100));  // the picture's luma as grey
}

TEST(TwoColorPreview, ZeroDivisorColumnsAndPanes) {
  const PreviewImage white = Solid(5, 2, 255, 255, 255);
  // Bias 0.00: column 0 has both weights 0.
  const PreviewImage black = zv::PreviewGradient(white, zv::GradientShape::LeftToRight, false, 0xFFFFFF, 0xFF, 0.0);
  EXPECT_EQ(black.At(0, 0), qRgb(0, 0, 0));
  // At bias 0, column 2 is already fully colour 2, which is red.
  EXPECT_EQ(black.At(2, 0), qRgb(255, 0, 0));
  const PreviewImage whiteBase = zv::PreviewGradient(white, zv::GradientShape::LeftToRight, true, 0xFFFFFF, 0xFF, 0.0);
  // The white base also shows the zero-weight column as black.
  EXPECT_EQ(whiteBase.At(0, 1), qRgb(0, 0, 0));
  // A pane of one pixel: D = 0 and d = 0 for every centred shape, so the
  // weighted sum is 0 too: black, without dividing.
  for (auto shape : {zv::GradientShape::Circle, zv::GradientShape::Square, zv::GradientShape::CenterToLeftRight,
                     zv::GradientShape::CenterToTopBottom})
    EXPECT_EQ(zv::PreviewGradient(Solid(1, 1, 9, 9, 9), shape, false, 0xFFFFFF, 0xFFFFFF, 1.0).At(0, 0),
              qRgb(0, 0, 0));
  // A pane one pixel high: the band shapes around the row still divide by
  // their width's reach.
  EXPECT_EQ(zv::PreviewGradient(Solid(3, 1, 255, 255, 255), zv::GradientShape::CenterToLeftRight, false, 0xFFFFFF,
                                0xFFFFFF, 1.0, 1, 0),
            Solid(3, 1, 255, 255, 255));
}

TEST(TwoColorPreview, CircleReachesColourTwoAtBiasTimesTheFarthestCorner) {
  const PreviewImage white = Solid(41, 1, 255, 255, 255);
  // Around (0, 0), D = 40; at bias 0.5 colour 2 (black) is reached at 20.
  const PreviewImage out = zv::PreviewGradient(white, zv::GradientShape::Circle, false, 0xFFFFFF, 0, 0.5, 0, 0);
  EXPECT_EQ(out.At(0, 0), qRgb(255, 255, 255));
  EXPECT_EQ(out.At(20, 0), qRgb(0, 0, 0));
  EXPECT_EQ(out.At(40, 0), qRgb(0, 0, 0));
  // Halfway to the distance where black is reached, red is still above 100.
  EXPECT_GT(qRed(out.At(10, 0)), 100);
}

TEST(FadeOutPreview, StraightFadesAndTheirZeroDivisor) {
  const PreviewImage grey = Solid(11, 11, 200, 200, 200);
  const PreviewImage right = zv::PreviewFadeOut(grey, zv::FadeDirection::Right, 0x000000, 0.5);
  // A rightward fade runs from the picture at column 0 to the colour at the last column.
  EXPECT_EQ(right.At(0, 5), qRgb(200, 200, 200));
  EXPECT_EQ(right.At(10, 5), qRgb(0, 0, 0));
  const PreviewImage left = zv::PreviewFadeOut(grey, zv::FadeDirection::Left, 0x000000, 0.5);
  EXPECT_EQ(left.At(10, 5), qRgb(200, 200, 200));
  EXPECT_EQ(left.At(5, 5), right.At(5, 5));  // the same half-and-half column
  // Bias 1.00: the last row (column) has both weights 0 and turns black.
  const PreviewImage down = zv::PreviewFadeOut(grey, zv::FadeDirection::Down, 0xFFFFFF, 1.0);
  EXPECT_EQ(down.At(3, 9), qRgb(200, 200, 200));
  EXPECT_EQ(down.At(3, 10), qRgb(0, 0, 0));
  const PreviewImage up = zv::PreviewFadeOut(grey, zv::FadeDirection::Up, 0x0000FF, 1.0);
  // 0x0000FF is red, so the top row of an upward fade is red.
  EXPECT_EQ(up.At(3, 0), qRgb(255, 0, 0));
}

TEST(FadeOutPreview, CircleToBlackAtHalfTheReach) {
  const PreviewImage out = zv::PreviewFadeOut(Solid(21, 21, 90, 90, 90), zv::FadeDirection::Circle, 0, 0.5, 10, 10);
  // D = trunc(√200) = 14; black from the distance 7 on.
  EXPECT_EQ(out.At(10, 10), qRgb(90, 90, 90));
  EXPECT_EQ(out.At(17, 10), qRgb(0, 0, 0));
  EXPECT_EQ(out.At(0, 0), qRgb(0, 0, 0));
  // At distance 3, short of the 7 where black starts, some of the picture remains.
  EXPECT_NE(out.At(13, 10), qRgb(0, 0, 0));
}

TEST(HuePreview, SingleHueOnPureRedAndGrey) {
  EXPECT_EQ(zv::PreviewSingleHue(Solid(2, 2, 255, 0, 0), 0).At(1, 1), qRgb(76, 40, 255));
  // Grey carries no hue, so any single hue leaves it as it is.
  EXPECT_EQ(zv::PreviewSingleHue(Solid(2, 1, 77, 77, 77), 90), Solid(2, 1, 77, 77, 77));
}

// The preview of every hue gradient shows, at each place of the picture,
// what the command gives there: regions at several places, even and odd sizes.
TEST(HuePreview, GradientsMatchTheCommandAtThePlaceOfTheRegion) {
  // Each case pairs a preview mode with the CZvImage member function it must match. The function
  // is called through a pointer to member, with a turn count.
  const struct {
    int mode, turns;
    void (CZvImage::*routine)(int, int);
  } cases[] = {{0, 10, &CZvImage::HueGradientHorizontal},  {1, 7, &CZvImage::HueGradientVertical},
               {2, 13, &CZvImage::HueGradientLeftDiagonal}, {3, 10, &CZvImage::HueGradientConcentric},
               {4, 15, &CZvImage::HueGradientRotation},     {5, 30, &CZvImage::HueGradientRightDiagonal}};
  for (auto [w, h] : {std::pair{16, 12}, std::pair{15, 11}, std::pair{9, 14}})
    for (const auto& c : cases) {
      // The seed differs for each size and mode, so no two cases share pixels.
      const PreviewImage whole = zvtest::NoiseRegion(w, h, unsigned(w * h + c.mode));
      auto m = PictureOf(whole);
      (m.get()->*c.routine)(c.turns, -40);
      // Offsets are in buffer coordinates, counted from the bottom row: a corner, a spot inside,
      // and the far corner where a 5×4 region still fits.
      for (auto [ox, oy] : {std::pair{0, 0}, std::pair{3, 2}, std::pair{w - 5, h - 4}}) {
        // The region is cut from an unprocessed copy. The preview gets its offset and the whole
        // size, so it can place the gradient where the routine did.
        const PreviewImage region = Upright(*PictureOf(whole), ox, oy, 5, 4);
        EXPECT_EQ(zv::PreviewHueGradient(region, c.mode, c.turns, -40, ox, oy, w, h), Upright(*m, ox, oy, 5, 4))
            << "mode " << c.mode << " " << w << "x" << h << " at " << ox << "," << oy;
      }
    }
}

TEST(HuePreview, HexagonsAtTheRegionsCornerAreTheCommandsOnThatRegion) {
  // The last case is a region smaller than one hexagon side.
  for (auto [w, h, side] : {std::tuple{100, 40, 20}, std::tuple{37, 29, 5}, std::tuple{3, 2, 7}}) {
    const PreviewImage region = zvtest::NoiseRegion(w, h, unsigned(side));
    auto m = PictureOf(region);
    m->HueGradientHexagonRotation(side, 5, 30);
    EXPECT_EQ(zv::PreviewHexagonRotation(region, 5, 30, side), Upright(*m)) << w << "x" << h;
  }
}

}  // namespace

namespace {

// Every preview on regions smaller than its window or stripe: the size is
// kept and nothing is read outside the region.
TEST(ColourFilterPreviews, TinyRegions) {
  using zv::FadeDirection;
  using zv::GradientShape;
  // Each entry pushes a preview to an edge: windows and stripes wider than the region, zero and
  // full bias, centres at a corner or outside the region, and extreme hue shifts.
  const std::function<PreviewImage(const PreviewImage&)> previews[] = {
      [](const PreviewImage& r) { return zv::PreviewNoise(r, 10, 10, true, 0xFF); },
      [](const PreviewImage& r) { return zv::PreviewNoise(r, 10, 10, false, 0xFF); },
      [](const PreviewImage& r) { return zv::PreviewBlinds(r, 5, 150, -25.5, 25.5); },
      [](const PreviewImage& r) { return zv::PreviewBlinds(r, 4, 10, 3.0, 3.0); },
      [](const PreviewImage& r) { return zv::PreviewTwoColorFilter(r, 0xFFFFFF, 0xFF0000); },
      [](const PreviewImage& r) { return zv::PreviewGradient(r, GradientShape::LeftToRight, false, 1, 2, 0.0); },
      [](const PreviewImage& r) { return zv::PreviewGradient(r, GradientShape::TopToBottom, true, 1, 2, 1.0); },
      [](const PreviewImage& r) {
        return zv::PreviewGradient(r, GradientShape::Circle, true, 1, 2, 0.5, r.width, r.height);
      },
      [](const PreviewImage& r) { return zv::PreviewGradient(r, GradientShape::Square, false, 1, 2, 1.5, 0, 0); },
      [](const PreviewImage& r) { return zv::PreviewFadeOut(r, FadeDirection::Up, 0xFF, 1.0); },
      [](const PreviewImage& r) { return zv::PreviewFadeOut(r, FadeDirection::Circle, 0xFF, 0.5, 0, r.height); },
      [](const PreviewImage& r) { return zv::PreviewSingleHue(r, 180); },
      [](const PreviewImage& r) { return zv::PreviewHueGradient(r, 4, 30, 180, 0, 0, r.width, r.height); },
      [](const PreviewImage& r) { return zv::PreviewHueGradient(r, 3, 30, -180, 1, 1, r.width + 2, r.height + 2); },
      [](const PreviewImage& r) { return zv::PreviewHexagonRotation(r, 30, 0, 5); },
  };
  // The sizes include one pixel, a single column, a single row, and an empty 0×0 region.
  for (auto [w, h] : {std::pair{1, 1}, std::pair{1, 9}, std::pair{9, 1}, std::pair{2, 2}, std::pair{0, 0}}) {
    const PreviewImage region = zvtest::NoiseRegion(w, h, unsigned(w + 10 * h));
    for (const auto& preview : previews) {
      const PreviewImage out = preview(region);
      EXPECT_EQ(out.width, w);
      EXPECT_EQ(out.height, h);
      EXPECT_EQ(out.pixels.size(), std::size_t(w) * std::size_t(h));
    }
  }
}

}  // namespace
