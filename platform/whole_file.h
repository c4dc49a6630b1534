// Writing a file in one piece.
#pragma once

#include <QByteArray>
#include <QString>

namespace zv {

// Writes data to path beside the target and renames it over the target only
// when every byte is written (and, replacing a file, is on the device): a
// failure leaves any earlier file as it was. A file the user may not write
// is refused (MayReplace, platform/replacing_writer.h).
bool WriteWholeFile(const QString& path, const QByteArray& data);

}  // namespace zv
