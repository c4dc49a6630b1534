// Writing a file in one piece.
#pragma once

#include <QByteArray>
#include <QString>

namespace zv {

// Writes data to a new file beside the target and puts it in the target's
// place only when every byte is written, as every writer of the program does
// (WriteReplacing, platform/files/replacing_writer.h): a failure leaves any earlier
// file as it was; a file the user may not write, or one that is not a
// regular file, is refused; a replaced file keeps its owner, group, mode and
// attributes. path may hold bytes that are not UTF-8 (zv::DecodePath).
bool WriteWholeFile(const QString& path, const QByteArray& data);

}  // namespace zv
