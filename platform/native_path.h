// File names as the bytes they are. A Linux name need not be valid UTF-8,
// while Qt turns such bytes into U+FFFD (or leaves the entry out of a
// listing). Here a byte that is not part of valid UTF-8 travels inside the
// QString as the lone surrogate U+DC80 + (byte − 0x80) and comes back as
// that byte; any valid name is plain UTF-8 both ways.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace zv {

QString DecodePath(const QByteArray& bytes);
QByteArray EncodePath(const QString& path);
// The name for the screen: each byte that is not UTF-8 shows as U+FFFD.
QString DisplayPath(const QString& path);
// The command line's arguments (argv[0] first), each decoded as above.
QStringList DecodeArguments(int argc, const char* const* argv);
// path made absolute from the current folder and cleaned ("." and ".."
// resolved as text), keeping the bytes of both; empty stays empty.
QString AbsolutePath(const QString& path);

// The names of the regular files in folder (links followed), decoded as
// above, in no particular order; "." and ".." are not included. *listed
// (when asked for) tells whether the folder could be read through: false,
// and no names, when it cannot be opened, may be read but not searched (its
// files cannot be reached), or its listing fails part way.
QStringList ListFiles(const QString& folder, bool* listed = nullptr);

}  // namespace zv
