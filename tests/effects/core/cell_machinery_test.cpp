/*
 * Checks the machinery that tiles a picture into lattice cells. The lattice's vertex arithmetic is
 * checked with worked coordinates, and each tiling is checked by rasterising its cells through
 * ForEachCellRun and counting how often each pixel is painted. CellPolygon's pixel test is
 * compared against PolygonRegion on fixed and seeded random polygons. The tests also cover the
 * border rules that pick a sample for an offset falling off the picture, SampleWindow's fallback
 * for slots no candidate can reach, and the quicksort and counting sort on bytes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "effects/core/border_rules.h"
#include "effects/core/cell_machinery.h"
#include "platform/crt_rand.h"
#include "platform/polygon_region.h"
#include "support/test_helpers.h"

namespace {

using zv::fx::CellPolygon;
using zv::fx::LatticeCell;
using zv::fx::RegularLattice;


TEST(CellMachinery, LatticeOfSide20) {
  // Side 20 on a 100 × 100 picture, with two extra columns and two extra rows.
  const RegularLattice lat(20, 100, 100, 2, 2);
  EXPECT_EQ(lat.t, 17);
  EXPECT_EQ(lat.t0, -2);  // 0.87 × 20 − 20 = −2.6, toward zero
  EXPECT_EQ(lat.k, 6);    // −20, 0, …, 80
  EXPECT_EQ(lat.c, 8);    // −20, −3, 14, …, 99
  EXPECT_EQ(lat.columns, 8);
  EXPECT_EQ(lat.rows, 10);
  // Apexes of a row are one side apart: column 3 lies 3 × 20 = 60 right of column 0.
  EXPECT_TRUE(lat.A(0, 0) == (CPoint{-20, -20}));
  EXPECT_TRUE(lat.A(0, 3) == (CPoint{40, -20}));
  // L and R lie half a side, 10, either side of the apex, at height t0.
  EXPECT_TRUE(lat.L(0, 0) == (CPoint{-30, -2}));
  EXPECT_TRUE(lat.R(0, 0) == (CPoint{-10, -2}));
  // Neighbouring cells share vertices. Row 1's apex is row 0's R, so odd rows sit half a side to
  // the right, and row 2 returns to L(1, 0).
  EXPECT_TRUE(lat.L(0, 1) == lat.R(0, 0));
  EXPECT_TRUE(lat.A(1, 0) == lat.R(0, 0));
  EXPECT_TRUE(lat.L(1, 0) == (CPoint{-20, 15}));
  EXPECT_TRUE(lat.R(1, 0) == (CPoint{0, 15}));
  EXPECT_TRUE(lat.A(2, 0) == lat.L(1, 0));
}

TEST(CellMachinery, OddSideShiftsEvenRowsAfterTheFirstColumn) {
  const RegularLattice lat(21, 100, 100, 2, 2);
  // L[r][1] = R[r][0] lies 2h = 20 to the right of L[r][0], not 21.
  EXPECT_EQ(lat.A(2, 0).x, -21 - 10 + 10);
  EXPECT_EQ(lat.A(2, 1).x, -21 + 21 - 1);
  EXPECT_EQ(lat.A(2, 2).x, -21 + 2 * 21 - 1);
}

// How often each pixel of a w × h picture lies in a cell.
std::vector<int> PaintCounts(int w, int h, const std::vector<LatticeCell>& cells) {
  // Counts every pixel of each run, x0 to x1 inclusive, once per cell that covers it.
  std::vector<int> counts(std::size_t(w) * h, 0);
  for (const auto& cell : cells) {
    const CellPolygon poly(cell.v, cell.count);
    zv::fx::ForEachCellRun(poly, cell.left, cell.bottom, cell.right, cell.top, w, h, [&](int y, int x0, int x1) {
      for (int x = x0; x <= x1; ++x) ++counts[std::size_t(y) * w + x];
    });
  }
  return counts;
}

struct Tiling {
  const char* name;
  int extraColumns, extraRows;
  // Added to lat.k to form the column bound passed to ForEachHexagonCell.
  int bound;  // hexagons: column bound relative to k
  int kind;   // 0 triangles, 1 diamonds, 2 hexagons
};

TEST(CellMachinery, LatticeTilingsPaintEveryPixelOnce) {
  const Tiling tilings[] = {{"triangles", 2, 1, 0, 0}, {"diamonds", 2, 1, 0, 1}, {"hexagons", 2, 2, 1, 2}};
  const struct {
    int side, w, h;
  } sizes[] = {{20, 100, 100}, {21, 97, 83}, {5, 33, 40}, {2, 9, 7}};
  for (const auto& t : tilings)
    for (const auto& s : sizes) {
      SCOPED_TRACE(std::string(t.name) + " side " + std::to_string(s.side));
      const RegularLattice lat(s.side, s.w, s.h, t.extraColumns, t.extraRows);
      std::vector<LatticeCell> cells;
      int rows = 0;
      auto onRow = [&](int) { ++rows; };
      auto onCell = [&](const LatticeCell& c) { cells.push_back(c); };
      if (t.kind == 0) zv::fx::ForEachTriangleCell(lat, onRow, onCell);
      if (t.kind == 1) zv::fx::ForEachDiamondCell(lat, onRow, onCell);
      if (t.kind == 2) zv::fx::ForEachHexagonCell(lat, lat.k + t.bound, onRow, onCell);
      const auto counts = PaintCounts(s.w, s.h, cells);
      // Every count equal to 1 means the cells leave no gap and no overlap.
      EXPECT_EQ(std::count(counts.begin(), counts.end(), 1), std::ptrdiff_t(counts.size()));
      if (s.side == 20 && t.kind == 0) {
        EXPECT_EQ(rows, 8);
        // At side 20 the triangles come in 8 rows of 7 column steps, with two triangles per step.
        EXPECT_EQ(cells.size(), 8u * 7 * 2);
      }
    }
}

// With the bound exactly k, more than 100 pixels stay unpainted, all of them at x ≥ 85.
TEST(CellMachinery, HexagonBoundKLeavesTheRightEdgeUnpainted) {
  const RegularLattice lat(20, 100, 100, 2, 2);
  std::vector<LatticeCell> cells;
  zv::fx::ForEachHexagonCell(lat, lat.k, [](int) {}, [&](const LatticeCell& c) { cells.push_back(c); });
  const auto counts = PaintCounts(100, 100, cells);
  int unpainted = 0, unpaintedLeft = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x)
      if (counts[y * 100 + x] == 0) {
        ++unpainted;
        unpaintedLeft += x < 85;
      }
  EXPECT_GT(unpainted, 100);
  EXPECT_EQ(unpaintedLeft, 0);
}

TEST(CellMachinery, PolygonCellsAgreeWithTheRasteriser) {
  // Includes a self-crossing bow tie and the lattice's first triangle L(0, 0), R(0, 0), L(1, 0).
  const std::vector<std::vector<CPoint>> fixed = {
      {{0, 0}, {4, 0}, {0, 4}},
      {{0, 0}, {8, 0}, {8, 8}, {0, 8}},
      {{0, 0}, {8, 8}, {8, 0}, {0, 8}},  // self-crossing bow tie
      {{-30, -2}, {-10, -2}, {-20, 15}},
  };
  crt::srand(5);
  std::vector<std::vector<CPoint>> polys = fixed;
  // The seed fixes 300 random polygons of 3 to 8 vertices with coordinates in −20 .. 20. The scan
  // runs to ±22 so pixels just outside are checked too.
  for (int n = 0; n < 300; ++n) {
    std::vector<CPoint> p(3 + crt::rand() % 6);
    for (auto& v : p) v = CPoint{crt::rand() % 41 - 20, crt::rand() % 41 - 20};
    polys.push_back(p);
  }
  for (const auto& p : polys) {
    const zv::PolygonRegion region(p);
    const CellPolygon cell(p.data(), int(p.size()));
    for (int y = -22; y <= 22; ++y)
      for (int x = -22; x <= 22; ++x) ASSERT_EQ(cell.Contains(x, y), region.Contains(x, y)) << x << "," << y;
  }
}

TEST(CellMachinery, TriangleHoldsTenPixelsAndSplitSquareSharesNone) {
  const CPoint tri[] = {{0, 0}, {4, 0}, {0, 4}};
  const CellPolygon t(tri, 3);
  int inside = 0;
  for (int y = -1; y <= 5; ++y)
    for (int x = -1; x <= 5; ++x) inside += t.Contains(x, y);
  // The legs of 4 hold rows of 4, 3, 2 and 1 pixels: 10 in all.
  EXPECT_EQ(inside, 10);

  const CPoint lower[] = {{0, 0}, {9, 0}, {0, 9}}, upper[] = {{9, 0}, {9, 9}, {0, 9}}, square[] = {{0, 0}, {9, 0}, {9, 9}, {0, 9}};
  const CellPolygon a(lower, 3), b(upper, 3), s(square, 4);
  for (int y = -1; y <= 10; ++y)
    for (int x = -1; x <= 10; ++x) {
      // The two halves of the 9 × 9 square share no pixel, and together they hold exactly the
      // square's pixels.
      EXPECT_FALSE(a.Contains(x, y) && b.Contains(x, y));
      EXPECT_EQ(a.Contains(x, y) || b.Contains(x, y), s.Contains(x, y));
    }
}

TEST(CellMachinery, BorderRulesTakeDifferentPixels) {
  // 10 × 10, pixel (0, 5), offset (−3, +2).
  int x = -1, y = -1;
  ASSERT_TRUE(zv::fx::MirroredSample(0, 5, -3, 2, 10, 10, x, y));
  // Reflecting each axis on its own gives (3, 7) instead.
  EXPECT_EQ(x, 3);
  EXPECT_EQ(y, 3);
  EXPECT_EQ(zv::fx::ReflectIndex(0 - 3, 10), 3);
  EXPECT_EQ(zv::fx::ReflectIndex(5 + 2, 10), 7);

  const struct {
    int cx, cy, dx, dy, w, h;
    bool found;
    int x, y;
  } cases[] = {
      {0, 0, -1, -1, 5, 5, true, 1, 1},  // the corner: through the pixel itself
      {0, 0, -1, 0, 5, 5, true, 1, 0},
      {0, 0, 0, -1, 5, 5, true, 0, 1},
      {4, 2, 1, 0, 5, 5, true, 3, 2},
      {0, 0, 2, -3, 5, 5, true, 2, 3},   // only the fourth candidate lies inside
      {0, 0, 3, 3, 2, 2, false, 0, 0},   // the window is larger than the picture
  };
  for (const auto& c : cases) {
    int sx = -1, sy = -1;
    const bool found = zv::fx::MirroredSample(c.cx, c.cy, c.dx, c.dy, c.w, c.h, sx, sy);
    EXPECT_EQ(found, c.found);
    if (found) {
      EXPECT_EQ(sx, c.x);
      EXPECT_EQ(sy, c.y);
    }
  }
  // 12 reflects about the last index 9 to 2 × 9 − 12 = 6.
  EXPECT_EQ(zv::fx::ReflectIndex(-1, 1), 0);
  EXPECT_EQ(zv::fx::ReflectIndex(12, 10), 6);
  EXPECT_EQ(zv::fx::ReflectIndex(-5, 3), 2);  // reflected to 5, then clamped
}

TEST(CellMachinery, UnreachableSlotTakesTheNearestPixelOnceThenKeepsItsValue) {
  // Every channel holds 10 × (1 + x + 2y): 10, 20, 30 and 40 for (0, 0), (1, 0), (0, 1) and (1,
  // 1).
  auto m = zvtest::MakeImage(2, 2, [](int x, int y, int) { return 10 * (1 + x + 2 * y); });
  const zv::fx::PixelView src{m->resultPixels, 2, 2, m->Stride()};
  zv::fx::SampleWindow w(2);
  w.Take(src, 0, 0, 0, 3, 3);  // no candidate: nearest pixel to (3, 3) is (1, 1)
  EXPECT_EQ(w.blue()[0], 40);
  w.Take(src, 1, 0, 0, 1, 0);
  EXPECT_EQ(w.blue()[1], 20);
  w.blue()[0] = 99;  // as a sort would leave it
  // From (1, 1), the offset (−3, −3) reaches no pixel of the 2 × 2 picture in any of the four
  // directions, yet slot 0 keeps the 99 it already holds.
  w.Take(src, 0, 1, 1, -3, -3);
  EXPECT_EQ(w.blue()[0], 99);
}

TEST(CellMachinery, ByteSortsSortAscending) {
  BYTE three[] = {3, 1, 2};
  // The bounds are inclusive, so a range like (1, 1) sorts a single byte and leaves index 0 alone.
  zv::fx::QuickSortCellBytes(three, 0, 2);
  EXPECT_EQ(std::vector<BYTE>(three, three + 3), (std::vector<BYTE>{1, 2, 3}));
  BYTE one[] = {9, 4};
  zv::fx::QuickSortCellBytes(one, 1, 1);
  EXPECT_EQ(one[0], 9);
  crt::srand(3);
  for (int n : {1, 2, 7, 64, 1000}) {
    // Spread 2 gives long runs of duplicates, and 256 gives the full byte range.
    for (int spread : {2, 256}) {
      std::vector<BYTE> v(n);
      for (auto& b : v) b = BYTE(crt::rand() % spread);
      auto expect = v;
      std::sort(expect.begin(), expect.end());
      auto quick = v, count = v;
      zv::fx::QuickSortCellBytes(quick.data(), 0, n - 1);
      zv::fx::CountSortCellBytes(count.data(), n);
      EXPECT_EQ(quick, expect);
      EXPECT_EQ(count, expect);
    }
  }
}

}  // namespace
