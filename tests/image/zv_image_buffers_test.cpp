#include <gtest/gtest.h>

#include <limits>
#include <new>

#include "image/picture_memory.h"
#include "image/result_fingerprint.h"
#include "image/zv_image.h"
#include "support/test_helpers.h"

using zvtest::MakeImage;
using zvtest::MakeSolid;

TEST(ZvImage, StrideRoundsRowsUpToFourBytes) {
  const struct { int width, stride; } cases[] = {{1, 4}, {2, 8}, {4, 12}, {5, 16}, {0, 0}};
  for (auto c : cases) EXPECT_EQ(CZvImage::StrideFor(c.width), c.stride) << c.width;
}

TEST(ZvImage, ComposeWeighsEveryByteByItsMaskByte) {
  const struct { int source, overlay, mask, result; } cases[] = {
      {0, 255, 128, 128}, {255, 0, 128, 127}, {17, 200, 0, 17}, {17, 200, 255, 200}};
  for (auto c : cases) {
    auto image = MakeSolid(3, 2, 0, 0, 0);
    auto source = MakeSolid(3, 2, c.source, c.source, c.source);
    auto overlay = MakeSolid(3, 2, c.overlay, c.overlay, c.overlay);
    auto mask = MakeSolid(3, 2, c.mask, c.mask, c.mask);
    std::swap(image->sourcePixels, source->resultPixels);
    std::swap(image->overPixels, overlay->resultPixels);
    std::swap(image->maskPixels, mask->resultPixels);
    image->maskChanged = 1;
    image->RecomposeIfChanged();
    EXPECT_EQ(image->resultPixels[0], c.result);
    EXPECT_EQ(image->resultPixels[image->Stride() + 8], c.result);
    EXPECT_EQ(image->maskChanged, 0);
  }
}

TEST(ZvImage, RecomposeWithAMissingBufferKeepsTheFlag) {
  auto image = MakeSolid(2, 2, 9, 9, 9);
  image->CopyResultToSource();
  image->CopyResultToMask();
  image->maskChanged = 1;
  image->RecomposeIfChanged();
  EXPECT_EQ(image->maskChanged, 1);
}

TEST(ZvImage, CopiesCarryPaddingAndHandleMissingSources) {
  auto image = MakeImage(5, 3, [](int x, int y, int c) { return x * 40 + y * 7 + c; });
  image->resultPixels[15] = 0xAB;  // a padding byte of row 0
  image->CopyResultToSource();
  EXPECT_EQ(zvtest::Bytes(*image, image->sourcePixels), zvtest::Bytes(*image, image->resultPixels));

  CZvImage empty;
  EXPECT_EQ(empty.CopySourceToResult(), nullptr);
  auto noSource = MakeSolid(2, 2, 1, 2, 3);
  const QByteArray before = zvtest::Bytes(*noSource, noSource->resultPixels);
  EXPECT_EQ(noSource->CopySourceToResult(), nullptr);
  EXPECT_EQ(zvtest::Bytes(*noSource, noSource->resultPixels), before);
}

// Blocks small and large (these mapped on their own) come zero-filled with
// their size; memory that cannot be had throws instead of answering null.
TEST(PictureMemory, BlocksAreZeroAndKnowTheirSizeAndFailuresThrow) {
  const long live = zv::PictureMemoryFaults::Live();
  for (const std::size_t size : {std::size_t(0), std::size_t(13), std::size_t(9) << 20}) {
    SCOPED_TRACE(size);
    auto* block = static_cast<unsigned char*>(zv::AllocPictureMemory(size));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(zv::PictureMemorySize(block), size);
    EXPECT_EQ(zv::PictureMemoryFaults::Live(), live + 1);
    for (std::size_t i = 0; i < size; i += 4093) EXPECT_EQ(block[i], 0);
    if (size) block[size - 1] = 7;
    zv::FreePictureMemory(block);
  }
  EXPECT_EQ(zv::PictureMemoryFaults::Live(), live);
  EXPECT_THROW(zv::AllocPictureMemory(std::numeric_limits<std::size_t>::max() - 100), std::bad_alloc);
#if !defined(__SANITIZE_ADDRESS__)  // which ends the program on memory it cannot give
  EXPECT_THROW(zv::AllocPictureMemory(std::numeric_limits<std::size_t>::max() / 4), std::bad_alloc);
#endif
  zv::PictureMemoryFaults::FailNth(2);
  BYTE* first = CZvImage::AllocBuffer(10);
  EXPECT_THROW(CZvImage::AllocBuffer(10), std::bad_alloc);
  zv::PictureMemoryFaults::FailNth(0);
  CZvImage::FreeBuffer(first);
  EXPECT_EQ(zv::PictureMemoryFaults::Live(), live);
}

