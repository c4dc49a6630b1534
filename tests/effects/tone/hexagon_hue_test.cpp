#include <gtest/gtest.h>

#include "../cell/cell_fixture.h"
#include "../core/effect_fixture.h"
#include "../core/tiny_cases.h"
#include "effects/core/cell_machinery.h"
#include "platform/polygon_region.h"

namespace {

ZV_TINY_CASES(HexagonHue, {
    {"HueGradientHexagonRotation", [](CZvImage& m) { m.HueGradientHexagonRotation(20, 5, 0); }},
    {"HueGradientHexagonRotation small", [](CZvImage& m) { m.HueGradientHexagonRotation(2, 30, -180); }},
});

TEST(HexagonHue, ColourAtTheCentreTakesTheBaseHue) {
  // Pure red: hue 0 is the blue axis, hue 90 the red axis.
  EXPECT_EQ(CZvImage::HueRotationColor(5, 0, 255, 0, 0, 10, 10, 10, 10), RGB(76, 40, 255));
  EXPECT_EQ(CZvImage::HueRotationColor(5, 90, 255, 0, 0, 10, 10, 10, 10), RGB(255, 0, 76));
  // Grey has no chroma: trunc(luma), 127 for 128 in this order.
  EXPECT_EQ(CZvImage::HueRotationColor(5, 0, 128, 128, 128, 0, 0, 7, -3), RGB(127, 127, 127));
  // One turn round the centre: straight below it the angle is 0 (the base
  // hue), straight above it half a turn on.
  EXPECT_EQ(CZvImage::HueRotationColor(5, 0, 255, 0, 0, 10, 10, 10, 5), RGB(76, 40, 255));
  EXPECT_EQ(CZvImage::HueRotationColor(5, 0, 255, 0, 0, 10, 10, 10, 15), CZvImage::HueRotationColor(5, 180, 255, 0, 0, 0, 0, 0, 0));
}

// The routine as written, hexagon after hexagon with the platform's regions.
void PlainHexagonHue(CZvImage& m, int side, int turns5, int base) {
  const zv::fx::RegularLattice lat(side, m.width, m.height, 2, 2);
  const int stride = m.Stride();
  zv::fx::ForEachHexagonCell(lat, lat.k + 1, [](int) {}, [&](const zv::fx::LatticeCell& cell) {
    const zv::PolygonRegion region(std::vector<CPoint>(cell.v, cell.v + 6));
    const CPoint centre = lat.R(cell.r, cell.i);
    for (int y = cell.bottom; y <= cell.top; ++y)
      for (int x = cell.left; x <= cell.right; ++x) {
        if (x < 0 || y < 0 || x >= m.width || y >= m.height || !region.Contains(x, y)) continue;
        const BYTE* s = m.sourcePixels + y * stride + 3 * x;
        const COLORREF c = CZvImage::HueRotationColor(turns5, base, s[2], s[1], s[0], centre.x, centre.y, x, y);
        BYTE* d = m.resultPixels + y * stride + 3 * x;
        d[0] = BYTE(c >> 16);
        d[1] = BYTE(c >> 8);
        d[2] = BYTE(c);
      }
  });
}

TEST(HexagonHue, MatchesThePlainLoopAndPaintsEveryPixel) {
  const struct {
    int w, h, side, turns5, base;
  } cases[] = {{100, 100, 20, 5, 0}, {73, 41, 21, 15, 40}, {10, 10, 20, 30, -180}, {35, 60, 5, 10, 90}};
  for (const auto& c : cases) {
    auto fast = zvtest::RandomPicture(c.w, c.h, unsigned(c.side));
    zvtest::MarkResult(*fast, 1);
    auto plain = zvtest::ClonePicture(*fast);
    fast->HueGradientHexagonRotation(c.side, c.turns5, c.base);
    PlainHexagonHue(*plain, c.side, c.turns5, c.base);
    EXPECT_TRUE(zvtest::SameResult(*fast, *plain));
  }
  // Grey keeps its luma (127 or 128 after rounding) everywhere, the right
  // edge included.
  auto grey = zvtest::OneColour(100, 100, 128, 128, 128);
  zvtest::MarkResult(*grey, 1);
  grey->HueGradientHexagonRotation(20, 5, 0);
  EXPECT_EQ(zvtest::CountResultBytes(*grey, 127) + zvtest::CountResultBytes(*grey, 128), 100 * 100 * 3);
}

}  // namespace
