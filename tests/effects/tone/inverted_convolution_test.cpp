// Inverted convolution against the rule as written, on the step pictures the
// contour and sketch effects meet, and on pictures smaller than the kernel.
#include <gtest/gtest.h>

#include <vector>

#include "effects/core/effect_fixture.h"
#include "effects/core/tiny_cases.h"
#include "sketch/edge_kernel.h"
#include "support/grey_columns.h"
#include "support/test_helpers.h"

namespace {

// The rule pixel by pixel: reflected indices (clamped when the picture is
// too small to hold the reflection), truncated division, 255 − q clamped.
void PlainInverted(CZvImage& m, const short* kernel, int size, int divisor) {
  // e is the kernel's half-width: size 3 gives 1, size 9 gives 4 and size 11 gives 5, so rows y −
  // e .. y + e and columns x − e .. x + e are read.
  const int e = (size - 1) / 2, stride = m.Stride();
  // The reflection mirrors about the edge pixel without repeating it. For n = 5, index −2 reads 2
  // and index 6 reads 2·4 − 6 = 2.
  const auto reflect = [](int i, int n) {
    if (i < 0) i = -i;
    else if (i >= n) i = 2 * (n - 1) - i;
    // The last clamp covers pictures thinner than the kernel's reach. For n = 2 and i = −3 the
    // mirror gives 3, which is out of range and becomes 1; for n = 1 every index becomes 0.
    return i < 0 ? 0 : (i >= n ? n - 1 : i);
  };
  for (int y = 0; y < m.height; ++y)
    for (int x = 0; x < m.width; ++x)
      for (int c = 0; c < 3; ++c) {
        int sum = 0;
        for (int r = 0; r < size; ++r)
          for (int k = 0; k < size; ++k)
            sum += kernel[r * size + k] *
                   m.sourcePixels[reflect(y + r - e, m.height) * stride + reflect(x + k - e, m.width) * 3 + c];
        // Division truncates toward zero, and a negative divisor flips the sign. With divisor −2,
        // a sum of 5 gives −2 and v = 257, which is clamped to 255; a sum of −5 gives 2 and v =
        // 253.
        const int v = 255 - sum / divisor;
        // Only the three colour bytes of each pixel are written, so the row padding keeps whatever
        // the result held.
        m.resultPixels[y * stride + x * 3 + c] = BYTE(v < 0 ? 0 : (v > 255 ? 255 : v));
      }
}

TEST(InvertedConvolution, MatchesTheRuleOnRandomPictures) {
  // The weights sum to 11 − 8 = 3, so with divisor 3 a flat area of value v gives 255 − v.
  const short sharpen[9] = {-1, -1, -1, -1, 11, -1, -1, -1, -1};
  const auto edge = zv::DirectionalEdgeKernelBottomUp(2, 4, 3);
  const auto wide = zv::DirectionalEdgeKernelBottomUp(7, 5, 2);
  struct Kernel {
    const short* k;
    int size, divisor;
  } kernels[] = {{sharpen, 3, 3}, {sharpen, 3, -2}, {edge->weights.data(), 9, 1}, {wide->weights.data(), 11, 1}};
  // The sizes cover 1-pixel rows and columns and pictures smaller than the 9- and 11-wide kernels,
  // where the clamp in reflect decides which pixel is read.
  const int sizes[][2] = {{1, 1}, {1, 7}, {7, 1}, {2, 2}, {4, 3}, {5, 9}, {13, 11}, {40, 23}, {301, 157}};
  // The seed rises on each run, so every kernel and size pair gets a different random picture.
  unsigned seed = 1;
  for (const Kernel& k : kernels)
    for (const auto& wh : sizes) {
      auto fast = zvtest::RandomPicture(wh[0], wh[1], seed++);
      auto plain = zvtest::ClonePicture(*fast);
      fast->ConvolveInverted(k.k, k.size, k.divisor);
      PlainInverted(*plain, k.k, k.size, k.divisor);
      EXPECT_TRUE(zvtest::SameResult(*fast, *plain)) << wh[0] << "x" << wh[1] << " size " << k.size;
      // The padding of an existing result is left alone.
      EXPECT_EQ(zvtest::Bytes(*fast, fast->resultPixels), zvtest::Bytes(*plain, plain->resultPixels));
    }
}

// Columns 0, 0, 255, 255, grey, 4 × 3, with the kernels of 右 and 左.
TEST(InvertedConvolution, StepPictureGivesDarkEdgesOnWhiteForOnePolarity) {
  const auto step = [] {
    auto m = zvtest::MakeImage(4, 3, [](int x, int, int) { return x < 2 ? 0 : 255; });
    m->CopyResultToSource();
    CZvImage::FreeBuffer(m->resultPixels);  // the routine makes a missing result
    return m;
  };
  auto right = step();
  // Direction 5 darkens the two columns that meet at the step and leaves the flat outer columns
  // white.
  right->ConvolveInverted(zv::DirectionalEdgeKernelBottomUp(5, 1, 1)->weights.data(), 3, 1);
  EXPECT_EQ(zvtest::GreyColumns(*right), (std::vector<int>{255, 0, 0, 255}));
  auto left = step();
  // Direction 3 gives no positive response at this step, so every column stays white.
  left->ConvolveInverted(zv::DirectionalEdgeKernelBottomUp(3, 1, 1)->weights.data(), 3, 1);
  EXPECT_EQ(zvtest::GreyColumns(*left), (std::vector<int>{255, 255, 255, 255}));
}

TEST(InvertedConvolution, FlatPictureIsWhiteEverywhereAndTheBarStepsPerInteriorRow) {
  // The eight directions around the centre are tested; 4 is the one left out.
  for (int d : {0, 1, 2, 3, 5, 6, 7, 8}) {
    auto m = zvtest::MakeSolid(20, 15, 90, 30, 200);
    m->CopyResultToSource();
    zvtest::ScopedProgress progress;
    progress.model.SetProgressRange(0, 1000);
    m->ConvolveInverted(zv::DirectionalEdgeKernelBottomUp(d, 3, 2)->weights.data(), 7, 1);
    // For the 7-wide kernel, the bar advances once for each row with three picture rows on both
    // sides: rows 3 .. 11, 15 − 6 = 9 steps.
    EXPECT_EQ(progress.model.GetProgressPos(), 15 - 6);
    for (int y = 0; y < 15; ++y)
      for (int x = 0; x < 60; ++x) ASSERT_EQ(m->resultPixels[y * m->Stride() + x], 255) << d;
  }
}

ZV_TINY_CASES(InvertedConvolution, {
    {"ConvolveInverted 右下 5,5", [](CZvImage& m) {
       m.CopyResultToSource();
       // An 11-wide kernel on the tiny pictures exercises the clamped reflection.
       m.ConvolveInverted(zv::DirectionalEdgeKernelBottomUp(8, 5, 5)->weights.data(), 11, 1);
     }},
});

}  // namespace
