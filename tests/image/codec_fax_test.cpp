// Fax-coded TIFF pictures (CCITT RLE, Group 3, Group 4): scanned pages read
// with their pixels; files whose coded data ends long before the rows their
// header claims are refused before the picture is allocated.
#include <gtest/gtest.h>

#include <tiffio.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "child_process.h"
#include "codec_test_util.h"

using namespace codectest;

namespace {

// Text-like content: lines of glyph-sized marks whose edges move from row to
// row, page margins, gaps between words and between lines.
bool Ink(std::uint32_t width, std::uint32_t x, std::uint32_t y) {
  if (x < 150 || x + 150 >= width || y % 60 < 20 || y % 60 > 44) return false;
  const std::uint32_t glyph = x / 26 + (y / 60) * 7, row = y % 60 - 20, column = x % 26;
  if (glyph % 9 == 0) return false;
  return column >= 2 + (glyph * 5 + row) % 6 && column < 14 + (glyph + row / 3) % 9;
}

struct FaxLayout {
  const char* name;
  std::uint32_t width;
  std::uint32_t height;
  std::uint16_t compression;
  std::uint32_t rowsEach;   // rows per strip or tile side; 0: one strip
  bool tiled;
  std::uint32_t codedRows;  // rows each strip or tile actually codes (0: all)
  bool blank;               // no ink at all
};

// 1-bit rows (1 = black) of the page's part at (left, top), rows × columns.
std::vector<unsigned char> PagePart(const FaxLayout& f, std::uint32_t left, std::uint32_t top, std::uint32_t columns,
                                    std::uint32_t rows) {
  const std::uint32_t rowBytes = (columns + 7) / 8;
  std::vector<unsigned char> bits(std::size_t(rowBytes) * rows, 0);
  for (std::uint32_t y = 0; y < rows && !f.blank; ++y)
    for (std::uint32_t x = 0; x < columns; ++x)
      if (left + x < f.width && top + y < f.height && Ink(f.width, left + x, top + y))
        bits[std::size_t(y) * rowBytes + x / 8] |= 0x80 >> (x % 8);
  return bits;
}

// Writes the page with libtiff, minimum-is-white as fax pages are; every
// strip or tile holds the coded data of its first codedRows rows only.
bool WriteFax(const std::string& path, const FaxLayout& f) {
  TIFF* tif = TIFFOpen(path.c_str(), "w");
  if (!tif) return false;
  bool ok = TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, f.width) && TIFFSetField(tif, TIFFTAG_IMAGELENGTH, f.height) &&
            TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 1) && TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 1) &&
            TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE) &&
            TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG) &&
            TIFFSetField(tif, TIFFTAG_COMPRESSION, f.compression);
  const std::uint32_t side = f.rowsEach ? f.rowsEach : f.height;
  if (f.tiled) {
    ok = ok && TIFFSetField(tif, TIFFTAG_TILEWIDTH, side) && TIFFSetField(tif, TIFFTAG_TILELENGTH, side);
    for (std::uint32_t top = 0; ok && top < f.height; top += side)
      for (std::uint32_t left = 0; ok && left < f.width; left += side) {
        const auto part = PagePart(f, left, top, side, f.codedRows ? f.codedRows : side);
        ok = TIFFWriteEncodedTile(tif, TIFFComputeTile(tif, left, top, 0, 0), const_cast<unsigned char*>(part.data()),
                                  tmsize_t(part.size())) >= 0;
      }
  } else {
    ok = ok && TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, side);
    for (std::uint32_t top = 0; ok && top < f.height; top += side) {
      const auto part = PagePart(f, 0, top, f.width, f.codedRows ? f.codedRows : std::min(side, f.height - top));
      ok = TIFFWriteEncodedStrip(tif, top / side, const_cast<unsigned char*>(part.data()), tmsize_t(part.size())) >= 0;
    }
  }
  TIFFClose(tif);
  return ok;
}

