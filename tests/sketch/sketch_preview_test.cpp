// The contour and sketch previews as pure functions: the three region
// convolutions against their rules, the white band and frame, and what each
// mode's chain makes of flat and two-tone regions.
#include <gtest/gtest.h>

#include <vector>

#include "effects/core/cone_kernels.h"
#include "sketch/edge_kernel.h"
#include "dialogs/cell/metal_preview.h"
#include "sketch/sketch_preview.h"
#include "sketch/sketch_start_values.h"
#include "support/preview_regions.h"

namespace {

using zv::PreviewImage;
using zv::SketchValues;

PreviewImage Flat(int w, int h, QRgb c) {
  PreviewImage p(w, h);
  for (QRgb& px : p.pixels) px = c;
  return p;
}

int Channel(QRgb p, int ch) { return ch == 0 ? qRed(p) : ch == 1 ? qGreen(p) : qBlue(p); }

// The rule as written: every entry 255; rows and columns d .. n − d − 1
// computed from the copy (which the in-place passes update at once).
PreviewImage PlainConvolution(const PreviewImage& in, const short* k, int size, int divisor, int passes,
                              bool inverted, bool inPlace) {
  const int w = in.width, h = in.height, d = (size - 1) / 2;
  std::vector<int> copy(std::size_t(w) * h * 3), out(copy.size(), 255);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int c = 0; c < 3; ++c) copy[(std::size_t(y) * w + x) * 3 + c] = Channel(in.At(x, y), c);
  for (int p = 0; p < passes; ++p)
    for (int r = d; r < h - d; ++r)
      for (int c = d; c < w - d; ++c)
        for (int ch = 0; ch < 3; ++ch) {
          int sum = 0;
          for (int i = 0; i < size; ++i)
            for (int j = 0; j < size; ++j) sum += k[i * size + j] * copy[(std::size_t(r - d + i) * w + c - d + j) * 3 + ch];
          int v = sum / divisor;
          if (inverted) v = 255 - v;
          if (inPlace) {
            v = v < 0 ? 0 : (v > 255 ? 255 : v);
            copy[(std::size_t(r) * w + c) * 3 + ch] = v;
          }
          out[(std::size_t(r) * w + c) * 3 + ch] = v;
        }
  PreviewImage result(w, h);
  const auto clamp = [](int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int* o = &out[(std::size_t(y) * w + x) * 3];
      result.Set(x, y, clamp(o[0]), clamp(o[1]), clamp(o[2]));
    }
  return result;
}

TEST(SketchPreview, RegionConvolutionsFollowTheirRules) {
  const auto edge = zv::DirectionalEdgeKernel(6, 3, 2);
  short sharpen[9];
  zv::SketchSharpenKernel(2, sharpen);
  const int sizes[][2] = {{1, 1}, {2, 9}, {5, 5}, {7, 4}, {12, 11}, {23, 17}};
  unsigned seed = 3;
  for (const auto& wh : sizes) {
    const PreviewImage in = zvtest::NoiseRegion(wh[0], wh[1], seed++);
    EXPECT_EQ(zv::PreviewConvolve(in, sharpen, 3, 4), PlainConvolution(in, sharpen, 3, 4, 1, false, false));
    EXPECT_EQ(zv::PreviewConvolveInverted(in, edge->weights.data(), 7, 1),
              PlainConvolution(in, edge->weights.data(), 7, 1, 1, true, false));
    for (int passes : {1, 3})
      EXPECT_EQ(zv::PreviewConvolvePasses(in, zv::fx::PyramidKernel11, 11, 472, passes),
                PlainConvolution(in, zv::fx::PyramidKernel11, 11, 472, passes, false, true))
          << wh[0] << "x" << wh[1] << " passes " << passes;
  }
}

TEST(SketchPreview, ContourOfAFlatRegionIsBlackInsideAWhiteBorderOfSPixels) {
  const PreviewImage out = zv::PreviewContour(Flat(20, 15, qRgb(90, 140, 30)), 0, 3, 2);
  for (int y = 0; y < 15; ++y)
    for (int x = 0; x < 20; ++x) {
      const bool border = x < 3 || x >= 17 || y < 3 || y >= 12;
      ASSERT_EQ(out.At(x, y) & 0xFFFFFFu, border ? 0xFFFFFFu : 0u) << x << "," << y;
    }
  // Narrower than the kernel: all white. No kernel: the region as it is.
  EXPECT_EQ(zv::PreviewContour(Flat(6, 15, qRgb(1, 2, 3)), 0, 3, 2), Flat(6, 15, qRgb(255, 255, 255)));
  const PreviewImage region = zvtest::NoiseRegion(9, 8, 1);
  EXPECT_EQ(zv::PreviewContour(region, 4, 3, 2), region);
  EXPECT_EQ(zv::PreviewContour(region, 0, 1, 2), region);
}

