/*
 * Checks Convolve, UnsharpMask and ConvolveOverlay against straightforward pixel loops whose
 * kernel window reflects about the edge pixels. Convolve and UnsharpMask read the source copy and
 * write the result, so each test copies the result into the source first and computes its
 * reference from the result beforehand. ConvolveOverlay filters the overlay in place, so its
 * reference walks the nine regions in their order and lets each pixel read neighbours already
 * overwritten.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "image/zv_image.h"
#include "platform/main_window_input.h"
#include "support/nine_regions.h"
#include "support/test_helpers.h"

using zvtest::MakeImage;

namespace {

std::unique_ptr<CZvImage> Noise(int w, int h, unsigned seed) {
  // A hash of position, channel and seed, so the bytes do not depend on any shared generator
  // state.
  return MakeImage(w, h, [seed](int x, int y, int c) {
    return int((unsigned(x) * 73856093u ^ unsigned(y) * 19349663u ^ unsigned(c) * 83492791u ^ seed) % 256);
  });
}

// A single white pixel at (row, col) on black.
std::unique_ptr<CZvImage> Dot(int w, int h, int row, int col) {
  return MakeImage(w, h, [=](int x, int y, int) { return x == col && y == row ? 255 : 0; });
}

// row counts buffer rows; ch 0 is the first byte of the pixel.
int Px(const CZvImage& image, const BYTE* buffer, int row, int col, int ch = 0) {
  return buffer[row * image.Stride() + col * 3 + ch];
}

std::vector<short> RandomKernel(int size, unsigned seed) {
  std::vector<short> k(size * size);
  // The unsigned hash shifted right stays non-negative, so % 19 − 9 gives weights from −9 to 9,
  // and kernel sums can be negative or zero.
  for (int i = 0; i < size * size; ++i) k[i] = short(int((seed * 2654435761u + i * 40503u) >> 7) % 19 - 9);
  return k;
}

// ---- straightforward versions ----

// Reflect about the edge pixel, then clamp what still lies outside.
int Reflect(int k, int n) {
  // The edge pixel itself is not repeated: −1 reads 1 and n reads n − 2. A kernel wider than the
  // picture can land outside even after one reflection, as n = 2, k = −3 reflects to 3 and clamps
  // to 1.
  if (k < 0)
    k = -k;
  else if (k >= n)
    k = 2 * (n - 1) - k;
  return std::clamp(k, 0, n - 1);
}

int WindowSum(const CZvImage& m, const BYTE* buf, const short* kernel, int size, int i, int j, int ch) {
  // e is the half-width; kernel entry (r, c) weighs pixel (i − e + r, j − e + c), so a 3 × 3
  // kernel's first row reads buffer row i − 1.
  const int e = (size - 1) / 2;
  int sum = 0;
  for (int r = 0; r < size; ++r)
    for (int c = 0; c < size; ++c)
      sum += kernel[r * size + c] * Px(m, buf, Reflect(i - e + r, m.height), Reflect(j - e + c, m.width), ch);
  return sum;
}

int ClampInt(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }

// Convolve (amount < 0) or unsharp mask of the result buffer, pixel by pixel.
QByteArray Reference(const CZvImage& m, const short* kernel, int size, int divisor, double amount) {
  QByteArray out = zvtest::Bytes(m, m.resultPixels);
  for (int i = 0; i < m.height; ++i)
    for (int j = 0; j < m.width; ++j)
      for (int ch = 0; ch < 3; ++ch) {
        // Integer division truncates toward zero; this unclamped quotient is also the blur the
        // sharpening step uses.
        const int blur = WindowSum(m, m.resultPixels, kernel, size, i, j, ch) / divisor;
        int v = ClampInt(blur);
        if (amount >= 0) {
          // At amount 0 this is the pixel itself; larger amounts push it away from the blur, then
          // truncate and clamp.
          const double d = (1 + amount) * Px(m, m.resultPixels, i, j, ch) - amount * blur;
          v = d <= 0 ? 0 : (d >= 255 ? 255 : int(d));
        }
        out[i * m.Stride() + j * 3 + ch] = char(v);
      }
  return out;
}

}  // namespace

TEST(ZvImageConvolve, BoxKernelSpreadsAWhitePixelAndMirrorsAtTheEdge) {
  const short box[9] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
  // White at the centre: a 3 × 3 block of 255 / 9 = 28.
  auto centre = Dot(5, 5, 2, 2);
  centre->CopyResultToSource();
  centre->Convolve(box, 3, 9);
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < 5; ++j)
      EXPECT_EQ(Px(*centre, centre->resultPixels, i, j, 2), (i >= 1 && i <= 3 && j >= 1 && j <= 3) ? 28 : 0);

  // White at (1, 1): the corner window reads rows 1, 0, 1 and columns 1, 0, 1.
  auto corner = Dot(4, 4, 1, 1);
  corner->CopyResultToSource();
  corner->Convolve(box, 3, 9);
  // The window of (0, 0) meets the white pixel four times, 4 × 255 / 9 = 113; that of (0, 1) reads
  // columns 0, 1, 2 and meets it twice, 510 / 9 = 56.
  EXPECT_EQ(Px(*corner, corner->resultPixels, 0, 0), 113);
  EXPECT_EQ(Px(*corner, corner->resultPixels, 0, 1), 56);
  zv::EnableMainWindow();
}

TEST(ZvImageConvolve, FirstKernelRowWeighsTheLowerRow) {
  // Only kernel (0, 1) is set: each pixel takes the pixel one buffer row
  // below; row 0 takes the mirrored row 1.
  const short below[9] = {0, 1, 0, 0, 0, 0, 0, 0, 0};
  auto image = MakeImage(3, 4, [](int, int y, int) { return 10 * y; });
  image->CopyResultToSource();
  image->Convolve(below, 3, 1);
  const int want[] = {10, 0, 10, 20};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Px(*image, image->resultPixels, i, 1), want[i]) << i;
  zv::EnableMainWindow();
}

TEST(ZvImageConvolve, QuotientsAreClampedAndTruncatedTowardZero) {
  const struct { short centre; int divisor, source, want; } cases[] = {
      {-1, 1, 200, 0},    // negative sum
      {2, 1, 200, 255},   // above 255
      {-1, -1, 200, 200}, // negative divisor
      {1, 2, 201, 100},   // 100.5 truncated
  };
  for (auto c : cases) {
    const short kernel[9] = {0, 0, 0, 0, c.centre, 0, 0, 0, 0};
    auto image = zvtest::MakeSolid(4, 4, c.source, c.source, c.source);
    image->CopyResultToSource();
    image->Convolve(kernel, 3, c.divisor);
    EXPECT_EQ(Px(*image, image->resultPixels, 2, 2), c.want) << c.centre << "/" << c.divisor;
    // Pixel (0, 3) is a corner on the reflected path and must agree with the interior one.
    EXPECT_EQ(Px(*image, image->resultPixels, 0, 3), c.want) << c.centre << "/" << c.divisor;
  }
  zv::EnableMainWindow();
}

TEST(ZvImageConvolve, MatchesPixelByPixelSumsAlsoForPicturesSmallerThanTheKernel) {
  // Sizes down to 1 × 1 put pictures smaller than every kernel here through the reflect-then-clamp
  // path.
  const struct { int w, h; } sizes[] = {{23, 17}, {6, 6}, {2, 3}, {1, 1}, {1, 6}, {7, 2}};
  const struct { int size, divisor; float amount; } runs[] = {
      {3, 7, -1}, {5, -3, -1}, {7, 11, -1}, {11, 25, -1},  // Convolve
      {3, 5, 0.7f}, {5, 9, 2.5f}, {9, 40, 1.0f},          // UnsharpMask
  };
  unsigned seed = 1;
  for (auto s : sizes)
    for (auto r : runs) {
      SCOPED_TRACE(testing::Message() << s.w << "x" << s.h << " kernel " << r.size << " amount " << r.amount);
      const std::vector<short> kernel = RandomKernel(r.size, ++seed);
      auto image = Noise(s.w, s.h, seed);
      // Computed from the result before it is copied to the source, which is the buffer the
      // routines read.
      const QByteArray want = Reference(*image, kernel.data(), r.size, r.divisor, r.amount);
      image->CopyResultToSource();
      if (r.amount < 0)
        image->Convolve(kernel.data(), r.size, r.divisor);
      else
        image->UnsharpMask(kernel.data(), r.size, r.divisor, r.amount);
      EXPECT_EQ(zvtest::Bytes(*image, image->resultPixels), want);
    }
  // A box larger than the picture keeps a flat picture flat.
  const std::vector<short> box(49, 1);
  auto flat = zvtest::MakeSolid(2, 3, 90, 91, 92);
  const QByteArray before = zvtest::Bytes(*flat, flat->resultPixels);
  flat->CopyResultToSource();
  flat->Convolve(box.data(), 7, 49);
  EXPECT_EQ(zvtest::Bytes(*flat, flat->resultPixels), before);
  zv::EnableMainWindow();
}

TEST(ZvImageConvolve, UnsharpMaskWithAmountZeroIsTheIdentity) {
  const short box[9] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
  auto image = Noise(9, 7, 5);
  const QByteArray before = zvtest::Bytes(*image, image->resultPixels);
  image->CopyResultToSource();
  image->UnsharpMask(box, 3, 9, 0.0f);
  EXPECT_EQ(zvtest::Bytes(*image, image->resultPixels), before);
  zv::EnableMainWindow();
}

// Straightforward in-place walk over the nine regions in their order, on the
// result buffer.
void InPlaceReference(CZvImage& work, const short* kernel, int size, int divisor) {
  // Each region is finished before the next starts, and every write lands in the buffer the
  // following windows read.
  const int W = work.width, H = work.height, e = (size - 1) / 2;
  for (auto g : zvtest::NineRegions(W, H, e))
    for (int i = g.r0; i < g.r1; ++i)
      for (int j = g.c0; j < g.c1; ++j)
        for (int ch = 0; ch < 3; ++ch)
          work.resultPixels[i * work.Stride() + j * 3 + ch] =
              BYTE(ClampInt(WindowSum(work, work.resultPixels, kernel, size, i, j, ch) / divisor));
}

TEST(ZvImageConvolve, OverlayFilterReadsItsOwnEarlierOutput) {
  const short box[9] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
  // Wide and tall enough for the interior to be shared out between threads
  // in several column chunks, and smaller than the kernel both ways.
  const struct { int w, h, size; } cases[] = {{12, 9, 3}, {301, 47, 11}, {150, 30, 5}, {9, 6, 11}, {3, 4, 11}};
  unsigned seed = 20;
  for (auto c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " kernel " << c.size);
    std::vector<short> kernel = c.size == 3 ? std::vector<short>(box, box + 9) : RandomKernel(c.size, ++seed);
    for (auto& k : kernel) k = short(std::abs(k));  // keep the values away from 0 and 255
    // The box keeps its sum 9; the larger random kernels divide by three times their size squared.
    const int divisor = c.size == 3 ? 9 : c.size * c.size * 3;
    auto image = Noise(c.w, c.h, seed);
    image->CopyResultToSource();
    image->CopySourceToOverlay();
    auto work = Noise(c.w, c.h, seed);
    // A second picture with the same seed holds the same bytes, so the reference can overwrite it
    // in place.
    InPlaceReference(*work, kernel.data(), c.size, divisor);
    image->ConvolveOverlay(kernel.data(), c.size, divisor);
    EXPECT_EQ(zvtest::Bytes(*image, image->overPixels), zvtest::Bytes(*work, work->resultPixels));
    // The in-place filter leaves the overlay change flag at 0.
    EXPECT_EQ(image->overChanged, 0);
  }

  // Two in-place passes differ from two passes from a separate source.
  auto image = Noise(12, 9, 3);
  image->CopyResultToSource();
  image->CopySourceToOverlay();
  // Two in-place passes on the overlay feed each pass's earlier output into later windows, while
  // the result gets two passes each reading a complete copy, so the bytes must differ.
  image->ConvolveOverlay(box, 3, 9);
  image->ConvolveOverlay(box, 3, 9);
  image->Convolve(box, 3, 9);
  image->CopyResultToSource();
  image->Convolve(box, 3, 9);
  EXPECT_NE(zvtest::Bytes(*image, image->overPixels), zvtest::Bytes(*image, image->resultPixels));
  zv::EnableMainWindow();
}

TEST(ZvImageConvolve, ProgressCountsInteriorRowsAndUnusableArgumentsChangeNothing) {
  const short box5[25] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  // Progress steps are the rows with a full kernel window, height − 2e: 9 − 4 = 5, 4 rows give
  // none, and 8 − 4 = 4 even though a width of 3 has no full column.
  const struct { int w, h, steps; } cases[] = {{10, 9, 5}, {10, 4, 0}, {3, 8, 4}};
  for (auto c : cases) {
    zvtest::ScopedProgress progress;
    progress.model.SetProgressRange(0, 100);
    auto image = Noise(c.w, c.h, 9);
    image->CopyResultToSource();
    image->Convolve(box5, 5, 25);
    EXPECT_EQ(progress.model.GetProgressPos(), c.steps) << c.w << "x" << c.h;
  }

  auto image = Noise(6, 5, 2);
  image->CopyResultToSource();
  image->CopySourceToOverlay();
  const QByteArray before = zvtest::Bytes(*image, image->resultPixels);
  // A 4 × 4 kernel has no centre, so the call must be refused.
  const short k4[16] = {1};
  image->Convolve(box5, 5, 0);       // zero divisor
  image->Convolve(k4, 4, 1);         // even size
  image->Convolve(nullptr, 3, 1);    // no kernel
  image->UnsharpMask(box5, 5, 0, 1.0f);
  image->ConvolveOverlay(box5, 5, 0);
  EXPECT_EQ(zvtest::Bytes(*image, image->resultPixels), before);
  EXPECT_EQ(zvtest::Bytes(*image, image->overPixels), before);

  // The solid constructor fills only the source; with no overlay the overlay filter must not
  // create one.
  CZvImage noOverlay(4, 4, 1, 2, 3);
  noOverlay.ConvolveOverlay(box5, 5, 25);
  EXPECT_EQ(noOverlay.overPixels, nullptr);
  zv::EnableMainWindow();
}
