/*
 * Checks the glass tilings byte for byte against plain procedures written here from polygon
 * regions and the byte quicksort, on random pictures of several sizes, and checks the progress
 * count the effects report. PlainGlass walks tile origins, gathers a window of samples around
 * each, sorts each channel and paints one polygon in ascending and its partner in descending
 * order. PlainPyramid splits each tile into four triangles around an apex, sorts each triangle's
 * samples and paints them back in two scans.
 */
#include <gtest/gtest.h>

#include <vector>

#include "../core/effect_fixture.h"
#include "../core/tiny_cases.h"
#include "cell_fixture.h"
#include "effects/core/cell_machinery.h"
#include "platform/polygon_region.h"

namespace {

ZV_TINY_CASES(Glass, {
    {"GlassTriangles", [](CZvImage& m) { m.GlassTriangles(10, 10); }},
    {"GlassDiamonds", [](CZvImage& m) { m.GlassDiamonds(3, 4); }},
    {"GlassHexagons", [](CZvImage& m) { m.GlassHexagons(5, 3); }},
    {"GlassPyramid", [](CZvImage& m) { m.GlassPyramid(8, 8, 4, 4); }},
});

BYTE* PixelOf(CZvImage& m, BYTE* buf, int x, int y) { return buf + std::size_t(y) * m.Stride() + 3 * x; }
bool Inside(const CZvImage& m, int x, int y) { return x >= 0 && x < m.width && y >= 0 && y < m.height; }

// The glass procedure as written, with the platform's polygon regions and
// the byte quicksort. shape 0 triangles, 1 diamonds, 2 hexagons.
void PlainGlass(CZvImage& m, int a, int b, int shape) {
  // Per-shape tables; for hexagons with b = 10 the rows start at −(10 / 3) = −3 and step 40 / 3 −
  // 1 = 12, giving −3, 9, …, 105.
  const int firstRow[] = {0, -b, -(b / 3)}, rowStep[] = {b, b, (4 * b) / 3 - 1};
  const int dyFrom[] = {0, -2 * b, -b}, dyTo[] = {b - 1, -1, b - 1};
  const int paintRows[] = {b, b + b / 2, b + (2 * b) / 3};
  // n is the window size, rows dyFrom..dyTo times 2a columns: triangles with a = b = 10 hold 10 ×
  // 20 = 200 samples.
  const int n = (dyTo[shape] - dyFrom[shape] + 1) * 2 * a;
  const zv::fx::PixelView src{m.sourcePixels, m.width, m.height, m.Stride()};
  zv::fx::SampleWindow w(n);
  // Origins run one tile past the width and height, so tiles that only partly overlap the picture
  // are still painted.
  for (int y0 = firstRow[shape]; y0 < m.height + b; y0 += rowStep[shape])
    for (int x0 = 0; x0 < m.width + a; x0 += a) {
      int k = 0;
      for (int dy = dyFrom[shape]; dy <= dyTo[shape]; ++dy)
        for (int dx = -a; dx < a; ++dx) w.Take(src, k++, x0, y0, dx, dy);
      // Channels are sorted separately, so a painted pixel's blue, green and red can come from
      // different samples.
      CZvImage::QuickSortBytes(w.blue(), 0, n - 1);
      CZvImage::QuickSortBytes(w.green(), 0, n - 1);
      CZvImage::QuickSortBytes(w.red(), 0, n - 1);
      std::vector<CPoint> f1, f2;
      if (shape == 0) {
        f1 = {{x0, y0}, {x0 + a, y0}, {x0 + a / 2, y0 + b}};
        f2 = {{x0, y0}, {x0 + a / 2, y0 + b}, {x0 - a / 2, y0 + b}};
      } else if (shape == 1) {
        f1 = {{x0 + a / 2, y0}, {x0 + a, y0 + b / 2}, {x0 + a / 2, y0 + b}, {x0, y0 + b / 2}};
        f2 = {{x0, y0 + b / 2}, {x0 + a / 2, y0 + b}, {x0, y0 + b + b / 2}, {x0 - a / 2, y0 + b}};
      } else {
        f1 = {{x0 + a / 2, y0}, {x0 + a, y0 + b / 3}, {x0 + a, y0 + (2 * b) / 3},
              {x0 + a / 2, y0 + b}, {x0, y0 + (2 * b) / 3}, {x0, y0 + b / 3}};
        for (CPoint p : f1) f2.push_back(CPoint{p.x - a / 2, p.y + (2 * b) / 3});
      }
      const zv::PolygonRegion r1(f1), r2(f2);
      for (int y = y0; y < y0 + paintRows[shape]; ++y)
        for (int x = x0 - a; x < x0 + a; ++x) {
          // at is the pixel's place in a raster 2a wide starting at (x0 − a, y0); the first
          // polygon takes sorted entry at, the second the mirrored entry n − 1 − at.
          const int at = (y - y0) * 2 * a + (x - x0 + a);
          if (!Inside(m, x, y)) continue;
          int from = -1;
          if (r1.Contains(x, y))
            from = at;
          else if (r2.Contains(x, y))
            from = n - 1 - at;
          // A pixel outside both polygons, or whose mirrored index falls below zero, keeps
          // whatever the result already held.
          if (from < 0) continue;
          BYTE* p = PixelOf(m, m.resultPixels, x, y);
          p[0] = w.blue()[from];
          p[1] = w.green()[from];
          p[2] = w.red()[from];
        }
    }
}

// The pyramid's first origin column of the tile row at y0.
int PyramidFirstColumn(int y0, int a, int b) { return (a / 2) * ((y0 / -(b / 2)) % 2) - a; }

void PlainPyramid(CZvImage& m, int a, int b, int ax, int ay) {
  for (int y0 = -b; y0 < m.height; y0 += b / 2)
    for (int x0 = PyramidFirstColumn(y0, a, b); x0 < m.width; x0 += a) {
      std::vector<BYTE> v[4][3];
      const CPoint p{x0 + ax, y0 + ay}, lo{x0 + a / 2, y0}, ri{x0 + a, y0 + b / 2}, hi{x0 + a / 2, y0 + b},
          le{x0, y0 + b / 2};
      const zv::PolygonRegion f[4] = {zv::PolygonRegion({lo, ri, p}), zv::PolygonRegion({ri, hi, p}),
                                      zv::PolygonRegion({hi, le, p}), zv::PolygonRegion({le, lo, p})};
      for (int y = y0; y < y0 + b; ++y)
        for (int x = x0; x < x0 + a; ++x) {
          if (!Inside(m, x, y)) continue;
          // The order 0, 3, 1, 2 decides which facet a pixel on a shared edge joins; the paint
          // scans below test the facets in the same pairs.
          for (int t : {0, 3, 1, 2})
            if (f[t].Contains(x, y)) {
              for (int c = 0; c < 3; ++c) v[t][c].push_back(PixelOf(m, m.sourcePixels, x, y)[c]);
              break;
            }
        }
      for (auto& facet : v)
        for (auto& ch : facet) {
          // Each channel is padded with 255 up to a × b entries, so after the sort every pad lies
          // at the top end.
          ch.resize(std::size_t(a) * b, 255);
          CZvImage::QuickSortBytes(ch.data(), 0, a * b - 1);
        }
      int next[4] = {};
      auto paint = [&](int t, int x, int y) {
        for (int c = 0; c < 3; ++c) PixelOf(m, m.resultPixels, x, y)[c] = v[t][c][next[t]];
        ++next[t];
      };
      // Facets 0 and 3 are painted from the first row down and facets 1 and 2 from the last row
      // up, each pixel taking its facet's next sorted value, so values rise along each scan.
      for (int y = y0; y < y0 + b; ++y)
        for (int x = x0; x < x0 + a; ++x)
          if (Inside(m, x, y)) {
            if (f[0].Contains(x, y))
              paint(0, x, y);
            else if (f[3].Contains(x, y))
              paint(3, x, y);
          }
      for (int y = y0 + b - 1; y >= y0; --y)
        for (int x = x0; x < x0 + a; ++x)
          if (Inside(m, x, y)) {
            if (f[1].Contains(x, y))
              paint(1, x, y);
            else if (f[2].Contains(x, y))
              paint(2, x, y);
          }
    }
}

TEST(Glass, GlassShapesMatchThePlainProcedure) {
  const struct {
    int w, h, a, b;
  } cases[] = {{53, 41, 10, 10}, {30, 47, 7, 12}, {20, 20, 3, 30}, {5, 3, 10, 10}, {64, 35, 30, 4}};
  for (const auto& c : cases)
    for (int shape = 0; shape < 3; ++shape) {
      SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " shape " + std::to_string(shape));
      auto fast = zvtest::RandomPicture(c.w, c.h, unsigned(shape + 3 * c.a));
      auto plain = zvtest::ClonePicture(*fast);
      if (shape == 0) fast->GlassTriangles(c.a, c.b);
      if (shape == 1) fast->GlassDiamonds(c.a, c.b);
      if (shape == 2) fast->GlassHexagons(c.a, c.b);
      PlainGlass(*plain, c.a, c.b, shape);
      EXPECT_TRUE(zvtest::SameResult(*fast, *plain));
    }
}

