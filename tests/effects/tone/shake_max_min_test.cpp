// Shake and brightness maximum and minimum: the shake's facts, and the run
// tables of the extreme filters against the plain search over the square.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "effects/core/effect_fixture.h"
#include "effects/core/tiny_cases.h"
#include "support/test_helpers.h"

namespace {

// Whether offset (i rows, j columns) lies in the shape: 0 disc, 1 whole square, 2 diamond, 3 the
// pixel's row, 4 its column, 5 and 6 the two diagonals, 7 the plus cross, 8 the X cross; any other
// number matches nothing. At radius 2 the offset (1, 2) is in the square but not in the disc (1 +
// 4 > 4) or the diamond (3 > 2).
bool InShape(int shape, int i, int j, int radius) {
  switch (shape) {
    case 0: return i * i + j * j <= radius * radius;
    case 1: return true;
    case 2: return std::abs(i) + std::abs(j) <= radius;
    case 3: return i == 0;
    case 4: return j == 0;
    case 5: return j == i;
    case 6: return j == -i;
    case 7: return i == 0 || j == 0;
    case 8: return std::abs(i) == std::abs(j);
  }
  return false;
}

// The filter as written: every offset of the square, tested against the shape.
void PlainExtreme(CZvImage& m, int radius, int shape, bool maximum) {
  // Shapes outside 0 to 8 leave the result as it was, so the fast filters must do the same for
  // shape 9.
  if (shape < 0 || shape > 8) return;
  const int stride = m.Stride();
  for (int y = 0; y < m.height; ++y)
    for (int x = 0; x < m.width; ++x) {
      int v[3];
      // Offset (0, 0) lies in every shape, so at least one pixel always replaces these start
      // values.
      std::fill(v, v + 3, maximum ? 0 : 255);
      for (int i = -radius; i <= radius; ++i)
        for (int j = -radius; j <= radius; ++j) {
          // Offsets past the picture's edge are dropped, not clamped or mirrored.
          if (x + j < 0 || x + j >= m.width || y + i < 0 || y + i >= m.height || !InShape(shape, i, j, radius)) continue;
          const BYTE* s = m.sourcePixels + (y + i) * stride + 3 * (x + j);
          for (int c = 0; c < 3; ++c) v[c] = maximum ? std::max(v[c], int(s[c])) : std::min(v[c], int(s[c]));
        }
      // Each channel takes its own extreme, so one result pixel can mix channels from different
      // neighbours.
      for (int c = 0; c < 3; ++c) m.resultPixels[y * stride + 3 * x + c] = BYTE(v[c]);
    }
}

// Shape 9 covers the out-of-range case, and radius 12 gives a window wider than several of the
// pictures, 1 × 1 among them.
TEST(BrightnessMaxMin, RunTablesMatchThePlainSearch) {
  zvtest::ScopedProgress progress;
  const int sizes[][2] = {{1, 1}, {3, 8}, {11, 2}, {23, 17}, {70, 9}};
  for (bool maximum : {true, false})
    for (int shape = 0; shape <= 9; ++shape)
      for (int radius : {0, 1, 2, 4, 7, 12})
        for (const auto& s : sizes) {
          auto fast = zvtest::RandomPicture(s[0], s[1], unsigned(shape + radius));
          // Both copies start from identical buffers, so any difference comes from the filters
          // alone.
          auto plain = zvtest::ClonePicture(*fast);
          if (maximum)
            fast->BrightnessMaxFilter(radius, shape);
          else
            fast->BrightnessMinFilter(radius, shape);
          PlainExtreme(*plain, radius, shape, maximum);
          ASSERT_TRUE(zvtest::SameResult(*fast, *plain))
              << (maximum ? "max" : "min") << " shape " << shape << " radius " << radius << " on " << s[0] << "x" << s[1];
        }
}

// At radius 0 only offset (0, 0) is in any shape, so either filter just copies source to result.
TEST(BrightnessMaxMin, RadiusZeroIsTheIdentityAndTheDiagonalRisesRight) {
  zvtest::ScopedProgress progress;
  for (int shape = 0; shape <= 8; ++shape) {
    auto m = zvtest::RandomPicture(9, 6, 3);
    m->BrightnessMaxFilter(0, shape);
    EXPECT_TRUE(zvtest::SamePixels(*m, m->resultPixels, *m, m->sourcePixels)) << shape;
    m->BrightnessMinFilter(0, shape);
    EXPECT_TRUE(zvtest::SamePixels(*m, m->resultPixels, *m, m->sourcePixels)) << shape;
  }
  // One white pixel at column 5, buffer row 5: the right diagonal (shape 5)
  // makes a line that goes up on screen (higher buffer rows) to the right.
  auto dot = zvtest::MakeImage(11, 11, [](int x, int y, int) { return x == 5 && y == 5 ? 255 : 0; });
  // The filters read sourcePixels, so the drawn dot is copied there first.
  dot->CopyResultToSource();
  dot->BrightnessMaxFilter(2, 5);
  auto white = [&](int x, int y) { return dot->resultPixels[y * dot->Stride() + 3 * x] == 255; };
  for (int k = -2; k <= 2; ++k) EXPECT_TRUE(white(5 + k, 5 + k)) << k;
  // (6, 4) and (7, 3) lie on the other diagonal, which shape 5 leaves black.
  EXPECT_FALSE(white(6, 4));
  EXPECT_FALSE(white(7, 7 - 4));
  // Every white pixel, whether on the diagonal line or the lone dot, has a black neighbour in its
  // 3 × 3 square, so the minimum is black everywhere.
  dot->BrightnessMinFilter(1, 1);
  for (int y = 0; y < 11; ++y)
    for (int x = 0; x < 11; ++x) ASSERT_FALSE(white(x, y));
}

TEST(ShakeOffset, AveragesWithTheMovedCopy) {
  zvtest::ScopedProgress progress;
  auto same = zvtest::RandomPicture(7, 5, 1);
  // With no offset each pixel is averaged with itself.
  same->ShakeOffset(0, 0);
  EXPECT_TRUE(zvtest::SamePixels(*same, same->resultPixels, *same, same->sourcePixels));

  // dx 2, dy 1 on 6 × 4: the top buffer row keeps the result; in the other
  // rows columns 0 and 1 are copies, the rest (v + partner) / 2, halved down.
  auto m = zvtest::RandomPicture(6, 4, 2);
  // A snapshot of the result, since the last buffer row, whose partner row would lie past the
  // edge, must come out unchanged.
  auto before = zvtest::ClonePicture(*m);
  m->ShakeOffset(2, 1);
  const int stride = m->Stride();
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x)
      for (int c = 0; c < 3; ++c) {
        const int at = y * stride + 3 * x + c;
        int expected;
        // The partner of (x, y) is (x − 2, y + 1), so there is none for y = 3 or x < 2. Example:
        // source 101 with partner 50 gives 151 / 2 = 75.
        if (y == 3)
          expected = before->resultPixels[at];
        else if (x < 2)
          expected = m->sourcePixels[at];
        else
          expected = (m->sourcePixels[at] + m->sourcePixels[(y + 1) * stride + 3 * (x - 2) + c]) / 2;
        ASSERT_EQ(m->resultPixels[at], expected) << x << "," << y;
      }

