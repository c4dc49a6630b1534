#include <gtest/gtest.h>

#include "effects/core/border_rules_spray.h"

namespace {

TEST(SprayMirrorFallback, TriesTheFourCandidatesInItsOrder) {
  const struct { int x, y, dx, dy, sx, sy; } cases[] = {
      {0, 5, -3, 2, 3, 7},   // (y + dy, x − dx): not the cell effects' (3, 3)
      {5, 9, 2, 3, 7, 6},    // (y − dy, x + dx)
      {9, 9, 3, 4, 6, 5},    // (y − dy, x − dx)
      {4, 4, 2, -1, 6, 3},   // inside at once
  };
  for (auto c : cases) {
    int sx = -1, sy = -1;
    ASSERT_TRUE(zv::fx::SprayMirrorFallback(c.x, c.y, c.dx, c.dy, 10, 10, sx, sy));
    EXPECT_EQ(sx, c.sx) << c.x << "," << c.y;
    EXPECT_EQ(sy, c.sy) << c.x << "," << c.y;
  }
  int sx = -1, sy = -1;
  EXPECT_FALSE(zv::fx::SprayMirrorFallback(1, 1, 5, 0, 3, 3, sx, sy));
  EXPECT_EQ(sx, -1);
}

TEST(OilAxisMirror, MirrorsThroughTheCentreThenClamps) {
  const struct { int centre, offset, n, want; } cases[] = {
      {5, 2, 10, 7}, {0, -1, 10, 1}, {9, 1, 10, 8}, {0, -3, 2, 1}, {1, 3, 2, 0}, {0, 4, 1, 0},
  };
  for (auto c : cases) EXPECT_EQ(zv::fx::OilAxisMirror(c.centre, c.offset, c.n), c.want) << c.centre << c.offset;
}

}  // namespace
