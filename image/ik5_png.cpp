// PNG through libpng. Palette, grey, 16-bit and alpha pictures are read as
// 8-bit BGR (alpha is dropped, transparency chunks are ignored). Library
// errors jump back here instead of ending the program.
#include <csetjmp>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <png.h>

#include "image/ik5_internal.h"
#include "platform/files/replacing_writer.h"

namespace ik5 {
namespace {

struct MemoryReader {
  const unsigned char* data;
  std::size_t size;
  std::size_t pos;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t count) {
  auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
  if (count > reader->size - reader->pos) png_error(png, "truncated");
  std::memcpy(out, reader->data + reader->pos, count);
  reader->pos += count;
}

[[noreturn]] void OnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void OnWarning(png_structp, png_const_charp) {}

// libpng's allocations (zlib's included) go through here, so that a load that
// fails for want of memory says so.
png_voidp Allocate(png_structp, png_alloc_size_t bytes) {
  void* block = std::malloc(bytes);
  if (!block) NoteLoadFailure(IK5LoadFailure::kOutOfMemory);
  return block;
}
void Release(png_structp, png_voidp block) { std::free(block); }

std::uint32_t Big32(const unsigned char* p) {
  return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

// Ancillary chunks the program never reads; libpng skips them unread instead
// of allocating what they claim.
constexpr png_byte kSkippedChunks[] = "tEXt\0zTXt\0iTXt\0sPLT\0iCCP\0eXIf\0";
constexpr int kSkippedChunkCount = 6;
// The largest chunk libpng may allocate (palettes and small tables; the
// picture data is read in pieces).
constexpr png_alloc_size_t kMaxChunkBytes = 8u << 20;

// True when every chunk up to IEND lies inside the data: a chunk that claims
// more bytes than the file holds is refused before libpng sees it.
bool ChunksFit(const unsigned char* data, std::size_t size) {
  std::size_t pos = 8;
  while (size - pos >= 12) {
    const std::uint32_t length = Big32(data + pos);
    if (length > 0x7FFFFFFFu || length > size - pos - 12) return false;
    if (std::memcmp(data + pos + 4, "IEND", 4) == 0) return true;
    pos += 12 + std::size_t(length);
  }
  return false;
}

}  // namespace

IK5HANDLE DecodePng(const unsigned char* data, std::size_t size) {
  if (size < 8 || png_sig_cmp(data, 0, 8) != 0 || !ChunksFit(data, size)) return nullptr;
  // The header chunk comes first: a picture larger than the limits is said
  // to be so (libpng would only refuse it).
  if (size >= 24 && std::memcmp(data + 12, "IHDR", 4) == 0) {
    const std::uint32_t width = Big32(data + 16), height = Big32(data + 20);
    if (width >= 1 && height >= 1 && !SaneSize(width, height)) {
      NoteLoadFailure(IK5LoadFailure::kTooLarge);
      return nullptr;
    }
  }
  png_structp png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning, nullptr, Allocate,
                                             Release);
  if (!png) {
    NoteLoadFailure(IK5LoadFailure::kOutOfMemory);
    return nullptr;
  }
  png_infop info = png_create_info_struct(png);
  MemoryReader reader{data, size, 0};
  IK5HANDLE volatile packed = nullptr;
  png_bytep* volatile rows = nullptr;
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    IK5FreeMemory(packed);
    std::free(rows);
    return nullptr;
  }
  if (!info) png_error(png, "no memory");
  png_set_user_limits(png, kMaxSide, kMaxSide);
  png_set_chunk_malloc_max(png, kMaxChunkBytes);
  png_set_chunk_cache_max(png, 100);
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, kSkippedChunks, kSkippedChunkCount);
  png_set_read_fn(png, &reader, ReadFromMemory);
  png_read_info(png, info);
  png_uint_32 width = 0, height = 0;
  int depth = 0, colorType = 0;
  png_get_IHDR(png, info, &width, &height, &depth, &colorType, nullptr, nullptr, nullptr);
  if (!SaneSize(width, height)) png_error(png, "too large");

  if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colorType == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (depth == 16) png_set_strip_16(png);
  // Expanding a palette also turns a transparency chunk into alpha; that
  // alpha is dropped like any other.
  if ((colorType & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS)) png_set_strip_alpha(png);
  if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  png_set_bgr(png);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != std::size_t(width) * 3) png_error(png, "unexpected layout");

  Packed picture;
  packed = NewPacked(int(width), int(height));
  if (!Open(packed, picture)) png_error(png, "no memory");
  rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * height));
  if (!rows) NoteLoadFailure(IK5LoadFailure::kOutOfMemory);
  if (!rows) png_error(png, "no memory");
  for (int y = 0; y < picture.height; ++y) rows[y] = picture.Row(picture.height - 1 - y);
  png_read_image(png, rows);
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  std::free(rows);
  return packed;
}

bool EncodePng(std::FILE* file, const Packed& picture, bool interlace) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  png_bytep* volatile rows = nullptr;
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::free(rows);
    return false;
  }
  if (!info) png_error(png, "no memory");
  png_init_io(png, file);
  png_set_IHDR(png, info, png_uint_32(picture.width), png_uint_32(picture.height), 8, PNG_COLOR_TYPE_RGB,
               interlace ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_set_bgr(png);
  rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * std::size_t(picture.height)));
  if (!rows) png_error(png, "no memory");
  for (int y = 0; y < picture.height; ++y) rows[y] = picture.Row(picture.height - 1 - y);
  png_write_image(png, rows);
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  std::free(rows);
  return true;
}

}  // namespace ik5

int IK5PngFileSave(const char* path, IK5HANDLE handle, int interlace, int, int, int, int, const char*, int,
                   const char*, const char*, const char*) {
  ik5::Packed picture;
  if (!ik5::Open(handle, picture)) return 0;
  return zv::WriteReplacingStream(path,
                                   [&](std::FILE* file) { return ik5::EncodePng(file, picture, interlace != 0); })
             ? 1
             : 0;
}
