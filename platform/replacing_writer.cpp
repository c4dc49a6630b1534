#include "platform/replacing_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <vector>

#include "platform/save_temporaries.h"
#include "platform/work_folder.h"

namespace zv {
namespace {

int OpenUnnamed(const char* dir, int flags, unsigned mode) { return ::open(dir, flags, mode_t(mode)); }

std::atomic<OpenUnnamedCall> g_openUnnamed{&OpenUnnamed};

int Sync(int fd) { return ::fsync(fd); }

std::atomic<SyncCall> g_sync{&Sync};

// Creates a fresh hidden temporary beside the target, open for reading and
// writing. The kernel applies the user's umask to 0666, as for any new file;
// the process umask is never touched, since the tile workers save from
// several threads at once.
int CreateTemporary(const std::string& dir, std::string& temp) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp = SaveTemporaryName(dir);
    const int fd = open(temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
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

// The writer proper: write() gets the new file as a descriptor open for
// reading and writing (its own to use, not to close) and as a path.
bool Replacing(const char* path, const std::function<bool(int fd, const std::string& tempPath)>& write) {
  if (!path || !*path) return false;
  const std::string target = FollowLinks(path);
  const auto slash = target.rfind('/');
  if (slash == target.size() - 1) return false;  // names a folder
  if (!MayReplace(target)) return false;
  const std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : target.substr(0, slash));
  RemoveStaleSaveTemporaries(dir);

  // A replaced file keeps its permissions; a new one has what open() gave it.
  struct stat old {};
  const bool replacing = stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);
  const auto keepMode = [&](int fd) { return !replacing || fchmod(fd, old.st_mode & 07777) == 0; };
  // The user's file goes only once its successor is on the device. The
  // work folders' snapshots and tile temporaries go with the process
  // anyway, and a mosaic build writes many: those stay unforced.
  const bool flush = replacing && !IsWorkFolder(dir);
  const auto settle = [&](int fd) { return !flush || FlushToDevice(fd); };

  // Without a name a file that a kill cuts short vanishes with the process.
  const int unnamed =
      ProcFdsReachable() ? g_openUnnamed.load()(dir.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666) : -1;
  if (unnamed >= 0) {
    const std::string self = "/proc/self/fd/" + std::to_string(unnamed);
    std::string temp;
    const bool ok = keepMode(unnamed) && write(unnamed, self) && settle(unnamed) && LinkTemporary(self, dir, temp) &&
                    Replace(temp, target);
    close(unnamed);
    return ok;
  }

  std::string temp;
  const int fd = CreateTemporary(dir, temp);
  if (fd < 0) return false;
  const bool ok = keepMode(fd) && write(fd, temp) && settle(fd);
  close(fd);
  if (ok) return Replace(temp, target);
  unlink(temp.c_str());
  return false;
}

}  // namespace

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
