// The ink and sketch chains on whole pictures: what they leave behind, flat
// pictures, the trace of a step, the kernels they build.
#include <gtest/gtest.h>

#include <vector>

#include "effects/core/effect_fixture.h"
#include "sketch/sketch_chains.h"
#include "sketch/sketch_start_values.h"
#include "support/grey_columns.h"
#include "support/test_helpers.h"

namespace {

using zv::SketchValues;

// For each v from 1 to 5 the 3×3 kernel must total 6-v with a centre of 14-v; for v=1 the centre
// is 13 and the total 5, so the eight outer weights sum to -8.
TEST(SketchChains, SharpeningKernelKeepsFlatAreas) {
  for (int v = 1; v <= 5; ++v) {
    short s[9];
    zv::SketchSharpenKernel(v, s);
    int total = 0;
    for (short w : s) total += w;
    EXPECT_EQ(total, 6 - v);
    EXPECT_EQ(s[4], 14 - v);
  }
}

// A solid picture that already has a mask and an overlay goes through every mode from 0 to 9 and
// must come out all white, with source, overlay and mask emptied.
TEST(SketchChains, FlatPictureTurnsWhiteInEveryModeAndOnlyTheResultIsLeft) {
  for (int mode = 0; mode <= 9; ++mode) {
    auto m = zvtest::MakeSolid(14, 12, 120, 60, 200);
    m->CopyResultToMask();  // a mask from before goes too
    m->CopyResultToOverlay();
    zv::RunSketchChain(*m, zvtest::SketchStart(mode));
    EXPECT_TRUE(m->IsSourceEmpty()) << mode;
    EXPECT_TRUE(m->IsOverlayEmpty()) << mode;
    EXPECT_TRUE(m->IsMaskEmpty()) << mode;
    // Only width*3 bytes of each row are checked; Stride() gives where each row starts.
    for (int y = 0; y < m->height; ++y)
      for (int x = 0; x < m->width * 3; ++x) ASSERT_EQ(m->resultPixels[y * m->Stride() + x], 255) << "mode " << mode;
  }
}

TEST(SketchChains, TraceKeepsThePictureAlongItsEdgesAndPaperElsewhere) {
  // Columns 0 and 1 are black and columns 2 and 3 are white. The values are mode 3 (trace),
  // direction 5, sensitivity 1, strength 1, and only column 1, the black one beside the step,
  // stays dark.
  auto m = zvtest::MakeImage(4, 3, [](int x, int, int) { return x < 2 ? 0 : 255; });
  zv::RunSketchChain(*m, SketchValues{3, 5, 1, 1});
  EXPECT_EQ(zvtest::GreyColumns(*m), (std::vector<int>{255, 0, 255, 255}));

  // Strength above sensitivity: no edges, the picture's own grey is the
  // mask, so black stays black and white stays white.
  auto noEdges = zvtest::MakeImage(4, 3, [](int x, int, int) { return x < 2 ? 0 : 255; });
  zv::RunSketchChain(*noEdges, SketchValues{3, 5, 1, 2});
  EXPECT_EQ(zvtest::GreyColumns(*noEdges), (std::vector<int>{0, 0, 255, 255}));
}

// Two copies of the same random picture must give identical bytes in each mode; modes 0 to 2 also
// get texture 5 so their texture path runs.
TEST(SketchChains, SameValuesGiveTheSameBytesAndTheBarStaysInItsRange) {
  for (int mode = 0; mode <= 9; ++mode) {
    SketchValues v = zvtest::SketchStart(mode);
    if (mode <= 2) v.texture = 5;
    auto a = zvtest::RandomPicture(37, 29, 7, false);
    auto b = zvtest::ClonePicture(*a);
    zvtest::ScopedProgress progress;
    // The range is made so large that the model cannot clamp the position, so any step past the
    // predicted range would show.
    progress.model.SetProgressRange(0, 1 << 30);
    zv::RunSketchChain(*a, v);
    EXPECT_LE(progress.model.GetProgressPos(), zv::SketchProgressRange(v, a->height)) << mode;
    zv::RunSketchChain(*b, v);
    EXPECT_TRUE(zvtest::SameResult(*a, *b)) << mode;
  }
}

// Pictures smaller than every window, at the largest kernels and ranges.
TEST(SketchChains, TinyPicturesInEveryMode) {
  const int sizes[][2] = {{1, 1}, {1, 6}, {6, 1}, {2, 2}, {3, 4}, {10, 9}};
  for (int mode = 0; mode <= 9; ++mode)
    for (const auto& wh : sizes) {
      // The fields are, in order, mode, direction, sensitivity, strength, texture, tone and
      // crispness. They take the largest values the dialogs' sliders allow for each mode: texture
      // 5 or 15, tone 70 or 254, crispness 254 in mode 2.
      SketchValues v{mode, 8, 5, 5, mode <= 6 ? 5 : 15, mode <= 2 ? 70 : 254, mode == 2 ? 254 : 100};
      auto a = zvtest::RandomPicture(wh[0], wh[1], 3, false);
      auto b = zvtest::ClonePicture(*a);
      zv::RunSketchChain(*a, v);
      zv::RunSketchChain(*b, v);
      ASSERT_NE(a->resultPixels, nullptr);
      EXPECT_TRUE(zvtest::SameResult(*a, *b)) << mode << " " << wh[0] << "x" << wh[1];
    }
}

// Each row is mode, texture and the expected number of passes, and the range is passes times the
// height. For example mode 0 with texture 5 gives 9×10 = 90, and with texture 0 gives 4×10 = 40.
TEST(SketchChains, ProgressRangeByModeAndBlurPasses) {
  const int cases[][3] = {{0, 0, 4}, {0, 5, 9}, {1, 0, 5}, {1, 2, 7}, {2, 1, 5}, {3, 9, 4},
                          {4, 3, 6}, {5, 3, 7}, {6, 3, 6}, {7, 9, 6}, {8, 9, 7}, {9, 9, 6}};
  for (const auto& c : cases) {
    SketchValues v;
    v.mode = c[0];
    v.texture = c[1];
    EXPECT_EQ(zv::SketchProgressRange(v, 10), c[2] * 10) << c[0];
  }
}

}  // namespace
