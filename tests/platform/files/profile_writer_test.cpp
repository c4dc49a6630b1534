// The profile's writer: writers in several processes take turns and lose
// nothing, on every file system and in a folder they may not read; what a
// writer reads is the file on the disk; a lock of this user's that is never
// given up fails a write instead of holding the program, and nothing of
// another user's holds it at all.
#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "platform/files/new_file.h"
#include "platform/files/profile_lock.h"
#include "platform/files/profile_writer.h"
#include "platform/profile.h"
#include "platform/ui_seam.h"
#include "support/test_helpers.h"
#include "support/fault_helpers.h"
#include "profile_writers.h"
#include "scratch_mount.h"
#include "writer_seams.h"

namespace {

using zvtest::AnotherUser;
using zvtest::EntriesOf;
using zvtest::kProfileAndLock;
using zvtest::ProfileFolder;
using zvtest::WriteAtOnce;

QByteArray Native(const QString& path) { return QFile::encodeName(path); }

// Four processes of one user write the profile at once, each its own entry
// a hundred times: every write succeeds, and every entry ends with its last
// value.
TEST(ProfileWriter, WritersInSeveralProcessesAllSucceedAndLoseNothing) {
  QTemporaryDir home;
  zvtest::ScopedEnv config("XDG_CONFIG_HOME", Native(home.path()));
  zv::UiScript ui;
  for (const std::string& failure : WriteAtOnce(4, 100)) ADD_FAILURE() << failure;
  EXPECT_EQ(EntriesOf(ProfileFolder()), kProfileAndLock);
  struct stat lock {};
  ASSERT_EQ(lstat(Native(ProfileFolder() + "/.ZelvoraApp.ini.lock").constData(), &lock), 0);
  EXPECT_EQ(lock.st_mode & 07777, 0600u);
  EXPECT_TRUE(ui.messages.empty());
}

// On a file system with whole-second times a profile that another writer
// replaced within the second can have the size and the time of the one read
// before; a reader that keeps what it read by those (as QSettings does)
// loses that writer's entries. Eight writers at once on such file systems,
// where this machine lets the test mount one.
TEST(ProfileWriter, WritersOnFileSystemsWithWholeSecondTimesLoseNothing) {
  std::string skipped;
  int mounted = 0;
  for (const auto kind : {zvtest::ScratchMount::Kind::kExt4SmallInodes,
                          zvtest::ScratchMount::Kind::kFatThroughFuse}) {
    zvtest::ScratchMount mount(kind);
    SCOPED_TRACE(mount.Name());
    if (!mount.Mounted() || !mount.WholeSecondTimes()) {
      skipped += std::string(mount.Name()) + ": " +
                 (mount.Mounted() ? "its file times are finer than a second" : mount.WhyNot()) + "; ";
      continue;
    }
    ++mounted;
    zvtest::ScopedEnv config("XDG_CONFIG_HOME", Native(mount.Folder()));
    zv::UiScript ui;
    for (const std::string& failure : WriteAtOnce(8, 30)) ADD_FAILURE() << failure;
    EXPECT_EQ(EntriesOf(ProfileFolder()), kProfileAndLock);
    EXPECT_TRUE(ui.messages.empty());
  }
  if (mounted == 0) GTEST_SKIP() << skipped;
  if (!skipped.empty()) std::cout << "[ NOTE     ] not mounted: " << skipped << '\n';
}

// The same without a mount: another writer replaces the profile with one of
// the same size and the same time to the nanosecond. The next read and the
// next write see its entry, not the one read before.
TEST(ProfileWriter, AProfileReplacedWithTheSameSizeAndTimeIsReadAfresh) {
  QTemporaryDir home;
  zvtest::ScopedEnv config("XDG_CONFIG_HOME", Native(home.path()));
  zv::UiScript ui;
  const QString path = zv::ProfilePath();
  ASSERT_TRUE(zv::WriteProfileInt("color", "other", 1));
  ASSERT_EQ(zv::GetProfileInt("color", "other", 0), 1);
  ASSERT_EQ(zvtest::ReadFile(path), "[color]\nother=1\n");
  struct stat before {};
  ASSERT_EQ(stat(Native(path).constData(), &before), 0);

  const QString replacement = home.filePath("other.ini");
  ASSERT_TRUE(zvtest::WriteFile(replacement, "[color]\nother=2\n"));
  const struct timespec times[2] = {before.st_atim, before.st_mtim};
  ASSERT_EQ(utimensat(AT_FDCWD, Native(replacement).constData(), times, 0), 0);
  ASSERT_EQ(rename(Native(replacement).constData(), Native(path).constData()), 0);

  EXPECT_EQ(zv::GetProfileInt("color", "other", 0), 2);
  ASSERT_TRUE(zv::WriteProfileInt("color", "mine", 3));
  EXPECT_EQ(zv::GetProfileInt("color", "other", 0), 2);
  EXPECT_EQ(zv::GetProfileInt("color", "mine", 0), 3);
  EXPECT_TRUE(ui.messages.empty());
}

// A profile folder its owner may write and search but not read (0300): the
// lock is taken there too, so eight writers at once lose nothing. Run as an
// ordinary user, whom the folder's mode binds.
TEST(ProfileWriter, WritersInAFolderTheyMayNotReadLoseNothing) {
  QTemporaryDir base;
  ASSERT_EQ(chmod(Native(base.path()).constData(), 0755), 0);
  const QString home = base.filePath("home");
  ASSERT_TRUE(QDir().mkpath(home));
  const zvtest::OrdinaryUserRun run = zvtest::RunAsOrdinaryUser(home, [&] {
    zvtest::ScopedEnv config("XDG_CONFIG_HOME", Native(home));
    zv::UiScript ui;
    const QByteArray folder = Native(ProfileFolder());
    if (!QDir().mkpath(ProfileFolder()) || chmod(folder.constData(), 0300) != 0)
      return std::vector<std::string>{"cannot make the folder 0300"};
    if (DIR* dir = opendir(folder.constData())) {
      closedir(dir);
      return std::vector<std::string>{"the folder can still be read"};
    }
    std::vector<std::string> failures = WriteAtOnce(8, 30);
    chmod(folder.constData(), 0700);
    if (EntriesOf(ProfileFolder()) != kProfileAndLock)
      failures.push_back("left in the folder: " + EntriesOf(ProfileFolder()).join(' ').toStdString());
    if (!ui.messages.empty()) failures.push_back("told: " + ui.messages[0].toStdString());
    return failures;
  });
  if (!run.ran) GTEST_SKIP() << run.whyNot;
  for (const std::string& failure : run.failures) ADD_FAILURE() << failure;
}

// flock() as NFS has it: a lock only on a descriptor open for writing.
int NfsFlock(int fd, int operation) {
  const int flags = fcntl(fd, F_GETFL);
  if (flags >= 0 && (flags & O_ACCMODE) == O_RDONLY) {
    errno = EBADF;
    return -1;
  }
  return flock(fd, operation);
}

// On NFS the writers still take turns: eight at once lose nothing.
TEST(ProfileWriter, WritersOnNfsLoseNothing) {
  QTemporaryDir home;
  zvtest::ScopedEnv config("XDG_CONFIG_HOME", Native(home.path()));
  zv::UiScript ui;
  const zv::ProfileLockCall previous = zv::SetProfileLockCall(&NfsFlock);
  for (const std::string& failure : WriteAtOnce(8, 30)) ADD_FAILURE() << failure;
  zv::SetProfileLockCall(previous);
  EXPECT_TRUE(ui.messages.empty());
}

// While another copy of this user holds either file of the lock (the one in
// the private runtime folder, the one beside the profile) the write waits,
// and fails once the wait is over, the profile as it was; then it goes in
// again.
TEST(ProfileWriter, ALockNeverGivenUpFailsTheWriteAndKeepsTheProfile) {
  for (const bool beside : {false, true}) {
    SCOPED_TRACE(beside ? "the lock beside the profile" : "the lock in the runtime folder");
    QTemporaryDir home, runtime;
    zvtest::ScopedEnv config("XDG_CONFIG_HOME", Native(home.path()));
    zvtest::ScopedEnv runtimeFolder("XDG_RUNTIME_DIR", Native(runtime.path()));
    zv::UiScript ui;
    ASSERT_TRUE(zv::WriteProfileInt("view", "sFit", 1));
    const QByteArray before = zvtest::ReadFile(zv::ProfilePath());
    const QStringList inRuntime = EntriesOf(runtime.path());
    ASSERT_EQ(inRuntime.size(), 1);
    const QString lock = beside ? ProfileFolder() + "/.ZelvoraApp.ini.lock" : runtime.filePath(inRuntime[0]);
    const int held = open(Native(lock).constData(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    const int wait = zv::SetProfileLockWait(50);
    EXPECT_FALSE(zv::WriteProfileInt("view", "sFit", 2));
    close(held);
    EXPECT_EQ(zvtest::ReadFile(zv::ProfilePath()), before);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].startsWith(QStringLiteral("設定を保存できませんでした。")));
    EXPECT_TRUE(zv::WriteProfileInt("view", "sFit", 3));
    EXPECT_EQ(zv::GetProfileInt("view", "sFit", 0), 3);
    zv::SetProfileLockWait(wait);
  }
}

// The lock in this user's private folder is the profile's own: named after
// its folder as the system names it (a path through a link finds the same
// one), so that a profile elsewhere has another. Where the lock beside the
// profile cannot be private (a file system that shows every file with the
// mount's mode) that one alone makes copies take turns. A runtime folder
// that others may enter is passed over for the private cache folder.
TEST(ProfileWriter, TheLockInThePrivateFolderIsTheProfilesOwn) {
  QTemporaryDir base, runtime, cache;
  zvtest::ScopedEnv runtimeFolder("XDG_RUNTIME_DIR", Native(runtime.path()));
  zvtest::ScopedEnv cacheFolder("XDG_CACHE_HOME", Native(cache.path()));
  zv::UiScript ui;
  const QString first = base.filePath("first"), second = base.filePath("second"), link = base.filePath("link");
  ASSERT_TRUE(QDir().mkpath(first) && QDir().mkpath(second));
  ASSERT_EQ(symlink(Native(first).constData(), Native(link).constData()), 0);
  const auto write = [](const QString& home, int value) {
    zvtest::ScopedEnv config("XDG_CONFIG_HOME", Native(home));
    return zv::WriteProfileInt("view", "sFit", value);
  };

  ASSERT_TRUE(write(first, 1));
  const QStringList firstLock = EntriesOf(runtime.path());
  ASSERT_EQ(firstLock.size(), 1);
  EXPECT_TRUE(QRegularExpression("^ZelvoraApp\\.ini-[0-9a-f]{16}\\.lock$").match(firstLock[0]).hasMatch())
      << firstLock[0].toStdString();
  struct stat st {};
  ASSERT_EQ(lstat(Native(runtime.filePath(firstLock[0])).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  ASSERT_TRUE(write(link, 2));
  EXPECT_EQ(EntriesOf(runtime.path()), firstLock);
  ASSERT_TRUE(write(second, 1));
  ASSERT_EQ(EntriesOf(runtime.path()).size(), 2);
  // Each is also in the private cache folder, under the same name.
  const QString cached = cache.filePath("Quelvarn");
  EXPECT_EQ(EntriesOf(cached), EntriesOf(runtime.path()));

  // The first profile's lock beside it shown to others, one of its locks in
  // the private folders held: its writes wait, the second's do not. A copy
  // started without a runtime folder and one with it meet in the cache
  // folder: its lock there held by either, the other's writes wait.
  ASSERT_EQ(chmod(Native(first + "/Quelvarn/.ZelvoraApp.ini.lock").constData(), 0644), 0);
  const int wait = zv::SetProfileLockWait(50);
  for (const QString& folder : {runtime.path(), cached}) {
    SCOPED_TRACE(folder.toStdString());
    const int held = open(Native(folder + '/' + firstLock[0]).constData(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    EXPECT_FALSE(write(first, 3));
    EXPECT_TRUE(write(second, 3));
    if (folder == cached) {
      zvtest::ScopedEnv noRuntime("XDG_RUNTIME_DIR", QByteArray());
      EXPECT_FALSE(write(first, 3));
    }
    close(held);
    EXPECT_TRUE(write(first, 4));
  }
  {
    // One folder that is both is locked once, not twice over.
    zvtest::ScopedEnv same("XDG_RUNTIME_DIR", Native(cached));
    EXPECT_TRUE(write(first, 4));
  }
  zv::SetProfileLockWait(wait);
  ASSERT_EQ(ui.messages.size(), 1u);
  ui.messages.clear();

  ASSERT_EQ(chmod(Native(runtime.path()).constData(), 0755), 0);
  ASSERT_TRUE(write(first, 5));
  EXPECT_EQ(EntriesOf(cached).size(), 2);
  EXPECT_EQ(EntriesOf(runtime.path()).size(), 2);
  EXPECT_TRUE(ui.messages.empty());
}

// Looks through folder and the folders in it for a file that holds secret
// and that this user may read; moves every new entry of a writer's name
// aside and puts a folder of its own, open to all, in its place. Answers
// what it read.
std::string WatchAndSwap(const std::string& folder, const std::string& secret, int stop) {
  std::set<std::string> found;
  int aside = 0;
  for (;;) {
    pollfd done{stop, POLLIN, 0};
    if (poll(&done, 1, 0) != 0) break;
    DIR* dir = opendir(folder.c_str());
    if (!dir) continue;
    std::vector<std::string> names;
    while (const dirent* entry = readdir(dir))
      if (entry->d_name[0] != '.' || (strcmp(entry->d_name, ".") != 0 && strcmp(entry->d_name, "..") != 0))
        names.push_back(entry->d_name);
    closedir(dir);
    for (const std::string& name : names) {
      const std::string path = folder + "/" + name;
      if (name.rfind(".zvsave-", 0) == 0) {
        const std::string moved = folder + "/aside-" + std::to_string(aside++);
        if (rename(path.c_str(), moved.c_str()) == 0) mkdir(path.c_str(), 0777);
      }
      for (const std::string& file : {path, path + "/copy.ini", path + "/check.ini"}) {
        const int fd = open(file.c_str(), O_RDONLY | O_NONBLOCK);
        if (fd < 0) continue;
        char buffer[4096];
        const ssize_t n = read(fd, buffer, sizeof buffer);
        close(fd);
        if (n > 0 && std::string(buffer, std::size_t(n)).find(secret) != std::string::npos) found.insert(file);
      }
    }
  }
  std::string read;
  for (const std::string& file : found) read += file + " ";
  return read;
}

// A profile only its owner may read, in a folder everybody may write (no
// sticky bit): another user who moves every new entry aside and puts his
// own folder under its name never reads an entry of it, on either route.
TEST(ProfileWriter, AnotherUserSwappingEntriesOfTheFolderReadsNothing) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  for (const bool named : {false, true}) {
    SCOPED_TRACE(named ? "named temporaries" : "files without a name");
    QTemporaryDir home;
    ASSERT_EQ(chmod(Native(home.path()).constData(), 0755), 0);
    zvtest::ScopedEnv config("XDG_CONFIG_HOME", Native(home.path()));
    zv::UiScript ui;
    const QString folder = QFileInfo(zv::ProfilePath()).absolutePath();
    ASSERT_TRUE(zv::WriteProfileString("secret", "entry", QStringLiteral("s3cr3t-entry")));
    ASSERT_EQ(chmod(Native(zv::ProfilePath()).constData(), 0600), 0);
    ASSERT_EQ(chmod(Native(folder).constData(), 0777), 0);

    int stop[2], answer[2];
    ASSERT_EQ(pipe(stop), 0);
    ASSERT_EQ(pipe(answer), 0);
    const pid_t watcher = fork();
    if (watcher == 0) {
      close(stop[1]);
      close(answer[0]);
      if (setgroups(0, nullptr) != 0 || setresgid(65534, 65534, 65534) != 0 || setresuid(65534, 65534, 65534) != 0)
        _exit(2);
      const std::string found = WatchAndSwap(Native(folder).toStdString(), "s3cr3t", stop[0]);
      if (write(answer[1], found.data(), found.size()) < 0) _exit(3);
      _exit(0);
    }
    ASSERT_GT(watcher, 0);
    close(stop[0]);
    close(answer[1]);
    const zv::OpenUnnamedCall unnamed = named ? zv::SetOpenUnnamedCall(&zvtest::NoUnnamedFiles) : nullptr;
    int written = 0;
    for (int i = 0; i < 100; ++i) written += zv::WriteProfileInt("view", "sFit", i) ? 1 : 0;
    if (named) zv::SetOpenUnnamedCall(unnamed);
    close(stop[1]);
    std::string found;
    char buffer[4096];
    for (ssize_t n; (n = read(answer[0], buffer, sizeof buffer)) > 0;) found.append(buffer, std::size_t(n));
    close(answer[0]);
    int status = 0;
    ASSERT_EQ(waitpid(watcher, &status, 0), watcher);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the watcher ended with " << status;
    EXPECT_EQ(found, "") << "another user read the profile's entries";
    EXPECT_GT(written, 0);
    EXPECT_EQ(zv::GetProfileString("secret", "entry"), QStringLiteral("s3cr3t-entry"));
  }
}

// Another user who may enter the profile's folder holds flock() on the
// folder and on every entry of it he can open; in a folder everybody may
// write (with and without the sticky bit) he puts his own locked file, a
// link to it or a FIFO under the lock's name. None of it makes a write wait
// (the writers' wait is none here, so a wait would fail it) or fail, and
// what he put there stays.
TEST(ProfileWriter, AnotherUsersLocksAndFilesNeverHoldAWrite) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  QTemporaryDir home;
  for (QString above = QFileInfo(home.path()).absolutePath(); above != QStringLiteral("/");
       above = QFileInfo(above).absolutePath()) {
    struct stat st {};
    if (stat(Native(above).constData(), &st) != 0 || !(st.st_mode & S_IXOTH))
      GTEST_SKIP() << "others cannot reach " << above.toStdString() << " (a private TMPDIR)";
  }
  ASSERT_EQ(chmod(Native(home.path()).constData(), 0755), 0);
  zvtest::ScopedEnv config("XDG_CONFIG_HOME", Native(home.path()));
  zv::UiScript ui;
  ASSERT_TRUE(zv::WriteProfileInt("view", "sFit", 1));
  const std::string folder = Native(ProfileFolder()).toStdString();
  const std::string lock = folder + "/.ZelvoraApp.ini.lock";
  ASSERT_EQ(chmod(folder.c_str(), 0755), 0);
  ASSERT_EQ(chmod(Native(zv::ProfilePath()).constData(), 0644), 0);
  const int wait = zv::SetProfileLockWait(0);
  {
    AnotherUser other([&] {
      return zvtest::LockEverything(folder) >= 3;  // the folder, the one above it and the profile
    });
    ASSERT_TRUE(other.Ready());
    EXPECT_TRUE(zv::WriteProfileInt("view", "sFit", 2));
    EXPECT_EQ(zv::GetProfileInt("view", "sFit", 0), 2);
  }

  int value = 2;
  for (const mode_t mode : {0777, 01777}) {
    ASSERT_EQ(chmod(folder.c_str(), mode), 0);
    for (const char* planted : {"file", "link", "FIFO"}) {
      SCOPED_TRACE(std::string(planted) + (mode & 01000 ? " in a sticky folder" : ""));
      ASSERT_EQ(unlink(lock.c_str()), 0);
      const std::string his = folder + "/his-" + planted;
      AnotherUser other([&] {
        if (planted[0] == 'F') return mkfifo(lock.c_str(), 0666) == 0;
        const int fd = open((planted[0] == 'f' ? lock : his).c_str(), O_RDWR | O_CREAT | O_EXCL, 0666);
        if (fd < 0 || fchmod(fd, 0666) != 0 || flock(fd, LOCK_EX | LOCK_NB) != 0) return false;
        return planted[0] == 'f' || symlink(his.c_str(), lock.c_str()) == 0;
      });
      ASSERT_TRUE(other.Ready());
      ++value;
      EXPECT_TRUE(zv::WriteProfileInt("view", "sFit", value));
      EXPECT_EQ(zv::GetProfileInt("view", "sFit", 0), value);
      struct stat st {};
      ASSERT_EQ(lstat(lock.c_str(), &st), 0);
      EXPECT_EQ(st.st_uid, 65534u);
      const mode_t type = planted[0] == 'f' ? S_IFREG : planted[0] == 'l' ? S_IFLNK : S_IFIFO;
      EXPECT_EQ(st.st_mode & S_IFMT, type);
      other.Stop();
      unlink(his.c_str());
    }
  }
  zv::SetProfileLockWait(wait);
  EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
