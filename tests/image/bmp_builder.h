// Builds BMP files byte by byte for the reader tests.
#pragma once

#include <QByteArray>

#include <cstdint>
#include <map>
#include <vector>

namespace bmptest {

struct BmpSpec {
  int width = 1;
  int height = 1;
  int bits = 24;                       // 1, 4, 8, 16 (5-5-5), 24 or 32
  std::vector<std::uint32_t> pixels;   // 0xRRGGBB, bottom row first, width × height
  bool topDown = false;
  int colorsUsed = 0;                  // written in the header; 0 = whole table
  int tableEntries = -1;               // entries written (at least the colours used); -1 = 2^bits
  std::uint32_t compression = 0;
  char signature[2] = {'B', 'M'};
};

// Writes the low `bytes` bytes of v little-endian: 0x123456 over 3 bytes gives 56 34 12.
inline void Put(QByteArray& b, int at, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b[at + i] = char((v >> (8 * i)) & 0xFF);
}

inline QByteArray Build(const BmpSpec& s) {
  std::vector<std::uint32_t> table;
  std::map<std::uint32_t, int> index;
  // Palette depths get a table of the distinct colours in first-seen order, padded with zero
  // entries up to tableEntries or 2^bits but never cut below the colours used.
  if (s.bits <= 8) {
    for (std::uint32_t c : s.pixels)
      if (!index.count(c)) index[c] = int(table.size()), table.push_back(c);
    const std::size_t wanted = s.tableEntries >= 0 ? std::size_t(s.tableEntries) : std::size_t(1) << s.bits;
    table.resize(std::max(table.size(), wanted), 0);
  }
  // Rows are padded to whole 32-bit words: 5 pixels at 24 bits need 15 bytes and take 16.
  const int stride = ((s.width * s.bits + 31) / 32) * 4;
  // 54 bytes of file and info header, then 4 bytes per table entry.
  const int offBits = 54 + 4 * int(table.size());
  QByteArray b(offBits + stride * s.height, '\0');
  b[0] = s.signature[0];
  b[1] = s.signature[1];
  Put(b, 2, std::uint32_t(b.size()), 4);
  Put(b, 10, std::uint32_t(offBits), 4);
  Put(b, 14, 40, 4);
  Put(b, 18, std::uint32_t(s.width), 4);
  // A negative height marks top-down row order.
  Put(b, 22, std::uint32_t(s.topDown ? -s.height : s.height), 4);
  Put(b, 26, 1, 2);
  Put(b, 28, std::uint32_t(s.bits), 2);
  Put(b, 30, s.compression, 4);
  Put(b, 46, std::uint32_t(s.colorsUsed), 4);
  for (std::size_t i = 0; i < table.size(); ++i) Put(b, 54 + 4 * int(i), table[i], 4);
  for (int y = 0; y < s.height; ++y) {
    // Buffer row y is the y-th row from the bottom, which a bottom-up file stores first.
    const int fileRow = s.topDown ? s.height - 1 - y : y;
    const int row = offBits + fileRow * stride;
    for (int x = 0; x < s.width; ++x) {
      const std::uint32_t c = s.pixels[std::size_t(y) * s.width + x];
      const std::uint32_t r = c >> 16 & 255, g = c >> 8 & 255, bl = c & 255;
      switch (s.bits) {
        case 1: case 4: case 8: {
          const int perByte = 8 / s.bits;
          // The leftmost pixel takes the high bits: at 4 bits x = 0 shifts by 4 and x = 1 by 0.
          const int shift = 8 - s.bits * (x % perByte + 1);
          b[row + x / perByte] = char(uchar(b[row + x / perByte]) | index.at(c) << shift);
          break;
        }
        case 16: Put(b, row + 2 * x, (r >> 3) << 10 | (g >> 3) << 5 | (bl >> 3), 2); break;
        // 0xRRGGBB written little-endian gives the blue, green, red byte order that BMP stores.
        case 24: Put(b, row + 3 * x, c, 3); break;
        case 32: Put(b, row + 4 * x, c, 4); break;
      }
    }
  }
  return b;
}

// A few colours over a width × height grid, bottom row first.
inline std::vector<std::uint32_t> Grid(int w, int h, std::vector<std::uint32_t> colours) {
  std::vector<std::uint32_t> p;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) p.push_back(colours[std::size_t(x + 2 * y) % colours.size()]);
  return p;
}

}  // namespace bmptest
