// The sweep of what killed writers left: only this user's leftovers of
// ended writers go, once old; an entry that someone renamed to a
// temporary's name stays with everything in it.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/new_file.h"
#include "platform/files/replacing_writer.h"
#include "platform/files/save_temporaries.h"
#include "platform/files/whole_file.h"
#include "support/fault_helpers.h"
#include "support/test_helpers.h"
#include "writer_seams.h"

namespace {

QByteArray Native(const QString& path) { return QFile::encodeName(path); }

pid_t EndedProcess() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  return child;
}

// A process that runs until the test ends it.
class RunningProcess {
 public:
  RunningProcess() : pid_(fork()) {
    if (pid_ == 0) {
      pause();
      _exit(0);
    }
  }
  ~RunningProcess() {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_;
};

QStringList EntriesOf(const QString& dir) {
  return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// Sets path's modification time back by seconds (its change time becomes
// now, as after any change of its inode).
bool SetBack(const QString& path, std::time_t seconds) {
  const std::time_t then = std::time(nullptr) - seconds;
  const timespec times[2] = {{then, 0}, {then, 0}};
  return utimensat(AT_FDCWD, Native(path).constData(), times, AT_SYMLINK_NOFOLLOW) == 0;
}

// Only what a killed writer of this user left goes, once old: the temporary
// and the lock file and temporary that QSettings made under its name, and a
// private folder that holds the files of an earlier profile writer alone.
// A save of this process in progress, another user's file, a link, any
// other name (a user's file that looks like one, with an extension), and an
// entry renamed to such a name stay, a folder with everything in it.
TEST(SaveTemporaries, OnlyLeftoversOfEndedWritersGoAndNothingRenamedToTheirNames) {
  QTemporaryDir dir;
  const std::string ended = std::to_string(EndedProcess());
  const std::string self = std::to_string(getpid());
  RunningProcess reused;
  const std::string other = std::to_string(reused.pid());
  const auto path = [&](const std::string& name) { return dir.filePath(QString::fromStdString(name)); };
  const struct {
    std::string name;
    bool removed;
  } files[] = {
      {".zvsave-" + ended + "-0000abcd-0", true},
      {".zvsave-" + ended + "-0000abcd-0.lock", true},    // the lock of QSettings beside one
      {".zvsave-" + ended + "-0000abcd-0.QzRkxW", true},  // the temporary of QSaveFile
      {".zvsave-" + self + "-0000abcd-2", false},         // this process, maybe saving
      {".zvsave-" + other + "-0000abcd-3", true},         // its number taken by a later process
      {".zvsave-" + ended + "-0000abcd-4.", false},
      {".zvsave-" + ended + "-abcd-5", false},
      {".zvsave-" + ended + "-0000abcd-x", false},
      {".zvsave--0000abcd-6", false},
      // A user's files, not a writer's.
      {".zvsave-4000000-cafebabe-5.jpg", false},
      {".zvsave-" + ended + "-cafebabe-5.jpg", false},
      {".zvsave-" + ended + "-cafebabe-5.tiff", false},
      {".zvsave-" + ended + "-cafebabe-5.QzRkx", false},
      {".zvsave-" + ended + "-cafebabe-5.QzRkxWa", false},
      {".zvsave-" + ended + "-cafebabe-5.Qz1kxW", false},
      {".zvsave-" + ended + "-cafebabe-5.lock.lock", false},
      {".zvsave-" + ended + "-cafebabe-5.lock.QzRkxW", false},
      {".zvsave-" + ended + "-cafebabe-5.LOCK", false},
      {".zvsave-" + ended + "-cafebabe-5-2", false},
      {".zvsave-" + ended + "-CAFEBABE-5", false},
      {".zvsave-" + ended + "-cafebabe0-5", false},
      {".zvsave-" + ended + "-cafebabe-05", false},
      {".zvsave-0" + ended + "-cafebabe-5", false},
      {".zvsave-" + ended + "-cafebabe-", false},
      {".zvsave-" + ended + "-cafebabe-5 ", false},
      {"x.zvsave-" + ended + "-cafebabe-5", false},
      {"keep.bmp", false},
  };
  for (const auto& f : files) ASSERT_TRUE(zvtest::WriteFile(path(f.name), "x"));

  // Folders: an earlier profile writer's leftover goes with its files; one
  // that holds anything else, or has another mode or name, stays whole.
  const struct {
    std::string name;
    mode_t mode;
    std::vector<const char*> files;
    bool removed;
  } folders[] = {
      {".zvsave-" + ended + "-0000abcd-9", 0700, {"copy.ini", "copy.ini.lock", "copy.ini.QzRkxW", "check.ini"}, true},
      {".zvsave-" + ended + "-0000abcd-10", 0700, {}, true},
      {".zvsave-" + ended + "-0000abcd-11", 0700, {"copy.ini", "photo.jpg"}, false},
      {".zvsave-" + ended + "-0000abcd-12", 0755, {"copy.ini"}, false},
      {".zvsave-" + ended + "-0000abcd-13.lock", 0700, {"copy.ini"}, false},
  };
  for (const auto& f : folders) {
    ASSERT_TRUE(QDir().mkdir(path(f.name)));
    for (const char* file : f.files) ASSERT_TRUE(zvtest::WriteFile(path(f.name) + "/" + file, "x"));
    ASSERT_EQ(chmod(Native(path(f.name)).constData(), f.mode), 0);
  }
  const std::string nested = ".zvsave-" + ended + "-0000abcd-14";
  ASSERT_TRUE(QDir().mkpath(path(nested) + "/sub"));
  ASSERT_EQ(chmod(Native(path(nested)).constData(), 0700), 0);

  // Renamed to leftovers' names: a file and folders last changed half an
  // hour ago, one as an earlier profile writer would have left it.
  const std::string renamedFile = ".zvsave-" + ended + "-0badf00d-0";
  const std::string renamedPhotos = ".zvsave-" + ended + "-0badf00d-1";
  const std::string renamedPrivate = ".zvsave-" + ended + "-0badf00d-2";
  ASSERT_TRUE(zvtest::WriteFile(dir.filePath("notes.txt"), "notes"));
  ASSERT_TRUE(QDir().mkdir(dir.filePath("photos")));
  ASSERT_TRUE(zvtest::WriteFile(dir.filePath("photos/a.jpg"), "a"));
  ASSERT_TRUE(QDir().mkdir(dir.filePath("private")));
  ASSERT_TRUE(zvtest::WriteFile(dir.filePath("private/copy.ini"), "[secret]\n"));
  ASSERT_EQ(chmod(Native(dir.filePath("private")).constData(), 0700), 0);
  for (const char* name : {"notes.txt", "photos", "private"}) ASSERT_TRUE(SetBack(dir.filePath(name), 1800));
  ASSERT_EQ(rename(Native(dir.filePath("notes.txt")).constData(), Native(path(renamedFile)).constData()), 0);
  ASSERT_EQ(rename(Native(dir.filePath("photos")).constData(), Native(path(renamedPhotos)).constData()), 0);
  ASSERT_EQ(rename(Native(dir.filePath("private")).constData(), Native(path(renamedPrivate)).constData()), 0);

  // Another user's file and a link by the names of leftovers.
  const std::string othersFile = ".zvsave-" + ended + "-0000abcd-7";
  const std::string link = ".zvsave-" + ended + "-0000abcd-8";
  ASSERT_TRUE(zvtest::WriteFile(path(othersFile), "x"));
  const bool chowned = geteuid() == 0 && chown(Native(path(othersFile)).constData(), 65534, 65534) == 0;
  ASSERT_EQ(symlink("keep.bmp", Native(path(link)).constData()), 0);

  const int folder = open(Native(dir.path()).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(folder, 0);
  {
    // Just written: they may be the files of writers this process cannot
    // see (another machine on a shared folder).
    zvtest::ScopedSweepClock clock(9 * 60, reused.pid());
    zv::RemoveStaleSaveTemporaries(folder, Native(dir.path()).toStdString());
    for (const auto& f : files) EXPECT_TRUE(QFileInfo::exists(path(f.name))) << f.name;
    for (const auto& f : folders) EXPECT_TRUE(QFileInfo::exists(path(f.name))) << f.name;
  }
  {
    zvtest::ScopedSweepClock clock(3600, reused.pid());
    zv::RemoveStaleSaveTemporaries(folder, Native(dir.path()).toStdString());
  }
  close(folder);
  const QStringList left = EntriesOf(dir.path());
  for (const auto& f : files) EXPECT_EQ(!left.contains(QString::fromStdString(f.name)), f.removed) << f.name;
  for (const auto& f : folders) {
    EXPECT_EQ(!left.contains(QString::fromStdString(f.name)), f.removed) << f.name;
    if (!f.removed) {
      EXPECT_EQ(EntriesOf(path(f.name)).size(), qsizetype(f.files.size())) << f.name;
    }
  }
  EXPECT_EQ(EntriesOf(path(nested)), QStringList{"sub"});
  EXPECT_EQ(zvtest::ReadFile(path(renamedFile)), QByteArray("notes"));
  EXPECT_EQ(zvtest::ReadFile(path(renamedPhotos) + "/a.jpg"), QByteArray("a"));
  EXPECT_EQ(zvtest::ReadFile(path(renamedPrivate) + "/copy.ini"), QByteArray("[secret]\n"));
  EXPECT_TRUE(left.contains(QString::fromStdString(link)));
  if (chowned) {
    EXPECT_TRUE(left.contains(QString::fromStdString(othersFile)));
  }
}

// Two users share a folder: a group's (2775) or everybody's without the
// sticky bit (0777). The second may rename the first's folder, though not
// delete the files in it; renamed to a temporary's name, it keeps its files
// when its owner next saves beside it, while her own killed save's
// leftover goes.
TEST(SaveTemporaries, AFolderAnotherUserRenamedKeepsItsFilesWhenItsOwnerSaves) {
  constexpr uid_t kOwner = 1001;
  constexpr uid_t kOther = 1000;
  constexpr gid_t kShared = 1500;
  if (geteuid() != 0) GTEST_SKIP() << "needs root to act as two users";
  for (const mode_t mode : {mode_t(02775), mode_t(0777)}) {
    SCOPED_TRACE(mode == 0777 ? "0777 folder" : "group folder");
    QTemporaryDir dir;
    ASSERT_EQ(chmod(Native(dir.path()).constData(), 0755), 0);
    const QString shared = dir.filePath("shared");
    ASSERT_TRUE(QDir().mkdir(shared));
    ASSERT_EQ(chown(Native(shared).constData(), 0, kShared), 0);
    ASSERT_EQ(chmod(Native(shared).constData(), mode), 0);
    const std::string renamed = ".zvsave-" + std::to_string(EndedProcess()) + "-0badf00d-0";

    // Her photos, unchanged for twenty minutes, and a save of hers killed
    // part way on a file system without files that have no name.
    zvtest::OrdinaryUserRun run = zvtest::RunAsUser({kOwner, kOwner, {kShared}}, shared, [&] {
      std::vector<std::string> failures;
      if (!QDir().mkdir(shared + "/photos") || !zvtest::WriteFile(shared + "/photos/a.jpg", "a") ||
          !zvtest::WriteFile(shared + "/photos/b.jpg", "b") || !SetBack(shared + "/photos", 1200))
        failures.push_back("her photos");
      const pid_t saver = fork();
      if (saver == 0) {
        zv::SetOpenUnnamedCall(&zvtest::NoUnnamedFiles);
        zv::WriteReplacingStream(Native(shared + "/p.bmp").constData(), [](std::FILE* file) {
          std::fputs("part", file);
          std::fflush(file);
          raise(SIGKILL);
          return true;
        });
        _exit(1);
      }
      int status = 0;
      if (saver < 0 || waitpid(saver, &status, 0) != saver || !WIFSIGNALED(status)) failures.push_back("killed save");
      return failures;
    });
    if (!run.ran) GTEST_SKIP() << run.whyNot;
    for (const std::string& failure : run.failures) ADD_FAILURE() << failure;
    QStringList leftovers = EntriesOf(shared).filter(QStringLiteral(".zvsave-"));
    ASSERT_EQ(leftovers.size(), 1);

    run = zvtest::RunAsUser({kOther, kOther, {kShared}}, shared, [&] {
      std::vector<std::string> failures;
      if (rename("photos", renamed.c_str()) != 0) failures.push_back("rename");
      return failures;
    });
    ASSERT_TRUE(run.ran) << run.whyNot;
    for (const std::string& failure : run.failures) ADD_FAILURE() << failure;

    // An hour later she saves a picture there.
    run = zvtest::RunAsUser({kOwner, kOwner, {kShared}}, shared, [&] {
      std::vector<std::string> failures;
      zvtest::ScopedSweepClock later(3600);
      if (!zv::WriteWholeFile(shared + "/q.jpg", "picture")) failures.push_back("save");
      return failures;
    });
    ASSERT_TRUE(run.ran) << run.whyNot;
    for (const std::string& failure : run.failures) ADD_FAILURE() << failure;
    const QString moved = shared + "/" + QString::fromStdString(renamed);
    EXPECT_EQ(EntriesOf(moved), (QStringList{"a.jpg", "b.jpg"}));
    EXPECT_EQ(zvtest::ReadFile(moved + "/a.jpg"), QByteArray("a"));
    EXPECT_EQ(EntriesOf(shared), (QStringList{QString::fromStdString(renamed), "q.jpg"}));
  }
}

}  // namespace
