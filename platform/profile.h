// The application profile (section/entry settings that outlive a run), kept in
// $XDG_CONFIG_HOME/Quelvarn/ZelvoraApp.ini (~/.config when unset). Writes go
// to the file at once; a profile that is a symbolic link stays one and the
// file it leads to gets the entries (links followed as every save follows
// them: platform/files/save_target.h). Only a regular file is read: anything
// else in its place (a FIFO, a folder) gives the defaults and refuses writes.
// Every read reads the file from the disk (platform/ini_text.h), under the
// lock that its writers take (platform/files/profile_lock.h).
// A write rewrites the file from the entries it can read back unchanged (text
// values under section/entry names) and the new ones, as every save writes a
// file, in turn with every other writer of the profile
// (platform/files/profile_writer.h). The first profile that cannot be used,
// or write that fails, in a run is told in a message box.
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
// The whole section in one write: entries, and none of the section's other
// entries, whoever wrote them.
bool WriteProfileSection(const QString& section, const std::vector<std::pair<QString, QString>>& entries);

// While one is alive, what the profile has to tell waits; it is told when the
// last one ends (start-up holds it until the main window shows).
class ProfileNoticeHold {
 public:
  ProfileNoticeHold();
  ~ProfileNoticeHold();
  ProfileNoticeHold(const ProfileNoticeHold&) = delete;
  ProfileNoticeHold& operator=(const ProfileNoticeHold&) = delete;
};

}  // namespace zv
