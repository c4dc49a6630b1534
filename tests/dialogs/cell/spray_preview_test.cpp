#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "dialogs/cell/spray_preview.h"
#include "platform/crt_rand.h"
#include "support/preview_regions.h"

using zv::PreviewImage;
using zvtest::FlatRegion;
using zvtest::NoiseRegion;

namespace {

double Luma(QRgb p) { return 0.11 * qBlue(p) + 0.59 * qGreen(p) + 0.30 * qRed(p); }

// The oil painting as its rule reads: per window the counts of later equal
// classes, the largest count at the lowest position wins.
PreviewImage PlainOilPaint(const PreviewImage& src, int r, int q) {
  PreviewImage out = src;
  const int n = (2 * r + 1) * (2 * r + 1);
  std::vector<QRgb> colour(n);
  std::vector<int> cls(n), count(n);
  for (int y = 0; y < src.height; ++y)
    for (int x = 0; x < src.width; ++x) {
      int k = 0;
      for (int i = -r; i <= r; ++i)
        for (int j = -r; j <= r; ++j, ++k) {
          int row = y + i, col = x + j;
          if (row < 0 || row >= src.height) row = y - i;
          if (col < 0 || col >= src.width) col = x - j;
          row = std::clamp(row, 0, src.height - 1);
          col = std::clamp(col, 0, src.width - 1);
          colour[k] = src.At(col, row);
          cls[k] = int(Luma(colour[k])) / q;
        }
      for (int a = 0; a < n; ++a) {
        count[a] = 0;
        for (int b = a + 1; b < n; ++b) count[a] += cls[b] == cls[a];
      }
      int best = 0;
      for (int a = 1; a < n; ++a)
        if (count[a] > count[best]) best = a;
      if (count[best] > 0) out.pixels[std::size_t(y) * src.width + x] = colour[best];
    }
  return out;
}

// The soft filters as their rule reads: spray into the blur grid, six
// passes of the pyramid pixel by pixel, then the combination.
PreviewImage PlainSoft(const PreviewImage& src, int a, int kind) {
  auto weight = [](int v, int u) {
    const double d = std::sqrt(double(v * v + u * u));
    return 8 - int(std::lround(d));
  };
  const int w = src.width, h = src.height;
  PreviewImage blur = src, work = src;
  crt::srand(0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int r1 = crt::rand(), r2 = crt::rand();
      int sx, sy;
      if (zv::MirroredLookup(w, h, x, y, r2 % a - a / 2, r1 % a - a / 2, &sx, &sy))
        blur.pixels[std::size_t(y) * w + x] = src.At(sx, sy);
    }
  for (int pass = 0; pass < 6; ++pass) {
    if (h > 10 && w > 10)
      for (int y = 5; y <= h - 6; ++y)
        for (int x = 5; x <= w - 6; ++x) {
          int sum[3] = {0, 0, 0};
          for (int v = -5; v <= 5; ++v)
            for (int u = -5; u <= 5; ++u) {
              const QRgb p = blur.At(x + u, y + v);
              const int k = weight(v, u);
              sum[0] += k * qRed(p), sum[1] += k * qGreen(p), sum[2] += k * qBlue(p);
            }
          work.Set(x, y, std::min(sum[0] / 472, 255), std::min(sum[1] / 472, 255), std::min(sum[2] / 472, 255));
        }
    blur = work;
  }
  PreviewImage out = src;
  for (std::size_t i = 0; i < out.pixels.size(); ++i) {
    const QRgb o = src.pixels[i], b = work.pixels[i];
    auto diff = [](int p, int q) { return p > q ? p - q : q - p; };
    if (kind == 22) out.pixels[i] = qRgb(255 - diff(qRed(o), qRed(b)), 255 - diff(qGreen(o), qGreen(b)), 255 - diff(qBlue(o), qBlue(b)));
    if (kind == 25) out.pixels[i] = qRgb(diff(qRed(o), qRed(b)), diff(qGreen(o), qGreen(b)), diff(qBlue(o), qBlue(b)));
    if (kind == 23) out.pixels[i] = Luma(b) < Luma(o) ? o : b;
    if (kind == 24) out.pixels[i] = Luma(b) > Luma(o) ? o : b;
  }
  return out;
}

}  // namespace

TEST(SprayPreviews, MirroredLookupTriesTheFourPositionsInOrder) {
  int sx = -1, sy = -1;
  ASSERT_TRUE(zv::MirroredLookup(10, 10, 5, 5, 2, 3, &sx, &sy));
  EXPECT_EQ(sx, 7);
  EXPECT_EQ(sy, 8);
  ASSERT_TRUE(zv::MirroredLookup(10, 10, 5, 8, 2, 3, &sx, &sy));  // row down is out: row up
  EXPECT_EQ(sx, 7);
  EXPECT_EQ(sy, 5);
  ASSERT_TRUE(zv::MirroredLookup(10, 10, 9, 8, 2, 3, &sx, &sy));  // (y + dy, x − dx) comes before (y − dy, x − dx)
  EXPECT_EQ(sx, 7);
  EXPECT_EQ(sy, 5);
  EXPECT_FALSE(zv::MirroredLookup(3, 3, 1, 1, 0, 5, &sx, &sy));
}

