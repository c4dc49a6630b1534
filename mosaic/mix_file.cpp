/*
 * Turns a MixLayout into the byte layout described in the header and writes it out. EncodeMix does
 * all the formatting, and WriteMixFile only hands its bytes to WriteWholeFile.
 */
#include "mosaic/mix_file.h"

#include <algorithm>

#include "platform/files/whole_file.h"

namespace zv {

namespace {
// Writes the low byte first, so 300 becomes 2C 01 00 00. The cast to unsigned makes a negative
// value keep its two's-complement bytes.
void PutInt(QByteArray& out, int value) {
  const unsigned v = unsigned(value);
  const char bytes[4] = {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char((v >> 24) & 0xFF)};
  out.append(bytes, 4);
}
}  // namespace

QByteArray EncodeMix(const MixLayout& layout) {
  // Columns and rows always come in pairs; a shorter list bounds both.
  const std::size_t n = std::min(layout.cellCols.size(), layout.cellRows.size());
  QByteArray out;
  // 28 bytes are the seven header integers of 4 bytes each, and each cell adds 8 bytes for its
  // column and row.
  out.reserve(int(28 + 8 * n));
  PutInt(out, int(n));
  for (int v : {layout.mosaicWidth, layout.mosaicHeight, layout.tileWidth, layout.tileHeight, layout.columns,
                layout.rows})
    PutInt(out, v);
  for (std::size_t i = 0; i < n; ++i) PutInt(out, layout.cellCols[i]);
  for (std::size_t i = 0; i < n; ++i) PutInt(out, layout.cellRows[i]);
  return out;
}

bool WriteMixFile(const QString& path, const MixLayout& layout) {
  return WriteWholeFile(path, EncodeMix(layout));
}

}  // namespace zv
