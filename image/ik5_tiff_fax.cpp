// Fax-coded TIFF pictures (CCITT RLE, Group 3, Group 4): whether the coded
// data holds the rows the directory claims, told before the picture is
// allocated. The decoders end a strip whose data runs out early as if it
// were whole and leave its missing rows white, so a few bytes under a header
// claiming thousands of rows would otherwise be read as a huge white picture.
#include <tiffio.h>

#include <algorithm>
#include <cstdint>

#include "image/ik5_internal.h"

namespace ik5 {
namespace {

bool FaxCoded(std::uint16_t compression) {
  return compression == COMPRESSION_CCITTRLE || compression == COMPRESSION_CCITTFAX3 ||
         compression == COMPRESSION_CCITTFAX4 || compression == COMPRESSION_CCITTRLEW;
}

// The strips or tiles of a picture and the rows each of them codes: a tile
// codes its full length, also at the picture's lower edge; a strip its share
// of the picture's rows (of each plane).
class Striles {
 public:
  explicit Striles(TIFF* tif) : tiled_(TIFFIsTiled(tif) != 0) {
    TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &height_);
    if (tiled_) {
      TIFFGetField(tif, TIFFTAG_TILELENGTH, &rowsEach_);
      count_ = TIFFNumberOfTiles(tif);
      return;
    }
    TIFFGetFieldDefaulted(tif, TIFFTAG_ROWSPERSTRIP, &rowsEach_);
    if (rowsEach_ == 0 || rowsEach_ > height_) rowsEach_ = height_;
    if (rowsEach_ == 0) return;
    perPlane_ = (std::uint64_t(height_) + rowsEach_ - 1) / rowsEach_;
    count_ = TIFFNumberOfStrips(tif);
  }
  bool Tiled() const { return tiled_; }
  std::uint32_t Count() const { return count_; }
  std::uint32_t RowsOf(std::uint32_t index) const {
    if (tiled_) return rowsEach_;
    const std::uint64_t first = (index % perPlane_) * rowsEach_;
    return std::uint32_t(std::min<std::uint64_t>(rowsEach_, height_ - first));
  }

 private:
  bool tiled_;
  std::uint32_t height_ = 0;
  std::uint32_t rowsEach_ = 0;
  std::uint64_t perPlane_ = 1;
  std::uint32_t count_ = 0;
};

// Every coded row takes at least one bit (a Group 4 row the same as the row
// above it takes exactly one): a strip or tile with fewer bits in the file
// than it has rows cannot be whole. Counts that are missing or zero, or that
// reach past the end of the file, count what the file holds.
bool EveryStrileHasABitPerRow(TIFF* tif, const Striles& striles, std::uint64_t fileSize) {
  for (std::uint32_t i = 0; i < striles.Count(); ++i) {
    const std::uint64_t offset = TIFFGetStrileOffset(tif, i);
    const std::uint64_t held = offset < fileSize ? std::min(TIFFGetStrileByteCount(tif, i), fileSize - offset) : 0;
    if (held * 8 < striles.RowsOf(i)) return false;
  }
  return true;
}

// The decoders hand every row they finish (and the row they stop in) to the
// fill routine; counting those calls, with no output at all, tells how far
// the coded data reaches at the cost of reading it, whatever the width.
using FaxFill = void (*)(unsigned char*, std::uint32_t*, std::uint32_t*, std::uint32_t);
thread_local std::uint64_t t_rowsReached = 0;
void CountRow(unsigned char*, std::uint32_t*, std::uint32_t*, std::uint32_t) { ++t_rowsReached; }

// Rows the coded data reaches, or -1 when a strip or tile cannot be read
// (the whole picture would then be refused as it is read).
std::int64_t RowsReached(TIFF* tif, const Striles& striles) {
  FaxFill fill = nullptr;
  if (!TIFFGetField(tif, TIFFTAG_FAXFILLFUNC, &fill) || !fill) return -1;
  TIFFSetField(tif, TIFFTAG_FAXFILLFUNC, CountRow);
  t_rowsReached = 0;
  bool read = true;
  for (std::uint32_t i = 0; read && i < striles.Count(); ++i)
    read = (striles.Tiled() ? TIFFReadEncodedTile(tif, i, nullptr, tmsize_t(-1))
                            : TIFFReadEncodedStrip(tif, i, nullptr, tmsize_t(-1))) >= 0;
  TIFFSetField(tif, TIFFTAG_FAXFILLFUNC, fill);
  return read ? std::int64_t(t_rowsReached) : -1;
}

}  // namespace

bool FaxDataHoldsItsRows(TIFF* tif, std::uint64_t fileSize) {
  std::uint16_t compression = COMPRESSION_NONE;
  TIFFGetFieldDefaulted(tif, TIFFTAG_COMPRESSION, &compression);
  if (!FaxCoded(compression)) return true;
  const Striles striles(tif);
  if (striles.Count() == 0 || !EveryStrileHasABitPerRow(tif, striles, fileSize)) return false;
  // A file past that check may still end its data early: one whose data
  // stops before half of its rows is mostly rows the reader would make up.
  // A fax damaged further down (a lost connection, a bad code) still reads,
  // white from the damage on.
  std::uint64_t rows = 0;
  for (std::uint32_t i = 0; i < striles.Count(); ++i) rows += striles.RowsOf(i);
  const std::int64_t reached = RowsReached(tif, striles);
  return reached >= 0 && std::uint64_t(reached) * 2 >= rows;
}

}  // namespace ik5
