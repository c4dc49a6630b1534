/*
 * Compares CZvImage's five resampling routines, byte for byte, with slow references that apply
 * each formula one pixel at a time. Each routine is run once for every vector level that
 * VectorLevelsOfThisCpu(kAvx2) gives. Resample picks a routine by number: ResizeNearest,
 * ResizeBilinear and ShrinkSmooth run after CopyResultToSource, while ScaleBilinear and
 * ReduceAverage run without it. Other tests pin sampling positions, bilinear weights, one-pixel
 * sources, the colour ShrinkSmooth leaves out, progress per row and sizes below 1. The position
 * tests use a picture whose pixels name their own coordinates.
 */
#include <gtest/gtest.h>

#include <vector>

#include "image/zv_image.h"
#include "platform/main_window_input.h"
#include "support/test_helpers.h"
#include "support/vector_levels.h"

using zvtest::MakeImage;

namespace {

// blue = column, green = row: a result pixel names its source position.
std::unique_ptr<CZvImage> Coordinates(int w, int h) {
  return MakeImage(w, h, [](int x, int y, int c) { return c == 0 ? x : (c == 1 ? y : 7); });
}

// A busy picture; every fifth pixel is pure white.
std::unique_ptr<CZvImage> Noise(int w, int h) {
  return MakeImage(w, h, [](int x, int y, int c) {
    // The test (x + 7y) % 5 == 0 whitens one pixel in five, so ShrinkSmooth's blocks meet the
    // left-out white. The rest is a fixed hash of position and channel, so two calls give the same
    // picture.
    if ((x + y * 7) % 5 == 0) return 255;
    return int((unsigned(x) * 73856093u ^ unsigned(y) * 19349663u ^ unsigned(c) * 83492791u) % 256);
  });
}

// Returns the byte of channel ch at (row, col) in any buffer laid out with the image's stride.
BYTE Px(const CZvImage& image, const BYTE* buffer, int row, int col, int ch) {
  return buffer[row * image.Stride() + col * 3 + ch];
}

// ---- straightforward versions, one pixel at a time, as the formulas read ----

using Reference = std::vector<BYTE> (*)(const CZvImage& src, int nw, int nh);

// With sx = W' / (W − 1), column j reads source column trunc(j × (W − 1) / W' + 0.5). For 5 to 3,
// j = 2 gives trunc(3.17) = 3.
std::vector<BYTE> RefNearest(const CZvImage& s, int nw, int nh) {
  // Rows are padded with StrideFor(nw) so that offsets match the result buffer; only pixel bytes
  // are compared later.
  std::vector<BYTE> out(CZvImage::StrideFor(nw) * nh);
  const double sx = double(nw) / (s.width - 1), sy = double(nh) / (s.height - 1);
  for (int i = 0; i < nh; ++i)
    for (int j = 0; j < nw; ++j)
      for (int ch = 0; ch < 3; ++ch)
        out[i * CZvImage::StrideFor(nw) + j * 3 + ch] =
            Px(s, s.resultPixels, int(i / sy + 0.5), int(j / sx + 0.5), ch);
  return out;
}

// The source position is j × (W − 1) / W', and the four neighbours are weighted by the fractional
// parts, with the sum truncated. For 2 to 4 wide, j = 1 sits at 0.25 and gives 0.75 × 0 + 0.25 ×
// 200 = 50.
std::vector<BYTE> RefBilinear(const CZvImage& s, int nw, int nh) {
  std::vector<BYTE> out(CZvImage::StrideFor(nw) * nh);
  const double sx = double(nw) / (s.width - 1), sy = double(nh) / (s.height - 1);
  for (int i = 0; i < nh; ++i)
    for (int j = 0; j < nw; ++j) {
      const double y = i / sy, x = j / sx;
      const int r = int(y), c = int(x);
      const double fy = y - r, fx = x - c;
      for (int ch = 0; ch < 3; ++ch) {
        const BYTE* p = s.resultPixels;
        out[i * CZvImage::StrideFor(nw) + j * 3 + ch] =
            BYTE(int((1 - fx) * (1 - fy) * Px(s, p, r, c, ch) + fx * (1 - fy) * Px(s, p, r, c + 1, ch) +
                     (1 - fx) * fy * Px(s, p, r + 1, c, ch) + fx * fy * Px(s, p, r + 1, c + 1, ch)));
      }
    }
  return out;
}

// Each result pixel averages a block that starts at trunc(i × (H − 1) / H') and spans trunc((H −
// 1) / H') rows, and the same for columns. Pure white is skipped, the mean is truncated, and a
// block with nothing counted gives 255. For 5 to 2 the span is 2 and blocks start at 0 and 2.
// Enlarging makes the span 0, so every pixel is 255.
std::vector<BYTE> RefShrinkSmoothWhite(const CZvImage& s, int nw, int nh) {
  std::vector<BYTE> out(CZvImage::StrideFor(nw) * nh);
  const double sx = double(nw) / (s.width - 1), sy = double(nh) / (s.height - 1);
  for (int i = 0; i < nh; ++i)
    for (int j = 0; j < nw; ++j) {
      const int r0 = int(i / sy), c0 = int(j / sx);
      int sum[3] = {0, 0, 0}, count = 0;
      for (int r = r0; r <= r0 + int(1 / sy) - 1; ++r)
        for (int c = c0; c <= c0 + int(1 / sx) - 1; ++c) {
          const BYTE* p = s.resultPixels + r * s.Stride() + c * 3;
          if (p[0] == 255 && p[1] == 255 && p[2] == 255) continue;
          for (int ch = 0; ch < 3; ++ch) sum[ch] += p[ch];
          ++count;
        }
      for (int ch = 0; ch < 3; ++ch) out[i * CZvImage::StrideFor(nw) + j * 3 + ch] = count ? sum[ch] / count : 255;
    }
  return out;
}

// Unlike the others, this one uses W and H rather than W − 1 and H − 1: a block starts at round(j
// × W / W') and spans trunc(W / W') columns. For 100 to 30 the span is 3, and j = 2 starts at
// trunc(6.67 + 0.5) = 7. When the result is larger, n is 0 and the pixel is 0.
std::vector<BYTE> RefReduceAverage(const CZvImage& s, int nw, int nh) {
  std::vector<BYTE> out(CZvImage::StrideFor(nw) * nh);
  const double sx = double(nw) / s.width, sy = double(nh) / s.height;
  for (int i = 0; i < nh; ++i)
    for (int j = 0; j < nw; ++j) {
      const int r0 = int(i / sy + 0.5), c0 = int(j / sx + 0.5), n = int(1 / sy) * int(1 / sx);
      int sum[3] = {0, 0, 0};
      for (int r = r0; r < r0 + int(1 / sy); ++r)
        for (int c = c0; c < c0 + int(1 / sx); ++c)
          for (int ch = 0; ch < 3; ++ch) sum[ch] += Px(s, s.resultPixels, r, c, ch);
      for (int ch = 0; ch < 3; ++ch) out[i * CZvImage::StrideFor(nw) + j * 3 + ch] = n ? sum[ch] / n : 0;
    }
  return out;
}

// Cases 2 and 4 work from the result buffer as it is; the others read the source, so the result is
// copied there first.
void Resample(CZvImage& image, int which, int nw, int nh) {
  switch (which) {
    case 0: image.CopyResultToSource(); image.ResizeNearest(nw, nh); break;
    case 1: image.CopyResultToSource(); image.ResizeBilinear(nw, nh); break;
    case 2: image.ScaleBilinear(nw, nh); break;
    case 3: image.CopyResultToSource(); image.ShrinkSmooth(nw, nh, RGB(255, 255, 255)); break;
    case 4: image.ReduceAverage(nw, nh); break;
  }
  zv::EnableMainWindow();
}

}  // namespace