// A copy goes into the target when it has the picture's size (nothing to
// allocate, nothing to lose), and replaces one of another size (the source
// left at the old size by a turn).
TEST(ZvImage, CopiesReuseATargetOfThePicturesSizeOnly) {
  auto image = MakeImage(5, 3, [](int x, int y, int c) { return x * 40 + y * 7 + c; });
  image->CopyResultToSource();
  BYTE* const source = image->sourcePixels;
  image->resultPixels[1] = 99;
  zv::PictureMemoryFaults::FailNth(0);
  image->CopyResultToSource();
  EXPECT_EQ(zv::PictureMemoryFaults::Asked(), 0);
  EXPECT_EQ(image->sourcePixels, source);
  EXPECT_EQ(image->sourcePixels[1], 99);

  image->Rotate90Clockwise();  // 3 × 5 now; the source keeps 5 × 3
  const QByteArray old(reinterpret_cast<const char*>(source), 16 * 3);
  // Without memory for a new one the old target stays.
  zv::PictureMemoryFaults::FailNth(1);
  EXPECT_THROW(image->CopyResultToSource(), std::bad_alloc);
  zv::PictureMemoryFaults::FailNth(0);
  EXPECT_EQ(image->sourcePixels, source);
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(source), 16 * 3), old);
  image->CopyResultToSource();
  EXPECT_EQ(zv::PictureMemorySize(image->sourcePixels), image->BufferSize());
  EXPECT_EQ(zvtest::Bytes(*image, image->sourcePixels), zvtest::Bytes(*image, image->resultPixels));

  // A source filled in place gets zero padding, as a new one has.
  auto padded = MakeSolid(5, 2, 1, 1, 1);
  padded->CopyResultToSource();
  padded->sourcePixels[15] = 0xEE;
  padded->FillSource(4, 5, 6);
  EXPECT_EQ(padded->sourcePixels[15], 0);
  EXPECT_EQ(padded->sourcePixels[14], 6);
}

// The same bytes and size give the same fingerprint, in another picture too;
// any byte changed (padding included) or another size gives another. Large
// pictures are fingerprinted on all cores: the same value as ever.
TEST(ResultFingerprint, FollowsEveryByteAndTheSize) {
  for (const int w : {37, 700}) {
    SCOPED_TRACE(w);
    auto image = MakeImage(w, 400, [](int x, int y, int c) { return x * 13 + y * 7 + c; });
    const std::uint64_t print = zv::ResultFingerprint(*image);
    auto copy = MakeImage(w, 400, [](int x, int y, int c) { return x * 13 + y * 7 + c; });
    EXPECT_EQ(zv::ResultFingerprint(*copy), print);
    for (const std::size_t at : {std::size_t(0), std::size_t(113), std::size_t(112), image->BufferSize() - 1}) {
      image->resultPixels[at] ^= 1;
      EXPECT_NE(zv::ResultFingerprint(*image), print) << at;
      image->resultPixels[at] ^= 1;
    }
    EXPECT_EQ(zv::ResultFingerprint(*image), print);
    std::swap(image->resultPixels[0], image->resultPixels[image->Stride()]);  // two rows trade a byte
    EXPECT_NE(zv::ResultFingerprint(*image), print);
  }
  auto wide = MakeImage(8, 2, [](int, int, int) { return 0; });
  auto tall = MakeImage(2, 8, [](int, int, int) { return 0; });  // 48 bytes either way
  EXPECT_NE(zv::ResultFingerprint(*wide), zv::ResultFingerprint(*tall));
  EXPECT_EQ(zv::ResultFingerprint(CZvImage()), 0u);
}

TEST(ZvImage, SolidConstructorFillsTheSourceOnly) {
  CZvImage image(3, 2, 10, 20, 30);
  ASSERT_NE(image.sourcePixels, nullptr);
  EXPECT_EQ(image.resultPixels, nullptr);
  EXPECT_EQ(image.bytesPerPixel, 3);
  const BYTE* last = image.sourcePixels + image.Stride() + 6;
  EXPECT_EQ(last[0], 30);
  EXPECT_EQ(last[1], 20);
  EXPECT_EQ(last[2], 10);
}

TEST(ZvImage, FillsTakeTheirDocumentedArgumentOrder) {
  auto image = MakeSolid(2, 2, 0, 0, 0);
  image->FillResult(1, 2, 3);  // red, green, blue
  EXPECT_EQ(image->resultPixels[0], 3);
  EXPECT_EQ(image->resultPixels[2], 1);
  image->FillSource(4, 5, 6);  // blue, green, red
  EXPECT_EQ(image->sourcePixels[0], 4);
  EXPECT_EQ(image->sourcePixels[2], 6);
  image->FillColor(RGB(7, 8, 9));
  EXPECT_EQ(image->resultPixels[0], 9);
  EXPECT_EQ(image->resultPixels[2], 7);
  EXPECT_EQ(image->sourcePixels[0], 3);  // FillColor kept the old result as source

  CZvImage noResult(2, 2, 1, 1, 1);
  const QByteArray before = zvtest::Bytes(noResult, noResult.sourcePixels);
  noResult.FillSource(9, 9, 9);
  EXPECT_EQ(zvtest::Bytes(noResult, noResult.sourcePixels), before);
}

TEST(ZvImage, LightenIntoMissingOverlayCopiesTheSource) {
  auto image = MakeImage(3, 2, [](int x, int, int c) { return x * 50 + c; });
  image->CopyResultToSource();
  image->LightenIntoOverlay();
  EXPECT_EQ(image->overChanged, 1);
  for (int y = 0; y < 2; ++y)
    for (int b = 0; b < 9; ++b)
      EXPECT_EQ(image->overPixels[y * image->Stride() + b], image->sourcePixels[y * image->Stride() + b]);
}

TEST(ZvImage, ClampByteTruncatesThenClamps) {
  const struct { double in; int out; } cases[] = {{255.9, 255}, {-0.7, 0}, {300.0, 255}, {127.99, 127}, {std::numeric_limits<double>::quiet_NaN(), 0}};
  for (auto c : cases) EXPECT_EQ(zv::ClampByte(c.in), c.out) << c.in;
}
