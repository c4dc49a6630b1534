#include <gtest/gtest.h>

#include "effects/cell/texture_test_util.h"
#include "effects/core/cell_machinery.h"
#include "effects/core/effect_fixture.h"
#include "effects/core/tiny_cases.h"

namespace {

struct Cell {
  CPoint v[6];
  int cx, cy;
};

// The first hexagon of the lattice whose box lies inside the picture, with
// its centre.
Cell InnerCell(int interval, int w, int h) {
  const zv::fx::RegularLattice lat(interval, w, h, 3, 2);
  Cell found{};
  bool have = false;
  zv::fx::ForEachHexagonCell(lat, lat.k + 1, [](int) {}, [&](const zv::fx::LatticeCell& c) {
    if (have || c.left < 0 || c.bottom < 0 || c.right >= w || c.top >= h) return;
    have = true;
    for (int i = 0; i < 6; ++i) found.v[i] = c.v[i];
    for (const CPoint& p : c.v) found.cx += p.x, found.cy += p.y;
    found.cx /= 6;
    found.cy /= 6;
  });
  EXPECT_TRUE(have);
  return found;
}

int Blue(const CZvImage& m, int x, int y) { return zvtest::PixelOf(m, m.resultPixels, x, y)[0]; }

TEST(Pattern, EveryPixelLiesInExactlyOneCell) {
  zvtest::ScopedProgress progress;
  for (int interval : {20, 7, 25}) {
    SCOPED_TRACE(interval);
    // No disc: every pixel a cell holds takes the background.
    auto hole = zvtest::RandomPicture(100, 100, 3);
    hole->PatternFiguredDisc(interval, 0.0, 1, 2, 3);
    EXPECT_TRUE(zvtest::SameResult(*hole, *zvtest::MakeSolid(100, 100, 1, 2, 3)));
    // A disc over the whole cell raises each pixel once.
    auto raised = zvtest::MakeSolid(100, 100, 100, 100, 100);
    raised->CopyResultToSource();
    raised->PatternRaised(interval, 0, 1, 2.0);
    EXPECT_TRUE(zvtest::SameResult(*raised, *zvtest::MakeSolid(100, 100, 101, 101, 101)));
  }
  // The honeycomb's ratio 1.1 hides the background from interval 10 up.
  auto comb = zvtest::MakeSolid(90, 70, 40, 50, 60);
  comb->CopyResultToSource();
  comb->PatternSphere(20, 0, 0, 1.1, 255, 0, 255, 0);
  EXPECT_TRUE(zvtest::SameResult(*comb, *zvtest::MakeSolid(90, 70, 40, 50, 60)));
}

TEST(Pattern, DiscTestUsesTheProductAsComputed) {
  zvtest::ScopedProgress progress;
  // 25 × (7 / 25) = 7.000000000000001: distance 7 is inside; 22 × (15 / 22)
  // = 14.999999999999998: distance 15 is outside.
  const struct { int interval, radius; bool exactInside; } cases[] = {{25, 7, true}, {22, 15, false}};
  for (auto c : cases) {
    auto m = zvtest::MakeSolid(200, 200, 90, 90, 90);
    m->CopyResultToSource();
    m->PatternDisc(c.interval, double(c.radius) / c.interval, 0, 0, 0);
    const Cell cell = InnerCell(c.interval, 200, 200);
    EXPECT_EQ(Blue(*m, cell.cx + c.radius, cell.cy), c.exactInside ? 90 : 0) << c.interval;
    EXPECT_EQ(Blue(*m, cell.cx, cell.cy - c.radius), c.exactInside ? 90 : 0) << c.interval;
    EXPECT_EQ(Blue(*m, cell.cx + c.radius - 1, cell.cy), 90);
    EXPECT_EQ(Blue(*m, cell.cx + c.radius + 1, cell.cy), 0);
  }
}

TEST(Pattern, SpheresShadeFromTheHighlight) {
  zvtest::ScopedProgress progress;
  const Cell cell = InnerCell(30, 150, 150);
  // Highlight per light position: the centre, or two corners and the centre over 3.
  const int corners[7][2] = {{-1, -1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 0}, {0, 1}};
  for (int light = 0; light <= 6; ++light) {
    SCOPED_TRACE(light);
    int hx = cell.cx, hy = cell.cy;
    if (light > 0) {
      const CPoint a = cell.v[corners[light][0]], b = cell.v[corners[light][1]];
      hx = (a.x + b.x + cell.cx) / 3;
      hy = (a.y + b.y + cell.cy) / 3;
    }
    auto sphere = zvtest::MakeSolid(150, 150, 100, 100, 100);
    sphere->CopyResultToSource();
    auto figured = zvtest::ClonePicture(*sphere);
    // The own values of the figured sphere are 60: it shades those, not the average.
    figured->FillResult(60, 60, 60);
    sphere->PatternSphere(30, 3, 20, 0.9, 0, 0, 255, light);
    figured->PatternFiguredSphere(30, 3, 20, 0.9, 0, 0, 255, light);
    EXPECT_EQ(Blue(*sphere, hx, hy), 120);
    EXPECT_EQ(Blue(*figured, hx, hy), 80);
    // Two pixels to the right of the highlight: 3 × 2 darker.
    EXPECT_EQ(Blue(*sphere, hx + 2, hy), 114);
    EXPECT_EQ(Blue(*figured, hx + 2, hy), 74);
  }
  // The raised dome shades from the centre and keeps the rest of the cell.
  auto raised = zvtest::MakeSolid(150, 150, 100, 100, 100);
  raised->CopyResultToSource();
  raised->PatternRaised(30, 4, 10, 0.5);
  EXPECT_EQ(Blue(*raised, cell.cx, cell.cy), 110);
  EXPECT_EQ(Blue(*raised, cell.cx + 3, cell.cy + 4), 90);   // distance 5: 4 × 5 darker
  EXPECT_EQ(Blue(*raised, cell.cx + 15, cell.cy), 100);     // outside the disc
}

ZV_TINY_CASES(Pattern, {
    {"PatternDisc", [](CZvImage& m) { m.PatternDisc(20, 0.8, 0, 0, 0); }},
    {"PatternSphere", [](CZvImage& m) { m.PatternSphere(20, 5, 50, 0.8, 10, 20, 30, 3); }},
    {"PatternRaised", [](CZvImage& m) { m.PatternRaised(5, 5, 50, 0.8); }},
    {"PatternFiguredSphere", [](CZvImage& m) { m.PatternFiguredSphere(4, 100, 100, 1.1, 0, 0, 0, 6); }},
    {"PatternFiguredDisc", [](CZvImage& m) { m.PatternFiguredDisc(100, 0.5, 255, 255, 255); }},
});

}  // namespace