TEST(ZvImageResize, MatchesThePixelByPixelFormulasByteForByte) {
  const struct {
    const char* name;
    int which;
    Reference ref;
  } routines[] = {{"ResizeNearest", 0, RefNearest},
                  {"ResizeBilinear", 1, RefBilinear},
                  {"ScaleBilinear", 2, RefBilinear},
                  {"ShrinkSmooth", 3, RefShrinkSmoothWhite},
                  {"ReduceAverage", 4, RefReduceAverage}};
  // Small sources, and a larger one whose rows are shared out among threads.
  const struct { int sw, sh, w, h; } sizes[] = {{37, 23, 10, 7},    {37, 23, 1, 1},     {37, 23, 36, 22},
                                                {37, 23, 37, 23},   {37, 23, 80, 50},   {37, 23, 5, 40},
                                                {301, 157, 451, 235}, {301, 157, 150, 78}, {301, 157, 3, 2}};
  for (const auto& r : routines)
    for (auto size : sizes) {
      SCOPED_TRACE(testing::Message() << r.name << " from " << size.sw << "x" << size.sh << " to " << size.w << "x" << size.h);
      auto original = Noise(size.sw, size.sh);
      // The reference is worked out once, from its own copy of the same Noise picture, before any
      // vector level is set.
      const std::vector<BYTE> want = r.ref(*original, size.w, size.h);
      for (const zv::VectorLevel level : zvtest::VectorLevelsOfThisCpu(zv::VectorLevel::kAvx2)) {
        // ScopedVectorLevel holds the level for one pass. A fresh picture is made on each pass
        // because resampling changes its size.
        const zvtest::ScopedVectorLevel held(level);
        auto image = Noise(size.sw, size.sh);
        Resample(*image, r.which, size.w, size.h);
        ASSERT_EQ(image->width, size.w);
        ASSERT_EQ(image->height, size.h);
        const BYTE* got = image->resultPixels;
        // Only the size.w × 3 pixel bytes of each row are compared, not the padding.
        for (int row = 0; row < size.h; ++row)
          for (int b = 0; b < size.w * 3; ++b) {
            const int at = row * image->Stride() + b;
            ASSERT_EQ(int(got[at]), int(want[at])) << "row " << row << " byte " << b;
          }
      }
    }
}