TEST(SketchPreview, FlatRegionsComeOutWhiteAndSmallRegionsAreAllFrame) {
  const PreviewImage white40 = Flat(40, 30, qRgb(255, 255, 255));
  for (int mode = 0; mode <= 9; ++mode) {
    // Flat: the edges are white, and so is everything after them (the ink
    // modes' blur band is white too).
    EXPECT_EQ(zv::PreviewSketch(Flat(40, 30, qRgb(120, 60, 200)), zvtest::SketchStart(mode)), white40) << mode;
    const PreviewImage small = zvtest::NoiseRegion(20, 25, unsigned(mode));
    const PreviewImage out = zv::PreviewSketch(small, zvtest::SketchStart(mode));
    if (mode <= 3 || mode == 6 || mode == 9) {
      EXPECT_EQ(out, Flat(20, 25, qRgb(255, 255, 255))) << mode;
    }
    EXPECT_EQ(zv::PreviewSketch(small, zvtest::SketchStart(mode)), out) << mode;  // the same twice
  }
}

TEST(SketchPreview, TinyRegionsInEveryMode) {
  const int sizes[][2] = {{1, 1}, {1, 6}, {6, 1}, {2, 2}, {3, 4}};
  for (int mode = 0; mode <= 9; ++mode)
    for (const auto& wh : sizes) {
      const SketchValues v{mode, 8, 5, 5, mode <= 6 ? 5 : 15, mode <= 2 ? 70 : 254, mode == 2 ? 254 : 100};
      const PreviewImage out = zv::PreviewSketch(zvtest::NoiseRegion(wh[0], wh[1], 5), v);
      EXPECT_EQ(out.width, wh[0]);
      EXPECT_EQ(out.height, wh[1]);
    }
}

TEST(SketchPreview, TraceWithoutEdgesKeepsDarkPixelsAndWhitensLightOnes) {
  // 30 × 30: left half black, right half white; strength above sensitivity.
  PreviewImage region(30, 30);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 30; ++x) region.Set(x, y, x < 15 ? 0 : 255, x < 15 ? 0 : 255, x < 15 ? 0 : 255);
  const PreviewImage out = zv::PreviewSketch(region, SketchValues{3, 0, 1, 2});
  EXPECT_EQ(out.At(12, 15) & 0xFFFFFFu, 0u);
  EXPECT_EQ(out.At(16, 15) & 0xFFFFFFu, 0xFFFFFFu);
  EXPECT_EQ(out.At(5, 15) & 0xFFFFFFu, 0xFFFFFFu);  // the frame

  // パステル画 with 粗さ 1 and 濃度 0: no grain, levels unchanged, no frame.
  const PreviewImage pastel = zv::PreviewSketch(region, SketchValues{7, 0, 1, 2, 1, 0});
  EXPECT_EQ(pastel.At(5, 15) & 0xFFFFFFu, 0xFFFFFFu);
  for (int x = 10; x < 20; ++x) EXPECT_EQ(pastel.At(x, 15), out.At(x, 15)) << x;
}

TEST(SketchPreview, LevelsAndStretchEnds) {
  // 濃度 254 in 色鉛筆 without sharpening (筆圧 0) or edges: 255 stays, the rest goes to 0.
  PreviewImage region = Flat(30, 30, qRgb(255, 255, 255));
  region.Set(15, 15, 254, 200, 255);
  const PreviewImage out = zv::PreviewSketch(region, SketchValues{4, 4, 3, 2, 0, 254});
  EXPECT_EQ(out.At(14, 15) & 0xFFFFFFu, 0xFFFFFFu);
  // The blend of (254, 200, 255) over its own luma, then levels at 254.
  EXPECT_EQ(qBlue(out.At(15, 15)), 255);
  EXPECT_EQ(qGreen(out.At(15, 15)), 0);

  // カラーインク with くっきり 0 and no edges: the metal picture unchanged inside the frame.
  const PreviewImage ink = zv::PreviewSketch(region, SketchValues{0, 4, 3, 2, 0, 30, 0});
  EXPECT_EQ(ink.At(15, 15), zv::PreviewMetal(region, 50, false).At(15, 15));
}

}  // namespace
