// The text of the profile, an INI file as QSettings writes and reads it. The
// program writes the file itself and reads it itself, each time from the
// bytes on the disk: QSettings keeps what it read of a file in the process
// and reads it again only when the file's size or time changed, which on a
// file system with whole-second times misses a file another writer replaced
// within the same second.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QMap>
#include <QString>
#include <QVariant>

namespace zv {

// The text of an INI file that QSettings reads back as exactly these
// entries ("section/entry" keys, or "entry" for one of no section), spelled
// as QSettings spells them.
QByteArray IniText(const QMap<QString, QString>& entries);

// The entries of an INI text as QSettings reads them from a file: every key
// with the value QSettings gives for it (a text, a list, another type, or
// nothing for @Invalid()). A line it cannot make sense of is passed over, as
// QSettings passes it over.
QMap<QString, QVariant> ReadIniText(QByteArrayView text);

}  // namespace zv
