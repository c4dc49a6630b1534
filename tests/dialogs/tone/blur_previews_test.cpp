// The previews of the blur and sharpen family as pure functions on small
// regions, and the kernels their commands pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <numeric>

#include "dialogs/tone/blur_preview.h"
#include "effects/core/cone_kernels.h"
#include "image/zv_image.h"
#include "support/preview_regions.h"
#include "support/test_helpers.h"

namespace {

using zv::PreviewImage;

// Every pixel set to the same grey v.
PreviewImage Solid(int w, int h, int v) {
  PreviewImage p(w, h);
  for (QRgb& q : p.pixels) q = qRgb(v, v, v);
  return p;
}

// A black region with one white pixel at (x, y).
PreviewImage Dot(int w, int h, int x, int y) {
  PreviewImage p = Solid(w, h, 0);
  p.Set(x, y, 255, 255, 255);
  return p;
}

// The plain maximum and minimum: every kept offset of the window, pixel by
// pixel, channel by channel.
PreviewImage PlainMaxMin(const PreviewImage& region, bool maximum, int r, int shape) {
  // Maps a shape index to the offsets it keeps, with y growing downward: 0 disc, 1 square, 2
  // diamond, 3 row, 4 column, 5 the diagonal rising to the right, 6 the other diagonal, 7 cross,
  // and anything else both diagonals.
  const auto kept = [shape, r](int dx, int dy) {
    switch (shape) {
      case 0: return dx * dx + dy * dy <= r * r;
      case 1: return true;
      case 2: return std::abs(dx) + std::abs(dy) <= r;
      case 3: return dy == 0;
      case 4: return dx == 0;
      case 5: return dy == -dx;
      case 6: return dy == dx;
      case 7: return dx == 0 || dy == 0;
      default: return std::abs(dx) == std::abs(dy);
    }
  };
  PreviewImage out(region.width, region.height);
  for (int y = 0; y < region.height; ++y)
    for (int x = 0; x < region.width; ++x) {
      // Starts from 0 for a maximum and 255 for a minimum. Every shape keeps offset (0, 0), so the
      // pixel itself always replaces the start value.
      int best[3] = {maximum ? 0 : 255, maximum ? 0 : 255, maximum ? 0 : 255};
      for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx) {
          const int xx = x + dx, yy = y + dy;
          // Offsets that leave the region are skipped, so near the edges the window is clipped
          // rather than padded.
          if (!kept(dx, dy) || xx < 0 || yy < 0 || xx >= region.width || yy >= region.height) continue;
          const QRgb q = region.At(xx, yy);
          const int v[3] = {qRed(q), qGreen(q), qBlue(q)};
          for (int c = 0; c < 3; ++c) best[c] = maximum ? std::max(best[c], v[c]) : std::min(best[c], v[c]);
        }
      out.Set(x, y, best[0], best[1], best[2]);
    }
  return out;
}

// The plain convolution: each channel's window sum, pixel by pixel.
PreviewImage PlainConvolve(const PreviewImage& region, const std::vector<short>& kernel, int size, int divisor) {
  // h is the half window: pixels closer than h to any edge keep the white of Solid, forming the
  // band.
  const int h = (size - 1) / 2;
  PreviewImage out = Solid(region.width, region.height, 255);
  for (int y = h; y < region.height - h; ++y)
    for (int x = h; x < region.width - h; ++x) {
      int v[3];
      for (int c = 0; c < 3; ++c) {
        int sum = 0;
        for (int r = 0; r < size; ++r)
          for (int k = 0; k < size; ++k) {
            const QRgb q = region.At(x - h + k, y - h + r);
            sum += kernel[std::size_t(r) * size + k] * (c == 0 ? qRed(q) : c == 1 ? qGreen(q) : qBlue(q));
          }
        // Integer division truncates toward zero, including for a negative divisor, before the
        // result is clamped to 0..255.
        v[c] = std::clamp(sum / divisor, 0, 255);
      }
      out.Set(x, y, v[0], v[1], v[2]);
    }
  return out;
}

// The test regions are grey, so the green channel stands for all three.
int Grey(const PreviewImage& p, int x, int y) { return qGreen(p.At(x, y)); }

