#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/crt_rand.h"
#include "platform/polygon_region.h"

using zv::PolygonRegion;

namespace {

using Pixels = std::set<std::pair<int, int>>;  // (x, y)

Pixels FromSpans(const PolygonRegion& region) {
  Pixels pixels;
  region.ForEachSpan([&](int y, int x0, int x1) {
    EXPECT_LT(x0, x1);
    for (int x = x0; x < x1; ++x) pixels.insert({x, y});
  });
  return pixels;
}

// Spans and Contains must describe the same set; also checks Bounds.
void ExpectConsistent(const PolygonRegion& region) {
  const Pixels pixels = FromSpans(region);
  const CRect b = region.Bounds();
  EXPECT_EQ(region.IsEmpty(), pixels.empty());
  for (int y = b.top - 2; y < b.bottom + 2; ++y)
    for (int x = b.left - 2; x < b.right + 2; ++x)
      ASSERT_EQ(region.Contains(x, y), pixels.count({x, y}) == 1) << x << "," << y;
  if (pixels.empty()) {
    EXPECT_EQ(b, CRect{});
    return;
  }
  CRect tight{pixels.begin()->first, pixels.begin()->second, pixels.begin()->first + 1, pixels.begin()->second + 1};
  for (auto [x, y] : pixels) {
    tight.left = std::min(tight.left, x);
    tight.right = std::max(tight.right, x + 1);
    tight.top = std::min(tight.top, y);
    tight.bottom = std::max(tight.bottom, y + 1);
  }
  EXPECT_EQ(b, tight);
}

// Row strings of a region inside a window: '#' inside, '.' outside.
std::vector<std::string> Picture(const PolygonRegion& region, int left, int top, int w, int h) {
  std::vector<std::string> rows;
  for (int y = top; y < top + h; ++y) {
    std::string row;
    for (int x = left; x < left + w; ++x) row += region.Contains(x, y) ? '#' : '.';
    rows.push_back(row);
  }
  return rows;
}

// Counts how often each pixel of a w × h rectangle at the origin is owned.
void ExpectExactCover(const std::vector<std::vector<CPoint>>& tiles, int w, int h) {
  std::vector<int> owners(std::size_t(w) * h, 0);
  for (const auto& tile : tiles) {
    const PolygonRegion region(tile);
    region.ForEachSpan([&](int y, int x0, int x1) {
      if (y < 0 || y >= h) return;
      for (int x = std::max(x0, 0); x < std::min(x1, w); ++x) ++owners[std::size_t(y) * w + x];
    });
  }
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) ASSERT_EQ(owners[std::size_t(y) * w + x], 1) << x << "," << y;
}

}  // namespace

TEST(PolygonRegion, SlantedEdgesCrossAtTheCeilingOfTheirIntercept) {
  // Edge (0,0)-(5,3): intercepts 0, 5/3, 10/3 -> crossings 0, 2, 4; the top
  // row 3 belongs to no edge.
  const PolygonRegion a({{0, 0}, {5, 3}, {0, 3}});
  EXPECT_EQ(Picture(a, 0, 0, 6, 4), (std::vector<std::string>{"......", "##....", "####..", "......"}));
  ExpectConsistent(a);
  EXPECT_EQ(a.Bounds(), (CRect{0, 1, 4, 3}));

  // Negative coordinates round up too: -5 + 5/3 -> -3, -5 + 10/3 -> -1.
  const PolygonRegion b({{-5, 0}, {0, 3}, {-5, 3}});
  EXPECT_EQ(Picture(b, -6, 0, 7, 3), (std::vector<std::string>{".......", ".##....", ".####.."}));
  ExpectConsistent(b);

  // The listing order and direction do not matter.
  const PolygonRegion c({{0, 3}, {5, 3}, {0, 0}});
  EXPECT_EQ(FromSpans(c), FromSpans(a));
}

TEST(PolygonRegion, ConcaveAndSelfCrossingPolygonsUseAlternateFill) {
  const PolygonRegion u({{0, 0}, {9, 0}, {9, 9}, {6, 9}, {6, 3}, {3, 3}, {3, 9}, {0, 9}});
  EXPECT_EQ(Picture(u, 0, 0, 10, 5),
            (std::vector<std::string>{"#########.", "#########.", "#########.", "###...###.", "###...###."}));
  ExpectConsistent(u);

  // A pentagram: its tips are inside, its centre is crossed twice and so outside.
  const PolygonRegion star({{20, 0}, {32, 36}, {1, 14}, {39, 14}, {8, 36}});
  EXPECT_TRUE(star.Contains(20, 4));
  EXPECT_TRUE(star.Contains(4, 15));
  EXPECT_TRUE(star.Contains(9, 34));
  EXPECT_FALSE(star.Contains(20, 20));
  ExpectConsistent(star);
}

