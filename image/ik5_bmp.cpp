// BMP in the codec layer: reads uncompressed files of 1, 4, 8, 16, 24 and 32
// bits per pixel (16 and 32 also with bit-field masks), bottom-up or
// top-down; writes uncompressed 24-bit files.
#include <cstring>

#include "image/ik5_internal.h"
#include "platform/files/replacing_writer.h"

namespace ik5 {
namespace {

// BMP header fields are little-endian, so the low byte comes first.
std::uint32_t Get32(const unsigned char* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}
int Get16(const unsigned char* p) { return p[0] | p[1] << 8; }
void Put32(unsigned char* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}
void Put16(unsigned char* p, int v) {
  p[0] = static_cast<unsigned char>(v);
  p[1] = static_cast<unsigned char>(v >> 8);
}

// One channel of a bit-field pixel, scaled to 0..255.
struct Field {
  std::uint32_t mask = 0;
  int shift = 0;
  std::uint32_t max = 0;
  // shift counts the mask's trailing zero bits and max is the field's largest value: mask 0x03E0
  // gives shift 5 and max 31.
  explicit Field(std::uint32_t m) : mask(m) {
    if (!mask) return;
    while (!((mask >> shift) & 1)) ++shift;
    max = mask >> shift;
  }
  unsigned char Of(std::uint32_t pixel) const {
    if (!max) return 0;
    // Scales the field to 0..255, so a 5-bit value of 16 becomes 16 * 255 / 31 = 131; a zero mask
    // gives 0 instead of dividing by zero.
    return static_cast<unsigned char>(((pixel & mask) >> shift) * 255u / max);
  }
};

constexpr int BI_RGB = 0;
constexpr int BI_BITFIELDS = 3;

}  // namespace

IK5HANDLE DecodeBmp(const unsigned char* data, std::size_t size) {
  if (size < 54 || data[0] != 'B' || data[1] != 'M') return nullptr;
  const std::uint32_t offBits = Get32(data + 10);
  const std::uint32_t infoSize = Get32(data + 14);
  const auto width = static_cast<std::int32_t>(Get32(data + 18));
  const auto rawHeight = static_cast<std::int32_t>(Get32(data + 22));
  const int bits = Get16(data + 28);
  const std::uint32_t compression = Get32(data + 30);
  const std::uint32_t colorsUsed = Get32(data + 46);
  // The info header must fit after the 14-byte file header, and INT32_MIN is refused because
  // negating it would overflow.
  if (infoSize < 40 || infoSize > size - 14 || rawHeight == INT32_MIN) return nullptr;
  const bool topDown = rawHeight < 0;
  const int height = topDown ? -rawHeight : rawHeight;
  if (!SaneSize(width, height)) {
    // Only a picture of real but oversized sides is noted as too large; zero or negative sides
    // fail without a reason.
    if (width >= 1 && height >= 1) NoteLoadFailure(IK5LoadFailure::kTooLarge);
    return nullptr;
  }

  const bool paletted = bits == 1 || bits == 4 || bits == 8;
  const bool packed16or32 = bits == 16 || bits == 32;
  if (!(paletted || bits == 24 || packed16or32)) return nullptr;
  if (!(compression == BI_RGB || (compression == BI_BITFIELDS && packed16or32))) return nullptr;

  // Colour table right after the info header.
  unsigned char palette[256][3] = {};
  if (paletted) {
    // A zero or out-of-range colour count means the full table of 2^bits entries.
    const std::uint32_t entries = colorsUsed == 0 || colorsUsed > (1u << bits) ? (1u << bits) : colorsUsed;
    const std::size_t at = 14 + std::size_t(infoSize);
    if (at + std::size_t(entries) * 4 > size) return nullptr;
    for (std::uint32_t i = 0; i < entries; ++i) std::memcpy(palette[i], data + at + 4 * i, 3);
  }
  // Defaults are 5-5-5 for 16 bits and 8-8-8 for 32; bit-field files replace them with the three
  // masks right after a 40-byte info header.
  std::uint32_t masks[3] = {0x7C00, 0x03E0, 0x001F};
  if (bits == 32) masks[0] = 0xFF0000, masks[1] = 0xFF00, masks[2] = 0xFF;
  if (compression == BI_BITFIELDS) {
    if (54 + 12 > size) return nullptr;
    for (int i = 0; i < 3; ++i) masks[i] = Get32(data + 54 + 4 * i);
  }
  const Field red(masks[0]), green(masks[1]), blue(masks[2]);

  // Source rows pad to 4 bytes: three 4-bit pixels need 12 bits, so (12 + 31) / 32 * 4 = 4 bytes.
  const std::size_t srcStride = ((std::size_t(width) * bits + 31) / 32) * 4;
  if (offBits > size || srcStride * std::size_t(height) > size - offBits) return nullptr;

  IK5HANDLE handle = NewPacked(width, height);
  Packed picture;
  if (!Open(handle, picture)) return nullptr;  // no memory: the size was checked above
  for (int y = 0; y < height; ++y) {
    // A bottom-up file's rows match the packed order; a top-down file's row y is read from the
    // mirrored position.
    const unsigned char* in = data + offBits + srcStride * std::size_t(topDown ? height - 1 - y : y);
    unsigned char* out = picture.Row(y);
    if (bits == 24) {
      // 24-bit rows are already BGR and copy straight over.
      std::memcpy(out, in, std::size_t(width) * 3);
      continue;
    }
    for (int x = 0; x < width; ++x, out += 3) {
      if (paletted) {
        const int perByte = 8 / bits;
        // Pixels fill each byte from its high bits: at 4 bits, x = 1 gets shift 8 - 4 * 2 = 0, the
        // low nibble.
        const int shift = 8 - bits * (x % perByte + 1);
        const int index = (in[x / perByte] >> shift) & ((1 << bits) - 1);
        // An index past the file's table reads a zeroed slot, giving black.
        std::memcpy(out, palette[index], 3);
      } else {
        const std::uint32_t pixel = bits == 16 ? std::uint32_t(Get16(in + 2 * x)) : Get32(in + 4 * x);
        out[0] = blue.Of(pixel);
        out[1] = green.Of(pixel);
        out[2] = red.Of(pixel);
      }
    }
  }
  return handle;
}

bool EncodeBmp(std::FILE* file, const Packed& picture) {
  const std::size_t image = picture.stride * std::size_t(picture.height);
  unsigned char header[54] = {};
  header[0] = 'B';
  header[1] = 'M';
  // The total size and pixel offset count just the 54 header bytes, since a 24-bit file has no
  // palette.
  Put32(header + 2, std::uint32_t(54 + image));
  Put32(header + 10, 54);
  Put32(header + 14, 40);
  Put32(header + 18, std::uint32_t(picture.width));
  // A positive height marks the rows bottom-up, matching the packed rows written unchanged below.
  Put32(header + 22, std::uint32_t(picture.height));
  Put16(header + 26, 1);
  Put16(header + 28, 24);
  Put32(header + 34, std::uint32_t(image));
  Put32(header + 38, 2835);  // 72 dots per inch
  Put32(header + 42, 2835);
  return std::fwrite(header, 1, sizeof header, file) == sizeof header &&
         std::fwrite(picture.rows, 1, image, file) == image;
}

}  // namespace ik5

int IK5BmpFileSave(const char* path, IK5HANDLE handle, int, int, const char*, const char*, const char*) {
  ik5::Packed picture;
  if (!ik5::Open(handle, picture)) return 0;
  // The writer hands EncodeBmp a stream and replaces the target only when encoding returns true.
  return zv::WriteReplacingStream(path, [&](std::FILE* file) { return ik5::EncodeBmp(file, picture); }) ? 1 : 0;
}
