// TIFF through libtiff. Any picture libtiff can turn into RGBA (grey,
// palette, 16-bit, CMYK, YCbCr, alpha) is read as 8-bit BGR, its alpha
// dropped; pictures are written as 8-bit contiguous RGB, uncompressed or
// PackBits. A fax-coded picture whose data cannot hold its rows is refused
// before its raster is allocated.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

#include <tiffio.h>

#include "image/ik5_internal.h"
#include "platform/files/replacing_writer.h"

namespace ik5 {
namespace {

struct MemoryFile {
  const unsigned char* data;
  toff_t size;
  toff_t pos;
};

tsize_t ReadProc(thandle_t handle, tdata_t out, tsize_t count) {
  auto* f = static_cast<MemoryFile*>(handle);
  if (count <= 0 || f->pos >= f->size) return 0;
  const toff_t n = std::min<toff_t>(toff_t(count), f->size - f->pos);
  std::memcpy(out, f->data + f->pos, n);
  f->pos += n;
  return tsize_t(n);
}

tsize_t WriteProc(thandle_t, tdata_t, tsize_t) { return 0; }

toff_t SeekProc(thandle_t handle, toff_t offset, int whence) {
  auto* f = static_cast<MemoryFile*>(handle);
  toff_t base = 0;
  if (whence == SEEK_CUR) base = f->pos;
  else if (whence == SEEK_END) base = f->size;
  else if (whence != SEEK_SET) return toff_t(-1);
  if (offset > ~toff_t(0) - base) return toff_t(-1);
  f->pos = base + offset;
  return f->pos;
}

int CloseProc(thandle_t) { return 0; }
toff_t SizeProc(thandle_t handle) { return static_cast<MemoryFile*>(handle)->size; }
int MapProc(thandle_t handle, tdata_t* base, toff_t* size) {
  auto* f = static_cast<MemoryFile*>(handle);
  *base = const_cast<unsigned char*>(f->data);
  *size = f->size;
  return 1;
}
void UnmapProc(thandle_t, tdata_t, toff_t) {}

// Pictures have no alpha: colours are read as the file stores them, as for
// PNG. libtiff's RGBA reading multiplies an unassociated (straight) alpha
// into the colours, which darkens a half-transparent picture; declared as
// associated, the alpha is left out of the colours (an associated alpha is
// already in them, as the file defines it). The change stays in memory.
void ReadColoursAsStored(TIFF* tif) {
  std::uint16_t count = 0;
  std::uint16_t* kinds = nullptr;
  if (!TIFFGetField(tif, TIFFTAG_EXTRASAMPLES, &count, &kinds) || count == 0 || !kinds) return;
  std::vector<std::uint16_t> asStored(kinds, kinds + count);
  bool straight = false;
  for (std::uint16_t& kind : asStored)
    if (kind == EXTRASAMPLE_UNASSALPHA) {
      kind = EXTRASAMPLE_ASSOCALPHA;
      straight = true;
    }
  if (straight) TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, count, asStored.data());
}

}  // namespace

void SilenceTiff() {
  static std::once_flag once;
  std::call_once(once, [] {
    TIFFSetErrorHandler(nullptr);
    TIFFSetWarningHandler(nullptr);
  });
}

IK5HANDLE DecodeTiff(const unsigned char* data, std::size_t size) {
  SilenceTiff();
  MemoryFile file{data, toff_t(size), 0};
  TIFF* tif = TIFFClientOpen("memory", "r", &file, ReadProc, WriteProc, SeekProc, CloseProc, SizeProc, MapProc,
                             UnmapProc);
  if (!tif) return nullptr;
  IK5HANDLE packed = nullptr;
  std::uint32_t width = 0, height = 0;
  char message[1024];
  const bool sized = TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &width) && TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &height);
  if (sized && width >= 1 && height >= 1 && !SaneSize(width, height, 4)) NoteLoadFailure(IK5LoadFailure::kTooLarge);
  ReadColoursAsStored(tif);
  if (sized && SaneSize(width, height, 4) && TIFFRGBAImageOK(tif, message) && FaxDataHoldsItsRows(tif, size)) {
    auto* raster = static_cast<std::uint32_t*>(std::malloc(std::size_t(width) * height * 4));
    if (!raster) NoteLoadFailure(IK5LoadFailure::kOutOfMemory);
    Packed picture;
    const bool read = raster && TIFFReadRGBAImageOriented(tif, width, height, raster, ORIENTATION_BOTLEFT, 1);
    if (read) packed = NewPacked(int(width), int(height));
    if (read && Open(packed, picture)) {
      for (int y = 0; y < picture.height; ++y) {
        const std::uint32_t* in = raster + std::size_t(y) * width;
        unsigned char* out = picture.Row(y);
        for (std::uint32_t x = 0; x < width; ++x, out += 3) {
          out[0] = static_cast<unsigned char>(TIFFGetB(in[x]));
          out[1] = static_cast<unsigned char>(TIFFGetG(in[x]));
          out[2] = static_cast<unsigned char>(TIFFGetR(in[x]));
        }
      }
    } else {
      IK5FreeMemory(packed);
      packed = nullptr;
    }
    std::free(raster);
  }
  TIFFClose(tif);
  return packed;
}

bool EncodeTiff(const char* path, const Packed& picture, int compressionTag) {
  SilenceTiff();
  TIFF* tif = TIFFOpen(path, "w");
  if (!tif) return false;
  bool ok = TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, std::uint32_t(picture.width)) &&
            TIFFSetField(tif, TIFFTAG_IMAGELENGTH, std::uint32_t(picture.height)) &&
            TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8) && TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 3) &&
            TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB) &&
            TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG) &&
            TIFFSetField(tif, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT) &&
            TIFFSetField(tif, TIFFTAG_COMPRESSION, compressionTag) &&
            TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tif, 0));
  std::vector<unsigned char> row(std::size_t(picture.width) * 3);
  for (int y = 0; ok && y < picture.height; ++y) {
    const unsigned char* in = picture.Row(picture.height - 1 - y);
    for (int x = 0; x < picture.width; ++x) {
      row[3 * x + 0] = in[3 * x + 2];
      row[3 * x + 1] = in[3 * x + 1];
      row[3 * x + 2] = in[3 * x + 0];
    }
    ok = TIFFWriteScanline(tif, row.data(), std::uint32_t(y), 0) >= 0;
  }
  ok = ok && TIFFFlush(tif) == 1;
  TIFFClose(tif);
  return ok;
}

}  // namespace ik5

int IK5TiffFileSave(const char* path, IK5HANDLE handle, int compression, int, int, const char*, int, const char*,
                    const char*, const char*) {
  ik5::Packed picture;
  if (!ik5::Open(handle, picture)) return 0;
  int tag;
  if (compression == 0) tag = COMPRESSION_NONE;
  else if (compression == 5) tag = COMPRESSION_PACKBITS;
  else return 0;
  return zv::WriteReplacing(path, [&](const std::string& temp) { return ik5::EncodeTiff(temp.c_str(), picture, tag); })
             ? 1
             : 0;
}
