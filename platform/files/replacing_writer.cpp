#include "platform/files/replacing_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/files/file_attributes.h"
#include "platform/files/in_place_writer.h"
#include "platform/files/new_file.h"
#include "platform/files/save_target.h"
#include "platform/files/save_temporaries.h"
#include "platform/work_folder.h"

namespace zv {
namespace {

// Gives the file open as fd (without a name) a temporary name in the folder.
// A name cannot replace another through link(): the caller renames it over
// the target at once.
bool LinkTemporary(int fd, int folder, std::string& leaf) {
  const std::string self = ProcFdPath(fd);
  for (int attempt = 0; attempt < 100; ++attempt) {
    leaf = SaveTemporaryLeaf();
    if (LinkAt(AT_FDCWD, self.c_str(), folder, leaf.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
    if (errno != EEXIST) return false;
  }
  return false;
}

// Whether this process's effective user may write the file the target
// examined, as the kernel will judge its writes; true when there is none.
bool MayWrite(const SaveTarget& target) {
  return !target.Exists() || faccessat(target.Folder(), target.Name().c_str(), W_OK, AT_EACCESS) == 0;
}

// A whole new file, open as fd, and its name: name in the folder open as
// folder (AT_FDCWD: a path), or none.
struct NewFile {
  int fd;
  int folder;
  std::string name;
};

// Puts the new file in the place of the file the target examined, or of
// nothing. A new file keeps what it was made with. One that replaces a file
// first carries the old file's owner, group, attributes and mode, and is
// forced onto the device unless flush is false; where it cannot carry them,
// its contents go into the old file's own place instead. The name is gone
// again unless the file took the target's place; a file without a name gets
// one in the target's folder first. The name must still hold the examined
// file when the new one takes it.
bool TakePlace(NewFile file, const SaveTarget& target, bool flush) {
  const auto drop = [&file] {
    if (!file.name.empty()) unlinkat(file.folder, file.name.c_str(), 0);
  };
  if (target.Exists() && !CarryFileAttributes(file.fd, target.Examined(), target.Old())) {
    const bool written = OverwriteInPlace(file.fd, target);
    drop();
    return written;
  }
  if (target.Exists() && flush && !FlushToDevice(file.fd)) {
    drop();
    return false;
  }
  if (file.name.empty()) {
    if (!LinkTemporary(file.fd, target.Folder(), file.name)) return false;
    file.folder = target.Folder();
  }
  if (target.StillExamined() &&
      renameat(file.folder, file.name.c_str(), target.Folder(), target.Name().c_str()) == 0)
    return true;
  drop();
  return false;
}

// The writer proper: write() gets the new file as a descriptor open for
// reading and writing (its own to use, not to close) and as a path.
bool Replacing(SaveTarget& target, const std::function<bool(int fd, const std::string& tempPath)>& write) {
  if (!target.Examine() || !MayWrite(target)) return false;
  const std::string dir = target.FolderPath();
  RemoveStaleSaveTemporaries(target.Folder(), dir);

  // A new file that replaces one is this user's alone until it has taken
  // the old file's owner and mode; a file that replaces none gets what
  // open() gives it.
  const unsigned mode = target.Exists() ? 0600 : 0666;
  // The user's file goes only once its successor is on the device. The
  // work folders' snapshots and tile temporaries go with the process
  // anyway, and a mosaic build writes many: those stay unforced.
  const bool flush = !IsWorkFolder(dir);

  // Without a name a file that a kill cuts short vanishes with the process.
  std::string leaf;
  const int fd = OpenNewFile(target.Folder(), mode, leaf);
  if (fd < 0) return false;
  // The writer opens the file itself through the path: the descriptor's
  // where /proc allows; the folder's path and the name only without /proc.
  const std::string handed = ProcFdsReachable() ? ProcFdPath(fd) : dir + "/" + leaf;
  const bool written = write(fd, handed);
  const bool ok = written && TakePlace({fd, leaf.empty() ? AT_FDCWD : target.Folder(), leaf}, target, flush);
  close(fd);
  if (!written && !leaf.empty()) unlinkat(target.Folder(), leaf.c_str(), 0);
  return ok;
}

bool Replacing(const char* path, const std::function<bool(int fd, const std::string& tempPath)>& write) {
  SaveTarget target;
  return target.Resolve(path) && Replacing(target, write);
}

// A stdio stream on the new file open as fd, for write().
bool ThroughStream(int fd, const std::function<bool(std::FILE*)>& write) {
  // The new file is empty: "r+" leaves it so, since a truncation makes ext4
  // force the data to disk when the file is closed.
  const int own = dup(fd);
  std::FILE* file = own >= 0 ? fdopen(own, "r+b") : nullptr;
  if (!file) {
    if (own >= 0) close(own);
    return false;
  }
  bool ok = write(file);
  ok = std::fflush(file) == 0 && !std::ferror(file) && ok;
  return std::fclose(file) == 0 && ok;
}

}  // namespace

bool WriteReplacing(const char* path, const std::function<bool(const std::string&)>& write) {
  return Replacing(path, [&](int, const std::string& temp) { return write(temp); });
}

bool WriteReplacingStream(const char* path, const std::function<bool(std::FILE*)>& write) {
  return Replacing(path, [&](int fd, const std::string&) { return ThroughStream(fd, write); });
}

bool WriteReplacingStream(SaveTarget& target, const std::function<bool(std::FILE*)>& write) {
  return Replacing(target, [&](int fd, const std::string&) { return ThroughStream(fd, write); });
}

}  // namespace zv
