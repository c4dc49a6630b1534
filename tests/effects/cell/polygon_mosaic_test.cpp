/*
 * Tests the polygon mosaic members against a slow reference and against progress counts.
 * PlainRandomMosaic reseeds rand with 0, jitters a lattice of points, and averages the source over
 * each triangle or quad using the platform's polygon regions. The fast random members must match
 * it byte for byte and report one progress step per cell. The regular mosaics are checked only for
 * their step count and for painting every pixel, using a marker value written into the result
 * first.
 */
#include <gtest/gtest.h>

#include <vector>

#include "../core/effect_fixture.h"
#include "../core/tiny_cases.h"
#include "cell_fixture.h"
#include "platform/crt_rand.h"
#include "platform/polygon_region.h"

namespace {

ZV_TINY_CASES(PolygonMosaic, {
    {"MosaicRandomTriangles", [](CZvImage& m) { m.MosaicRandomTriangles(3, 2); }},
    {"MosaicRandomQuads", [](CZvImage& m) { m.MosaicRandomQuads(5, 0); }},
    {"MosaicTriangles", [](CZvImage& m) { m.MosaicTriangles(5); }},
    {"MosaicDiamonds", [](CZvImage& m) { m.MosaicDiamonds(2); }},
    {"MosaicHexagons", [](CZvImage& m) { m.MosaicHexagons(20); }},
});

// The random mosaics as written: one cell after another, the platform's
// polygon regions, the window around P[c][j]. Returns P[0][0].
CPoint PlainRandomMosaic(CZvImage& m, int nx, int ny, bool triangles) {
  // Cell sizes are one pixel larger than the plain quotient, so nx cells cover the width; for
  // example, 100 / 10 + 1 = 11.
  const int cw = m.width / nx + 1, ch = m.height / ny + 1;
  std::vector<std::vector<CPoint>> p(nx + 2, std::vector<CPoint>(ny + 2));
  crt::srand(0);
  // Point (c, i) is drawn in the cell one left and one up of its index, so column 0 and row 0 lie
  // outside the picture and the lattice reaches one cell past the far edges. Each point draws x
  // before y, and the draws must follow the effect's order.
  for (int c = 0; c <= nx + 1; ++c)
    for (int i = 0; i <= ny + 1; ++i) {
      const int x = crt::rand() % cw + (c - 1) * cw;
      p[c][i] = CPoint{x, crt::rand() % ch + (i - 1) * ch};
    }
  const int stride = m.Stride();
  for (int c = 0; c <= nx; ++c)
    for (int j = 0; j <= ny; ++j) {
      std::vector<zv::PolygonRegion> regions;
      if (triangles) {
        // The quad is split along the diagonal from P[c+1][j] to P[c][j+1]: region 0 is the
        // triangle at corner P[c+1][j+1], region 1 the one at P[c][j].
        regions.emplace_back(std::vector<CPoint>{p[c + 1][j], p[c][j + 1], p[c + 1][j + 1]});
        regions.emplace_back(std::vector<CPoint>{p[c][j], p[c + 1][j], p[c][j + 1]});
      } else {
        regions.emplace_back(std::vector<CPoint>{p[c][j], p[c + 1][j], p[c + 1][j + 1], p[c][j + 1]});
      }
      auto owner = [&](int x, int y) {
        // A pixel that both regions contain, as on the shared diagonal, goes to the first region
        // listed.
        for (std::size_t r = 0; r < regions.size(); ++r)
          if (regions[r].Contains(x, y)) return int(r);
        return -1;
      };
      long long sum[2][3] = {}, count[2] = {};
      const CPoint o = p[c][j];
      // The window runs two cells each way from P[c][j], and every corner of the cell lies less
      // than two cells from it, so the whole cell is scanned; pixels outside the picture are
      // skipped.
      for (int y = o.y - 2 * ch; y < o.y + 2 * ch; ++y)
        for (int x = o.x - 2 * cw; x < o.x + 2 * cw; ++x) {
          if (x < 0 || y < 0 || x >= m.width || y >= m.height) continue;
          const int r = owner(x, y);
          if (r < 0) continue;
          for (int k = 0; k < 3; ++k) sum[r][k] += m.sourcePixels[y * stride + 3 * x + k];
          ++count[r];
        }
      for (int y = o.y - 2 * ch; y < o.y + 2 * ch; ++y)
        for (int x = o.x - 2 * cw; x < o.x + 2 * cw; ++x) {
          if (x < 0 || y < 0 || x >= m.width || y >= m.height) continue;
          const int r = owner(x, y);
          if (r < 0) continue;
          // count[r] cannot be zero here, because these pixels were counted in the pass above. The
          // mean is truncated, and a later cell overwrites an earlier one where their polygons
          // overlap.
          for (int k = 0; k < 3; ++k) m.resultPixels[y * stride + 3 * x + k] = BYTE(sum[r][k] / count[r]);
        }
    }
  return p[0][0];
}

TEST(PolygonMosaic, RandomMosaicsMatchThePlainLoop) {
  // 100 × 50 with 細かさ 10: cellsDown 10 × 50 div 100 = 5, cells 11 × 11.
  {
    auto probe = zvtest::RandomPicture(100, 50, 1);
    const CPoint first = PlainRandomMosaic(*probe, 10, 5, true);
    // P[0][0] lies one cell up and left of the picture, so each coordinate falls between -11 and
    // -1.
    EXPECT_EQ(first.x, -6);
    EXPECT_EQ(first.y, -3);
  }
  const struct {
    int w, h, nx, ny;
  } cases[] = {{100, 50, 10, 5}, {61, 77, 7, 9}, {40, 40, 20, 20}, {33, 8, 1, 1}, {90, 70, 45, 35}};
  for (const auto& c : cases)
    for (const bool triangles : {true, false}) {
      SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + (triangles ? " triangles" : " quads"));
      auto fast = zvtest::RandomPicture(c.w, c.h, unsigned(c.nx));
      auto plain = zvtest::ClonePicture(*fast);
      const int steps = zvtest::ProgressOf(*fast, [&](CZvImage& m) {
        if (triangles)
          m.MosaicRandomTriangles(c.nx, c.ny);
        else
          m.MosaicRandomQuads(c.nx, c.ny);
      });
      EXPECT_EQ(steps, (c.nx + 1) * (c.ny + 1));  // one row step per cell
      PlainRandomMosaic(*plain, c.nx, c.ny, triangles);
      EXPECT_TRUE(zvtest::SameResult(*fast, *plain));
    }
}

