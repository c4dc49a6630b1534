#include "platform/files/file_attributes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "platform/files/new_file.h"

namespace zv {
namespace {

std::mutex g_callsMutex;
OwnerAndModeCalls g_calls{&::fchown, &::fchmod};

OwnerAndModeCalls Calls() {
  std::lock_guard<std::mutex> lock(g_callsMutex);
  return g_calls;
}

// How the attributes of the file open as fd are read: through the
// descriptor, or, for a file held only as a path (O_PATH, which the
// attribute calls refuse), through its /proc name, which leads to the file
// itself and not to whatever its name holds now.
struct Source {
  int fd;
  std::string proc;  // empty: through the descriptor

  explicit Source(int file) : fd(file) {
    const int flags = fcntl(file, F_GETFL);
    if (flags >= 0 && (flags & O_PATH)) proc = ProcFdPath(file);
  }
  ssize_t List(char* to, std::size_t size) const {
    return proc.empty() ? flistxattr(fd, to, size) : listxattr(proc.c_str(), to, size);
  }
  ssize_t Get(const char* name, void* to, std::size_t size) const {
    return proc.empty() ? fgetxattr(fd, name, to, size) : getxattr(proc.c_str(), name, to, size);
  }
};

// The bytes of one of the source's attributes (they may change while being
// read: asked again until a read fits).
bool ReadAttribute(const Source& source, const char* name, std::vector<char>& value) {
  for (int attempt = 0; attempt < 10; ++attempt) {
    const ssize_t size = source.Get(name, nullptr, 0);
    if (size < 0) return false;
    value.resize(std::size_t(size));
    const ssize_t got = source.Get(name, value.data(), value.size());
    if (got >= 0) {
      value.resize(std::size_t(got));
      return true;
    }
    if (errno != ERANGE) return false;
  }
  return false;
}

// The names of the extended attributes that list() gives (of one file),
// each ended by a zero byte.
template <class List>
bool ListAttributes(List list, std::vector<char>& names) {
  for (int attempt = 0; attempt < 10; ++attempt) {
    const ssize_t size = list(nullptr, 0);
    if (size < 0) {
      names.clear();
      return errno == ENOTSUP;  // a file system without them: none to carry
    }
    names.resize(std::size_t(size));
    const ssize_t got = list(names.data(), names.size());
    if (got >= 0) {
      names.resize(std::size_t(got));
      return true;
    }
    if (errno != ERANGE) return false;
  }
  return false;
}

std::vector<std::string> Split(const std::vector<char>& names) {
  std::vector<std::string> list;
  for (std::size_t at = 0; at < names.size();) {
    list.emplace_back(names.data() + at);
    at += list.back().size() + 1;
  }
  return list;
}

bool CarryAttributes(int fd, const Source& source) {
  std::vector<char> names, fresh;
  if (!ListAttributes([&](char* to, std::size_t size) { return source.List(to, size); }, names) ||
      !ListAttributes([&](char* to, std::size_t size) { return flistxattr(fd, to, size); }, fresh))
    return false;
  const std::vector<std::string> kept = Split(names);
  // What the new file got from its folder alone (a default ACL's access
  // list) goes: the old file decides.
  for (const std::string& name : Split(fresh))
    if (std::find(kept.begin(), kept.end(), name) == kept.end() && fremovexattr(fd, name.c_str()) != 0) return false;
  std::vector<char> value;
  for (std::size_t at = 0; at < names.size();) {
    const char* name = names.data() + at;
    at += std::strlen(name) + 1;
    if (!ReadAttribute(source, name, value)) {
      if (errno == ENODATA) continue;  // removed meanwhile
      return false;
    }
    if (fsetxattr(fd, name, value.data(), value.size(), 0) != 0) return false;
  }
  return true;
}

}  // namespace

bool CarryFileAttributes(int fd, int examined, const struct stat& old) {
  // Another name would keep pointing at the old file.
  if (old.st_nlink > 1) return false;
  const OwnerAndModeCalls calls = Calls();
  struct stat now {};
  if (fstat(fd, &now) != 0) return false;
  // Only root gives a file away; anyone may give it one of their groups.
  if ((now.st_uid != old.st_uid || now.st_gid != old.st_gid) && calls.changeOwner(fd, old.st_uid, old.st_gid) != 0)
    return false;
  if (!CarryAttributes(fd, Source(examined))) return false;
  // After the owner: a change of owner clears the set-id bits.
  if (fstat(fd, &now) != 0) return false;
  if ((now.st_mode & 07777) != (old.st_mode & 07777) && calls.changeMode(fd, old.st_mode & 07777) != 0) return false;
  // The kernel drops a set-group-id bit it does not allow without a word.
  return fstat(fd, &now) == 0 && now.st_uid == old.st_uid && now.st_gid == old.st_gid &&
         (now.st_mode & 07777) == (old.st_mode & 07777);
}

OwnerAndModeCalls SetOwnerAndModeCalls(OwnerAndModeCalls calls) {
  std::lock_guard<std::mutex> lock(g_callsMutex);
  const OwnerAndModeCalls previous = g_calls;
  g_calls = {calls.changeOwner ? calls.changeOwner : &::fchown, calls.changeMode ? calls.changeMode : &::fchmod};
  return previous;
}

}  // namespace zv
