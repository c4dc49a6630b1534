// Opening a file for reading only when it is a regular file. A FIFO (or a
// device) given as a picture or settings file would otherwise hold the
// program in open() or read() until some writer comes.
#pragma once

#include <QFile>
#include <QString>

namespace zv {

// Opens file on path, read-only, when path names a regular file (links are
// followed); false, with the file closed, for anything else or a failure.
// The QString form takes a name as zv::DecodePath gives it; the other the
// name's bytes.
bool OpenRegularFile(QFile& file, const QString& path);
bool OpenRegularFile(QFile& file, const char* nativePath);
// The same for the file named name in the folder open as folder, reached
// without following a link.
bool OpenRegularFileAt(QFile& file, int folder, const char* name);

}  // namespace zv
