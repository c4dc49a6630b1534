// The .mix side file of a saved mosaic: the geometry of the last finished
// build and the order in which its cells were filled. All values are
// little-endian 32-bit signed integers: n, mosaic width, mosaic height, tile
// width, tile height, columns, rows, then the n column numbers and the n row
// numbers (row 0 is the bottom row of the picture).
#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace zv {

struct MixLayout {
  int mosaicWidth = 0, mosaicHeight = 0, tileWidth = 0, tileHeight = 0, columns = 0, rows = 0;
  std::vector<int> cellCols, cellRows;  // processing order
};

QByteArray EncodeMix(const MixLayout& layout);
// Replaces any file at path; false when it cannot be written completely.
bool WriteMixFile(const QString& path, const MixLayout& layout);

}  // namespace zv
