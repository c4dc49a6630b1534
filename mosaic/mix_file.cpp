#include "mosaic/mix_file.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>

namespace zv {

namespace {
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
  const QByteArray data = EncodeMix(layout);
  // Written beside the target and renamed over it only when complete.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  if (file.write(data) != data.size()) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

}  // namespace zv
