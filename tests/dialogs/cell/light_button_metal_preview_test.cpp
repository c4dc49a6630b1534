#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>

#include "dialogs/cell/button_preview.h"
#include "dialogs/cell/light_diffusion_preview.h"
#include "dialogs/cell/light_source_preview.h"
#include "dialogs/cell/metal_preview.h"
#include "support/preview_regions.h"

using zv::PreviewImage;
using zvtest::FlatRegion;
using zvtest::NoiseRegion;

namespace {

// Light diffusion as its rule reads: every bright pixel, every channel,
// every offset of the square with the line test evaluated on the spot.
PreviewImage PlainDiffuse(const PreviewImage& in, int r, std::vector<int> angles, int t) {
  const double pi = 3.14159265358979;
  PreviewImage out = in;
  auto on = [&](int a, int dx, int dy) {
    const double th = a * pi * 0.005555555555555556;
    if (std::fabs(th) <= pi * 0.25) return dy == int(dx * std::tan(th));
    return dx == int(dy * std::tan(pi * 0.5 - th));
  };
  for (int y = 0; y < in.height; ++y)
    for (int x = 0; x < in.width; ++x) {
      const QRgb p = in.At(x, y);
      if (qBlue(p) < t && qGreen(p) < t && qRed(p) < t) continue;
      for (int c = 0; c < 3; ++c)
        for (int dy = -r; dy <= r; ++dy)
          for (int dx = -r; dx <= r; ++dx) {
            bool line = angles.empty();
            for (int a : angles) line = line || on(a, dx, dy);
            const int tx = x + dx, ty = y + dy;
            if (!line || tx < 0 || ty < 0 || tx >= in.width || ty >= in.height || dx * dx + dy * dy >= r * r) continue;
            const double d = std::sqrt(double(dx * dx + dy * dy));
            auto ch = [c](QRgb q) { return c == 0 ? qBlue(q) : c == 1 ? qGreen(q) : qRed(q); };
            const int v = zv::PreviewChannel((r - d) * (double(ch(p)) / r) + d * (double(ch(in.At(tx, ty))) / r));
            QRgb& o = out.pixels[std::size_t(ty) * in.width + tx];
            int b = qBlue(o), g = qGreen(o), rd = qRed(o);
            (c == 0 ? b : c == 1 ? g : rd) = std::max(ch(o), v);
            o = qRgb(rd, g, b);
          }
    }
  return out;
}

}  // namespace

TEST(LightDiffusionPreview, MatchesThePlainRuleForEveryDialog) {
  const std::vector<std::vector<int>> sets = {{}, {0}, {-30}, {45}, {-46, 90}, {30, -30, -90}};
  for (auto [w, h] : {std::pair{17, 13}, {1, 9}, {6, 1}, {2, 2}})
    for (const auto& angles : sets)
      for (auto [r, t] : {std::pair{1, 0}, {4, 200}, {7, 0}}) {
        const PreviewImage region = NoiseRegion(w, h, unsigned(r * 7 + angles.size()));
        EXPECT_EQ(zv::PreviewDiffuse(region, r, angles, t), PlainDiffuse(region, r, angles, t))
            << w << "x" << h << " r" << r << " t" << t << " lines " << angles.size();
      }
}

TEST(LightDiffusionPreview, ReachOfTheLinesAndTheBlend) {
  // One white pixel on black at (10, 10), radius 20.
  PreviewImage region = FlatRegion(21, 21, 0, 0, 0);
  region.Set(10, 10, 255, 255, 255);
  // Slider 30 reaches the preview as −30: ten columns right is five rows up.
  const PreviewImage line = zv::PreviewDiffuse(region, 20, {-30}, 255);
  EXPECT_GT(qRed(line.At(20, 5)), 0);
  EXPECT_EQ(qRed(line.At(20, 15)), 0);
  // d = 10 at radius 20 blends 255 and 0 to 127.
  EXPECT_EQ(qRed(zv::PreviewDiffuse(region, 20, {0}, 255).At(20, 10)), 127);
  // ±45 lies one pixel off the exact diagonal.
  const PreviewImage diag = zv::PreviewDiffuse(region, 20, {45}, 255);
  EXPECT_GT(qRed(diag.At(13, 12)), 0);
  EXPECT_EQ(qRed(diag.At(13, 13)), 0);
  // Radius 2 lights the 3 × 3 square only.
  const PreviewImage small = zv::PreviewDiffuse(region, 2, {}, 255);
  EXPECT_GT(qRed(small.At(11, 11)), 0);
  EXPECT_EQ(qRed(small.At(12, 10)), 0);
}

TEST(LightDiffusionPreview, StepsPerRowAndStopsWhenCancelled) {
  const PreviewImage region = NoiseRegion(8, 6, 3);
  int rows = 0;
  zv::PreviewDiffuse(region, 3, {}, 0, [&] { ++rows; });
  EXPECT_EQ(rows, 6);
  std::atomic<bool> cancel{false};
  rows = 0;
  zv::PreviewDiffuse(region, 3, {}, 0, [&] { if (++rows == 2) cancel = true; }, &cancel);
  EXPECT_EQ(rows, 2);
}