// The bits of coded data in the file's first strip or tile.
std::uint64_t FirstStrileBits(const std::string& path) {
  TIFF* tif = TIFFOpen(path.c_str(), "r");
  if (!tif) return 0;
  const std::uint64_t bits = TIFFGetStrileByteCount(tif, 0) * 8;
  TIFFClose(tif);
  return bits;
}

// Rewrites a one-strip fax file with the first `keep` of its strip's coded
// bytes, as a transmission that broke off leaves it.
bool CutStrip(const std::string& path, double keep) {
  TIFF* in = TIFFOpen(path.c_str(), "r");
  if (!in) return false;
  std::uint32_t width = 0, height = 0;
  std::uint16_t compression = 0;
  TIFFGetField(in, TIFFTAG_IMAGEWIDTH, &width);
  TIFFGetField(in, TIFFTAG_IMAGELENGTH, &height);
  TIFFGetField(in, TIFFTAG_COMPRESSION, &compression);
  std::vector<unsigned char> coded(TIFFGetStrileByteCount(in, 0));
  const bool read = TIFFReadRawStrip(in, 0, coded.data(), tmsize_t(coded.size())) == tmsize_t(coded.size());
  TIFFClose(in);
  TIFF* out = read ? TIFFOpen(path.c_str(), "w") : nullptr;
  if (!out) return false;
  const bool ok = TIFFSetField(out, TIFFTAG_IMAGEWIDTH, width) && TIFFSetField(out, TIFFTAG_IMAGELENGTH, height) &&
                  TIFFSetField(out, TIFFTAG_BITSPERSAMPLE, 1) && TIFFSetField(out, TIFFTAG_SAMPLESPERPIXEL, 1) &&
                  TIFFSetField(out, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE) &&
                  TIFFSetField(out, TIFFTAG_COMPRESSION, compression) &&
                  TIFFSetField(out, TIFFTAG_ROWSPERSTRIP, height) &&
                  TIFFWriteRawStrip(out, 0, coded.data(), tmsize_t(coded.size() * keep)) >= 0;
  TIFFClose(out);
  return ok;
}

// The first picture row (from the top) whose pixels differ from the page,
// `rows` when rows 0..rows-1 all match; black ink, white paper.
std::uint32_t FirstWrongRow(IK5HANDLE handle, const FaxLayout& f, std::uint32_t rows) {
  ik5::Packed p;
  if (!ik5::Open(handle, p) || std::uint32_t(p.width) != f.width || std::uint32_t(p.height) != f.height) return 0;
  for (std::uint32_t y = 0; y < rows; ++y) {
    const unsigned char* row = p.Row(int(f.height - 1 - y));
    for (std::uint32_t x = 0; x < f.width; ++x) {
      const unsigned char want = !f.blank && Ink(f.width, x, y) ? 0 : 255;
      if (row[3 * x] != want || row[3 * x + 1] != want || row[3 * x + 2] != want) return y;
    }
  }
  return rows;
}

// A4 at 300 dots per inch, and the width of an ordinary fax machine's page.
constexpr std::uint32_t kA4Width = 2480, kA4Height = 3508;

TEST(FaxPages, ScannedPagesReadWithTheirPixels) {
  Folder folder;
  const std::string path = folder.Path("page.tif");
  const FaxLayout pages[] = {
      {"A4, Group 4, one strip", kA4Width, kA4Height, COMPRESSION_CCITTFAX4, 0, false, 0, false},
      {"A4, Group 4, blank (a bit per row)", kA4Width, kA4Height, COMPRESSION_CCITTFAX4, 0, false, 0, true},
      {"fax, Group 4, strips of 64 rows", 1728, 700, COMPRESSION_CCITTFAX4, 64, false, 0, false},
      {"fax, Group 4, tiles of 256", 1728, 700, COMPRESSION_CCITTFAX4, 256, true, 0, false},
      {"fax, Group 3", 1728, 700, COMPRESSION_CCITTFAX3, 0, false, 0, false},
      {"fax, modified Huffman", 1728, 700, COMPRESSION_CCITTRLE, 0, false, 0, false},
  };
  for (const FaxLayout& page : pages) {
    SCOPED_TRACE(page.name);
    ASSERT_TRUE(WriteFax(path, page));
    Handle loaded(Load(path));
    ASSERT_NE(loaded.h, nullptr);
    EXPECT_EQ(FirstWrongRow(loaded, page, page.height), page.height);
  }
}