TEST(SprayPreviews, AngleZeroIsTheHorizontalSprayAndTheDrawsFollowTheGenerator) {
  const PreviewImage region = NoiseRegion(37, 23, 1);
  EXPECT_EQ(zv::PreviewSprayMode(8, region, 10, 0, 0), zv::PreviewSprayMode(4, region, 10, 0, 0));
  // Uniform spray: pixel (0, 0) takes the pixel the first two draws point to.
  crt::srand(0);
  const int r1 = crt::rand(), r2 = crt::rand();
  int sx, sy;
  ASSERT_TRUE(zv::MirroredLookup(37, 23, 0, 0, r2 % 9 - 4, r1 % 9 - 4, &sx, &sy));
  EXPECT_EQ(zv::PreviewSprayUniform(region, 9).At(0, 0), region.At(sx, sy));
}

TEST(SprayPreviews, PreviewsLeaveTheSharedGeneratorAlone) {
  // A preview refreshed while an effect routine pumps between its draws must
  // not reseed the routine's sequence.
  crt::srand(7);
  const int first = crt::rand();
  zv::PreviewSprayUniform(NoiseRegion(9, 9, 1), 5);
  zv::PreviewLineVertical(NoiseRegion(9, 9, 1), 5);
  zv::PreviewPearl(NoiseRegion(12, 12, 1), 5);
  const int second = crt::rand();
  crt::srand(7);
  EXPECT_EQ(crt::rand(), first);
  EXPECT_EQ(crt::rand(), second);
}

TEST(SprayPreviews, CutGlassLeavesRowAndColumnZeroAndBlockGlassItsSeams) {
  const PreviewImage region = NoiseRegion(20, 20, 2);
  const PreviewImage both = zv::PreviewGlassCutBoth(region, 10);
  EXPECT_EQ(both.At(0, 0), region.At(0, 0));
  const PreviewImage rows = zv::PreviewGlassCutHorizontal(region, 10);
  for (int y = 0; y < 20; ++y) {
    const int dy = int(10 * std::sin(double(y)));
    int sx, sy;
    ASSERT_TRUE(zv::MirroredLookup(20, 20, 3, y, 0, dy, &sx, &sy));
    EXPECT_EQ(rows.At(3, y), region.At(3, sy)) << y;
  }
  // Block glass with a = 5: rows 4, 9, … and columns 4, 9, … have no offset on
  // their axis, so pixel (4, 4) stays.
  EXPECT_EQ(zv::PreviewGlassBlock(region, 5).At(4, 4), region.At(4, 4));
}

TEST(SprayPreviews, SandFamilyOutcomesOnAFlatRegion) {
  // Flat: every displaced pixel is as bright, so the tie rule decides.
  const PreviewImage flat = FlatRegion(9, 7, 40, 80, 120);
  const COLORREF red = 0x0000FF;
  EXPECT_EQ(zv::PreviewSand(flat, 4), FlatRegion(9, 7, 255, 255, 255));
  EXPECT_EQ(zv::PreviewSandMonoWhite(flat, 4, red), FlatRegion(9, 7, 255, 255, 255));
  EXPECT_EQ(zv::PreviewSandMonoBlack(flat, 4, red), FlatRegion(9, 7, 255, 0, 0));
  EXPECT_EQ(zv::PreviewSprayOutline(flat, 4, 0), FlatRegion(9, 7, 255, 255, 255));
}

TEST(SprayPreviews, RunsOfLengthBelowTwoChangeOnlyTheFirstPixelOfALine) {
  const PreviewImage region = NoiseRegion(12, 8, 3);
  const PreviewImage lines = zv::PreviewLineHorizontal(region, 2);
  for (int y = 0; y < 8; ++y)
    for (int x = 1; x < 12; ++x) EXPECT_EQ(lines.At(x, y), region.At(x, y));
  // Bands thicker than the region repeat row 0's runs down the whole region.
  const PreviewImage bands = zv::PreviewRandomHorizontal(region, 5, 50);
  for (int y = 1; y < 8; ++y)
    for (int x = 0; x < 12; ++x) EXPECT_EQ(bands.At(x, y), bands.At(x, 0));
  const PreviewImage columns = zv::PreviewRandomVertical(region, 5, 50);
  for (int y = 0; y < 8; ++y)
    for (int x = 1; x < 12; ++x) EXPECT_EQ(columns.At(x, y), columns.At(0, y));
}

TEST(SprayPreviews, NoiseOfOneRaisesEveryChannelByOne) {
  const PreviewImage region = FlatRegion(4, 3, 10, 255, 0);
  EXPECT_EQ(zv::PreviewNoiseFullColor(region, 1), FlatRegion(4, 3, 11, 255, 1));
  EXPECT_EQ(zv::PreviewNoiseFullGray(region, 1), FlatRegion(4, 3, 11, 255, 1));
  // Larger amounts move every channel by exactly the amount, up or down.
  const PreviewImage mid = FlatRegion(6, 6, 100, 100, 100);
  for (QRgb p : zv::PreviewNoiseFullColor(mid, 30).pixels)
    for (int c : {qRed(p), qGreen(p), qBlue(p)}) EXPECT_TRUE(c == 70 || c == 130);
}

