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
// The writers of one profile, in this process and in others, take turns:
// each waits for a lock, reads the profile from the disk under it and writes
// before it lets go, so no writer loses another's entries. The lock is
// flock() on a file beside the profile (".ZelvoraApp.ini.lock" beside
// "ZelvoraApp.ini") that only this user may open: this user's own regular
// file of mode 0600, made so when missing, opened for writing (NFS locks only
// such a descriptor) and never through a link. Nothing of another user's
// makes a write wait or fail: where that name holds anything else, or
// the file cannot be made (a folder this user may not write, a file system
// without locks), the write goes on without the lock, never waiting. A lock
// that another writer of this user keeps for a minute fails the write.
ProfileWrite WriteProfileFile(const QString& path, const QMap<QString, QString>& entries);

// How long a writer waits for the profile's lock, in milliseconds; returns
// the wait it replaces. For tests.
int SetProfileLockWait(int milliseconds);

// The call that takes the lock: flock(). Tests put in one that behaves as
// NFS does (EBADF for a descriptor open for reading only); returns the call
// it replaces.
using ProfileLockCall = int (*)(int fd, int operation);
ProfileLockCall SetProfileLockCall(ProfileLockCall call);

}  // namespace zv
