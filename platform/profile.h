// The application profile (section/entry settings that outlive a run), kept in
// $XDG_CONFIG_HOME/Quelvarn/ZelvoraApp.ini (~/.config when unset). Writes go
// to the file at once.
#pragma once

#include <QString>

#include <utility>
#include <vector>

namespace zv {

QString ProfilePath();

int GetProfileInt(const QString& section, const QString& entry, int defaultValue);
QString GetProfileString(const QString& section, const QString& entry,
                         const QString& defaultValue = QString());
bool WriteProfileInt(const QString& section, const QString& entry, int value);
bool WriteProfileString(const QString& section, const QString& entry, const QString& value);
// Several entries of one section in one write of the file: all or none.
bool WriteProfileInts(const QString& section, const std::vector<std::pair<QString, int>>& entries);

}  // namespace zv
