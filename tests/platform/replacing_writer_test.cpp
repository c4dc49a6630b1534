// The replace-on-success writer: a new file without a name until it is whole,
// or a hidden temporary where the file system has no such files, and the
// temporaries that killed writers leave behind.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <string>

#include "platform/replacing_writer.h"
#include "platform/save_temporaries.h"
#include "support/test_helpers.h"

namespace {

int NoUnnamedFiles(const char*, int, unsigned) {
  errno = EOPNOTSUPP;
  return -1;
}

// Saves go through the named temporary while it lives, as on a file system
// without files that have no name.
class ScopedNamedTemporaries {
 public:
  explicit ScopedNamedTemporaries(bool on) : previous_(on ? zv::SetOpenUnnamedCall(&NoUnnamedFiles) : nullptr) {}
  ~ScopedNamedTemporaries() {
    if (previous_) zv::SetOpenUnnamedCall(previous_);
  }

 private:
  zv::OpenUnnamedCall previous_;
};

class Folder {
 public:
  std::string Path(const QString& name) const { return QFile::encodeName(dir_.filePath(name)).toStdString(); }
  QString QPath(const QString& name) const { return dir_.filePath(name); }
  std::string Dir() const { return QFile::encodeName(dir_.path()).toStdString(); }
  QStringList Entries() const {
    return QDir(dir_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  }

 private:
  QTemporaryDir dir_;
};

// Writes data through the path the writer hands over, as the encoders do.
bool WriteThrough(const std::string& temp, const QByteArray& data) {
  std::FILE* file = std::fopen(temp.c_str(), "r+b");
  if (!file) return false;
  const bool ok = std::fwrite(data.constData(), 1, std::size_t(data.size()), file) == std::size_t(data.size());
  return std::fclose(file) == 0 && ok;
}

mode_t ModeOf(const std::string& path) {
  struct stat st {};
  stat(path.c_str(), &st);
  return st.st_mode & 07777;
}

const char* RouteName(bool named) { return named ? "named temporary" : "no name"; }

// Through the path handed over (as libtiff writes) and through a stream (the
// other encoders), on both routes.
TEST(ReplacingWriter, ReplacesOnlyWithAWholeFileKeepsModeAndLinksAndLeavesNothing) {
  for (const bool named : {false, true}) {
    for (const bool stream : {false, true}) {
      SCOPED_TRACE(RouteName(named));
      SCOPED_TRACE(stream ? "stream" : "path");
      ScopedNamedTemporaries route(named);
      Folder folder;
      const auto save = [&](const char* name, const QByteArray& data, bool whole = true) {
        const std::string path = folder.Path(name);
        if (stream) {
          return zv::WriteReplacingStream(path.c_str(), [&](std::FILE* file) {
            return std::fwrite(data.constData(), 1, std::size_t(data.size()), file) == std::size_t(data.size()) &&
                   whole;
          });
        }
        return zv::WriteReplacing(path.c_str(), [&](const std::string& temp) { return WriteThrough(temp, data) && whole; });
      };

      const mode_t mask = umask(027);
      EXPECT_TRUE(save("new.bmp", "new"));
      umask(mask);
      EXPECT_EQ(zvtest::ReadFile(folder.QPath("new.bmp")), QByteArray("new"));
      EXPECT_EQ(ModeOf(folder.Path("new.bmp")), mode_t(0640));

      ASSERT_EQ(chmod(folder.Path("new.bmp").c_str(), 0604), 0);
      EXPECT_TRUE(save("new.bmp", "second"));
      EXPECT_EQ(zvtest::ReadFile(folder.QPath("new.bmp")), QByteArray("second"));
      EXPECT_EQ(ModeOf(folder.Path("new.bmp")), mode_t(0604));

      // A write that fails leaves the old file.
      EXPECT_FALSE(save("new.bmp", "partial", false));
      EXPECT_EQ(zvtest::ReadFile(folder.QPath("new.bmp")), QByteArray("second"));

      // Through a link, and through one to a file not there yet.
      ASSERT_TRUE(QFile::link("new.bmp", folder.QPath("link.bmp")));
      ASSERT_TRUE(QFile::link("made.bmp", folder.QPath("dangling.bmp")));
      EXPECT_TRUE(save("link.bmp", "third"));
      EXPECT_TRUE(save("dangling.bmp", "made"));
      EXPECT_TRUE(QFileInfo(folder.QPath("link.bmp")).isSymLink());
      EXPECT_TRUE(QFileInfo(folder.QPath("dangling.bmp")).isSymLink());
      EXPECT_EQ(zvtest::ReadFile(folder.QPath("new.bmp")), QByteArray("third"));
      EXPECT_EQ(zvtest::ReadFile(folder.QPath("made.bmp")), QByteArray("made"));

      EXPECT_EQ(folder.Entries(), (QStringList{"dangling.bmp", "link.bmp", "made.bmp", "new.bmp"}));
    }
  }
}

// kill -9 in the middle of writing a picture. Without a name the partial file
// goes with the process; a hidden temporary stays until a later save into
// the folder finds its writer gone and the file old enough.
TEST(ReplacingWriterDeathTest, ASaveKilledPartWayLeavesNoFileBesideTheTarget) {
  GTEST_FLAG_SET(death_test_style, "fast");
  for (const bool named : {false, true}) {
    SCOPED_TRACE(RouteName(named));
    Folder folder;
    const std::string target = folder.Path("p.bmp");
    ASSERT_TRUE(zvtest::WriteFile(folder.QPath("p.bmp"), "old"));
    EXPECT_EXIT(
        {
          ScopedNamedTemporaries route(named);
          zv::WriteReplacingStream(target.c_str(), [](std::FILE* file) {
            const QByteArray part(1 << 20, 'x');
            std::fwrite(part.constData(), 1, std::size_t(part.size()), file);
            std::fflush(file);
            raise(SIGKILL);
            return true;
          });
        },
        testing::KilledBySignal(SIGKILL), "");
    EXPECT_EQ(zvtest::ReadFile(folder.QPath("p.bmp")), QByteArray("old"));
    if (!named) {
      EXPECT_EQ(folder.Entries(), QStringList{"p.bmp"});
      continue;
    }
    QStringList left = folder.Entries();
    left.removeAll("p.bmp");
    ASSERT_EQ(left.size(), 1);
    EXPECT_TRUE(left[0].startsWith(".zvsave-"));

    // Just written, it may be the file of a writer this process cannot see.
    ScopedNamedTemporaries route(true);
    const auto saveAgain = [&] {
      return zv::WriteReplacing(target.c_str(), [](const std::string& temp) { return WriteThrough(temp, "new"); });
    };
    ASSERT_TRUE(saveAgain());
    EXPECT_TRUE(folder.Entries().contains(left[0]));
    // Ten minutes later.
    const timespec times[2] = {{std::time(nullptr) - 11 * 60, 0}, {std::time(nullptr) - 11 * 60, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, folder.Path(left[0]).c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
    ASSERT_TRUE(saveAgain());
    EXPECT_EQ(folder.Entries(), QStringList{"p.bmp"});
  }
}

pid_t EndedProcess() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  return child;
}

// Only what a killed writer of this user left is removed; a save of this
// process in progress, another user's file, a link and other names stay.
TEST(SaveTemporaries, OnlyLeftoversOfEndedWritersAreRemoved) {
  Folder folder;
  const std::time_t now = std::time(nullptr);
  const std::string ended = std::to_string(EndedProcess());
  const std::string self = std::to_string(getpid());
  const struct {
    std::string name;
    std::time_t age;
    bool removed;
  } cases[] = {
      {".zvsave-" + ended + "-0000abcd-0", 3600, true},
      {".zvsave-" + ended + "-0000abcd-0.lock", 3600, true},  // a library's lock beside one
      {".zvsave-" + ended + "-0000abcd-1", 60, false},        // too young
      {".zvsave-" + self + "-0000abcd-2", 0, false},          // this process, maybe saving
      {".zvsave-" + self + "-0000abcd-3", 86400 * 30, true},  // older than this process: its number reused
      {".zvsave-" + ended + "-0000abcd-4.", 3600, false},
      {".zvsave-" + ended + "-abcd-5", 3600, false},
      {".zvsave-" + ended + "-0000abcd-x", 3600, false},
      {".zvsave--0000abcd-6", 3600, false},
      {"keep.bmp", 3600, false},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(zvtest::WriteFile(folder.QPath(QString::fromStdString(c.name)), "x"));
    const timespec times[2] = {{now - c.age, 0}, {now - c.age, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, folder.Path(QString::fromStdString(c.name)).c_str(), times, 0), 0);
  }
  // Another user's file and a link by the name of a leftover.
  const std::string other = ".zvsave-" + ended + "-0000abcd-7";
  const std::string link = ".zvsave-" + ended + "-0000abcd-8";
  ASSERT_TRUE(zvtest::WriteFile(folder.QPath(QString::fromStdString(other)), "x"));
  const timespec old[2] = {{now - 3600, 0}, {now - 3600, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, folder.Path(QString::fromStdString(other)).c_str(), old, 0), 0);
  const bool chowned = geteuid() == 0 && chown(folder.Path(QString::fromStdString(other)).c_str(), 65534, 65534) == 0;
  ASSERT_EQ(symlink("keep.bmp", folder.Path(QString::fromStdString(link)).c_str()), 0);
  ASSERT_EQ(utimensat(AT_FDCWD, folder.Path(QString::fromStdString(link)).c_str(), old, AT_SYMLINK_NOFOLLOW), 0);

  zv::RemoveStaleSaveTemporaries(folder.Dir());
  const QStringList left = folder.Entries();
  for (const auto& c : cases) EXPECT_EQ(!left.contains(QString::fromStdString(c.name)), c.removed) << c.name;
  EXPECT_TRUE(left.contains(QString::fromStdString(link)));
  if (chowned) {
    EXPECT_TRUE(left.contains(QString::fromStdString(other)));
  }
}

}  // namespace
