#include <gtest/gtest.h>

#include "../core/effect_fixture.h"
#include "../core/tiny_cases.h"
#include "cell_fixture.h"

namespace {

using zvtest::Blue;

ZV_TINY_CASES(Weave, {
    {"MosaicWeaveSquare", [](CZvImage& m) { m.MosaicWeaveSquare(3, 100, 10, 5); }},
    {"MosaicWeaveSquare twill", [](CZvImage& m) { m.MosaicWeaveSquare(2, 0, 1.0, 6); }},
    {"MosaicWeaveDiagonal", [](CZvImage& m) { m.MosaicWeaveDiagonal(3, 100, 10, 11); }},
});

// Square cells of radius 10 on grey 128: centres x0 = 5, 25, 45, …, y0 = 0,
// 20, 40, …; cell (25, 20) is row 2, cell 2.
TEST(Weave, SquareShadings) {
  const struct {
    int type;
    double shade;
    int x, y, expected;
  } cases[] = {
      {5, 10.0, 34, 20, 218},   // 右から: lighter toward the right, +10 per pixel
      {5, 10.0, 16, 20, 38},
      {4, 10.0, 16, 20, 218},   // 左から
      {9, 10.0, 25, 29, 38},    // 下から: dy counts upward
      {2, 10.0, 16, 20, 38},    // 左右１: |dx|
      {12, 10.0, 28, 24, 58},   // 四角錘: |dx| + |dy| = 7
      {1, 1.0, 34, 20, 47},     // 編目１, row 2 cell 2: dx² − dy²
      {1, 1.0, 25, 29, 209},
      {1, 1.0, 54, 20, 209},    // row 2 cell 3: turned, dy² − dx²
      {6, 1.0, 54, 20, 209},    // 編目２: cell 3 of row 2 is turned
      {6, 1.0, 34, 20, 47},
      {6, 1.0, 54, 40, 47},     // row 3: every cell but the third is turned
      {6, 1.0, 34, 40, 209},
  };
  for (const auto& c : cases) {
    auto m = zvtest::OneColour(100, 100, 128, 128, 128);
    m->MosaicWeaveSquare(10, 0, c.shade, c.type);
    EXPECT_EQ(Blue(*m, c.x, c.y), c.expected) << "type " << c.type << " at " << c.x << "," << c.y;
  }
}

TEST(Weave, DiagonalPaintsDiamondsWithTheirSquaresAverage) {
  // Blue = column on a picture 60 wide: a square wholly inside averages to
  // its centre column. Row y0 = 10 (r = 10) starts at x0 = 10.
  auto m = zvtest::CellPicture(60, 60, [](int x, int, int c) { return c == 0 ? 3 * x : 9; });
  m->MosaicWeaveDiagonal(10, 0, 2.0, 5);
  EXPECT_EQ(Blue(*m, 30, 30), 90);
  EXPECT_EQ(Blue(*m, 27, 30), 84);  // f = −dx = 3, shade 2
}

}  // namespace