// 255 at the centre over divisor 64 gives 31 (255·8/64 = 31.875) and 27 at the eight neighbours
// (255·7/64 = 27.89), and 8 + 8·7 = 64. The outer ring is the one-pixel white band.
TEST(BlurPreview, LevelOneOnASingleBrightPixel) {
  const PreviewImage out = zv::PreviewConvolve(Dot(5, 5, 2, 2), zv::fx::ConeKernel(1), 3, 64);
  const int inner[3][3] = {{27, 27, 27}, {27, 31, 27}, {27, 27, 27}};
  for (int y = 1; y <= 3; ++y)
    for (int x = 1; x <= 3; ++x) EXPECT_EQ(Grey(out, x, y), inner[y - 1][x - 1]) << x << "," << y;
  const std::array<int, 5> divisors = {64, 156, 264, 376, 472};
  for (int level = 1; level <= 5; ++level) EXPECT_EQ(zv::fx::ConeDivisor(level), divisors[std::size_t(level - 1)]);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(out.At(i, 0), qRgb(255, 255, 255));
    EXPECT_EQ(out.At(0, i), qRgb(255, 255, 255));
    EXPECT_EQ(out.At(4, i), qRgb(255, 255, 255));
  }
}

TEST(BlurPreview, FlatRegionsStayFlatInsideTheWhiteBand) {
  const PreviewImage flat = Solid(13, 12, 77);
  for (int level = 1; level <= 5; ++level) {
    // The cone divisor equals the kernel's sum, so the flat 77 stays 77. A window of 2·level+1
    // leaves a band level wide, so column level−1 is still white.
    const PreviewImage blurred = zv::PreviewConvolve(flat, zv::fx::ConeKernel(level), 2 * level + 1,
                                                     zv::fx::ConeDivisor(level));
    EXPECT_EQ(Grey(blurred, 6, 6), 77) << level;
    EXPECT_EQ(Grey(blurred, level - 1, 6), 255) << level;
    // The sharpen kernel with divisor 6 − level also leaves the flat region unchanged, rows 1..10
    // inside the band.
    const PreviewImage sharp = zv::PreviewConvolve(flat, zv::SharpenKernel(level), 3, 6 - level);
    for (int y = 1; y < 11; ++y) EXPECT_EQ(Grey(sharp, 5, y), 77) << level;
  }
  // Level 5 sharpen on a step overshoots to both ends.
  PreviewImage step = Solid(6, 3, 50);
  for (int y = 0; y < 3; ++y)
    for (int x = 3; x < 6; ++x) step.Set(x, y, 200, 200, 200);
  // With divisor 1 the 50|200 step goes below 0 on the dark side and above 255 on the bright side,
  // and both are clamped.
  const PreviewImage sharp = zv::PreviewConvolve(step, zv::SharpenKernel(5), 3, 1);
  EXPECT_EQ(Grey(sharp, 2, 1), 0);
  EXPECT_EQ(Grey(sharp, 3, 1), 255);
}

TEST(BlurPreview, RegionsSmallerThanTheWindowAreAllWhite) {
  // An 11-wide window fits nowhere in regions of at most 10 on a side, so plain convolution,
  // passes and unsharp all return pure white.
  for (auto [w, h] : {std::pair{1, 1}, std::pair{10, 1}, std::pair{1, 10}, std::pair{10, 10}}) {
    EXPECT_EQ(zv::PreviewConvolve(zvtest::NoiseRegion(w, h, 1), std::vector<short>(std::begin(zv::fx::PyramidKernel11),
                                                                      std::end(zv::fx::PyramidKernel11)),
                                  11, 472),
              Solid(w, h, 255));
    EXPECT_EQ(zv::PreviewConvolvePasses(zvtest::NoiseRegion(w, h, 2), zv::LineKernel(3), 11, 58, 6), Solid(w, h, 255));
    EXPECT_EQ(zv::PreviewUnsharp(zvtest::NoiseRegion(w, h, 3), zv::fx::ConeKernel(5), 11, 472, 4.0f), Solid(w, h, 255));
  }
}

