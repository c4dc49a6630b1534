// The directional edge kernels: worked examples, the cases without a kernel,
// and the facts every kernel keeps.
#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "sketch/edge_kernel.h"

namespace {

using Cells = std::map<std::pair<int, int>, int>;  // (row, column) -> weight

// Collects each non-zero weight under its (row, column), reading the flat weights row by row with
// k.size as the stride, so a case lists only the cells that matter and every other cell must be
// zero.
Cells Nonzero(const zv::EdgeKernel& k) {
  Cells cells;
  for (int r = 0; r < k.size; ++r)
    for (int c = 0; c < k.size; ++c)
      if (const int v = k.weights[std::size_t(r) * k.size + c]) cells[{r, c}] = v;
  return cells;
}

// Each case gives direction d, sensitivity s and strength t, which builder to use, the expected
// side length and the full set of non-zero cells.
TEST(EdgeKernel, WorkedExamples) {
  struct Case {
    int d, s, t;
    bool bottomUp;
    int size;
    Cells cells;
  };
  // The side length is 2s+1 (s=2 gives 5, s=3 gives 7, s=5 gives 11), and the bottom-up builder
  // mirrors rows: for d=0, s=2 the top-down +1 at (1,1) moves to row 4-1=3, giving (3,1).
  const Case cases[] = {
      // 左上 2, 2 top-down, then as handed to a picture routine.
      {0, 2, 2, false, 5, {{{0, 0}, 1}, {{1, 1}, 1}, {{3, 3}, -1}, {{4, 4}, -1}}},
      {0, 2, 2, true, 5, {{{3, 1}, 1}, {{4, 0}, 1}, {{1, 3}, -1}, {{0, 4}, -1}}},
      {1, 2, 1, true, 5, {{{4, 2}, 1}, {{0, 2}, -1}}},
      {1, 3, 1, false, 7, {{{0, 3}, 1}, {{6, 3}, -1}}},
      {5, 2, 1, false, 5, {{{2, 4}, 1}, {{2, 0}, -1}}},
      // The contour dialog's start values, bottom row first.
      {0, 3, 2, true, 7, {{{6, 0}, 1}, {{5, 1}, 1}, {{1, 5}, -1}, {{0, 6}, -1}}},
      {8, 5, 5, false, 11,
       {{{6, 6}, 1}, {{7, 7}, 1}, {{8, 8}, 1}, {{9, 9}, 1}, {{10, 10}, 1},
        {{0, 0}, -1}, {{1, 1}, -1}, {{2, 2}, -1}, {{3, 3}, -1}, {{4, 4}, -1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "d=" << c.d << " s=" << c.s << " t=" << c.t << " bottomUp=" << c.bottomUp);
    const auto k = c.bottomUp ? zv::DirectionalEdgeKernelBottomUp(c.d, c.s, c.t) : zv::DirectionalEdgeKernel(c.d, c.s, c.t);
    // Asserted, not expected, because the kernel is dereferenced on the next lines.
    ASSERT_TRUE(k);
    EXPECT_EQ(k->size, c.size);
    EXPECT_EQ(Nonzero(*k), c.cells);
  }
}

TEST(EdgeKernel, NoKernelForCentreOrInvalidValues) {
  // Covers the centre direction 4, directions -1 and 9, sensitivities 0 and 6, strength above
  // sensitivity (2 with 3, 1 with 2), and strength 0 or negative; both builders must refuse each
  // one.
  const int cases[][3] = {{4, 3, 2}, {-1, 3, 2}, {9, 3, 2}, {0, 0, 0}, {0, 6, 1},
                          {0, 2, 3}, {0, 1, 2}, {0, 3, 0}, {5, 1, -1}};
  for (const auto& c : cases) {
    EXPECT_FALSE(zv::DirectionalEdgeKernel(c[0], c[1], c[2])) << c[0] << " " << c[1] << " " << c[2];
    EXPECT_FALSE(zv::DirectionalEdgeKernelBottomUp(c[0], c[1], c[2]));
  }
}

// Sweeps directions 0 to 8 and every pair with 1 ≤ t ≤ s ≤ 5, which is 1+2+3+4+5 = 15 pairs per
// direction.
TEST(EdgeKernel, EveryValidKernelSumsToZeroWithTwoTEntriesAndFlipsOnlyOffTheCentreRow) {
  for (int d = 0; d < 9; ++d)
    for (int s = 1; s <= 5; ++s)
      for (int t = 1; t <= s; ++t) {
        const auto k = zv::DirectionalEdgeKernel(d, s, t);
        if (d == 4) {
          EXPECT_FALSE(k);
          continue;
        }
        ASSERT_TRUE(k);
        int sum = 0, plus = 0, minus = 0;
        for (short v : k->weights) {
          sum += v;
          plus += v == 1;
          minus += v == -1;
        }
        EXPECT_EQ(sum, 0);
        EXPECT_EQ(plus, t);
        EXPECT_EQ(minus, t);
        // The centre cell sits at index s*size+s; for s=2 that is 2*5+2 = 12.
        EXPECT_EQ(k->weights[std::size_t(s) * k->size + s], 0);
        const auto flipped = zv::DirectionalEdgeKernelBottomUp(d, s, t);
        // Only directions 3 and 5 keep their weights on the centre row, as the d=5 case at (2,4)
        // and (2,0) shows, so mirroring the rows changes every other direction's kernel.
        EXPECT_EQ(flipped->weights == k->weights, d == 3 || d == 5) << d;
      }
}

}  // namespace