  auto odd = zvtest::MakeImage(2, 1, [](int x, int, int) { return x == 0 ? 3 : 4; });
  odd->CopyResultToSource();
  odd->ShakeOffset(-1, 0);
  EXPECT_EQ(odd->resultPixels[0], 3);  // (3 + 4) / 2
  EXPECT_EQ(odd->resultPixels[3], 4);  // partner column 2 lies outside
}

// The far case passes the smallest and largest int offsets; the smallest is written -2147483647 -
// 1 because the literal 2147483648 does not fit an int.
ZV_TINY_CASES(ShakeMaxMin, {
    {"ShakeOffset", [](CZvImage& m) { m.ShakeOffset(m.width / 10 + 1, m.height / 10 + 1); }},
    {"ShakeOffset far", [](CZvImage& m) { m.ShakeOffset(-2147483647 - 1, 2147483647); }},
    {"BrightnessMaxFilter disc", [](CZvImage& m) { m.BrightnessMaxFilter(10, 0); }},
    {"BrightnessMaxFilter diagonal cross", [](CZvImage& m) { m.BrightnessMaxFilter(20, 8); }},
    {"BrightnessMinFilter square", [](CZvImage& m) { m.BrightnessMinFilter(3, 1); }},
    {"BrightnessMinFilter left diagonal", [](CZvImage& m) { m.BrightnessMinFilter(20, 6); }},
});

}  // namespace
