#include "platform/files/profile_writer.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QStringList>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <utility>

#include "platform/files/regular_file.h"
#include "platform/files/replacing_writer.h"
#include "platform/files/save_target.h"
#include "platform/ini_text.h"

namespace zv {
namespace {

std::atomic<int> g_lockWait{60 * 1000};
std::atomic<ProfileLockCall> g_lockCall{&::flock};

// Whether st is a regular file of this user's that nobody else may open.
bool IsOwnPrivateFile(const struct stat& st) {
  return S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

// The lock that the profile's writers take in turn (see the header). The
// file is never removed, so every writer that gets it locks the same one.
class WritersLock {
 public:
  WritersLock(int folder, std::string name) : folder_(folder), name_(std::move(name)) { fd_ = Open(); }
  ~WritersLock() { Release(); }
  WritersLock(const WritersLock&) = delete;
  WritersLock& operator=(const WritersLock&) = delete;

  // Waits for the lock; false when another writer keeps it longer than the
  // writers' wait. Without a lock to be had it returns at once.
  bool Take() {
    if (fd_ < 0) return true;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(g_lockWait.load());
    auto pause = std::chrono::microseconds(500);
    for (;;) {
      if (g_lockCall.load()(fd_, LOCK_EX | LOCK_NB) == 0) break;
      if (errno == EINTR) continue;
      if (errno != EWOULDBLOCK) {  // a file system without locks
        Release();
        return true;
      }
      if (std::chrono::steady_clock::now() >= until) return false;
      std::this_thread::sleep_for(pause);
      pause = std::min(pause * 2, std::chrono::microseconds(10000));
    }
    // Where someone has put another file under the name meanwhile, the
    // writers that come next do not get this one: it locks nothing.
    struct stat held {}, named {};
    if (::fstat(fd_, &held) != 0 || ::fstatat(folder_, name_.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 ||
        held.st_dev != named.st_dev || held.st_ino != named.st_ino)
      Release();
    return true;
  }

 private:
  // The lock file, made when missing; -1 where the name holds anything but
  // this user's private file, or none can be made.
  int Open() const {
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
  int fd_ = -1;
};

// The entries of a profile that a rewrite keeps: text values under a section
// and an entry name (or an entry of no section). A value of another type
// (such as a NaN that never equals itself) would come back as something
// else.
bool Keeps(const QString& key, const QVariant& value) {
  if (value.typeId() != QMetaType::QString || !value.toString().isValidUtf16() || !key.isValidUtf16()) return false;
  const QStringList parts = key.split(QLatin1Char('/'));
  if (parts.size() > 2) return false;
  for (const QString& part : parts)
    if (part.isEmpty()) return false;
  return true;
}

enum class Current { kRead, kMissing, kNotAFile, kFailed };

// The entries that the profile named name in folder holds on the disk now,
// those a rewrite keeps.
Current ReadCurrent(int folder, const std::string& name, QMap<QString, QString>& kept) {
  struct stat st {};
  if (::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
    return errno == ENOENT ? Current::kMissing : Current::kFailed;
  if (!S_ISREG(st.st_mode)) return Current::kNotAFile;
  QFile file;
  if (!OpenRegularFileAt(file, folder, name.c_str())) return Current::kFailed;
  const QByteArray text = file.readAll();
  if (file.error() != QFileDevice::NoError) return Current::kFailed;
  const QMap<QString, QVariant> entries = ReadIniText(text);
  for (auto it = entries.cbegin(); it != entries.cend(); ++it)
    if (Keeps(it.key(), it.value())) kept.insert(it.key(), it.value().toString());
  return Current::kRead;
}

}  // namespace

int SetProfileLockWait(int milliseconds) { return g_lockWait.exchange(milliseconds); }

ProfileLockCall SetProfileLockCall(ProfileLockCall call) { return g_lockCall.exchange(call ? call : &::flock); }

ProfileWrite WriteProfileFile(const QString& path, const QMap<QString, QString>& entries) {
  SaveTarget target;
  if (!target.Resolve(QFile::encodeName(path).constData())) return ProfileWrite::kFailed;
  // Something other than a file in the profile's place is refused without a
  // lock made for it (and again under the lock, below).
  struct stat st {};
  if (::fstatat(target.Folder(), target.Name().c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISREG(st.st_mode))
    return ProfileWrite::kNotAFile;
  WritersLock lock(target.Folder(), '.' + target.Name() + ".lock");
  if (!lock.Take()) return ProfileWrite::kFailed;

  // What the profile holds now, read from the disk under the lock: what
  // other writers wrote up to now stays.
  QMap<QString, QString> expected;
  switch (ReadCurrent(target.Folder(), target.Name(), expected)) {
    case Current::kRead:
    case Current::kMissing:
      break;
    case Current::kNotAFile:
      return ProfileWrite::kNotAFile;
    case Current::kFailed:
      return ProfileWrite::kFailed;
  }
  for (auto it = entries.cbegin(); it != entries.cend(); ++it) expected.insert(it.key(), it.value());
  const QByteArray text = IniText(expected);

  const bool written = WriteReplacingStream(target, [&](std::FILE* file) {
    const std::size_t size = std::size_t(text.size());
    return size == 0 || std::fwrite(text.constData(), 1, size, file) == size;
  });
  return written ? ProfileWrite::kWritten : ProfileWrite::kFailed;
}

}  // namespace zv