TEST(ZvImageResize, SamplingPositions) {
  const struct {
    const char* name;
    int which, ow, oh, nw, nh;
    std::vector<int> cols;  // blue of result row 0, column by column (or the first few)
  } cases[] = {
      // nearest: trunc(j × (W − 1) / W' + 0.5)
      {"nearest 5 to 3", 0, 5, 5, 3, 3, {0, 1, 3}},
      {"nearest to the same size", 0, 4, 4, 4, 4, {0, 1, 2, 2}},
      // averages of 3 columns starting at 0, 3, 7, 10, 13, 17: their mean is start + 1
      {"reduce 100 to 30", 4, 100, 100, 30, 30, {1, 4, 8, 11, 14, 18}},
      // ratio 2 / 4: blocks of two columns at 0 and 2
      {"shrink 5 to 2", 3, 5, 5, 2, 2, {0, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto image = Coordinates(c.ow, c.oh);
    Resample(*image, c.which, c.nw, c.nh);
    // Blue of result row 0 is the source column sampled or, for the averages, the mean of the
    // block's columns.
    for (std::size_t j = 0; j < c.cols.size(); ++j) EXPECT_EQ(Px(*image, image->resultPixels, 0, int(j), 0), c.cols[j]);
  }
  auto reduced = Coordinates(100, 100);
  reduced->ReduceAverage(30, 30);
  EXPECT_EQ(Px(*reduced, reduced->resultPixels, 29, 29, 0), 98);  // the last block starts at 97
  EXPECT_EQ(Px(*reduced, reduced->resultPixels, 29, 29, 1), 98);
}

TEST(ZvImageResize, BilinearWeighsNeighboursByTheirFraction) {
  // 2 × 2 to 4 × 4: sx = 4, so column j lies at j / 4 between the two source columns.
  auto image = MakeImage(2, 2, [](int x, int, int) { return x * 200; });
  // ResizeBilinear reads the source, so the picture is copied there first.
  image->CopyResultToSource();
  image->ResizeBilinear(4, 4);
  const int want[] = {0, 50, 100, 150};
  // want[j] is 200 × j / 4. Any row would do, since the two source rows are alike.
  for (int j = 0; j < 4; ++j) EXPECT_EQ(Px(*image, image->resultPixels, 3, j, 2), want[j]);
  zv::EnableMainWindow();
}

TEST(ZvImageResize, SourcesOnePixelWideOrHighStayInside) {
  // 1 × 3 (rows 0, 100, 200) to 4 × 5: every column repeats the one source
  // column; rows lie at i × 2 / 5 (fraction 0.4 at row 1).
  auto tall = MakeImage(1, 3, [](int, int y, int) { return y * 100; });
  tall->ScaleBilinear(4, 5);
  EXPECT_EQ(Px(*tall, tall->resultPixels, 0, 0, 0), 0);
  // 0.4 of the way from 0 to 100.
  EXPECT_EQ(Px(*tall, tall->resultPixels, 1, 0, 0), 40);
  EXPECT_EQ(Px(*tall, tall->resultPixels, 2, 0, 0), 80);
  for (int i = 0; i < 5; ++i)
    for (int j = 1; j < 4; ++j)
      EXPECT_EQ(Px(*tall, tall->resultPixels, i, j, 0), Px(*tall, tall->resultPixels, i, 0, 0)) << i << "," << j;

  // 3 × 1 to 2 × 2 by nearest neighbour and 1 × 1 by every routine: no NaN, no stray read.
  auto wide = MakeImage(3, 1, [](int x, int, int) { return 10 + x; });
  wide->CopyResultToSource();
  // With sx = 2 / 2 = 1, column 1 reads source column trunc(1.5) = 1, which holds 11. Both result
  // rows read the one source row.
  wide->ResizeNearest(2, 2);
  EXPECT_EQ(Px(*wide, wide->resultPixels, 1, 0, 0), 10);
  EXPECT_EQ(Px(*wide, wide->resultPixels, 1, 1, 0), 11);
  for (int which = 0; which < 5; ++which) {
    auto dot = MakeImage(1, 1, [](int, int, int) { return 77; });
    Resample(*dot, which, 3, 2);
    // ShrinkSmooth has empty blocks for a one-pixel source and gives the left-out
    // colour; ReduceAverage cannot enlarge and gives 0; the others repeat the pixel.
    const int want = which == 3 ? 255 : (which == 4 ? 0 : 77);
    EXPECT_EQ(Px(*dot, dot->resultPixels, 1, 2, 1), want) << which;
  }
}

TEST(ZvImageResize, ShrinkSmoothLeavesOutOneColour) {
  // 5 × 5 to 2 × 2 averages 2 × 2 blocks at rows and columns 0 and 2.
  auto image = zvtest::MakeSolid(5, 5, 255, 255, 255);
  // Writes grey v to all three channels of result pixel (row, col).
  auto set = [&](int row, int col, int v) {
    for (int ch = 0; ch < 3; ++ch) image->resultPixels[row * image->Stride() + col * 3 + ch] = BYTE(v);
  };
  set(0, 0, 10);
  set(1, 0, 21);
  set(2, 2, 0);  // block (1, 1): black, white, white, white
  // ShrinkSmooth reads the source, so the edited result is copied there.
  image->CopyResultToSource();
  image->ShrinkSmooth(2, 2, RGB(255, 255, 255));
  EXPECT_EQ(Px(*image, image->resultPixels, 0, 0, 0), 15);   // (10 + 21) / 2, whites left out
  EXPECT_EQ(Px(*image, image->resultPixels, 0, 1, 0), 255);  // only white: the left-out colour
  // Once white is left out, block (1, 1) counts only its black pixel.
  EXPECT_EQ(Px(*image, image->resultPixels, 1, 1, 0), 0);

  // Leaving no colour out, white counts like any other (the source still
  // holds the 5 × 5 picture).
  image->width = image->height = 5;
  image->ShrinkSmooth(2, 2, CZvImage::kNoIgnoredColor);
  // When white counts, (10 + 21 + 255 + 255) / 4 = 135.
  EXPECT_EQ(Px(*image, image->resultPixels, 0, 0, 0), (10 + 21 + 255 + 255) / 4);
  EXPECT_EQ(Px(*image, image->resultPixels, 0, 1, 0), 255);
  EXPECT_EQ(Px(*image, image->resultPixels, 1, 1, 0), (0 + 3 * 255) / 4);
  zv::EnableMainWindow();
}

// Every routine but ScaleBilinear moves the progress position one step per result row, so an 8 × 6
// result gives 6. ScaleBilinear moves it none.
TEST(ZvImageResize, ProgressPerResultRowAndInvalidSizes) {
  const struct { int which, steps; } cases[] = {{0, 6}, {1, 6}, {2, 0}, {3, 6}, {4, 6}};
  for (auto c : cases) {
    zvtest::ScopedProgress progress;
    progress.model.SetProgressRange(0, 100);
    auto image = Noise(20, 20);
    Resample(*image, c.which, 8, 6);
    EXPECT_EQ(progress.model.GetProgressPos(), c.steps) << c.which;

    // A size below 1 leaves the picture alone.
    auto same = Noise(4, 3);
    const QByteArray before = zvtest::Bytes(*same, same->resultPixels);
    // A width of 0 leaves both the size and the pixels untouched.
    Resample(*same, c.which, 0, 5);
    EXPECT_EQ(same->width, 4);
    EXPECT_EQ(zvtest::Bytes(*same, same->resultPixels), before);
  }
}
