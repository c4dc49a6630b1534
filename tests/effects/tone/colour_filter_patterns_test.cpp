/*
 * Checks the five colour filter patterns on CZvImage: each paints the given colour over fixed
 * pixels of every 2×2 square and copies the source elsewhere, traced on 5×4 noise. Each pattern is
 * also registered for the tiny-picture cases.
 */
#include <gtest/gtest.h>

#include <functional>

#include "effects/core/effect_fixture.h"
#include "effects/core/tiny_cases.h"
#include "support/test_helpers.h"

namespace {

TEST(ColourFilterPatterns, EachPatternCoversItsPixelsOfEvery2x2Square) {
  struct Case {
    const char* name;
    std::function<void(CZvImage&, COLORREF)> run;
    const char* square;  // (0,0) (1,0) (0,1) (1,1): 'X' painted
  };
  const Case cases[] = {
      {"stripes horizontal", [](CZvImage& m, COLORREF c) { m.ColorFilterStripesHorizontal(c); }, "..XX"},
      {"stripes vertical", [](CZvImage& m, COLORREF c) { m.ColorFilterStripesVertical(c); }, ".X.X"},
      {"high density", [](CZvImage& m, COLORREF c) { m.ColorFilterHighDensity(c); }, ".XXX"},
      {"medium density", [](CZvImage& m, COLORREF c) { m.ColorFilterMediumDensity(c); }, "X..X"},
      {"low density", [](CZvImage& m, COLORREF c) { m.ColorFilterLowDensity(c); }, "...X"},
  };
  zvtest::ScopedProgress progress;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto m = zvtest::RandomPicture(5, 4, 11);
    auto before = zvtest::ClonePicture(*m);
    c.run(*m, RGB(10, 20, 30));
    const int stride = m->Stride();
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 5; ++x) {
        const BYTE* o = m->resultPixels + y * stride + 3 * x;
        const BYTE* s = before->sourcePixels + y * stride + 3 * x;
        // (y mod 2) × 2 + x mod 2 picks the square's letter, so (1, 0) reads index 1 and (0, 1)
        // index 2. RGB(10, 20, 30) lands blue first, as bytes 30, 20, 10.
        if (c.square[(y % 2) * 2 + x % 2] == 'X') {
          ASSERT_EQ(o[0], 30);
          ASSERT_EQ(o[1], 20);
          ASSERT_EQ(o[2], 10);
        } else {
          ASSERT_EQ(0, std::memcmp(o, s, 3)) << x << "," << y;
        }
      }
  }
  // 5 × 4 matches five patterns run over 4 rows each on the one progress model.
  EXPECT_EQ(progress.model.GetProgressPos(), 5 * 4);
}

}  // namespace

ZV_TINY_CASES(ColourFilterPatterns, {
    {"ColorFilterStripesHorizontal", [](CZvImage& m) { m.ColorFilterStripesHorizontal(0xFFFFFF); }},
    {"ColorFilterStripesVertical", [](CZvImage& m) { m.ColorFilterStripesVertical(0xFFFFFF); }},
    {"ColorFilterHighDensity", [](CZvImage& m) { m.ColorFilterHighDensity(0x123456); }},
    {"ColorFilterMediumDensity", [](CZvImage& m) { m.ColorFilterMediumDensity(0xFFFFFF); }},
    {"ColorFilterLowDensity", [](CZvImage& m) { m.ColorFilterLowDensity(0xFFFFFF); }},
});
