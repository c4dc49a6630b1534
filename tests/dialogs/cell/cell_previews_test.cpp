// The cell, pattern, glass and texture previews as pure functions of a
// region. Where a preview and an effect share their geometry in buffer rows
// (the effect run on a picture whose buffer rows are the region's rows), the
// effect is the oracle; the rest is checked against the arithmetic of the
// dialogs' own rules.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "cell_region_fixture.h"
#include "dialogs/cell/cell_mosaic_previews.h"
#include "dialogs/cell/glass_previews.h"
#include "dialogs/cell/pattern_previews.h"
#include "dialogs/cell/texture_previews.h"
#include "effects/core/cone_kernels.h"
#include "image/zv_image.h"

using zv::CellRegion;
using zvtest::EffectOn;
using zvtest::NoiseCells;
using zvtest::SameRegion;
using zvtest::SolidCells;

namespace {

struct OracleCase {
  const char* name;
  std::function<CellRegion(const CellRegion&)> preview;
  std::function<void(CZvImage&)> effect;
};

// Tiny sizes first (1 × 1, one row, one column, 2 × 2), then regions of a
// few cells with ragged edges.
const std::pair<int, int> kSizes[] = {{1, 1}, {9, 1}, {1, 9}, {2, 2}, {37, 23}, {64, 61}, {101, 100}};

TEST(CellPreviewOracle, PreviewsEqualTheEffectsWithTheSameGeometry) {
  const std::vector<OracleCase> cases = {
      {"beads single", [](const CellRegion& r) { return zv::PreviewBeads(r, 6, 40, 2.5, 3, false); },
       [](CZvImage& m) { m.MosaicBeadsSingle(6, 40, 2.5, 3); }},
      {"beads double", [](const CellRegion& r) { return zv::PreviewBeads(r, 5, 10, 1.0, 0, true); },
       [](CZvImage& m) { m.MosaicBeadsDouble(5, 10, 1.0, 0); }},
      // Rows count downward in the region and upward in the buffer: the
      // upward crystals of one are the downward crystals of the other.
      {"crystal up", [](const CellRegion& r) { return zv::PreviewCrystalUp(r, 5, 30, 3.0); },
       [](CZvImage& m) { m.MosaicCrystalDown(5, 30, 3.0); }},
      {"crystal down", [](const CellRegion& r) { return zv::PreviewCrystalDown(r, 7, 30, 3.0); },
       [](CZvImage& m) { m.MosaicCrystalUp(7, 30, 3.0); }},
      {"pattern disc", [](const CellRegion& r) { return zv::PreviewPatternDisc(r, 12, 0.8, 10, 20, 30); },
       [](CZvImage& m) { m.PatternDisc(12, 0.8, 10, 20, 30); }},
      {"pattern figured disc",
       [](const CellRegion& r) { return zv::PreviewPatternFiguredDisc(r, 9, 0.6, 200, 0, 9); },
       [](CZvImage& m) { m.PatternFiguredDisc(9, 0.6, 200, 0, 9); }},
      {"pattern sphere", [](const CellRegion& r) { return zv::PreviewPatternSphere(r, 15, 5, 50, 0.9, 1, 2, 3, 0); },
       [](CZvImage& m) { m.PatternSphere(15, 5, 50, 0.9, 1, 2, 3, 0); }},
      {"pattern figured sphere",
       [](const CellRegion& r) { return zv::PreviewPatternFiguredSphere(r, 7, 3, 20, 1.1, 9, 8, 7, 0); },
       [](CZvImage& m) { m.PatternFiguredSphere(7, 3, 20, 1.1, 9, 8, 7, 0); }},
      {"pattern raised", [](const CellRegion& r) { return zv::PreviewPatternRaised(r, 20, 4, 60, 0.8); },
       [](CZvImage& m) { m.PatternRaised(20, 4, 60, 0.8); }},
      {"triangles", [](const CellRegion& r) { return zv::PreviewPolygonTriangles(r, 9); },
       [](CZvImage& m) { m.MosaicTriangles(9); }},
      {"diamonds", [](const CellRegion& r) { return zv::PreviewPolygonDiamonds(r, 8); },
       [](CZvImage& m) { m.MosaicDiamonds(8); }},
      {"hexagons", [](const CellRegion& r) { return zv::PreviewPolygonHexagons(r, 20); },
       [](CZvImage& m) { m.MosaicHexagons(20); }},
      {"hexagons odd side", [](const CellRegion& r) { return zv::PreviewPolygonHexagons(r, 5); },
       [](CZvImage& m) { m.MosaicHexagons(5); }},
      {"random triangles", [](const CellRegion& r) { return zv::PreviewRandomPolygons(r, 4, 3, false); },
       [](CZvImage& m) { m.MosaicRandomTriangles(4, 3); }},
      {"random quads", [](const CellRegion& r) { return zv::PreviewRandomPolygons(r, 5, 0, true); },
       [](CZvImage& m) { m.MosaicRandomQuads(5, 0); }},
      {"glass triangles", [](const CellRegion& r) { return zv::PreviewGlass(r, 0, 10, 10); },
       [](CZvImage& m) { m.GlassTriangles(10, 10); }},
      {"glass diamonds", [](const CellRegion& r) { return zv::PreviewGlass(r, 1, 7, 12); },
       [](CZvImage& m) { m.GlassDiamonds(7, 12); }},
      {"glass hexagons", [](const CellRegion& r) { return zv::PreviewGlass(r, 2, 6, 3); },
       [](CZvImage& m) { m.GlassHexagons(6, 3); }},
      // 40 × 40 cells: rows from 0, −40 and −13.
      {"glass triangles 40", [](const CellRegion& r) { return zv::PreviewGlass(r, 0, 40, 40); },
       [](CZvImage& m) { m.GlassTriangles(40, 40); }},
      {"glass diamonds 40", [](const CellRegion& r) { return zv::PreviewGlass(r, 1, 40, 40); },
       [](CZvImage& m) { m.GlassDiamonds(40, 40); }},
      {"glass hexagons 40", [](const CellRegion& r) { return zv::PreviewGlass(r, 2, 40, 40); },
       [](CZvImage& m) { m.GlassHexagons(40, 40); }},
      // The apex's height is counted from the tile's bottom in the dialog and
      // from its first buffer row in the effect.
      {"pyramid", [](const CellRegion& r) { return zv::PreviewPyramid(r, 40, 40, 20, 20); },
       [](CZvImage& m) { m.GlassPyramid(40, 40, 20, 20); }},
      {"pyramid off centre", [](const CellRegion& r) { return zv::PreviewPyramid(r, 16, 24, 5, 17); },
       [](CZvImage& m) { m.GlassPyramid(16, 24, 5, 24 - 17); }},
      {"illustration", [](const CellRegion& r) { return zv::PreviewIllustration(r, 50, 31); },
       [](CZvImage& m) { m.ArtIllustration(50, 31); }},
  };
  for (const OracleCase& c : cases)
    for (auto [w, h] : kSizes) {
      const CellRegion region = NoiseCells(w, h, unsigned(w * 131 + h));
      EXPECT_TRUE(SameRegion(c.preview(region), EffectOn(region, c.effect))) << c.name << " on " << w << "×" << h;
    }
}

// The rank filter's window is mirrored at the region's edge as the effect's
// at the picture's; on regions at least as large as the window the value
// of a rank does not depend on the order of the window.
TEST(CellPreviewOracle, RankFilterEqualsTheEffectOnRegionsHoldingItsWindow) {
  for (auto [radius, rank] : {std::pair{1, 0}, {1, 8}, {3, 24}, {2, 7}, {7, 200}})
    for (auto [w, h] : {std::pair{33, 20}, {15, 15}, {16, 41}}) {
      if (w < 2 * radius + 1 || h < 2 * radius + 1) continue;
      const CellRegion region = NoiseCells(w, h, unsigned(radius + rank));
      EXPECT_TRUE(SameRegion(zv::PreviewRankFilter(region, radius, rank),
                             EffectOn(region, [radius = radius, rank = rank](CZvImage& m) { m.RankFilter(radius, rank); })))
          << radius << "/" << rank << " on " << w << "×" << h;
    }
}

// A one-colour region with no light and no shade keeps its colour under
// every mosaic: every cell's mean is the colour, wherever its cell is cut by
// the region's edge, and no edge cell falls back to black.
TEST(CellPreviewFacts, OneColourRegionWithoutLightOrShadeStaysUnchanged) {
  const std::vector<std::pair<const char*, std::function<CellRegion(const CellRegion&)>>> previews = {
      {"beads", [](const CellRegion& r) { return zv::PreviewBeads(r, 10, 0, 0, 0, true); }},
      {"crystal up", [](const CellRegion& r) { return zv::PreviewCrystalUp(r, 10, 0, 0); }},
      {"crystal down", [](const CellRegion& r) { return zv::PreviewCrystalDown(r, 3, 0, 0); }},
      {"twill squares", [](const CellRegion& r) { return zv::PreviewTwill(r, 0, 9, 10, 0, 0); }},
      {"twill diamonds", [](const CellRegion& r) { return zv::PreviewTwill(r, 1, 10, 7, 0, 0); }},
      {"cylinder across", [](const CellRegion& r) { return zv::PreviewCylinder(r, 30, 20, 0, 0, true, 3, true); }},
      {"cylinder down", [](const CellRegion& r) { return zv::PreviewCylinder(r, 13, 9, 0, 0, false, 4, false); }},
      {"chocolate", [](const CellRegion& r) { return zv::PreviewChocolate(r, 50, 40, 10, 0, 0, 3, true); }},
      {"chocolate down", [](const CellRegion& r) { return zv::PreviewChocolate(r, 9, 12, 4, 0, 0, 2, false); }},
      {"circles", [](const CellRegion& r) { return zv::PreviewCircles(r, 10, 0); }},
      {"circles square", [](const CellRegion& r) { return zv::PreviewCircles(r, 3, 50); }},
      {"pattern raised", [](const CellRegion& r) { return zv::PreviewPatternRaised(r, 20, 0, 0, 0.8); }},
      {"hexagons", [](const CellRegion& r) { return zv::PreviewPolygonHexagons(r, 20); }},
      {"random quads", [](const CellRegion& r) { return zv::PreviewRandomPolygons(r, 2, 2, true); }},
      {"glass", [](const CellRegion& r) { return zv::PreviewGlass(r, 1, 10, 10); }},
      {"pyramid", [](const CellRegion& r) { return zv::PreviewPyramid(r, 40, 40, 20, 20); }},
  };
  for (auto [w, h] : {std::pair{21, 21}, {41, 41}, {1, 1}, {97, 33}})
    for (const auto& [name, preview] : previews) {
      const CellRegion region = SolidCells(w, h, 40, 90, 200);
      EXPECT_TRUE(SameRegion(preview(region), region)) << name << " on " << w << "×" << h;
    }
}

// Raised domes of brightness 1, no shading and a disc larger than the cell
// add exactly 1 to each pixel: a pixel painted twice would gain 2, a pixel in
// no cell nothing.
TEST(CellPreviewFacts, PatternLatticePaintsEveryPixelOnce) {
  for (int interval : {5, 8, 13, 20, 33})
    for (auto [w, h] : {std::pair{100, 100}, {151, 97}, {7, 300}}) {
      const CellRegion region = SolidCells(w, h, 10, 20, 30);
      EXPECT_TRUE(SameRegion(zv::PreviewPatternRaised(region, interval, 0, 1, 1.1), SolidCells(w, h, 11, 21, 31)))
          << interval << " on " << w << "×" << h;
    }
}

// The preview's hexagons reach the region's right edge (the old bound left
// the last column of the even rows and notches along that edge uncovered):
// every pixel of the region takes a cell's average, so a black region with
// a white pixel at the right edge becomes grey there, never white.
TEST(CellPreviewFacts, HexagonsCoverTheRightEdge) {
  for (int y : {0, 17, 50, 99}) {
    CellRegion region = SolidCells(100, 100, 0, 0, 0);
    BYTE* p = region.At(99, y);
    p[0] = p[1] = p[2] = 255;
    const CellRegion out = zv::PreviewPolygonHexagons(region, 20);
    EXPECT_LT(out.At(99, y)[0], 255) << y;
  }
}

TEST(CellPreviewFacts, BeadsShadeFromTheirCentre) {
  // Defaults: light 100, shade 10.0 a pixel; the bead at (0, 10) begins the
  // main layer's second row and no other bead reaches (0, 10) or (5, 10).
  const CellRegion out = zv::PreviewBeads(SolidCells(60, 60, 50, 50, 50), 10, 100, 10.0, 0, false);
  EXPECT_EQ(out.At(0, 10)[0], 150);
  EXPECT_EQ(out.At(5, 10)[0], 100);
}

TEST(CellPreviewFacts, TwillSaddlesAlternateLikeACheckerboard) {
  // 編目１ on squares: the first cell (centre (5, 0)) is darker toward its
  // right end and brighter toward its bottom; its right-hand neighbour
  // (centre (25, 0)) the other way round. Pixels 9 away stay clear of the
  // neighbours' squares.
  const CellRegion out = zv::PreviewTwill(SolidCells(60, 40, 128, 128, 128), 0, 8, 10, 0, 100.0 / 255);
  EXPECT_EQ(out.At(14, 0)[0], int(128 - 100.0 / 255 * 81));
  EXPECT_EQ(out.At(5, 9)[0], int(128 + 100.0 / 255 * 81));
  EXPECT_EQ(out.At(34, 0)[0], int(128 + 100.0 / 255 * 81));
  EXPECT_EQ(out.At(25, 9)[0], int(128 - 100.0 / 255 * 81));
  // On diamonds every cell has the same saddle, 編目２ its inverse.
  const CellRegion one = zv::PreviewTwill(SolidCells(60, 40, 128, 128, 128), 1, 8, 10, 0, 0.1);
  const CellRegion two = zv::PreviewTwill(SolidCells(60, 40, 128, 128, 128), 1, 9, 10, 0, 0.1);
  EXPECT_LT(one.At(26, 20)[0], 128);  // dx = 6 from the cell at (20, 20)
  EXPECT_GT(two.At(26, 20)[0], 128);
}

TEST(CellPreviewFacts, CylinderBrightestAlongTheCentreLine) {
  // 縦, length 50, light 100, shade 5.0: row 25 is the mean + 100, row 0
  // (25 away) the mean − 25, row 49 (24 away) the mean − 20.
  const CellRegion out = zv::PreviewCylinder(SolidCells(120, 60, 100, 100, 100), 100, 50, 100, 5.0, false, 1, true);
  EXPECT_EQ(out.At(50, 25)[0], 200);
  EXPECT_EQ(out.At(50, 0)[0], 75);
  EXPECT_EQ(out.At(50, 49)[0], 80);
}

TEST(CellPreviewFacts, ChocolateBandsFollowTheFeed) {
  // Width 50, feed 3: the second band starts at −34, so its cell's last
  // column (depth 0: the mean − 陰陽) is x = 15; the first band's at 49.
  const CellRegion out = zv::PreviewChocolate(SolidCells(120, 90, 100, 100, 100), 50, 40, 0, 30, 30, 3, true);
  EXPECT_EQ(out.At(15, 50)[0], 70);
  EXPECT_EQ(out.At(16, 50)[0], 100);
  EXPECT_EQ(out.At(49, 10)[0], 70);
  EXPECT_EQ(out.At(0, 10)[0], 100);
  // Depth 5: the top-left corner is light, the bottom-right dark.
  const CellRegion rim = zv::PreviewChocolate(SolidCells(50, 40, 100, 100, 100), 50, 40, 5, 30, 30, 1, true);
  EXPECT_EQ(rim.At(0, 0)[0], 130);
  EXPECT_EQ(rim.At(49, 39)[0], 70);
}

TEST(CellPreviewFacts, CircleSquaresWithoutPixelsInTheirDiscTakeTheirOwnAverage) {
  // Radius 10, squareness 0, a 21 × 21 region: the square at (30, 0) reaches
  // column 20 but its disc does not; the pixel takes the average of the
  // square's own pixels (its column), not black.
  CellRegion region = SolidCells(21, 21, 0, 0, 0);
  for (int y = 0; y < 21; ++y) region.At(20, y)[2] = 210;
  const CellRegion out = zv::PreviewCircles(region, 10, 0);
  EXPECT_EQ(out.At(20, 0)[2], 210);
}

TEST(CellPreviewFacts, MoltenMetalShowsTheToneOfAFlatRegionInsideAWhiteFrame) {
  const short* kernel = zv::fx::PyramidKernel11;
  const CellRegion out = zv::PreviewMoltenMetal(SolidCells(30, 20, 10, 100, 200), kernel, 11, 472, 2, 70, false);
  EXPECT_EQ(out.At(0, 0)[0], 255);
  EXPECT_EQ(out.At(4, 10)[1], 255);
  EXPECT_EQ(out.At(5, 10)[0], zv::ScaledMetalTone(10, 70));
  EXPECT_EQ(out.At(24, 14)[2], zv::ScaledMetalTone(200, 70));
  const CellRegion grey = zv::PreviewMoltenMetal(SolidCells(30, 20, 10, 100, 200), kernel, 11, 472, 1, 10, true);
  const int g = int(0.11 * 10 + 0.59 * 100 + 0.30 * 200);
  EXPECT_EQ(grey.At(5, 5)[0], zv::ScaledMetalTone(g, 10));
  // No interior: all white.
  EXPECT_TRUE(SameRegion(zv::PreviewMoltenMetal(NoiseCells(10, 40, 3), kernel, 11, 472, 1, 40, false),
                         SolidCells(10, 40, 255, 255, 255)));
  EXPECT_EQ(zv::ScaledMetalTone(0, 10), 219);
  EXPECT_EQ(zv::ScaledMetalTone(37, 10), 254);
  EXPECT_EQ(zv::ScaledMetalTone(0, 70), 3);
}

TEST(CellPreviewFacts, RankFilterOnSmallRegionsAndOutOfRangeRanks) {
  // A region smaller than the window still ranks values that come from it.
  const CellRegion tiny = NoiseCells(3, 2, 9);
  const CellRegion out = zv::PreviewRankFilter(tiny, 3, 48);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) {
      int most = 0;
      for (int yy = 0; yy < 2; ++yy)
        for (int xx = 0; xx < 3; ++xx) most = std::max<int>(most, tiny.At(xx, yy)[1]);
      EXPECT_LE(out.At(x, y)[1], most);
    }
  // A rank at or beyond the window leaves the region.
  EXPECT_TRUE(SameRegion(zv::PreviewRankFilter(tiny, 1, 9), tiny));
}

}  // namespace