TEST(BlurPreview, PassesReadTheValuesAlreadyWrittenInThePass) {
  // One pass of a kernel that copies the pixel above: in place, the bright
  // pixel runs down the whole column inside the band.
  std::vector<short> above(9, 0);
  // Entry 1 is row 0, column 1 of the 3×3 window: the pixel directly above. Working in place, row
  // 1 copies the dot, row 2 copies the new row 1, and so on down to row 4, the last row inside the
  // band.
  above[1] = 1;
  const PreviewImage out = zv::PreviewConvolvePasses(Dot(3, 6, 1, 0), above, 3, 1, 1);
  for (int y = 1; y < 5; ++y) EXPECT_EQ(Grey(out, 1, y), 255) << y;
  // Without writing back only the next row would change.
  EXPECT_EQ(Grey(zv::PreviewConvolve(Dot(3, 6, 1, 0), above, 3, 1), 1, 2), 0);
  int rows = 0;
  // The callback runs once per row computed in each pass: 20 rows less a band of 5 at top and
  // bottom is 10, times 6 passes, 60.
  zv::PreviewConvolvePasses(zvtest::NoiseRegion(20, 20, 4), zv::fx::ConeKernel(5), 11, 472, 6, [&] { ++rows; });
  EXPECT_EQ(rows, 6 * 10);
}

TEST(BlurPreview, GaussianFillsTheWholeRegion) {
  // A flat region keeps its value but for the truncation after each pass.
  for (auto [w, h, v, sigma] : {std::tuple{9, 7, 120, 3.0}, std::tuple{4, 3, 99, 100.0}})
    for (QRgb q : zv::PreviewGaussian(Solid(w, h, v), sigma).pixels) EXPECT_NEAR(qGreen(q), v, 2);
  // The Gaussian leaves no band: a flat region keeps its value within 2 even with a sigma far
  // larger than the region, and a 1×1 region comes back unchanged.
  const PreviewImage spread = zv::PreviewGaussian(Dot(15, 15, 7, 7), 3.0);
  EXPECT_LT(Grey(spread, 7, 7), 255);
  EXPECT_GT(Grey(spread, 7, 7), Grey(spread, 9, 7));
  // Four pixels up and four to the left of the dot match, so the spread is the same along both
  // axes.
  EXPECT_EQ(Grey(spread, 7, 3), Grey(spread, 3, 7));  // the same both ways
  EXPECT_EQ(zv::PreviewGaussian(zvtest::NoiseRegion(1, 1, 5), 3.0), zvtest::NoiseRegion(1, 1, 5));
}

TEST(MaxMinPreview, ShapesOfRadiusOne) {
  const PreviewImage dot = Dot(5, 5, 2, 2);
  const auto lit = [](const PreviewImage& p) {
    int n = 0;
    for (QRgb q : p.pixels) n += q == qRgb(255, 255, 255);
    return n;
  };
  // Radius-1 disc on the dot: the dot and its four direct neighbours (5 pixels), while the
  // diagonal (1, 1) stays dark; the square lights 9 and the diamond 5.
  const PreviewImage circle = zv::PreviewMaxMin(dot, true, 1, 0);
  EXPECT_EQ(lit(circle), 5);
  EXPECT_EQ(Grey(circle, 2, 1), 255);
  EXPECT_EQ(Grey(circle, 1, 1), 0);
  EXPECT_EQ(lit(zv::PreviewMaxMin(dot, true, 1, 1)), 9);
  EXPECT_EQ(lit(zv::PreviewMaxMin(dot, true, 1, 2)), 5);
  // 右斜め: a line rising to the right on the screen.
  const PreviewImage rising = zv::PreviewMaxMin(dot, true, 2, 5);
  EXPECT_EQ(lit(rising), 5);
  EXPECT_EQ(Grey(rising, 4, 0), 255);
  EXPECT_EQ(Grey(rising, 0, 4), 255);
  // The minimum removes the dot; the window is clipped in the corners.
  EXPECT_EQ(zv::PreviewMaxMin(dot, false, 1, 0), Solid(5, 5, 0));
  EXPECT_EQ(zv::PreviewMaxMin(Solid(3, 3, 40), false, 20, 1), Solid(3, 3, 40));
}

TEST(MaxMinPreview, MatchesThePlainWindowOnRandomRegions) {
  unsigned seed = 1;
  // Regions one pixel wide or high, all nine shapes, radius 0 and one past the region; the seed
  // rises each time, so every case sees new noise.
  for (auto [w, h] : {std::pair{1, 1}, std::pair{1, 7}, std::pair{7, 1}, std::pair{9, 6}, std::pair{16, 13}})
    for (int shape = 0; shape <= 8; ++shape)
      for (int r : {0, 1, 2, 4, 20})
        for (bool maximum : {true, false}) {
          const PreviewImage region = zvtest::NoiseRegion(w, h, ++seed);
          ASSERT_EQ(zv::PreviewMaxMin(region, maximum, r, shape), PlainMaxMin(region, maximum, r, shape))
              << w << "x" << h << " shape " << shape << " r " << r << (maximum ? " max" : " min");
        }
}

