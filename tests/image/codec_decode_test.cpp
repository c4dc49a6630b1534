// Pictures written by other programs in grey, palette, 16-bit, CMYK and alpha
// forms all load as 24-bit BGR.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include <jpeglib.h>
#include <png.h>
#include <tiffio.h>

#include "bmp_builder.h"
#include "codec_test_util.h"
#include "support/test_helpers.h"

using namespace codectest;

namespace {

// Blue, green, red of pixel (x, buffer row y).
std::array<int, 3> Pixel(IK5HANDLE h, int x, int y) {
  // A failed Open gives -1s, which no expected pixel equals; rows hold 3 bytes per pixel.
  ik5::Packed p;
  if (!ik5::Open(h, p)) return {-1, -1, -1};
  const unsigned char* px = p.Row(y) + 3 * x;
  return {px[0], px[1], px[2]};
}

// A JPEG of width × 1 in the given colour space from raw samples.
void WriteJpeg(const std::string& path, int width, J_COLOR_SPACE space, int components, const std::vector<uchar>& row) {
  // The default error handler is used; in_color_space is set before jpeg_set_defaults because
  // libjpeg picks its defaults from it, and quality 100 keeps the samples close enough for the
  // tests' small tolerances.
  jpeg_compress_struct info;
  jpeg_error_mgr err;
  info.err = jpeg_std_error(&err);
  jpeg_create_compress(&info);
  std::FILE* f = std::fopen(path.c_str(), "wb");
  jpeg_stdio_dest(&info, f);
  info.image_width = JDIMENSION(width);
  info.image_height = 1;
  info.input_components = components;
  info.in_color_space = space;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 100, TRUE);
  jpeg_start_compress(&info, TRUE);
  // libjpeg's row type is not const; the samples are only read.
  JSAMPROW r = const_cast<uchar*>(row.data());
  jpeg_write_scanlines(&info, &r, 1);
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::fclose(f);
}

TEST(ForeignPictures, GreyJpegLoadsAsEqualChannels) {
  Folder folder;
  const std::string path = folder.Path("grey.jpg");
  WriteJpeg(path, 8, JCS_GRAYSCALE, 1, {0, 0, 0, 0, 200, 200, 200, 200});
  Handle h(Load(path));
  ASSERT_NE(h.h, nullptr);
  // Pixels 0 and 7 are the ends of the row, farthest from the step where lossy coding blurs.
  for (int x : {0, 7}) {
    const auto px = Pixel(h, x, 0);
    EXPECT_EQ(px[0], px[1]);
    EXPECT_EQ(px[1], px[2]);
    EXPECT_NEAR(px[0], x == 0 ? 0 : 200, 2);
  }
}

TEST(ForeignPictures, AdobeCmykJpegLoadsAsRgb) {
  Folder folder;
  const std::string path = folder.Path("cmyk.jpg");
  // Adobe CMYK is stored inverted: 255 means no ink. Cyan-free, full magenta
  // and yellow, no black: red.
  WriteJpeg(path, 8, JCS_CMYK, 4, std::vector<uchar>{255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255,
                                                     255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255});
  Handle h(Load(path));
  ASSERT_NE(h.h, nullptr);
  // Index 2 is red in the BGR order that Pixel returns.
  const auto px = Pixel(h, 3, 0);
  EXPECT_NEAR(px[2], 255, 3);
  EXPECT_NEAR(px[1], 0, 3);
  EXPECT_NEAR(px[0], 0, 3);
}

// A PNG of width × 1 from raw row bytes.
void WritePng(const std::string& path, int width, int colorType, int depth, const std::vector<uchar>& row,
              const std::vector<png_color>& palette = {}, bool transparency = false) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, f);
  png_set_IHDR(png, info, png_uint_32(width), 1, depth, colorType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (!palette.empty()) png_set_PLTE(png, info, palette.data(), int(palette.size()));
  // A transparency chunk: the first palette entry clear and the second half
  // clear, or value 0 as the transparent colour.
  png_byte alpha[] = {0, 128};
  png_color_16 clear{};
  // Only palette pictures get a count of 2 entries; the other types pass 0 entries and the clear
  // colour, whose values are all zero.
  if (transparency) png_set_tRNS(png, info, alpha, colorType == PNG_COLOR_TYPE_PALETTE ? 2 : 0, &clear);
  png_write_info(png, info);
  // One row call is enough, since every picture written here is one row high.
  png_write_row(png, row.data());
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  std::fclose(f);
}