// A page whose transmission broke off reads as far as its data goes and
// white below, as long as its data holds most of the page; with less it is
// mostly made-up rows and refused.
TEST(FaxPages, APageCutShortReadsWhileItsDataHoldsMostOfItsRows) {
  Folder folder;
  const std::string path = folder.Path("cut.tif");
  const FaxLayout page{"A4", kA4Width, kA4Height, COMPRESSION_CCITTFAX4, 0, false, 0, false};
  ASSERT_TRUE(WriteFax(path, page));
  ASSERT_TRUE(CutStrip(path, 0.8));
  Handle most(Load(path));
  ASSERT_NE(most.h, nullptr);
  const std::uint32_t reached = FirstWrongRow(most, page, kA4Height);
  EXPECT_GT(reached, kA4Height * 7 / 10);
  EXPECT_LT(reached, kA4Height * 9 / 10);

  ASSERT_TRUE(WriteFax(path, page));
  ASSERT_TRUE(CutStrip(path, 0.3));
  ASSERT_GT(FirstStrileBits(path), kA4Height);
  EXPECT_EQ(Load(path), nullptr);
  EXPECT_EQ(IK5LastLoadFailure(), IK5LoadFailure::kUnreadable);
}

// Loads path in a child short of address space: 0 when the load was refused
// as unreadable; 1 when it failed for want of memory (it tried to allocate
// the picture); 2 for another failure; 3 for a picture; 100 when no limit
// could be set.
int LoadInChildWithoutRoomForThePicture(const std::string& path) {
  return ExitCodeInChild([&] {
    // Far less than any of these pictures, their rasters or their strips.
    if (!zvtest::kSanitizerAddressSpace && !LimitAddressSpace(rlim_t(16) << 20)) return 100;
    IK5HANDLE h = Load(path);
    if (h) return 3;
    switch (IK5LastLoadFailure()) {
      case IK5LoadFailure::kUnreadable: return 0;
      case IK5LoadFailure::kOutOfMemory: return 1;
      default: return 2;
    }
  });
}

TEST(FaxBombs, CodedDataEndingLongBeforeItsRowsIsRefusedWithoutAllocating) {
  Folder folder;
  const std::string path = folder.Path("bomb.tif");
  // A few coded rows under headers claiming 4096 × 63988 pixels (a 1.8 GB
  // load) or a 60000-pixel-wide page.
  const FaxLayout bombs[] = {
      {"Group 4, one strip", 4096, 63988, COMPRESSION_CCITTFAX4, 0, false, 3, false},
      {"Group 4, strips of 256 rows", 4096, 63988, COMPRESSION_CCITTFAX4, 256, false, 3, false},
      {"Group 4, 60000 wide", 60000, 4400, COMPRESSION_CCITTFAX4, 0, false, 3, false},
      {"Group 4, tiles of 256", 4096, 63988, COMPRESSION_CCITTFAX4, 256, true, 3, false},
      {"Group 3", 4096, 63988, COMPRESSION_CCITTFAX3, 0, false, 3, false},
      {"modified Huffman", 4096, 63988, COMPRESSION_CCITTRLE, 0, false, 3, false},
  };
  for (const FaxLayout& bomb : bombs) {
    SCOPED_TRACE(bomb.name);
    ASSERT_TRUE(WriteFax(path, bomb));
    EXPECT_EQ(LoadInChildWithoutRoomForThePicture(path), 0);
  }
  // Enough coded rows of text for a bit per claimed row, then the end of the
  // data: the decoder stops after a hundredth of the rows.
  const FaxLayout text{"text", 4096, 63988, COMPRESSION_CCITTFAX4, 0, false, 600, false};
  ASSERT_TRUE(WriteFax(path, text));
  ASSERT_GE(FirstStrileBits(path), text.height);
  EXPECT_EQ(LoadInChildWithoutRoomForThePicture(path), 0);
}

}  // namespace