TEST(BlurPreview, MatchesThePlainConvolutionOnRandomKernels) {
  unsigned s = 5;
  for (int size : {1, 3, 5, 11})
    for (auto [w, h] : {std::pair{3, 3}, std::pair{12, 9}, std::pair{20, 14}}) {
      std::vector<short> kernel(std::size_t(size) * size);
      for (short& k : kernel) {
        // A linear congruential step; the top byte mod 41, minus 20, gives coefficients in
        // −20..20.
        s = s * 1664525u + 1013904223u;
        k = short(int(s >> 24) % 41 - 20);
      }
      for (int divisor : {1, 7, -3, 250}) {
        const PreviewImage region = zvtest::NoiseRegion(w, h, s);
        EXPECT_EQ(zv::PreviewConvolve(region, kernel, size, divisor), PlainConvolve(region, kernel, size, divisor))
            << size << " " << w << "x" << h << " / " << divisor;
      }
    }
}

TEST(MotionBlurPreview, EachDirectionAveragesItsTaps) {
  const struct {
    int direction;
    std::vector<std::pair<int, int>> lit;  // (x, y) that get the dot's share
  } cases[] = {
      {0, {{5, 10}, {15, 10}}},
      {1, {{10, 5}, {10, 15}}},
      {2, {{5, 5}, {15, 15}}},
      {3, {{15, 5}, {5, 15}}},
      {4, {{10, 5}, {10, 15}, {5, 10}, {15, 10}}},  // 縦横四方: along the axes
      {5, {{5, 5}, {15, 5}, {5, 15}, {15, 15}}},    // 斜め四方: on the diagonals
  };
  for (const auto& c : cases) {
    const PreviewImage out =
        zv::PreviewConvolve(Dot(21, 21, 10, 10), zv::MotionBlurKernel(c.direction), 11, zv::MotionBlurDivisor(c.direction));
    // Two taps each get half of 255, truncated to 127; four taps get a quarter, 63. The centre
    // stays 0, so the dot's own position has no weight.
    const int share = c.lit.size() == 2 ? 127 : 63;
    for (auto [x, y] : c.lit) EXPECT_EQ(Grey(out, x, y), share) << c.direction << " at " << x << "," << y;
    EXPECT_EQ(Grey(out, 10, 10), 0);
  }
  // Directions outside 0..5 give an empty kernel and a divisor of 0.
  EXPECT_TRUE(zv::MotionBlurKernel(6).empty());
  EXPECT_EQ(zv::MotionBlurDivisor(-1), 0);
}

// The command reverses the kernel's rows, so the picture shows what the
// preview showed, the diagonals included.
TEST(MotionBlurPreview, TheCommandMatchesThePreviewInsideTheBand) {
  const PreviewImage region = zvtest::NoiseRegion(24, 19, 8);
  for (int direction = 0; direction < 6; ++direction) {
    // The image buffer is filled with rows flipped (buffer row 18 − y holds preview row y) and
    // channels in blue, green, red order; the same mapping is used to read results back.
    auto m = zvtest::MakeImage(24, 19, [&](int x, int y, int c) {
      const QRgb q = region.At(x, 18 - y);
      return c == 0 ? qBlue(q) : c == 1 ? qGreen(q) : qRed(q);
    });
    m->CopyResultToSource();
    // Reversing the kernel's rows makes up for the flipped rows, so the diagonal directions come
    // out the same as in the preview.
    const std::vector<short> kernel = zv::RowsReversed(zv::MotionBlurKernel(direction), 11);
    m->Convolve(kernel.data(), 11, zv::MotionBlurDivisor(direction));
    const PreviewImage preview =
        zv::PreviewConvolve(region, zv::MotionBlurKernel(direction), 11, zv::MotionBlurDivisor(direction));
    // Only pixels at least 5 from each edge are compared, inside the band the 11-wide kernel
    // leaves.
    for (int y = 5; y < 14; ++y)
      for (int x = 5; x < 19; ++x) {
        const BYTE* p = m->resultPixels + (18 - y) * m->Stride() + x * 3;
        ASSERT_EQ(preview.At(x, y), qRgb(p[2], p[1], p[0])) << direction << " at " << x << "," << y;
      }
  }
}

