/*
 * Overwrites an existing file through its own descriptor instead of putting a new file in its
 * place. OverwriteInPlace opens the target and checks that it is still the regular file old
 * describes. Overwrite then copies the old contents into a fresh sibling and flushes that copy,
 * copies from over the target, truncates it and flushes it. If that fails, it copies the old
 * contents back. The write into the target goes through a call that tests can replace.
 */
#include "platform/in_place_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <vector>

#include "platform/replacing_writer.h"

namespace zv {
namespace {

// Atomic, so the call can be swapped while another thread writes; only the copy into the target
// uses it.
std::atomic<WriteAtCall> g_writeAt{&::pwrite};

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
      // A zero-byte write counts as failure, so a device that takes nothing cannot spin this loop
      // forever.
      if (wrote <= 0) return false;
      done += wrote;
    }
    size += n;
  }
}

// A fresh "<target>.~N~" for the old contents, readable by this user alone.
int CreateOldCopy(const std::string& target, std::string& name) {
  for (int n = 1; n <= 1000; ++n) {
    name = target + ".~" + std::to_string(n) + '~';
    const int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    // Any error but EEXIST ends the search at once; if all 1000 names are taken, the result is -1.
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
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

bool Overwrite(int from, int fd, const std::string& target) {
  std::string oldName;
  const int oldCopy = CreateOldCopy(target, oldName);
  if (oldCopy < 0) return false;
  off_t oldSize = 0;
  // The old contents must be on the device before the target is touched, so a kill later still
  // leaves them in the copy.
  if (!Copy(fd, oldCopy, &::pwrite, oldSize) || !FlushToDevice(oldCopy)) {
    ::close(oldCopy);
    ::unlink(oldName.c_str());
    return false;
  }
  off_t newSize = 0;
  // Truncating to the copied size drops the old tail: with 100 old bytes and 40 new ones, the file
  // ends at 40.
  bool written = Copy(from, fd, g_writeAt.load(), newSize) && ::ftruncate(fd, newSize) == 0;
  if (written) TakeLaterTime(from, fd);
  written = written && FlushToDevice(fd);
  bool keepCopy = false;
  if (!written) {
    off_t back = 0;
    // The copy is kept only when writing the old contents back fails.
    keepCopy = !(Copy(oldCopy, fd, &::pwrite, back) && ::ftruncate(fd, oldSize) == 0 && FlushToDevice(fd));
  }
  ::close(oldCopy);
  if (!keepCopy) ::unlink(oldName.c_str());
  return written;
}

}  // namespace

WriteAtCall SetInPlaceWriteCall(WriteAtCall call) { return g_writeAt.exchange(call ? call : &::pwrite); }

bool OverwriteInPlace(int from, const std::string& target, const struct stat& old) {
  const int fd = ::open(target.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat now {};
  // Same device and inode: the name still leads to the file the caller examined, not to one put
  // there since.
  const bool same = fstat(fd, &now) == 0 && S_ISREG(now.st_mode) && now.st_dev == old.st_dev && now.st_ino == old.st_ino;
  const bool ok = same && Overwrite(from, fd, target);
  ::close(fd);
  return ok;
}

}  // namespace zv
