#include <gtest/gtest.h>

#include "../core/effect_fixture.h"
#include "../core/tiny_cases.h"
#include "cell_fixture.h"
#include "effects/core/cell_machinery.h"

namespace {

ZV_TINY_CASES(RankFilter, {
    {"RankFilter median", [](CZvImage& m) { m.RankFilter(3, 24); }},
    {"RankFilter max r7", [](CZvImage& m) { m.RankFilter(7, 224); }},
    {"RankFilter r0", [](CZvImage& m) { m.RankFilter(0, 0); }},
});

// The filter as written: slots in the window's order (dx outer, dy inner),
// each the mirrored sample (or carried over), sorted with the byte quicksort.
void PlainRankFilter(CZvImage& m, int r, int rank) {
  const int n = (2 * r + 1) * (2 * r + 1);
  const zv::fx::PixelView src{m.sourcePixels, m.width, m.height, m.Stride()};
  zv::fx::SampleWindow w(n);
  for (int y = 0; y < m.height; ++y)
    for (int x = 0; x < m.width; ++x) {
      int k = 0;
      for (int dx = -r; dx <= r; ++dx)
        for (int dy = -r; dy <= r; ++dy) w.Take(src, k++, x, y, dx, dy);
      CZvImage::QuickSortBytes(w.blue(), 0, n - 1);
      CZvImage::QuickSortBytes(w.green(), 0, n - 1);
      CZvImage::QuickSortBytes(w.red(), 0, n - 1);
      BYTE* out = m.resultPixels + std::size_t(y) * m.Stride() + 3 * x;
      out[0] = w.blue()[rank];
      out[1] = w.green()[rank];
      out[2] = w.red()[rank];
    }
}

TEST(RankFilter, MatchesThePlainFilter) {
  const struct {
    int w, h, r, rank;
  } cases[] = {
      {31, 17, 1, 4}, {31, 17, 2, 0}, {24, 40, 3, 24}, {40, 33, 7, 112}, {40, 33, 7, 224},
      {15, 15, 7, 100},  // exactly the window: every slot reached
      {9, 30, 5, 60},    // narrower than the window: slots carry over
      {3, 2, 4, 80},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " r" + std::to_string(c.r));
    auto fast = zvtest::RandomPicture(c.w, c.h, unsigned(c.r * 31 + c.rank));
    auto plain = zvtest::ClonePicture(*fast);
    fast->RankFilter(c.r, c.rank);
    PlainRankFilter(*plain, c.r, c.rank);
    EXPECT_TRUE(zvtest::SameResult(*fast, *plain));
  }
}

TEST(RankFilter, ErosionDilationAndLimits) {
  // A dark pixel on white disappears under the largest rank; a white pixel
  // on black grows to 3 × 3.
  auto dark = zvtest::CellPicture(7, 7, [](int x, int y, int) { return x == 3 && y == 3 ? 0 : 255; });
  dark->RankFilter(1, 8);
  EXPECT_EQ(zvtest::CountResultBytes(*dark, 255), 7 * 7 * 3);
  auto white = zvtest::CellPicture(7, 7, [](int x, int y, int) { return x == 3 && y == 3 ? 255 : 0; });
  white->RankFilter(1, 8);
  EXPECT_EQ(zvtest::CountResultBytes(*white, 255), 9 * 3);
  EXPECT_EQ(zvtest::Blue(*white, 2, 4), 255);

  // The corner window reads (1, 1) for (−1, −1), (1, 0) for (−1, 0) and
  // (0, 1) for (0, −1); (1, 1), the one bright pixel, fills all four
  // diagonal slots, so ranks 5 to 8 are bright and 0 to 4 dark.
  auto corner = zvtest::CellPicture(5, 5, [](int x, int y, int) { return x == 1 && y == 1 ? 200 : 10; });
  corner->RankFilter(1, 5);
  EXPECT_EQ(zvtest::Blue(*corner, 0, 0), 200);
  corner->RankFilter(1, 4);
  EXPECT_EQ(zvtest::Blue(*corner, 0, 0), 10);

  // Radius 0 copies; rank n changes nothing, not even a missing result.
  auto copy = zvtest::RandomPicture(6, 5, 2);
  copy->RankFilter(0, 0);
  EXPECT_TRUE(zvtest::SamePixels(*copy, copy->resultPixels, *copy, copy->sourcePixels));
  auto none = zvtest::RandomPicture(6, 5, 2);
  CZvImage::FreeBuffer(none->resultPixels);
  none->RankFilter(1, 9);
  none->RankFilter(1, -1);
  EXPECT_EQ(none->resultPixels, nullptr);
}

}  // namespace
