// The lock that the profile's readers and writers take in turn, in this
// process and in others: a writer alone, readers together, so that no
// writer loses another's entries and no read meets a profile half replaced.
//
// It is flock() on these files, taken in this order, each where it can be
// had:
// - one in each of this user's private folders (PrivateFolders(),
//   platform/work_folder.h: the runtime folder and the private cache
//   folder, in the order of their device and inode numbers), named after
//   the profile's folder and name, so that every copy
//   of the program that this user runs on this machine takes turns there,
//   whatever the profile's file system shows of its files, also where the
//   copies were started with different runtime folders (one without
//   $XDG_RUNTIME_DIR): they meet in the cache folder;
// - one beside the profile (".ZelvoraApp.ini.lock" beside "ZelvoraApp.ini"),
//   used only where it is this user's own regular file with no permission
//   for group or others (0600; 0700 on a disk mounted with umask=077), for
//   the copies that other machines run on a shared folder (NFS).
// All are made when missing, opened for writing (NFS locks only such a
// descriptor), never through a link, and never removed. Nothing of another
// user's makes a reader or a writer wait or fail: where a name holds
// anything else, the file cannot be made or the file system has no locks,
// that file is passed over and the others taken, or none.
#pragma once

#include <QString>

#include <memory>
#include <vector>

namespace zv {

class SaveTarget;

class ProfileLock {
 public:
  enum class Mode { kShared, kExclusive };

  // The lock of the profile that target resolved, which stays open while
  // this lives. Where something other than a file has the profile's name
  // there is none, and no lock file is made.
  explicit ProfileLock(const SaveTarget& target);
  ~ProfileLock();
  ProfileLock(const ProfileLock&) = delete;
  ProfileLock& operator=(const ProfileLock&) = delete;

  // Waits for the lock, shared for a reader, exclusive for a writer; false
  // when another copy of this user keeps it longer than the wait
  // (SetProfileLockWait). Without a lock to be had it returns at once.
  bool Take(Mode mode);

 private:
  class File;
  std::vector<std::unique_ptr<File>> private_;
  std::unique_ptr<File> beside_;
};

// Holds the lock shared while it lives, for a read of the profile at path;
// where the lock is not had within the wait the read goes on without it.
class ProfileReadLock {
 public:
  explicit ProfileReadLock(const QString& path);
  ~ProfileReadLock();
  ProfileReadLock(const ProfileReadLock&) = delete;
  ProfileReadLock& operator=(const ProfileReadLock&) = delete;

 private:
  std::unique_ptr<SaveTarget> target_;
  std::unique_ptr<ProfileLock> lock_;
};

// How long the lock is waited for, in milliseconds; returns the wait it
// replaces. For tests.
int SetProfileLockWait(int milliseconds);

// The call that takes the lock: flock(). Tests put in one that behaves as
// NFS does (EBADF for a descriptor open for reading only); returns the call
// it replaces.
using ProfileLockCall = int (*)(int fd, int operation);
ProfileLockCall SetProfileLockCall(ProfileLockCall call);

}  // namespace zv
