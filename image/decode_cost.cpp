#include "image/decode_cost.h"

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>

#include <sys/stat.h>

#include "image/ik5_internal.h"

namespace zv {
namespace {

struct JpegErrors {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
};

[[noreturn]] void JumpOut(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1); }
void Quiet(j_common_ptr, int) {}
void QuietOutput(j_common_ptr) {}

// The decoded rows, the scratch row, the coefficients a file of several
// scans keeps for the whole picture, and the library's strips of sample
// rows (a few rows of 16 pixels per component).
std::size_t JpegBytes(std::FILE* file) {
  jpeg_decompress_struct info;
  JpegErrors err;
  info.err = jpeg_std_error(&err.pub);
  err.pub.error_exit = JumpOut;
  err.pub.emit_message = Quiet;
  err.pub.output_message = QuietOutput;
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&info);
    return SIZE_MAX;
  }
  jpeg_create_decompress(&info);
  jpeg_stdio_src(&info, file);
  jpeg_read_header(&info, TRUE);
  const unsigned long long width = info.image_width, height = info.image_height;
  unsigned long long bytes = ik5::RowStride(int(width)) * height + width * 4;
  bytes += width * 16 * 4 * (unsigned long long)info.num_components;
  if (info.progressive_mode || info.comps_in_scan < info.num_components) {
    for (int c = 0; c < info.num_components; ++c) {
      const jpeg_component_info& comp = info.comp_info[c];
      const unsigned long long h = comp.h_samp_factor > 0 ? comp.h_samp_factor : 1;
      const unsigned long long v = comp.v_samp_factor > 0 ? comp.v_samp_factor : 1;
      const unsigned long long across = (comp.width_in_blocks + h - 1) / h * h;
      const unsigned long long down = (comp.height_in_blocks + v - 1) / v * v;
      bytes += across * down * DCTSIZE2 * sizeof(JCOEF);
    }
  }
  jpeg_destroy_decompress(&info);
  return std::size_t(bytes);
}

std::uint32_t Big32(const unsigned char* p) {
  return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}
std::int32_t Little32(const unsigned char* p) {
  return std::int32_t(std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
                      std::uint32_t(p[3]) << 24);
}

// The decoded rows twice at most (the library's rows of up to 8 bytes a
// pixel, then the packed rows) and a pointer per row.
std::size_t PngBytes(const unsigned char* head) {
  const unsigned long long width = Big32(head + 16), height = Big32(head + 20);
  if (width == 0 || height == 0 || width > 65535 || height > 65535) return SIZE_MAX;
  return std::size_t(width * height * 8 + ik5::RowStride(int(width)) * height + height * 8);
}

// The rows as the file holds them (at most 4 bytes a pixel) and the packed rows.
std::size_t BmpBytes(const unsigned char* head) {
  const long long width = Little32(head + 18), height = Little32(head + 22);
  const unsigned long long w = width < 0 ? -width : width, h = height < 0 ? -height : height;
  if (w == 0 || h == 0 || w > 65535 || h > 65535) return SIZE_MAX;
  return std::size_t(w * h * 4 + ik5::RowStride(int(w)) * h);
}

}  // namespace

std::size_t DecodeBytes(const char* path) {
  if (!path) return SIZE_MAX;
  struct stat st {};
  if (stat(path, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0) return SIZE_MAX;
  std::FILE* file = std::fopen(path, "rb");
  if (!file) return SIZE_MAX;
  unsigned char head[26] = {};
  const std::size_t got = std::fread(head, 1, sizeof head, file);
  std::size_t decoded = SIZE_MAX;
  if (got >= 3 && head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF) {
    std::rewind(file);
    decoded = JpegBytes(file);
  } else if (got >= 24 && std::memcmp(head, "\x89PNG\r\n\x1a\n", 8) == 0) {
    decoded = PngBytes(head);
  } else if (got >= 26 && head[0] == 'B' && head[1] == 'M') {
    decoded = BmpBytes(head);
  }
  std::fclose(file);
  // The whole file is read into memory before it is decoded.
  if (decoded == SIZE_MAX || decoded > SIZE_MAX - std::size_t(st.st_size)) return SIZE_MAX;
  return decoded + std::size_t(st.st_size);
}

}  // namespace zv