TEST(LightSourcePreview, SphereBlendCrossAndFrame) {
  const PreviewImage black = FlatRegion(60, 40, 0, 0, 0);
  // Centre (30, 20) counted from the bottom: pane row 19. u = 20 → 127.
  const PreviewImage sphere = zv::PreviewSphere(black, 30, 20, 30, 10, 255, 255, 255);
  EXPECT_EQ(sphere.At(50, 19), qRgb(127, 127, 127));
  EXPECT_EQ(sphere.At(35, 19), qRgb(255, 255, 255));
  EXPECT_EQ(sphere.At(0, 0), qRgb(0, 0, 0));
  // Size 0 and spread 0 leave the picture; size above spread paints a hard disc.
  EXPECT_EQ(zv::PreviewSphere(black, 30, 20, 0, 0, 255, 0, 0), black);
  const PreviewImage disc = zv::PreviewSphere(black, 30, 20, 5, 9, 0, 255, 0);
  EXPECT_EQ(disc.At(38, 19), qRgb(0, 255, 0));
  EXPECT_EQ(disc.At(39, 19), qRgb(0, 0, 0));
  // The cross laser lights both diagonals through the centre.
  const PreviewImage cross = zv::PreviewCrossLaser(black, 30, 20, 0, 2, 9, 9, 9);
  EXPECT_EQ(cross.At(45, 39 - 35), qRgb(9, 9, 9));
  EXPECT_EQ(cross.At(45, 39 - 20), qRgb(0, 0, 0));
  // Frame width 1: the left column and the bottom row only.
  const PreviewImage frame = zv::PreviewFrame(black, 1, 1, 2, 3);
  EXPECT_EQ(frame.At(0, 10), qRgb(1, 2, 3));
  EXPECT_EQ(frame.At(20, 39), qRgb(1, 2, 3));
  EXPECT_EQ(frame.At(59, 10), qRgb(0, 0, 0));
  EXPECT_EQ(frame.At(20, 0), qRgb(0, 0, 0));
}

TEST(ButtonPreview, BevelSidesOfAnEightBySixPane) {
  const char* rows[] = {"LTTTTTTT", "LLTTTTTR", "LLL---RR", "LLBBBBBR", "LBBBBBBB", "LBBBBBBB"};
  for (int top = 0; top < 6; ++top) {
    std::string got;
    for (int j = 0; j < 8; ++j) {
      switch (zv::ButtonBevelSide(j, 5 - top, 8, 6, 3)) {
        case zv::BevelSide::Left: got += 'L'; break;
        case zv::BevelSide::Right: got += 'R'; break;
        case zv::BevelSide::Top: got += 'T'; break;
        case zv::BevelSide::Bottom: got += 'B'; break;
        case zv::BevelSide::None: got += '-'; break;
      }
    }
    EXPECT_EQ(got, rows[top]) << "row " << top + 1;
  }
}

TEST(ButtonPreview, LightsClampAndAZeroBevelLeavesThePane) {
  const PreviewImage pane = FlatRegion(8, 6, 200, 50, 128);
  EXPECT_EQ(zv::PreviewButton(pane, 0, 128, 128), pane);
  EXPECT_EQ(zv::PreviewButton(pane, 3, 0, 0), pane);
  const PreviewImage lit = zv::PreviewButton(pane, 1, 128, -128);
  EXPECT_EQ(lit.At(0, 5), qRgb(255, 178, 255));  // the bottom-left corner is LEFT: + side
  EXPECT_EQ(lit.At(4, 5), qRgb(255, 178, 255));  // bottom row: − top = + 128
  EXPECT_EQ(lit.At(7, 0), pane.At(7, 0));        // right and top bands are empty at e = 1
  EXPECT_EQ(zv::PreviewButton(pane, 1, -128, 0).At(0, 2), qRgb(72, 0, 0));
}

TEST(MetalPreview, StrengthsAndGreyMode) {
  // Default gloss 0 gives strength 70: 128 → 122, 0 → 3, 36 and 255 → 255.
  const PreviewImage out = zv::PreviewMetal(FlatRegion(2, 2, 128, 0, 36), 70, false);
  EXPECT_EQ(out.At(1, 1), qRgb(122, 3, 255));
  // Strength 10: the curve itself, 219 for 0 and 255 for 255.
  EXPECT_EQ(zv::PreviewMetal(FlatRegion(1, 1, 255, 0, 0), 10, false).At(0, 0), qRgb(255, 219, 219));
  // Grey: pure red becomes 76, every channel through the table at 76 (curve 222).
  const int at76 = 255 - ((255 - 222) * 70) / 10;
  EXPECT_EQ(zv::PreviewMetal(FlatRegion(1, 1, 255, 0, 0), 70, true).At(0, 0), qRgb(at76, at76, at76));
  // Blue and green are summed first: grey 23 comes out as 22 before the curve.
  EXPECT_EQ(zv::PreviewMetal(FlatRegion(1, 1, 23, 23, 23), 10, true), zv::PreviewMetal(FlatRegion(1, 1, 22, 22, 22), 10, false));
}
