// Writing a file in one piece.
#pragma once

#include <QByteArray>
#include <QString>

namespace zv {

// Writes data to path beside the target and renames it over the target only
// when every byte is written: a failure leaves any earlier file as it was.
bool WriteWholeFile(const QString& path, const QByteArray& data);

}  // namespace zv