TEST(ForeignPictures, PngOfEveryColourTypeLoadsAsBgr) {
  struct Case {
    const char* name;
    int colorType, depth;
    std::vector<uchar> row;  // two pixels
    std::array<int, 3> first, second;  // expected blue, green, red
    bool transparency = false;         // with a tRNS chunk, which is ignored
  };
  // Palette colours are red, green, blue; the expected values reverse them.
  const std::vector<png_color> palette{{10, 20, 30}, {200, 100, 50}, {0, 0, 0}};
  // The 4-bit byte 0x01 holds index 0, then 1; grey 1-bit 0x40 holds 0, then 1, and 2-bit 0x30
  // holds 0, then 3, both top values loading as 255; 16-bit samples are big-endian and load as
  // their high byte, so 0x0100 gives 1.
  const Case cases[] = {
      {"palette 4-bit", PNG_COLOR_TYPE_PALETTE, 4, {0x01}, {30, 20, 10}, {50, 100, 200}},
      {"grey 8-bit", PNG_COLOR_TYPE_GRAY, 8, {7, 250}, {7, 7, 7}, {250, 250, 250}},
      {"grey 1-bit", PNG_COLOR_TYPE_GRAY, 1, {0x40}, {0, 0, 0}, {255, 255, 255}},
      {"grey and alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8, {90, 0, 91, 255}, {90, 90, 90}, {91, 91, 91}},
      {"rgb 16-bit", PNG_COLOR_TYPE_RGB, 16, {1, 0, 2, 0, 3, 0, 250, 9, 251, 9, 252, 9}, {3, 2, 1}, {252, 251, 250}},
      {"rgba 8-bit", PNG_COLOR_TYPE_RGB_ALPHA, 8, {1, 2, 3, 0, 4, 5, 6, 128}, {3, 2, 1}, {6, 5, 4}},
      {"palette with transparency", PNG_COLOR_TYPE_PALETTE, 8, {0, 1}, {30, 20, 10}, {50, 100, 200}, true},
      {"grey 2-bit with transparency", PNG_COLOR_TYPE_GRAY, 2, {0x30}, {0, 0, 0}, {255, 255, 255}, true},
      {"grey 8-bit with transparency", PNG_COLOR_TYPE_GRAY, 8, {0, 250}, {0, 0, 0}, {250, 250, 250}, true},
      {"rgb with transparency", PNG_COLOR_TYPE_RGB, 8, {0, 0, 0, 4, 5, 6}, {0, 0, 0}, {6, 5, 4}, true},
  };
  Folder folder;
  const std::string path = folder.Path("a.png");
  for (const Case& c : cases) {
    // Every case rewrites the same file.
    WritePng(path, 2, c.colorType, c.depth, c.row,
             c.colorType == PNG_COLOR_TYPE_PALETTE ? palette : std::vector<png_color>{}, c.transparency);
    Handle h(Load(path));
    ASSERT_NE(h.h, nullptr) << c.name;
    EXPECT_EQ(Pixel(h, 0, 0), c.first) << c.name;
    EXPECT_EQ(Pixel(h, 1, 0), c.second) << c.name;
  }
}

TEST(ForeignPictures, GreyAndSixteenBitTiffLoadAsBgr) {
  Folder folder;
  const std::string path = folder.Path("a.tif");
  struct Case {
    int samples, bits, photometric;
    std::vector<uchar> row;  // two pixels
    std::array<int, 3> second;
  };
  // Minimum-is-white inverts grey, so 180 loads as 255 − 180 = 75. The 16-bit row is read as
  // native 16-bit words, so on a little-endian machine bytes 0, 10 make 0x0A00, whose high byte 10
  // is the red.
  const Case cases[] = {
      {1, 8, PHOTOMETRIC_MINISBLACK, {0, 180}, {180, 180, 180}},
      {1, 8, PHOTOMETRIC_MINISWHITE, {0, 180}, {75, 75, 75}},
      {3, 16, PHOTOMETRIC_RGB, {0, 0, 0, 0, 0, 0, 0, 10, 0, 20, 0, 30}, {30, 20, 10}},
  };
  for (const Case& c : cases) {
    TIFF* tif = TIFFOpen(path.c_str(), "w");
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, 2);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, 1);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, c.bits);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, c.samples);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, c.photometric);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    // The call writes row 0 of sample plane 0; with contiguous planes the whole pixel row goes in
    // at once.
    TIFFWriteScanline(tif, const_cast<uchar*>(c.row.data()), 0, 0);
    TIFFClose(tif);
    Handle h(Load(path));
    ASSERT_NE(h.h, nullptr) << c.photometric << "/" << c.bits;
    EXPECT_EQ(Pixel(h, 1, 0), c.second) << c.photometric << "/" << c.bits;
  }
}