TEST(SprayPreviews, EdgesCompareWithThePixelOneRowUpAndLeaveTheTopRowAndRightColumn) {
  // A dark upper half over a white lower half: the edge sits on the first
  // white row, whose up-right neighbour is dark.
  PreviewImage region = FlatRegion(5, 6, 255, 255, 255);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) region.Set(x, y, 0, 0, 0);
  const PreviewImage shaded = zv::PreviewEdgeShaded(region, 100, 20);
  const PreviewImage given = zv::PreviewEdgeGivenColor(region, 100, 0xFF0000);  // blue
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 5; ++x) {
      const bool edge = y == 3 && x < 4;
      EXPECT_EQ(shaded.At(x, y), edge ? qRgb(20, 20, 20) : region.At(x, y)) << x << "," << y;
      EXPECT_EQ(given.At(x, y), edge ? qRgb(0, 0, 255) : region.At(x, y)) << x << "," << y;
    }
  // In colour: only pixels differing from the neighbour in all three channels keep it.
  const PreviewImage inColour = zv::PreviewEdgeInColor(region, 1);
  EXPECT_EQ(inColour.At(0, 3), region.At(0, 3));
  EXPECT_EQ(inColour.At(0, 1), qRgb(255, 255, 255));
  EXPECT_EQ(inColour.At(0, 0), region.At(0, 0));
  EXPECT_EQ(inColour.At(4, 4), region.At(4, 4));
}

TEST(SprayPreviews, OilPaintMatchesItsPlainRuleOnEveryWindowSize) {
  for (auto [w, h] : {std::pair{13, 11}, {4, 3}, {1, 7}, {9, 1}, {2, 2}})
    for (auto [r, q] : {std::pair{1, 10}, {2, 1}, {3, 50}, {5, 7}}) {
      const PreviewImage region = NoiseRegion(w, h, unsigned(w * 31 + r));
      EXPECT_EQ(zv::PreviewOilPaint(region, r, q), PlainOilPaint(region, r, q)) << w << "x" << h << " r" << r << " q" << q;
    }
}

TEST(SprayPreviews, SoftFiltersMatchTheirPlainRule) {
  for (auto [w, h] : {std::pair{23, 17}, {11, 30}, {12, 12}, {10, 14}})
    for (int mode = 22; mode <= 25; ++mode)
      for (int a : {2, 9}) {
        const PreviewImage region = NoiseRegion(w, h, unsigned(w + mode + a));
        EXPECT_EQ(zv::PreviewSprayMode(mode, region, a, 0, 0), PlainSoft(region, a, mode)) << w << "x" << h << " mode " << mode;
      }
}

TEST(SprayPreviews, SoftFiltersRingAndComplements) {
  const PreviewImage region = NoiseRegion(24, 18, 4);
  const PreviewImage pearl = zv::PreviewPearl(region, 6), glow = zv::PreviewSoftGlow(region, 6);
  for (std::size_t i = 0; i < region.pixels.size(); ++i) {
    EXPECT_EQ(qRed(pearl.pixels[i]) + qRed(glow.pixels[i]), 255);
    EXPECT_EQ(qBlue(pearl.pixels[i]) + qBlue(glow.pixels[i]), 255);
  }
  // The five-pixel ring is never blurred: pearl white, haze the region.
  EXPECT_EQ(pearl.At(0, 0), qRgb(255, 255, 255));
  EXPECT_EQ(pearl.At(23, 17), qRgb(255, 255, 255));
  EXPECT_EQ(zv::PreviewHaze(region, 6).At(4, 9), region.At(4, 9));
  EXPECT_EQ(zv::PreviewDull(region, 6).At(19, 0), region.At(19, 0));
  // A region 10 pixels wide is not blurred at all.
  const PreviewImage narrow = NoiseRegion(10, 30, 5);
  EXPECT_EQ(zv::PreviewSoftGlow(narrow, 6), FlatRegion(10, 30, 0, 0, 0));
  // A flat region stays flat through the blur: pearl white everywhere.
  EXPECT_EQ(zv::PreviewPearl(FlatRegion(20, 20, 90, 10, 200), 8), FlatRegion(20, 20, 255, 255, 255));
}

TEST(SprayPreviews, EveryModeRunsOnTinyRegions) {
  for (auto [w, h] : {std::pair{1, 1}, {1, 6}, {6, 1}, {2, 2}, {3, 12}})
    for (int mode = -1; mode <= 29; ++mode)
      for (auto [v1, v2] : {std::pair{2, 1}, {300, 50}, {1, -255}, {5, 90}}) {
        const PreviewImage region = NoiseRegion(w, h, unsigned(mode + 2));
        const PreviewImage out = zv::PreviewSprayMode(mode, region, v1, v2, 0x123456);
        ASSERT_EQ(out.width, w);
        ASSERT_EQ(out.height, h);
      }
}
