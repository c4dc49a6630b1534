// A file system whose file times are whole seconds, mounted on a folder of
// its own for as long as the object lives: ext4 made with 128-byte inodes on
// a loop device, or FAT through FUSE (fusefat). Mounting takes root and the
// tools (e2fsprogs, dosfstools, fusefat); WhyNot() tells what kept a file
// system from being mounted.
#pragma once

#include <QString>
#include <QTemporaryDir>

#include <string>

namespace zvtest {

class WholeSecondMount {
 public:
  enum class Kind { kExt4SmallInodes, kFatThroughFuse };
  explicit WholeSecondMount(Kind kind);
  ~WholeSecondMount();
  WholeSecondMount(const WholeSecondMount&) = delete;
  WholeSecondMount& operator=(const WholeSecondMount&) = delete;

  bool Mounted() const { return mounted_; }
  const std::string& WhyNot() const { return whyNot_; }
  const char* Name() const;
  // The mounted file system's top folder.
  QString Folder() const { return dir_.filePath(QStringLiteral("mount")); }

 private:
  bool Mount();
  void Unmount();

  Kind kind_;
  QTemporaryDir dir_;
  bool mounted_ = false;
  std::string whyNot_;
};

}  // namespace zvtest
