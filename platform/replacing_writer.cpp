#include "platform/replacing_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <vector>

#include "platform/save_temporaries.h"

namespace zv {
namespace {

int OpenUnnamed(const char* dir, int flags, unsigned mode) { return ::open(dir, flags, mode_t(mode)); }

std::atomic<OpenUnnamedCall> g_openUnnamed{&OpenUnnamed};

// Creates a fresh hidden temporary beside the target. The kernel applies the
// user's umask to 0666, as for any new file; the process umask is never
// touched, since the tile workers save from several threads at once.
int CreateTemporary(const std::string& dir, std::string& temp) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp = SaveTemporaryName(dir);
    const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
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

OpenUnnamedCall SetOpenUnnamedCall(OpenUnnamedCall call) { return g_openUnnamed.exchange(call ? call : &OpenUnnamed); }

bool WriteReplacing(const char* path, const std::function<bool(const std::string&)>& write) {
  if (!path || !*path) return false;
  const std::string target = FollowLinks(path);
  const auto slash = target.rfind('/');
  if (slash == target.size() - 1) return false;  // names a folder
  const std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : target.substr(0, slash));
  RemoveStaleSaveTemporaries(dir);

  // A replaced file keeps its permissions; a new one has what open() gave it.
  struct stat old {};
  const bool replacing = stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);

  // Without a name a file that a kill cuts short vanishes with the process.
  const int unnamed = g_openUnnamed.load()(dir.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
  if (unnamed >= 0) {
    const std::string self = "/proc/self/fd/" + std::to_string(unnamed);
    // Writers open it, and link() names it, through /proc.
    if (access(self.c_str(), F_OK) == 0) {
      std::string temp;
      bool ok = !replacing || fchmod(unnamed, old.st_mode & 07777) == 0;
      ok = ok && write(self) && LinkTemporary(self, dir, temp) && Replace(temp, target);
      close(unnamed);
      return ok;
    }
    close(unnamed);
  }

  std::string temp;
  const int fd = CreateTemporary(dir, temp);
  if (fd < 0) return false;
  bool ok = !replacing || fchmod(fd, old.st_mode & 07777) == 0;
  close(fd);
  ok = ok && write(temp);
  if (ok) return Replace(temp, target);
  unlink(temp.c_str());
  return false;
}

}  // namespace zv
