#include "platform/files/in_place_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <vector>

#include "platform/files/new_file.h"
#include "platform/files/save_target.h"

namespace zv {
namespace {

std::atomic<WriteAtCall> g_writeAt{&::pwrite};
std::atomic<WriteAtCall> g_copyWriteAt{&::pwrite};

// Copies all of from, from its start, to the start of to through write();
// size gets the number of bytes copied.
bool Copy(int from, int to, WriteAtCall write, off_t& size) {
  std::vector<char> buffer(std::size_t(1) << 16);
  size = 0;
  for (;;) {
    const ssize_t n = ::pread(from, buffer.data(), buffer.size(), size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    for (ssize_t done = 0; done < n;) {
      const ssize_t wrote = write(to, buffer.data() + done, std::size_t(n - done), size + done);
      if (wrote < 0 && errno == EINTR) continue;
      if (wrote <= 0) return false;
      done += wrote;
    }
    size += n;
  }
}

std::size_t LongestName(int folder) {
  const long longest = ::fpathconf(folder, _PC_NAME_MAX);
  return longest > 0 ? std::size_t(longest) : std::size_t(NAME_MAX);
}

// Forces the names in the folder open (as a path) as folder onto the device.
// A folder this user may not read cannot be opened to be forced, and some
// file systems cannot force a folder: their names go as the system sends
// them.
bool FlushFolder(int folder) {
  const int fd = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno == EACCES;
  const bool flushed = FlushToDevice(fd) || errno == EINVAL;
  ::close(fd);
  return flushed;
}

// The old contents of the file open as fd, in a file readable by this user
// alone that gets its name "<name>.~N~" (copyName) only once it is whole and
// on the device: until then it has no name, or a hidden temporary's, which a
// later save removes when a kill left it. Answers the copy open, or -1.
int KeepOldContents(int fd, const SaveTarget& target, std::string& copyName, off_t& size) {
  const int folder = target.Folder();
  std::string hidden;
  const int copy = OpenNewFile(folder, 0600, hidden);
  if (copy < 0) return -1;
  const auto drop = [&] {
    ::close(copy);
    if (!hidden.empty()) ::unlinkat(folder, hidden.c_str(), 0);
    return -1;
  };
  if (!Copy(fd, copy, g_copyWriteAt.load(), size) || !FlushToDevice(copy)) return drop();
  // Neither a link nor a rename without replacing takes a name that is there.
  const std::string self = ProcFdPath(copy);
  const auto give = [&](const std::string& name) {
    if (hidden.empty()) return LinkAt(AT_FDCWD, self.c_str(), folder, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
    // The hidden temporary takes the name (file systems without hard
    // links, as FAT, have this); where the rename knows no such flag, a
    // link gives the name and the temporary's goes.
    if (RenameAt(folder, hidden.c_str(), folder, name.c_str(), RENAME_NOREPLACE) == 0) {
      hidden.clear();
      return true;
    }
    return errno == EINVAL && LinkAt(folder, hidden.c_str(), folder, name.c_str(), 0) == 0;
  };
  const std::size_t longest = LongestName(folder);
  for (int n = 1;; ++n) {
    if (n > 1000) return drop();
    copyName = OldCopyName(target.Name(), n, longest);
    if (give(copyName)) break;
    if (errno != EEXIST) return drop();
  }
  if (!hidden.empty()) ::unlinkat(folder, hidden.c_str(), 0);
  // The copy's name reaches the device before the file's first byte
  // changes: after a power cut the file is either still whole or has its
  // copy beside it.
  if (!FlushFolder(folder)) {
    ::unlinkat(folder, copyName.c_str(), 0);
    ::close(copy);
    return -1;
  }
  return copy;
}

// The file a later modification time than it has now, when from has one.
void TakeLaterTime(int from, int fd) {
  struct stat source {}, own {};
  if (fstat(from, &source) != 0 || fstat(fd, &own) != 0) return;
  const bool later = source.st_mtim.tv_sec > own.st_mtim.tv_sec ||
                     (source.st_mtim.tv_sec == own.st_mtim.tv_sec && source.st_mtim.tv_nsec > own.st_mtim.tv_nsec);
  if (!later) return;
  const struct timespec times[2] = {{0, UTIME_OMIT}, source.st_mtim};
  futimens(fd, times);
}

// The set-id bits that the kernel cleared on the write, back where this user
// may set them (its own file); another user's file stays without them.
void PutModeBack(int fd, const struct stat& old) {
  struct stat now {};
  if (fstat(fd, &now) == 0 && (now.st_mode & 07777) != (old.st_mode & 07777) && now.st_uid == geteuid())
    fchmod(fd, old.st_mode & 07777);
}

bool Overwrite(int from, int fd, const SaveTarget& target) {
  std::string copyName;
  off_t oldSize = 0;
  const int oldCopy = KeepOldContents(fd, target, copyName, oldSize);
  if (oldCopy < 0) return false;
  off_t newSize = 0;
  bool written = Copy(from, fd, g_writeAt.load(), newSize) && ::ftruncate(fd, newSize) == 0;
  if (written) {
    TakeLaterTime(from, fd);
    PutModeBack(fd, target.Old());
  }
  written = written && FlushToDevice(fd);
  bool keepCopy = false;
  if (!written) {
    off_t back = 0;
    keepCopy = !(Copy(oldCopy, fd, &::pwrite, back) && ::ftruncate(fd, oldSize) == 0 && FlushToDevice(fd));
    if (!keepCopy) PutModeBack(fd, target.Old());
  }
  ::close(oldCopy);
  if (!keepCopy) ::unlinkat(target.Folder(), copyName.c_str(), 0);
  return written;
}

}  // namespace

WriteAtCall SetInPlaceWriteCall(WriteAtCall call) { return g_writeAt.exchange(call ? call : &::pwrite); }

WriteAtCall SetOldCopyWriteCall(WriteAtCall call) { return g_copyWriteAt.exchange(call ? call : &::pwrite); }

std::string OldCopyName(const std::string& name, int n, std::size_t longest) {
  const std::string suffix = ".~" + std::to_string(n) + '~';
  if (name.size() + suffix.size() <= longest || suffix.size() >= longest) return name + suffix;
  std::size_t keep = longest - suffix.size();
  // Not within a character: the first byte left out must start one.
  while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) --keep;
  return name.substr(0, keep) + suffix;
}

bool OverwriteInPlace(int from, const SaveTarget& target) {
  if (!target.Exists()) return false;
  const int fd = ::openat(target.Folder(), target.Name().c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat now {};
  const bool ok = fstat(fd, &now) == 0 && target.IsExamined(now) && Overwrite(from, fd, target);
  ::close(fd);
  return ok;
}

}  // namespace zv
