#include <gtest/gtest.h>

#include <vector>

#include "effects/cell/oil_level.h"
#include "effects/cell/texture_test_util.h"
#include "effects/core/border_rules_spray.h"
#include "effects/core/effect_fixture.h"
#include "effects/core/tiny_cases.h"

namespace {

// The plain rule: per slot, count the later slots of the same level; the
// lowest slot with the largest count wins; no repeated level keeps the pixel.
void PairwiseOil(CZvImage& m, int radius, int roughness) {
  const int n = 2 * radius + 1, w = m.width, h = m.height;
  std::vector<const BYTE*> slot(n * n);
  std::vector<int> level(n * n), counter(n * n);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      for (int i = -radius; i <= radius; ++i)
        for (int j = -radius; j <= radius; ++j) {
          const int k = (i + radius) * n + (j + radius);
          slot[k] = zvtest::PixelOf(m, m.sourcePixels, zv::fx::OilAxisMirror(x, j, w), zv::fx::OilAxisMirror(y, i, h));
          level[k] = zv::fx::OilLevel(slot[k], roughness);
        }
      for (int k = 0; k < n * n; ++k) {
        counter[k] = 0;
        for (int k2 = k + 1; k2 < n * n; ++k2) counter[k] += level[k2] == level[k];
      }
      int best = 0;
      for (int k = 1; k < n * n; ++k)
        if (counter[k] > counter[best]) best = k;
      const BYTE* s = counter[best] == 0 ? zvtest::PixelOf(m, m.sourcePixels, x, y) : slot[best];
      BYTE* d = m.resultPixels + std::size_t(y) * m.Stride() + std::size_t(x) * 3;
      for (int c = 0; c < 3; ++c) d[c] = s[c];
    }
}

TEST(OilPaint, LevelsFollowTheLumaOrder) {
  const struct { int grey, roughness, level; } cases[] = {{128, 10, 12}, {100, 10, 10}, {128, 1, 127}, {255, 50, 5}};
  for (auto c : cases) {
    const BYTE p[3] = {BYTE(c.grey), BYTE(c.grey), BYTE(c.grey)};
    EXPECT_EQ(zv::fx::OilLevel(p, c.roughness), c.level) << c.grey << "/" << c.roughness;
  }
}

TEST(OilPaint, HistogramChoosesAsThePairwiseCount) {
  zvtest::ScopedProgress progress;
  // Sizes above and below the window, coarse and fine levels; quantised noise
  // makes repeated levels and ties common.
  const struct { int w, h, radius, roughness; } cases[] = {
      {17, 13, 1, 10}, {17, 13, 2, 25}, {23, 11, 5, 8}, {9, 4, 3, 40}, {3, 7, 5, 1}, {30, 20, 4, 50}, {12, 12, 2, 1}};
  unsigned seed = 40;
  for (auto c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " r " << c.radius << " roughness " << c.roughness);
    auto m = zvtest::RandomPicture(c.w, c.h, ++seed);
    for (std::size_t i = 0; i < m->BufferSize(); ++i) m->sourcePixels[i] &= 0xE0;
    auto want = zvtest::ClonePicture(*m);
    PairwiseOil(*want, c.radius, c.roughness);
    m->ArtOilPaint(c.radius, c.roughness);
    EXPECT_TRUE(zvtest::SameResult(*m, *want));
  }
}

TEST(OilPaint, CornerWindowMirrorsEachAxis) {
  zvtest::ScopedProgress progress;
  // Distinct greys: at the corner the source (1, 1) fills slots 0, 2, 6 and 8
  // and wins; inside, nine distinct levels keep the pixel.
  auto m = zvtest::MakeImage(3, 3, [](int x, int y, int) { return 10 + 30 * (3 * y + x); });
  m->CopyResultToSource();
  m->ArtOilPaint(1, 1);
  EXPECT_EQ(zvtest::PixelOf(*m, m->resultPixels, 0, 0)[0], 10 + 30 * 4);
  EXPECT_EQ(zvtest::PixelOf(*m, m->resultPixels, 1, 1)[0], 10 + 30 * 4);
  EXPECT_EQ(zvtest::PixelOf(*m, m->resultPixels, 2, 0)[0], 10 + 30 * 4);
}

ZV_TINY_CASES(OilPaint, {
    {"ArtOilPaint r1", [](CZvImage& m) { m.ArtOilPaint(1, 10); }},
    {"ArtOilPaint r5", [](CZvImage& m) { m.ArtOilPaint(5, 3); }},
});

}  // namespace