TEST(Glass, PyramidOriginsAndPlainProcedure) {
  // With a = b = 40, y0 = −20 gives 20 × (1 % 2) − 40 = −20 and y0 = 20 gives 20 × (−1 % 2) − 40 =
  // −60, since the remainder keeps the dividend's sign.
  const int expected[][2] = {{-40, -40}, {-20, -20}, {0, -40}, {20, -60}, {40, -40}, {60, -60}};
  for (const auto& e : expected) EXPECT_EQ(PyramidFirstColumn(e[0], 40, 40), e[1]) << e[0];
  const struct {
    int w, h, a, b, ax, ay;
  } cases[] = {{100, 80, 40, 40, 20, 20}, {57, 43, 12, 16, 4, 11}, {30, 30, 40, 40, 31, 12}, {9, 50, 8, 6, 2, 5}};
  for (const auto& c : cases) {
    auto fast = zvtest::RandomPicture(c.w, c.h, unsigned(c.a + c.ax));
    auto plain = zvtest::ClonePicture(*fast);
    EXPECT_EQ(zvtest::ProgressOf(*fast, [&](CZvImage& m) { m.GlassPyramid(c.a, c.b, c.ax, c.ay); }),
              ((c.h + c.b + c.b / 2 - 1) / (c.b / 2)) * (c.b / 2));
    PlainPyramid(*plain, c.a, c.b, c.ax, c.ay);
    EXPECT_TRUE(zvtest::SameResult(*fast, *plain));
  }
}

TEST(Glass, TileRowsStepTheBar) {
  auto m = zvtest::RandomPicture(40, 100, 1);
  // Triangles 10 × 10: rows 0, 10, …, 100. Hexagons of length 10: −3, 9, …, 105.
  EXPECT_EQ(zvtest::ProgressOf(*m, [](CZvImage& p) { p.GlassTriangles(10, 10); }), 110);
  EXPECT_EQ(zvtest::ProgressOf(*m, [](CZvImage& p) { p.GlassHexagons(10, 10); }), 100);
}

}  // namespace
