#include "platform/work_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <set>
#include <string>
#include <utility>

namespace zv {
namespace {

const char* const kLockName = ".lock";

QString SafeTitle(const QString& title) {
  QString safe = title;
  safe.replace(QLatin1Char('/'), QLatin1Char('_'));
  return safe;
}

// A folder of ours that only we may write into, not a link.
bool IsOwnFolder(const QByteArray& path) {
  struct stat st {};
  return lstat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid();
}

// Takes the lock of a new work folder: the lock file is made and locked under
// a passing name and only then named, so whoever sees the name sees it locked.
int TakeLock(const QByteArray& folder) {
  std::string temp = folder.toStdString() + "/.lock-XXXXXX";
  const int fd = mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return -1;
  if (flock(fd, LOCK_EX | LOCK_NB) != 0 || std::rename(temp.c_str(), (folder + '/' + kLockName).constData()) != 0) {
    unlink(temp.c_str());
    close(fd);
    return -1;
  }
  return fd;
}

// The live work folders of this process, by device and inode: writers in
// several threads ask about the folders they write into.
struct LiveFolders {
  std::mutex mutex;
  std::multiset<std::pair<dev_t, ino_t>> folders;
};

LiveFolders& Live() {
  static LiveFolders live;
  return live;
}

bool Identify(const QByteArray& path, std::pair<dev_t, ino_t>& id) {
  struct stat st {};
  if (stat(path.constData(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  id = {st.st_dev, st.st_ino};
  return true;
}

}  // namespace

bool IsWorkFolder(const std::string& dir) {
  LiveFolders& live = Live();
  {
    std::lock_guard<std::mutex> lock(live.mutex);
    if (live.folders.empty()) return false;
  }
  std::pair<dev_t, ino_t> id;
  if (!Identify(QByteArray::fromStdString(dir), id)) return false;
  std::lock_guard<std::mutex> lock(live.mutex);
  return live.folders.count(id) > 0;
}

QString PrivateCacheFolder() {
  QString base = qEnvironmentVariable("XDG_CACHE_HOME");
  if (base.isEmpty() || !QDir::isAbsolutePath(base)) {
    const QString home = QDir::homePath();
    if (home.isEmpty() || !QDir::isAbsolutePath(home) || home == QDir::rootPath()) return QString();
    base = home + QStringLiteral("/.cache");
  }
  const QString folder = QDir::cleanPath(base + QStringLiteral("/Quelvarn"));
  const QByteArray native = QFile::encodeName(folder);
  if (!QFileInfo::exists(folder)) {
    QDir().mkpath(base);
    if (mkdir(native.constData(), 0700) != 0 && errno != EEXIST) return QString();
  }
  return IsOwnFolder(native) ? folder : QString();
}

bool IsPrivateFolder(const QString& folder) {
  struct stat st {};
  return !folder.isEmpty() && QDir::isAbsolutePath(folder) && lstat(QFile::encodeName(folder).constData(), &st) == 0 &&
         S_ISDIR(st.st_mode) && st.st_uid == getuid() && (st.st_mode & 077) == 0;
}

QStringList PrivateFolders() {
  QStringList folders;
  for (const QString& folder : {qEnvironmentVariable("XDG_RUNTIME_DIR"), PrivateCacheFolder()})
    if (IsPrivateFolder(folder)) folders << QDir::cleanPath(folder);
  return folders;
}

QStringList WorkFolder::BaseFolders() {
  QStringList bases;
  const QString cache = PrivateCacheFolder();
  if (!cache.isEmpty()) bases << cache;
  // QDir::tempPath() is empty when TMPDIR names a missing folder.
  const QString temp = QDir::tempPath();
  if (!temp.isEmpty() && QDir::isAbsolutePath(temp) && QFileInfo(temp).isDir() && !bases.contains(temp))
    bases << temp;
  return bases;
}

WorkFolder::WorkFolder(const QString& title) {
  for (const QString& base : BaseFolders()) {
    QByteArray templ = QFile::encodeName(base + QLatin1Char('/') + SafeTitle(title) + QStringLiteral("-XXXXXX"));
    if (!::mkdtemp(templ.data())) continue;  // mkdtemp gives mode 0700
    const int fd = TakeLock(templ);
    if (fd < 0) {
      QDir(QFile::decodeName(templ)).removeRecursively();
      continue;
    }
    lockFd_ = fd;
    path_ = QFile::decodeName(templ);
    if (Identify(templ, id_)) {
      std::lock_guard<std::mutex> lock(Live().mutex);
      Live().folders.insert(id_);
      registered_ = true;
    }
    return;
  }
}

WorkFolder::~WorkFolder() {
  if (registered_) {
    std::lock_guard<std::mutex> lock(Live().mutex);
    Live().folders.erase(Live().folders.find(id_));
  }
  if (!path_.isEmpty()) QDir(path_).removeRecursively();
  if (lockFd_ >= 0) close(lockFd_);
}

QString WorkFolder::filePath(const QString& name) const { return path_ + QLatin1Char('/') + name; }

void WorkFolder::removeFiles(const QString& suffix) const {
  if (path_.isEmpty()) return;
  QDir dir(path_);
  for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
    if (name.endsWith(suffix)) dir.remove(name);
  }
}

int WorkFolder::RemoveStale(const QString& title) {
  int removed = 0;
  const QString prefix = SafeTitle(title) + QLatin1Char('-');
  for (const QString& base : BaseFolders()) {
    QDir dir(base);
    for (const QString& name : dir.entryList({prefix + QLatin1Char('*')}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
      const QString folder = dir.filePath(name);
      const QByteArray native = QFile::encodeName(folder);
      if (!IsOwnFolder(native)) continue;
      // A folder without its lock file belongs to a start that is still
      // making it; one whose lock is held, to a running process.
      const int fd = open((native + '/' + kLockName).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
      if (fd < 0) continue;
      const bool ended = flock(fd, LOCK_EX | LOCK_NB) == 0;
      if (ended && QDir(folder).removeRecursively()) ++removed;
      close(fd);
    }
  }
  return removed;
}

}  // namespace zv