TEST(PolygonMosaic, RandomMosaicOfAWidePictureTakesOneCellDown) {
  // 細かさ 25 on 200 × 10 gives cellsDown 25 × 10 div 200 = 0.
  auto m = zvtest::RandomPicture(200, 10, 2);
  auto plain = zvtest::ClonePicture(*m);
  // Filling both results with 3 shows afterwards whether any pixel was left unpainted.
  zvtest::MarkResult(*m, 3);
  zvtest::MarkResult(*plain, 3);
  m->MosaicRandomQuads(25, 0);
  EXPECT_EQ(zvtest::CountResultBytes(*m, 3), 0);
  // The reference runs with one cell down and must match, so a count of 0 is raised to 1.
  PlainRandomMosaic(*plain, 25, 1, false);
  EXPECT_TRUE(zvtest::SameResult(*m, *plain));
  auto narrow = zvtest::RandomPicture(10, 200, 2);
  // With zero cells across, the narrow picture only has to keep its result buffer.
  narrow->MosaicRandomTriangles(0, 25);
  EXPECT_NE(narrow->resultPixels, nullptr);
}

TEST(PolygonMosaic, RegularMosaicsPaintEveryPixel) {
  for (const int kind : {0, 1, 2}) {
    auto m = zvtest::RandomPicture(100, 100, 5);
    // Marking with 0 and then counting zeros finds pixels the mosaic never painted.
    zvtest::MarkResult(*m, 0);
    const int steps = zvtest::ProgressOf(*m, [&](CZvImage& p) {
      if (kind == 0) p.MosaicTriangles(20);
      if (kind == 1) p.MosaicDiamonds(20);
      if (kind == 2) p.MosaicHexagons(20);  // the right edge too
    });
    EXPECT_EQ(steps, 8 * 17) << kind;  // c = 8 lattice rows, t = 17
    // The mark 0 survives only where a channel average happens to be 0.
    EXPECT_LT(zvtest::CountResultBytes(*m, 0), 3) << kind;
  }
}

}  // namespace