TEST(CustomFilterPreview, IdentityAndWeightsThatCannotDivide) {
  std::vector<short> identity(121, 0);
  // Index 60 is row 5, column 5, the centre of the 11×11 kernel.
  identity[60] = 1;
  const PreviewImage region = zvtest::NoiseRegion(14, 13, 6);
  const PreviewImage out = zv::PreviewConvolve(region, identity, 11, 1);
  for (int y = 0; y < 13; ++y)
    for (int x = 0; x < 14; ++x)
      EXPECT_EQ(out.At(x, y), (x >= 5 && x < 9 && y >= 5 && y < 8) ? region.At(x, y) : qRgb(255, 255, 255));
  // With a weight of 0 the region is returned unprocessed, without a band.
  EXPECT_EQ(zv::PreviewConvolve(region, identity, 11, 0), region);
  // An all-ones kernel with weight 1 saturates.
  EXPECT_EQ(Grey(zv::PreviewConvolve(Solid(11, 11, 3), std::vector<short>(121, 1), 11, 1), 5, 5), 255);
}

TEST(UnsharpPreview, AmountAndFlatRegions) {
  // Radius 1, amount 0.1: 1.1 × value − 0.1 × blur.
  PreviewImage dot = Solid(5, 5, 0);
  dot.Set(2, 2, 100, 100, 100);
  const PreviewImage out = zv::PreviewUnsharp(dot, zv::fx::ConeKernel(1), 3, 64, 0.1f);
  // Centre: 1.1 × 100 = 110, the blur is 800/64 = 12.5 truncated to 12, and 110 − 1.2 = 108.8 is
  // truncated to 108.
  EXPECT_EQ(Grey(out, 2, 2), 108);  // 110 − 0.1 × (800 / 64 = 12)
  EXPECT_EQ(Grey(out, 1, 2), 0);    // −0.1 × 10 clamps to 0
  // A white dot: 1.1 × 255 less about 3 for the blur is above 255, so it clamps.
  EXPECT_EQ(Grey(zv::PreviewUnsharp(Dot(5, 5, 2, 2), zv::fx::ConeKernel(1), 3, 64, 0.1f), 2, 2), 255);
  // A flat region keeps its value even with an amount of 4, since its blur equals the value.
  EXPECT_EQ(Grey(zv::PreviewUnsharp(Solid(12, 12, 140), zv::fx::ConeKernel(5), 11, 472, 4.0f), 5, 6), 140);
}

TEST(LineKernels, WeightsDirectionsAndSums) {
  // For every step the 11×11 kernel sums to kLineDivisor and has a centre of 8.
  for (int step = 1; step <= 9; ++step) {
    const std::vector<short> k = zv::LineKernel(step);
    ASSERT_EQ(k.size(), 121u);
    EXPECT_EQ(std::accumulate(k.begin(), k.end(), 0), zv::kLineDivisor) << step;
    EXPECT_EQ(k[60], 8);
  }
  // Steps 1 and 9 give the same kernel, so the direction repeats after eight steps.
  EXPECT_EQ(zv::LineKernel(1), zv::LineKernel(9));
  EXPECT_EQ(zv::LineKernel(3)[0 * 11 + 10], 3);   // rising to the right: the top right corner
  EXPECT_EQ(zv::LineKernel(7)[0 * 11 + 0], 3);    // rising to the left
  EXPECT_EQ(zv::LineKernel(2)[3 * 11 + 10], 3);   // 4 rows over 10 columns
  EXPECT_EQ(zv::LineKernel(4)[0 * 11 + 7], 3);
  EXPECT_TRUE(zv::LineKernel(0).empty());
  // Reversing the rows moves the top-right 3 of step 3 to the bottom-right; reversing twice gives
  // the kernel back.
  const std::vector<short> reversed = zv::RowsReversed(zv::LineKernel(3), 11);
  EXPECT_EQ(reversed[10 * 11 + 10], 3);
  EXPECT_EQ(zv::RowsReversed(reversed, 11), zv::LineKernel(3));
}

}  // namespace
