// Saving and loading through the codec layer: lossless formats give back
// every byte, JPEG stays close, and each option shows in the file.
#include <gtest/gtest.h>
#include <tiffio.h>

#include "codec_test_util.h"
#include "support/test_helpers.h"

using namespace codectest;

namespace {

class LosslessRoundTrip : public ::testing::TestWithParam<Format> {};

TEST_P(LosslessRoundTrip, OddSizesComeBackByteForByte) {
  Folder folder;
  const std::string path = folder.Path("picture");
  // Widths 1, 5 and 18 give 3, 15 and 54 row bytes, none a multiple of 4, so each row carries
  // padding; Rows compares stride × height, so the zero padding Pattern writes must come back too.
  // Each round overwrites the same path.
  for (auto [w, h] : {std::pair{1, 1}, {3, 2}, {5, 7}, {18, 3}}) {
    Handle original(Pattern(w, h));
    ASSERT_EQ(Save(GetParam(), path.c_str(), original), 1) << w << "x" << h;
    Handle loaded(Load(path));
    ASSERT_NE(loaded.h, nullptr) << w << "x" << h;
    // The size is streamed into each assertion so that a failure names the case.
    EXPECT_EQ(Rows(loaded), Rows(original)) << w << "x" << h;
  }
  // Nothing but the target is left beside it.
  EXPECT_EQ(folder.Entries(), QStringList{"picture"});
}

INSTANTIATE_TEST_SUITE_P(Formats, LosslessRoundTrip,
                         ::testing::Values(Format::Bmp, Format::Png, Format::PngInterlaced, Format::Tiff,
                                           Format::TiffPackBits));

// Slow gradients keep JPEG's loss within the bound of 3 used below. At 33 × 17 the channels run up
// to 40 + 4·32 = 168 and 60 + 5·16 = 140, and down to 200 − 64 − 32 = 104, so no byte wraps.
IK5HANDLE Smooth(int w, int h) {
  IK5HANDLE handle = IK5CreateImage(w, h, 24, 0, 0, 0, 0, "", "", "");
  ik5::Packed p;
  ik5::Open(handle, p);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      p.Row(y)[3 * x + 0] = uchar(40 + 4 * x);
      p.Row(y)[3 * x + 1] = uchar(60 + 5 * y);
      p.Row(y)[3 * x + 2] = uchar(200 - 2 * x - 2 * y);
    }
  return handle;
}

TEST(JpegCodec, BestQualityComesBackCloseInBothModes) {
  Folder folder;
  const std::string path = folder.Path("a.jpg");
  Handle original(Smooth(33, 17));
  for (Format f : {Format::Jpeg, Format::JpegProgressive}) {
    ASSERT_EQ(Save(f, path.c_str(), original), 1);
    Handle loaded(Load(path));
    ASSERT_NE(loaded.h, nullptr);
    // MaxDifference returns 256 when the sizes differ, so a decode of the wrong size fails here.
    EXPECT_LE(MaxDifference(loaded, original), 3);
  }
}

// Finds the start-of-frame marker and returns its type byte (0xC0 baseline,
// 0xC2 progressive) with the sampling bytes of the first two components.
struct Frame {
  int type = -1;
  int lumaSampling = -1;
  int chromaSampling = -1;
};
Frame ReadFrame(const QByteArray& jpeg) {
  // From the 0xFF at i, the 2-byte length, 1 precision byte, 2 height bytes, 2 width bytes and 1
  // count byte put the first component's sampling at i + 11. The second component's sampling lands
  // at i + 14, which the bound keeps in range. When no frame marker is found, the fields stay at
  // −1 and every check fails.
  for (qsizetype i = 2; i + 14 < jpeg.size(); ++i) {
    if (uchar(jpeg[i]) != 0xFF) continue;
    const int m = uchar(jpeg[i + 1]);
    if (m == 0xC0 || m == 0xC1 || m == 0xC2) return {m, uchar(jpeg[i + 11]), uchar(jpeg[i + 14])};
  }
  return {};
}

TEST(JpegCodec, ModeChromaAndHeaderFollowTheOptions) {
  struct Case {
    int progressive, quality, type, luma;
  };
  // Quality 90 and above keeps luma at 0x11, unhalved. 89 and below gives 0x22, halved both ways.
  // The second component is 0x11 in every case, and the progressive flag alone picks 0xC2.
  const Case cases[] = {{0, 100, 0xC0, 0x11}, {1, 100, 0xC2, 0x11}, {0, 90, 0xC0, 0x11},
                        {0, 89, 0xC0, 0x22},  {1, 50, 0xC2, 0x22},  {0, 0, 0xC0, 0x22}};
  Folder folder;
  const std::string path = folder.Path("a.jpg");
  Handle original(Smooth(20, 9));
  for (const Case& c : cases) {
    ASSERT_EQ(IK5JpegFileSave(path.c_str(), original, c.progressive, c.quality, 0, "", 0, "", "", ""), 1);
    const QByteArray file = zvtest::ReadFile(QString::fromStdString(path));
    const Frame frame = ReadFrame(file);
    EXPECT_EQ(frame.type, c.type) << c.quality;
    EXPECT_EQ(frame.lumaSampling, c.luma) << c.quality;
    EXPECT_EQ(frame.chromaSampling, 0x11) << c.quality;
    // The APP0 identifier follows the 2-byte start marker, the 2-byte APP0 marker and its 2-byte
    // length. The expected value is 5 bytes long, so it includes the terminating zero.
    EXPECT_EQ(file.mid(6, 5), QByteArray("JFIF", 5)) << c.quality;
  }
}

