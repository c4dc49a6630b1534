// Where a save puts its file: the folder it goes into, held open, and its name
// there, reached by following the path's symbolic links as editors save (a
// link keeps pointing at its file, which gets the new contents).
//
// A link is followed only where the system's rule for shared folders allows
// it, whatever the machine's setting: in a folder that everybody may write
// and that has its sticky bit (as /tmp), only a link of this user's or of the
// folder's owner. Another user may plant a link there under any name; a save
// through it would replace whatever file the link points at.
#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>

namespace zv {

class SaveTarget {
 public:
  SaveTarget() = default;
  ~SaveTarget();
  SaveTarget(const SaveTarget&) = delete;
  SaveTarget& operator=(const SaveTarget&) = delete;

  // Follows path's links to the folder and the name of the file to write. A
  // link to nothing yet names the file to make. False (errno set) when a link
  // may not be followed (EACCES), there are too many (ELOOP), a folder on the
  // way cannot be opened, or path names a folder (EISDIR).
  bool Resolve(const char* path);

  // The folder, open as a path (O_PATH), and its name as the links spelled it.
  int Folder() const { return folder_; }
  std::string FolderPath() const;
  // The file's name in the folder, and the whole path as the links spelled it.
  const std::string& Name() const { return name_; }
  std::string Path() const;

  // Looks at what the name holds now: nothing, or a regular file, which is
  // then held open (read-only where this user may read it, else as a path)
  // with what fstat tells of it. False for anything else (a FIFO, a device,
  // a folder, a link put there meanwhile) or a failure.
  bool Examine();
  bool Exists() const { return examined_ >= 0; }
  int Examined() const { return examined_; }
  const struct stat& Old() const { return old_; }

  // Whether st describes the file Examine found (its device and inode).
  bool IsExamined(const struct stat& st) const;

  // Whether the name still holds the file Examine found (the same device and
  // inode), or, where it found nothing, whatever it holds now.
  bool StillExamined() const;

 private:
  int folder_ = -1;
  std::string folderPath_;
  std::string name_;
  int examined_ = -1;
  struct stat old_ {};
};

// The path of the file that a save to path writes (SaveTarget::Path), or
// nothing where SaveTarget::Resolve refuses it.
std::optional<std::string> FollowLinks(const std::string& path);

}  // namespace zv
