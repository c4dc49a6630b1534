// Writing the profile file, an INI file in QSettings' spelling
// (platform/ini_text.h), on the writers' route: a new file written apart that
// takes the profile's place, its owner, group, mode and attributes only once
// it is whole and on the device (platform/files/replacing_writer.h). It is
// never readable by another user on the way, and a full disk leaves the
// profile as it was.
#pragma once

#include <QMap>
#include <QString>

namespace zv {

enum class ProfileWrite {
  kWritten,
  kNotAFile,  // something other than a regular file has the profile's name
  kFailed,
};

// Rewrites the profile at path with the entries it holds that a rewrite
// keeps (text values under section/entry names) and entries ("section/entry"
// or "entry" keys, text values) over them. A profile that is a link stays
// one: the file it leads to is rewritten (links followed as every save
// follows them, platform/files/save_target.h); a missing folder on the way
// is not made.
//
// The writers of one profile, in this process and in others, take turns
// under the profile's lock (platform/files/profile_lock.h): each waits for
// it, reads the profile from the disk under it and writes before it lets go,
// so no writer loses another's entries. A lock that another copy of this
// user's keeps for a minute fails the write.
//
// With replacedSection, the section of that name holds entries' keys alone
// afterwards: its other entries, whoever wrote them, are removed in the same
// write.
ProfileWrite WriteProfileFile(const QString& path, const QMap<QString, QString>& entries,
                              const QString& replacedSection = QString());

}  // namespace zv