TEST(JpegCodec, QualityZeroIsSavedAsTheLowestQuality) {
  Folder folder;
  Handle original(Smooth(16, 16));
  const std::string zero = folder.Path("q0.jpg"), one = folder.Path("q1.jpg");
  ASSERT_EQ(Save(Format::Jpeg, zero.c_str(), original, 0), 1);
  ASSERT_EQ(Save(Format::Jpeg, one.c_str(), original, 1), 1);
  // Byte-identical files show that quality 0 is coded as quality 1.
  EXPECT_EQ(zvtest::ReadFile(QString::fromStdString(zero)), zvtest::ReadFile(QString::fromStdString(one)));
}

TEST(PngCodec, InterlaceShowsInTheHeader) {
  Folder folder;
  Handle original(Pattern(5, 5));
  const std::string path = folder.Path("a.png");
  for (auto [f, expected] : {std::pair{Format::Png, 0}, {Format::PngInterlaced, 1}}) {
    ASSERT_EQ(Save(f, path.c_str(), original), 1);
    const QByteArray file = zvtest::ReadFile(QString::fromStdString(path));
    ASSERT_GT(file.size(), 28);
    EXPECT_EQ(file.mid(12, 4), QByteArray("IHDR"));
    // After the 8-byte signature and the 4-byte length, "IHDR" sits at 12. Width and height take
    // 16–23, then bit depth, colour type, compression and filter, so byte 28 is the interlace
    // method.
    EXPECT_EQ(int(file[28]), expected);
  }
}

TEST(TiffCodec, CompressionTagAndLayout) {
  Folder folder;
  Handle original(Pattern(7, 4));
  const std::string path = folder.Path("a.tif");
  // Save passes code 0 for Tiff and code 5 for TiffPackBits. These are expected as TIFF
  // compression tags 1 (none) and 32773 (PackBits).
  for (auto [f, tag] : {std::pair{Format::Tiff, 1}, {Format::TiffPackBits, 32773}}) {
    ASSERT_EQ(Save(f, path.c_str(), original), 1);
    TIFF* tif = TIFFOpen(path.c_str(), "r");
    ASSERT_NE(tif, nullptr);
    std::uint16_t compression = 0, bits = 0, samples = 0, photometric = 0, planar = 0;
    TIFFGetField(tif, TIFFTAG_COMPRESSION, &compression);
    TIFFGetField(tif, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetField(tif, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &photometric);
    TIFFGetField(tif, TIFFTAG_PLANARCONFIG, &planar);
    TIFFClose(tif);
    EXPECT_EQ(compression, tag);
    EXPECT_EQ(bits, 8);
    EXPECT_EQ(samples, 3);
    EXPECT_EQ(photometric, PHOTOMETRIC_RGB);
    EXPECT_EQ(planar, PLANARCONFIG_CONTIG);
  }
}

TEST(TiffCodec, OtherCompressionCodesWriteNothing) {
  Folder folder;
  Handle original(Pattern(3, 3));
  const std::string path = folder.Path("a.tif");
  // Code 1 is neither 0 nor 5, so the save returns 0 and leaves no file behind.
  EXPECT_EQ(IK5TiffFileSave(path.c_str(), original, 1, 0, 0, "", 0, "", "", ""), 0);
  EXPECT_TRUE(folder.Entries().isEmpty());
}

TEST(CreateImage, FillsWithTheColourAndChecksTheSize) {
  Handle white(IK5CreateImage(3, 2, 24, 255, 128, 1, 0, "", "", ""));
  ik5::Packed p;
  ASSERT_TRUE(ik5::Open(white, p));
  EXPECT_EQ(p.stride, 12u);
  // The colour arguments 255, 128, 1 appear as 01 80 ff, which is reversed within each pixel. The
  // 3 pixels fill 9 bytes, and 3 zero bytes pad the row to the stride of 12.
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(p.Row(1)), 12), QByteArray::fromHex("0180ff0180ff0180ff000000"));
  // Header fields the picture class relies on.
  const auto* block = static_cast<const unsigned char*>(white.h);
  // These offsets and the value 40 match the BITMAPINFOHEADER layout of size, width, height and
  // bit count. Only the low bytes are checked.
  EXPECT_EQ(block[0], 40);
  EXPECT_EQ(block[4], 3);
  EXPECT_EQ(block[8], 2);
  EXPECT_EQ(block[14], 24);

  // The 30000 × 30000 case needs 90000 row bytes × 30000 rows, which is 2.7 billion bytes, so it
  // must be refused like the zero, negative, too-wide and 8-bit cases.
  for (auto [w, h, bits] : {std::tuple{0, 5, 24}, {5, 0, 24}, {65536, 1, 24}, {-3, 4, 24}, {4, 4, 8}, {30000, 30000, 24}}) {
    Handle none(IK5CreateImage(w, h, bits, 255, 255, 255, 0, "", "", ""));
    EXPECT_EQ(none.h, nullptr) << w << "x" << h << "@" << bits;
  }
}

}  // namespace
