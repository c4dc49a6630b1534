// A file system made for a test, mounted on a folder of its own for as long
// as the object lives. Mounting takes root and the kind's tools (installed by
// scripts/setup.sh); WhyNot() tells what kept it from being mounted.
#pragma once

#include <sys/types.h>

#include <QString>
#include <QTemporaryDir>

#include <optional>
#include <string>

namespace zvtest {

class ScratchMount {
 public:
  enum class Kind {
    kExt4SmallInodes,  // ext4 made with 128-byte inodes, on a loop device
    kFatThroughFuse,   // FAT through FUSE (fusefat)
    kNtfs,             // NTFS through ntfs-3g
    kExfat,            // exFAT through exfat-fuse, on a loop device
    kFixedModes,       // a folder shown through bindfs with fixed modes
  };
  // The user every file is shown as, for the kinds that show every file with
  // the mount's mode.
  struct Owner {
    uid_t uid;
    gid_t gid;
  };
  // Without an owner a kind is mounted as root mounts it; with one, as a
  // user's removable disk or share is: every file that user's, with mode
  // 0755 (uid=, gid=, umask=022), open to other users too. An owner is for
  // every kind but ext4.
  explicit ScratchMount(Kind kind, std::optional<Owner> owner = std::nullopt);
  ~ScratchMount();
  ScratchMount(const ScratchMount&) = delete;
  ScratchMount& operator=(const ScratchMount&) = delete;

  bool Mounted() const { return mounted_; }
  const std::string& WhyNot() const { return whyNot_; }
  const char* Name() const;
  // The mounted file system's top folder.
  QString Folder() const { return dir_.filePath(QStringLiteral("mount")); }
  // Whether a file's times there have no part of a second.
  bool WholeSecondTimes() const;

 private:
  bool Mount();
  void Unmount();

  Kind kind_;
  std::optional<Owner> owner_;
  QTemporaryDir dir_;
  QString loopDevice_;
  bool mounted_ = false;
  std::string whyNot_;
};

}  // namespace zvtest
