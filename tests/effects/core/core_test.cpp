/*
 * Checks the small helpers that effects share: the two luma sums and their different rounding,
 * ResultView's allocation of a zero-filled result buffer, and ParallelRows' coverage and progress
 * stepping. It then registers tiny-picture rows for the convolutions and the geometry routines.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "effects/core/luma.h"
#include "effects/core/parallel_rows.h"
#include "effects/core/pixel_view.h"
#include "support/test_helpers.h"
#include "tiny_cases.h"

namespace {

TEST(EffectCore, LumaOrdersDiffer) {
  // Grey 128: 127.99999999999999 in the left-to-right order, exactly 128 from blue up.
  EXPECT_EQ(int(zv::fx::LumaRGB(128, 128, 128)), 127);
  EXPECT_EQ(int(zv::fx::LumaBGR(128, 128, 128)), 128);
  EXPECT_EQ(int(zv::fx::LumaBGR(23, 23, 23)), 22);
  int lowRGB = 0, lowBGR = 0;
  for (int v = 0; v < 256; ++v) {
    // Counts the greys whose luma truncates below the grey itself.
    lowRGB += int(zv::fx::LumaRGB(v, v, v)) < v;
    lowBGR += int(zv::fx::LumaBGR(v, v, v)) < v;
  }
  EXPECT_EQ(lowRGB, 67);
  EXPECT_EQ(lowBGR, 26);
}

TEST(EffectCore, ResultViewAllocatesZeroFilled) {
  CZvImage m;
  m.width = 3;
  m.height = 2;
  auto view = zv::fx::ResultView(m);
  ASSERT_NE(view.bits, nullptr);
  // Width 3 takes 9 bytes, padded to a multiple of 4, which gives 12.
  EXPECT_EQ(view.stride, 12);
  for (int i = 0; i < 24; ++i) EXPECT_EQ(view.bits[i], 0);
  // At(2, 1) is row 1 × 12 plus column 2 × 3 bytes.
  EXPECT_EQ(view.At(2, 1), view.bits + 12 + 6);
  EXPECT_EQ(m.bytesPerPixel, 3);
}

TEST(EffectCore, ParallelRowsRunsEachItemOnceAndStepsTheBar) {
  zvtest::ScopedProgress progress;
  progress.model.SetProgressRange(0, 1000);
  // The counters are atomic because items may run on several threads at once.
  std::vector<std::atomic<int>> hits(577);
  zv::fx::ParallelRows(577, [&](int i) { hits[i]++; });
  for (auto& h : hits) EXPECT_EQ(h.load(), 1);
  // The bar advances by one per item, to 577 within the range 0 .. 1000.
  EXPECT_EQ(progress.model.GetProgressPos(), 577);
}

}  // namespace

namespace {
// Twenty-five ones with divisor 25 make a 5 × 5 mean.
const short kBox5[25] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
}  // namespace

// The convolution that several effects run, on the same tiny pictures.
ZV_TINY_CASES(Convolution, {
    {"Convolve 5x5", [](CZvImage& m) { m.Convolve(kBox5, 5, 25); }},
    {"ConvolveOverlay 5x5", [](CZvImage& m) { m.ConvolveOverlay(kBox5, 5, 25); }},
    {"UnsharpMask 5x5", [](CZvImage& m) { m.UnsharpMask(kBox5, 5, 25, 1.5f); }},
});

// The turns, flips and resizes of the picture class, which share their rows
// among threads the same way.
ZV_TINY_CASES(Geometry, {
    {"FlipVertical", [](CZvImage& m) { m.FlipVertical(); }},
    {"FlipHorizontal", [](CZvImage& m) { m.FlipHorizontal(); }},
    {"FlipBoth", [](CZvImage& m) { m.FlipBoth(); }},
    {"Rotate90Clockwise", [](CZvImage& m) { m.Rotate90Clockwise(); }},
    {"Rotate90Counterclockwise", [](CZvImage& m) { m.Rotate90Counterclockwise(); }},
    {"Turn180", [](CZvImage& m) { m.Turn180(); }},
    {"ResizeBilinear up", [](CZvImage& m) { m.ResizeBilinear(m.width * 3 / 2 + 1, m.height * 3 / 2 + 1); }},
    {"ResizeNearest down", [](CZvImage& m) { m.ResizeNearest(m.width / 2 + 1, m.height / 2 + 1); }},
    {"ShrinkSmooth", [](CZvImage& m) { m.ShrinkSmooth(m.width / 2 + 1, m.height / 2 + 1, RGB(1, 2, 3)); }},
});
