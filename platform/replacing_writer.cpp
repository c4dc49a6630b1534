#include "platform/replacing_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <vector>

#include "platform/file_attributes.h"
#include "platform/in_place_writer.h"
#include "platform/save_temporaries.h"
#include "platform/work_folder.h"

namespace zv {
namespace {

int OpenUnnamed(const char* dir, int flags, unsigned mode) { return ::open(dir, flags, mode_t(mode)); }

std::atomic<OpenUnnamedCall> g_openUnnamed{&OpenUnnamed};

int Sync(int fd) { return ::fsync(fd); }

std::atomic<SyncCall> g_sync{&Sync};

// Creates a fresh hidden temporary beside the target, open for reading and
// writing. The kernel applies the user's umask to mode, as for any new file;
// the process umask is never touched, since the tile workers save from
// several threads at once.
int CreateTemporary(const std::string& dir, unsigned mode, std::string& temp) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp = SaveTemporaryName(dir);
    const int fd = open(temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode_t(mode));
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// Gives the file open as fd (named by its /proc path self) a temporary name
// in dir. A name cannot replace another through link(): the caller renames
// it over the target at once.
bool LinkTemporary(const std::string& self, const std::string& dir, std::string& temp) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp = SaveTemporaryName(dir);
    if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temp.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
    if (errno != EEXIST) return false;
  }
  return false;
}

// The folder a path names its file in.
std::string FolderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
}

bool Replace(const std::string& temp, const std::string& target) {
  if (std::rename(temp.c_str(), target.c_str()) == 0) return true;
  unlink(temp.c_str());
  return false;
}

}  // namespace

std::string FollowLinks(std::string path) {
  for (int hop = 0; hop < 40; ++hop) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    std::vector<char> target(std::size_t(st.st_size > 0 ? st.st_size : 255) + 1);
    const ssize_t n = readlink(path.c_str(), target.data(), target.size());
    if (n <= 0 || std::size_t(n) >= target.size()) return path;
    const std::string to(target.data(), std::size_t(n));
    const auto slash = path.rfind('/');
    path = to[0] == '/' || slash == std::string::npos ? to : path.substr(0, slash + 1) + to;
  }
  return path;
}

bool MayReplace(const std::string& target) {
  // As this process's effective user, as the kernel will judge its writes.
  return faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) == 0 || errno == ENOENT;
}

bool FlushToDevice(int fd) {
  for (;;) {
    if (g_sync.load()(fd) == 0) return true;
    if (errno != EINTR) return false;
  }
}

OpenUnnamedCall SetOpenUnnamedCall(OpenUnnamedCall call) { return g_openUnnamed.exchange(call ? call : &OpenUnnamed); }

SyncCall SetSyncCall(SyncCall call) { return g_sync.exchange(call ? call : &Sync); }

namespace {

// Writers open the unnamed file, and link() names it, through /proc.
bool ProcFdsReachable() {
  static const bool reachable = access("/proc/self/fd", X_OK) == 0;
  return reachable;
}

// Puts the whole new file, open as fd, in the place of target, the regular
// file old describes, or of nothing (old null). A new file keeps what it was
// made with. One that replaces a file first carries the old file's owner,
// group, attributes and mode, and is forced onto the device unless flush is
// false; where it cannot carry them, its contents go into the old file's own
// place instead. named is the new file's name in the target's folder, or
// empty for a file without a name, which is then linked from self into dir;
// the name is gone again unless the file took the target's place.
bool TakePlace(int fd, const std::string& named, const std::string& self, const std::string& dir,
               const std::string& target, const struct stat* old, bool flush) {
  const auto drop = [&named] {
    if (!named.empty()) unlink(named.c_str());
  };
  if (old && !CarryFileAttributes(fd, target, *old)) {
    const bool written = OverwriteInPlace(fd, target, *old);
    drop();
    return written;
  }
  if (old && flush && !FlushToDevice(fd)) {
    drop();
    return false;
  }
  std::string temp = named;
  if (temp.empty() && !LinkTemporary(self, dir, temp)) return false;
  return Replace(temp, target);
}

// The writer proper: write() gets the new file as a descriptor open for
// reading and writing (its own to use, not to close) and as a path.
bool Replacing(const char* path, const std::function<bool(int fd, const std::string& tempPath)>& write) {
  if (!path || !*path) return false;
  const std::string target = FollowLinks(path);
  const auto slash = target.rfind('/');
  if (slash == target.size() - 1) return false;  // names a folder
  if (!MayReplace(target)) return false;
  struct stat old {};
  const bool replacing = stat(target.c_str(), &old) == 0;
  // A FIFO, a device or a folder is no file to replace: opening one could
  // wait for good, and a rename would put a file in its place.
  if (replacing && !S_ISREG(old.st_mode)) return false;
  const std::string dir = FolderOf(target);
  RemoveStaleSaveTemporaries(dir);

  // A new file that replaces one is this user's alone until it has taken
  // the old file's owner and mode; a file that replaces none gets what
  // open() gives it.
  const unsigned mode = replacing ? 0600 : 0666;
  // The user's file goes only once its successor is on the device. The
  // work folders' snapshots and tile temporaries go with the process
  // anyway, and a mosaic build writes many: those stay unforced.
  const bool flush = !IsWorkFolder(dir);
  const struct stat* replaced = replacing ? &old : nullptr;

  // Without a name a file that a kill cuts short vanishes with the process.
  const int unnamed =
      ProcFdsReachable() ? g_openUnnamed.load()(dir.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, mode) : -1;
  if (unnamed >= 0) {
    const std::string self = "/proc/self/fd/" + std::to_string(unnamed);
    const bool ok = write(unnamed, self) && TakePlace(unnamed, {}, self, dir, target, replaced, flush);
    close(unnamed);
    return ok;
  }

  std::string temp;
  const int fd = CreateTemporary(dir, mode, temp);
  if (fd < 0) return false;
  const bool written = write(fd, temp);
  const bool ok = written && TakePlace(fd, temp, {}, dir, target, replaced, flush);
  close(fd);
  if (!written) unlink(temp.c_str());
  return ok;
}

}  // namespace

bool ReplaceWithFile(const std::string& fresh, const std::string& target) {
  const int fd = open(fresh.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
  struct stat old {};
  const bool replacing = stat(target.c_str(), &old) == 0;
  if (fd < 0 || (replacing && !S_ISREG(old.st_mode))) {
    if (fd >= 0) close(fd);
    unlink(fresh.c_str());
    return false;
  }
  const std::string dir = FolderOf(target);
  const bool ok = TakePlace(fd, fresh, {}, dir, target, replacing ? &old : nullptr, !IsWorkFolder(dir));
  close(fd);
  return ok;
}

bool WriteReplacing(const char* path, const std::function<bool(const std::string&)>& write) {
  return Replacing(path, [&](int, const std::string& temp) { return write(temp); });
}

bool WriteReplacingStream(const char* path, const std::function<bool(std::FILE*)>& write) {
  return Replacing(path, [&](int fd, const std::string&) {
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
  });
}

}  // namespace zv