// A half-transparent RGBA picture reads with the colours it stores, in TIFF
// as in PNG: the picture has no alpha, so none is multiplied in. A TIFF
// whose alpha is associated stores colours already multiplied: those are
// what it shows.
TEST(ForeignPictures, RgbaTiffReadsItsStoredColoursLikeThePng) {
  // Both pixels carry alpha 153; the BGR expectations are the same colours reversed, for every
  // alpha kind listed.
  const std::array<int, 4> first{200, 100, 50, 153}, second{10, 250, 128, 153};  // red, green, blue, alpha
  const std::array<int, 3> firstBgr{50, 100, 200}, secondBgr{128, 250, 10};
  struct Case {
    int bits;
    std::uint16_t alpha;
  };
  const Case cases[] = {{8, EXTRASAMPLE_UNASSALPHA}, {16, EXTRASAMPLE_UNASSALPHA}, {8, EXTRASAMPLE_ASSOCALPHA},
                        {16, EXTRASAMPLE_ASSOCALPHA}, {8, EXTRASAMPLE_UNSPECIFIED}};
  Folder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bits << "-bit, extra sample " << c.alpha);
    // Samples of both pixels; 16-bit ones as v × 257, which every 16-to-8
    // conversion takes back to v.
    std::vector<uchar> tiffRow, pngRow;
    for (const auto& px : {first, second})
      for (int v : px) {
        if (c.bits == 8) {
          tiffRow.push_back(uchar(v));
          pngRow.push_back(uchar(v));
          continue;
        }
        // Example: 128 × 257 = 32896 = 0x8080, whose high byte is 128 again.
        const std::uint16_t wide = std::uint16_t(v * 257);
        tiffRow.resize(tiffRow.size() + 2);
        // TIFF takes the word in native byte order, while PNG wants the high byte first.
        std::memcpy(&tiffRow[tiffRow.size() - 2], &wide, 2);
        pngRow.push_back(uchar(wide >> 8));
        pngRow.push_back(uchar(wide & 0xFF));
      }
    const std::string tiffPath = folder.Path("a.tif"), pngPath = folder.Path("a.png");
    TIFF* tif = TIFFOpen(tiffPath.c_str(), "w");
    ASSERT_NE(tif, nullptr);
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, 2);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, 1);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, c.bits);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 4);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, 1, &c.alpha);
    // A return other than 1 means the row was not written.
    ASSERT_EQ(TIFFWriteScanline(tif, tiffRow.data(), 0, 0), 1);
    TIFFClose(tif);
    WritePng(pngPath, 2, PNG_COLOR_TYPE_RGB_ALPHA, c.bits, pngRow, {}, false);
    Handle fromTiff(Load(tiffPath)), fromPng(Load(pngPath));
    ASSERT_NE(fromTiff.h, nullptr);
    ASSERT_NE(fromPng.h, nullptr);
    EXPECT_EQ(Pixel(fromTiff, 0, 0), firstBgr);
    EXPECT_EQ(Pixel(fromTiff, 1, 0), secondBgr);
    // Beyond the two pixels, the whole decoded picture from the TIFF must match the PNG's.
    EXPECT_EQ(Rows(fromTiff), Rows(fromPng));
  }
}

TEST(ForeignPictures, BmpOfEveryDepthAndTopDownGivesTheSamePicture) {
  // Colours that 5-5-5 keeps exactly (each channel 0 or 255).
  const auto pixels = bmptest::Grid(5, 3, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x000000});
  Folder folder;
  const std::string path = folder.Path("a.bmp");
  QByteArray expected;
  // The 24-bit load sets the reference for every other depth; -24 stands for a top-down 24-bit
  // file.
  for (int bits : {24, 1, 4, 8, 16, 32, -24}) {
    bmptest::BmpSpec spec;
    spec.width = 5;
    spec.height = 3;
    // The 8 chosen for bits = 1 does not last: the branch below sets 1 bit and a two-colour grid.
    spec.bits = bits == 1 ? 8 : std::abs(bits);  // five colours do not fit one bit
    spec.topDown = bits < 0;
    spec.pixels = pixels;
    if (bits == 1) {
      spec.bits = 1;
      spec.pixels = bmptest::Grid(5, 3, {0xFF0000, 0x000000});
    }
    ASSERT_TRUE(zvtest::WriteFile(QString::fromStdString(path), bmptest::Build(spec)));
    Handle h(Load(path));
    ASSERT_NE(h.h, nullptr) << bits;
    if (bits == 1) {
      // The two-colour grid alternates by column, since x + 2y is even exactly where x is: red,
      // black, then red again at the start of buffer row 1.
      EXPECT_EQ(Pixel(h, 0, 0), (std::array<int, 3>{0, 0, 255}));
      EXPECT_EQ(Pixel(h, 1, 0), (std::array<int, 3>{0, 0, 0}));
      EXPECT_EQ(Pixel(h, 0, 1), (std::array<int, 3>{0, 0, 255}));
      continue;
    }
    if (expected.isEmpty()) expected = Rows(h);
    EXPECT_EQ(Rows(h), expected) << bits;
  }
  // The reference starts with the bottom row's first two pixels, red then green, as blue-green-red
  // bytes.
  EXPECT_EQ(expected.mid(0, 6), QByteArray::fromHex("0000ff00ff00"));
}

}  // namespace
