#include "platform/files/save_target.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <deque>
#include <vector>

namespace zv {
namespace {

// As many links as the kernel follows in one path.
constexpr int kMostLinks = 40;

// Whether a path's text names a folder rather than a file in one: nothing,
// a trailing slash, or "." or ".." at its end.
bool NamesFolder(const std::string& text) {
  if (text.empty() || text.back() == '/') return true;
  const auto slash = text.rfind('/');
  const std::string last = slash == std::string::npos ? text : text.substr(slash + 1);
  return last == "." || last == "..";
}

// Puts the components of text (but empty ones and ".") before parts.
void PutFirst(std::deque<std::string>& parts, const std::string& text) {
  std::vector<std::string> found;
  for (std::size_t at = 0; at <= text.size();) {
    std::size_t end = text.find('/', at);
    if (end == std::string::npos) end = text.size();
    std::string part = text.substr(at, end - at);
    if (!part.empty() && part != ".") found.push_back(std::move(part));
    at = end + 1;
  }
  parts.insert(parts.begin(), found.begin(), found.end());
}

std::string Join(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return folder == "/" ? "/" + name : folder + "/" + name;
}

// The rule of the kernel's fs.protected_symlinks: in a folder that everybody
// may write and whose sticky bit is set, a link is followed only by its
// owner, or when it belongs to the folder's owner.
bool MayFollow(int folder, const struct stat& link) {
  if (link.st_uid == geteuid()) return true;
  struct stat st {};
  if (fstat(folder, &st) != 0) return false;
  if ((st.st_mode & (S_ISVTX | S_IWOTH)) != (S_ISVTX | S_IWOTH)) return true;
  return st.st_uid == link.st_uid;
}

// The text of a link; its size as lstat tells it, or more where that falls
// short (links of /proc tell less than they hold).
bool ReadLink(int folder, const std::string& name, const struct stat& link, std::string& to) {
  for (std::size_t size : {std::size_t(link.st_size > 0 ? link.st_size : 0) + 1, std::size_t(PATH_MAX) + 1}) {
    std::vector<char> text(size);
    const ssize_t n = readlinkat(folder, name.c_str(), text.data(), text.size());
    if (n < 0) return false;
    if (n == 0) {
      errno = ENOENT;
      return false;
    }
    if (std::size_t(n) < text.size()) {
      to.assign(text.data(), std::size_t(n));
      return true;
    }
  }
  errno = ENAMETOOLONG;
  return false;
}

int OpenRoot(bool absolute) { return open(absolute ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC); }

}  // namespace

SaveTarget::~SaveTarget() {
  if (examined_ >= 0) close(examined_);
  if (folder_ >= 0) close(folder_);
}

bool SaveTarget::Resolve(const char* path) {
  if (folder_ >= 0 || examined_ >= 0 || !path || !*path) {
    errno = EINVAL;
    return false;
  }
  const std::string text(path);
  if (NamesFolder(text)) {
    errno = EISDIR;
    return false;
  }
  int folder = OpenRoot(text[0] == '/');
  std::string folderPath = text[0] == '/' ? "/" : "";
  const auto fail = [&folder](int error) {
    if (folder >= 0) close(folder);
    errno = error;
    return false;
  };
  if (folder < 0) return fail(errno);
  std::deque<std::string> parts;
  PutFirst(parts, text);
  int links = 0;
  while (!parts.empty()) {
    const std::string part = std::move(parts.front());
    parts.pop_front();
    const bool last = parts.empty();
    struct stat st {};
    if (part != ".." && fstatat(folder, part.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode)) {
      if (++links > kMostLinks) return fail(ELOOP);
      if (!MayFollow(folder, st)) return fail(EACCES);
      std::string to;
      if (!ReadLink(folder, part, st, to)) return fail(errno);
      if (last && NamesFolder(to)) return fail(EISDIR);
      if (to[0] == '/') {
        close(folder);
        folder = OpenRoot(true);
        if (folder < 0) return fail(errno);
        folderPath.assign(1, '/');  // not = "/": GCC 12 warns falsely of an overlap
      }
      PutFirst(parts, to);
      continue;
    }
    if (last) {
      name_ = part;
      break;
    }
    // Not followed even when a link took the folder's place meanwhile.
    const int next = openat(folder, part.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (next < 0) return fail(errno);
    close(folder);
    folder = next;
    folderPath = Join(folderPath, part);
  }
  if (name_.empty()) return fail(EISDIR);
  folder_ = folder;
  folderPath_ = folderPath;
  return true;
}

std::string SaveTarget::FolderPath() const { return folderPath_.empty() ? "." : folderPath_; }

std::string SaveTarget::Path() const { return Join(folderPath_, name_); }

bool SaveTarget::Examine() {
  if (folder_ < 0 || examined_ >= 0) {
    errno = EINVAL;
    return false;
  }
  struct stat st {};
  if (fstatat(folder_, name_.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return errno == ENOENT;
  // A FIFO, a device or a folder is no file to replace: opening one could
  // wait for good, and a rename would put a file in its place.
  if (!S_ISREG(st.st_mode)) {
    errno = EINVAL;
    return false;
  }
  // Its attributes are read through the descriptor; a file this user may
  // not read is held as a path.
  int fd = openat(folder_, name_.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) fd = openat(folder_, name_.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  if (fstat(fd, &old_) != 0 || !S_ISREG(old_.st_mode)) {
    close(fd);
    errno = EINVAL;
    return false;
  }
  examined_ = fd;
  return true;
}

bool SaveTarget::IsExamined(const struct stat& st) const {
  return examined_ >= 0 && S_ISREG(st.st_mode) && st.st_dev == old_.st_dev && st.st_ino == old_.st_ino;
}

bool SaveTarget::StillExamined() const {
  if (examined_ < 0) return true;
  struct stat now {};
  return fstatat(folder_, name_.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 && IsExamined(now);
}

std::optional<std::string> FollowLinks(const std::string& path) {
  SaveTarget target;
  if (!target.Resolve(path.c_str())) return std::nullopt;
  return target.Path();
}

}  // namespace zv