TEST(PolygonRegion, DegenerateShapesAreEmpty) {
  const std::vector<std::vector<CPoint>> cases = {
      {}, {{3, 3}}, {{0, 0}, {5, 5}}, {{0, 0}, {5, 5}, {2, 2}}, {{1, 4}, {9, 4}, {5, 4}}, {{2, 0}, {2, 9}, {2, 5}}};
  for (const auto& points : cases) {
    const PolygonRegion region(points);
    EXPECT_TRUE(region.IsEmpty()) << points.size();
    EXPECT_EQ(region.Bounds(), CRect{});
    EXPECT_FALSE(region.Contains(2, 2));
    EXPECT_TRUE(FromSpans(region).empty());
  }
  EXPECT_TRUE(PolygonRegion::FromRect(CRect{3, 3, 3, 9}).IsEmpty());
  EXPECT_TRUE(PolygonRegion::FromEllipse(CRect{3, 3, 8, 3}).IsEmpty());
}

TEST(PolygonRegion, JitteredTrianglesTileARectangleExactlyOnce) {
  // A grid of points moved at random inside their cells, each quad split
  // into two triangles; the grid reaches past the rectangle on every side.
  constexpr int cols = 12, rows = 10, pitch = 13;
  crt::srand(0);
  std::vector<std::vector<CPoint>> grid(rows + 1, std::vector<CPoint>(cols + 1));
  for (int j = 0; j <= rows; ++j)
    for (int i = 0; i <= cols; ++i)
      grid[j][i] = {(i - 1) * pitch + crt::rand() % 9 - 4, (j - 1) * pitch + crt::rand() % 9 - 4};
  std::vector<std::vector<CPoint>> tiles;
  for (int j = 0; j < rows; ++j)
    for (int i = 0; i < cols; ++i) {
      tiles.push_back({grid[j][i], grid[j][i + 1], grid[j + 1][i]});
      tiles.push_back({grid[j][i + 1], grid[j + 1][i + 1], grid[j + 1][i]});
    }
  ExpectExactCover(tiles, (cols - 2) * pitch, (rows - 2) * pitch);
}

TEST(PolygonRegion, HexagonsTileARectangleExactlyOnce) {
  // Pointed hexagons 14 wide and 16 high, rows 12 apart, odd rows shifted by 7.
  std::vector<std::vector<CPoint>> tiles;
  for (int r = -1; r < 10; ++r)
    for (int c = -1; c < 9; ++c) {
      const int cx = c * 14 + (r & 1) * 7, cy = r * 12;
      tiles.push_back({{cx, cy - 8}, {cx + 7, cy - 4}, {cx + 7, cy + 4}, {cx, cy + 8}, {cx - 7, cy + 4}, {cx - 7, cy - 4}});
    }
  ExpectExactCover(tiles, 100, 100);
}

TEST(PolygonRegion, RectanglesAndEllipses) {
  const PolygonRegion rect = PolygonRegion::FromRect(CRect{5, 7, 2, 3});  // corners swapped
  EXPECT_EQ(rect.Bounds(), (CRect{2, 3, 5, 7}));
  EXPECT_EQ(FromSpans(rect).size(), 12u);
  ExpectConsistent(rect);

  const PolygonRegion circle = PolygonRegion::FromEllipse(CRect{0, 0, 7, 7});
  EXPECT_EQ(Picture(circle, 0, 0, 7, 7), (std::vector<std::string>{"..###..", ".#####.", "#######", "#######",
                                                                    "#######", ".#####.", "..###.."}));
  ExpectConsistent(circle);

  // A flat ellipse is symmetric and stays in its box.
  const PolygonRegion flat = PolygonRegion::FromEllipse(CRect{-10, 20, 30, 8});
  const CRect b = flat.Bounds();
  EXPECT_EQ(b, (CRect{-10, 8, 30, 20}));
  for (int y = 8; y < 20; ++y)
    for (int x = -10; x < 30; ++x) ASSERT_EQ(flat.Contains(x, y), flat.Contains(19 - x, 27 - y)) << x << "," << y;
  ExpectConsistent(flat);
}
