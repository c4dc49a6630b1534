// Packed pictures (BITMAPINFOHEADER + bottom-up BGR rows) and the writer that
// replaces a target file only after a complete write.
#include <cstdio>
#include <cstdlib>

#include "image/ik5_internal.h"

namespace ik5 {
namespace {

// Little-endian, the byte order of the header's fields.
void Put32(unsigned char* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}
void Put16(unsigned char* p, std::uint16_t v) {
  p[0] = static_cast<unsigned char>(v);
  p[1] = static_cast<unsigned char>(v >> 8);
}
std::uint32_t Get32(const unsigned char* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

}  // namespace

// Each side must be 1..kMaxSide. The header plus padded rows must fit kMaxBytes, and so must width
// × height × scratchBytesPerPixel. TIFF passes 4 to cover its RGBA raster.
bool SaneSize(long long width, long long height, int scratchBytesPerPixel) {
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) return false;
  const unsigned long long rows = RowStride(int(width)) * (unsigned long long)height;
  if (rows + kHeaderSize > kMaxBytes) return false;
  return (unsigned long long)width * height * scratchBytesPerPixel <= kMaxBytes;
}

// A single block: the header, then bottom-up rows of RowStride bytes. calloc zeroes it, so every
// pixel and the row padding start at 0.
IK5HANDLE NewPacked(int width, int height) {
  if (!SaneSize(width, height)) return nullptr;
  const std::size_t image = RowStride(width) * std::size_t(height);
  auto* block = static_cast<unsigned char*>(std::calloc(kHeaderSize + image, 1));
  if (!block) {
    // The size is a sane one: only memory can be missing.
    NoteLoadFailure(IK5LoadFailure::kOutOfMemory);
    return nullptr;
  }
  Put32(block + 0, kHeaderSize);          // biSize
  Put32(block + 4, std::uint32_t(width));  // biWidth
  Put32(block + 8, std::uint32_t(height)); // biHeight: positive, rows bottom-up
  Put16(block + 12, 1);                    // biPlanes
  Put16(block + 14, 24);                   // biBitCount
  Put32(block + 16, 0);                    // biCompression = BI_RGB
  Put32(block + 20, std::uint32_t(image)); // biSizeImage
  return block;
}

bool Open(IK5HANDLE handle, Packed& out) {
  if (!handle) return false;
  auto* block = static_cast<unsigned char*>(handle);
  const auto w = static_cast<std::int32_t>(Get32(block + 4));
  const auto h = static_cast<std::int32_t>(Get32(block + 8));
  const int bits = block[14] | block[15] << 8;
  if (Get32(block) != kHeaderSize || bits != 24 || !SaneSize(w, h)) return false;
  out.width = w;
  out.height = h;
  out.stride = RowStride(w);
  out.rows = block + kHeaderSize;
  return true;
}

}  // namespace ik5

IK5HANDLE IK5CreateImage(int width, int height, int bitsPerPixel, int red, int green, int blue, int, const char*,
                         const char*, const char*) {
  // Any depth but 24 returns null without noting a failure reason.
  if (bitsPerPixel != 24) return nullptr;
  IK5HANDLE handle = ik5::NewPacked(width, height);
  ik5::Packed picture;
  // When NewPacked failed, this returns its null unchanged.
  if (!ik5::Open(handle, picture)) return handle;
  for (int y = 0; y < picture.height; ++y) {
    unsigned char* p = picture.Row(y);
    for (int x = 0; x < picture.width; ++x, p += 3) {
      // Pixels are stored B, G, R, so the arguments are written in reverse order.
      p[0] = static_cast<unsigned char>(blue);
      p[1] = static_cast<unsigned char>(green);
      p[2] = static_cast<unsigned char>(red);
    }
  }
  return handle;
}
