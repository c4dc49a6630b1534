#include "platform/files/profile_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QFile>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/files/new_file.h"
#include "platform/files/save_target.h"
#include "platform/work_folder.h"

namespace zv {
namespace {

using Clock = std::chrono::steady_clock;

std::atomic<int> g_lockWait{60 * 1000};
std::atomic<ProfileLockCall> g_lockCall{&::flock};

// Whether st is a regular file of this user's that nobody else may open.
bool IsOwnPrivateFile(const struct stat& st) {
  return S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

// The path of the folder open as folder as the system names it (whatever
// links led there), else as the links spelled it.
std::string FolderPathOf(const SaveTarget& target) {
  char path[PATH_MAX];
  const ssize_t n = ::readlink(ProcFdPath(target.Folder()).c_str(), path, sizeof path);
  if (n > 0 && n < ssize_t(sizeof path) && path[0] == '/') return std::string(path, std::size_t(n));
  return target.FolderPath();
}

// The name of the profile's lock in a private folder: the profile's name and
// a digest of its folder's path and its name.
std::string PrivateLockName(const SaveTarget& target) {
  const QByteArray whole = QByteArray::fromStdString(FolderPathOf(target) + '/' + target.Name());
  const QByteArray digest = QCryptographicHash::hash(whole, QCryptographicHash::Sha256).toHex().left(16);
  return target.Name() + '-' + digest.toStdString() + ".lock";
}

// This user's private folders, each open as a path, once each however many
// names lead to it, in the order of their device and inode numbers: the
// same order for every copy of the program, whichever of them it knows and
// by whatever names. Nobody else can put anything in their place.
std::vector<int> OpenPrivateFolders() {
  std::vector<std::pair<std::pair<dev_t, ino_t>, int>> open;
  for (const QString& folder : PrivateFolders()) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st {};
    const bool seen = ::fstat(fd, &st) != 0 || std::any_of(open.begin(), open.end(), [&](const auto& other) {
                        return other.first == std::make_pair(st.st_dev, st.st_ino);
                      });
    if (seen) {
      ::close(fd);
      continue;
    }
    open.push_back({{st.st_dev, st.st_ino}, fd});
  }
  std::sort(open.begin(), open.end());
  std::vector<int> folders;
  for (const auto& folder : open) folders.push_back(folder.second);
  return folders;
}

// Whether the profile's name holds a regular file or nothing. Something
// else in its place is never read nor written: no lock is made for it.
bool HoldsAFileOrNothing(const SaveTarget& target) {
  struct stat st {};
  return ::fstatat(target.Folder(), target.Name().c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || S_ISREG(st.st_mode);
}

}  // namespace

// One file of the lock, locked with flock(). The file is never removed, so
// every copy that gets it locks the same one.
class ProfileLock::File {
 public:
  // The file name in folder, made when missing; none where the name holds
  // anything but this user's private file, or none can be made. The folder
  // is closed with this object when owned.
  File(int folder, std::string name, bool ownsFolder)
      : folder_(folder), name_(std::move(name)), ownsFolder_(ownsFolder) {
    fd_ = Open();
  }
  ~File() {
    Release();
    if (ownsFolder_ && folder_ >= 0) ::close(folder_);
  }
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  // Waits for the file's lock until the time given; false when it is still
  // held then. Without a lock to be had it returns at once.
  bool Take(Mode mode, Clock::time_point until) {
    if (fd_ < 0) return true;
    const int operation = (mode == Mode::kExclusive ? LOCK_EX : LOCK_SH) | LOCK_NB;
    auto pause = std::chrono::microseconds(500);
    for (;;) {
      if (g_lockCall.load()(fd_, operation) == 0) break;
      if (errno == EINTR) continue;
      if (errno != EWOULDBLOCK) {  // a file system without locks
        Release();
        return true;
      }
      if (Clock::now() >= until) return false;
      std::this_thread::sleep_for(pause);
      pause = std::min(pause * 2, std::chrono::microseconds(10000));
    }
    // Where someone has put another file under the name meanwhile, the
    // copies that come next do not get this one: it locks nothing.
    struct stat held {}, named {};
    if (::fstat(fd_, &held) != 0 || ::fstatat(folder_, name_.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 ||
        held.st_dev != named.st_dev || held.st_ino != named.st_ino)
      Release();
    return true;
  }

 private:
  int Open() const {
    if (folder_ < 0) return -1;
    struct stat st {};
    if (::fstatat(folder_, name_.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
      if (!IsOwnPrivateFile(st)) return -1;
    } else if (errno != ENOENT) {
      return -1;
    }
    const int fd = ::openat(folder_, name_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC,
                            S_IRUSR | S_IWUSR);
    if (fd < 0) return -1;
    if (::fstat(fd, &st) != 0 || !IsOwnPrivateFile(st)) {  // put there between the look and the open
      ::close(fd);
      return -1;
    }
    return fd;
  }

  void Release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

  int folder_;
  std::string name_;
  bool ownsFolder_;
  int fd_ = -1;
};

ProfileLock::ProfileLock(const SaveTarget& target) {
  const bool made = HoldsAFileOrNothing(target);
  if (made)
    for (const int folder : OpenPrivateFolders())
      private_.push_back(std::make_unique<File>(folder, PrivateLockName(target), true));
  beside_ = std::make_unique<File>(made ? target.Folder() : -1, '.' + target.Name() + ".lock", false);
}

ProfileLock::~ProfileLock() = default;

bool ProfileLock::Take(Mode mode) {
  // Every copy takes them in the same order, so none waits for another that
  // waits for it.
  const Clock::time_point until = Clock::now() + std::chrono::milliseconds(g_lockWait.load());
  for (const auto& file : private_)
    if (!file->Take(mode, until)) return false;
  return beside_->Take(mode, until);
}

ProfileReadLock::ProfileReadLock(const QString& path) : target_(std::make_unique<SaveTarget>()) {
  if (!target_->Resolve(QFile::encodeName(path).constData())) return;
  lock_ = std::make_unique<ProfileLock>(*target_);
  if (!lock_->Take(ProfileLock::Mode::kShared)) lock_.reset();
}

ProfileReadLock::~ProfileReadLock() = default;

int SetProfileLockWait(int milliseconds) { return g_lockWait.exchange(milliseconds); }

ProfileLockCall SetProfileLockCall(ProfileLockCall call) { return g_lockCall.exchange(call ? call : &::flock); }

}  // namespace zv
