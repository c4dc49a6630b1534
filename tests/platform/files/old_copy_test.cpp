// A file written in its own place (here one of two names) has its old
// contents beside it as "<name>.~N~" only once the whole copy is on the
// device: a kill while the copy is made or forced onto the device leaves no
// such name and the file as it was; a kill while the new contents go in leaves the whole old file
// under that name. A name too long to take ".~N~" gets a shortened copy
// name, so such a file saves in its own place too.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/files/in_place_writer.h"
#include "platform/files/replacing_writer.h"
#include "platform/files/new_file.h"
#include "platform/files/whole_file.h"
#include "support/test_helpers.h"
#include "writer_seams.h"

namespace {

QByteArray Native(const QString& path) { return QFile::encodeName(path); }

int KilledAtSync(int) { ::_exit(0); }

ino_t InodeOf(const QString& path) {
  struct stat st {};
  return ::stat(Native(path).constData(), &st) == 0 ? st.st_ino : 0;
}

// The names of copies in dir, separated by spaces.
std::string CopiesIn(const QString& dir) {
  const QStringList names =
      QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System).filter(QRegularExpression(QStringLiteral("~$")));
  return names.join(QLatin1Char(' ')).toStdString();
}

// Where a save is killed: while the copy is written, when it is forced onto
// the device (the first forcing of an in-place save), while the file itself
// is written.
enum class Kill { kCopyWrite, kCopyFlush, kFileWrite };

// Saves new over path in a child process that a seam call ends part way;
// true when the child ended there.
bool SaveKilled(const QString& path, bool named, Kill kill) {
  const pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    if (named) zv::SetOpenUnnamedCall(&zvtest::NoUnnamedFiles);
    if (kill == Kill::kCopyWrite) zv::SetOldCopyWriteCall(&zvtest::KilledAfterThreeBytes);
    if (kill == Kill::kCopyFlush) zv::SetSyncCall(&KilledAtSync);
    if (kill == Kill::kFileWrite) zv::SetInPlaceWriteCall(&zvtest::KilledAfterThreeBytes);
    zv::WriteWholeFile(path, "new contents");
    ::_exit(1);
  }
  int status = 0;
  return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(OldContentsCopy, IsSeenUnderItsNameOnlyWholeAndFitsALongName) {
  const std::string utf8Char = "\xE5\x86\x99";  // three bytes
  std::string wide;
  for (int i = 0; i < 84; ++i) wide += utf8Char;
  const std::string names[] = {"p.jpg", std::string(248, 'a') + ".jpg", wide + ".ab"};  // 5, 252, 255 bytes
  QByteArray old(300 * 1024, '\0');
  for (int i = 0; i < old.size(); ++i) old[i] = char(i * 7);
  for (const bool named : {false, true}) {
    for (const std::string& name : names) {
      SCOPED_TRACE(named ? "named temporaries" : "files without a name");
      SCOPED_TRACE(name.size());
      QTemporaryDir dir;
      ASSERT_TRUE(dir.isValid());
      const QString path = dir.filePath(QFile::decodeName(name.c_str()));
      const QString second = dir.filePath(QStringLiteral("second"));
      ASSERT_TRUE(zvtest::WriteFile(path, old));
      ASSERT_EQ(::link(Native(path).constData(), Native(second).constData()), 0);
      const ino_t inode = InodeOf(path);

      for (const Kill kill : {Kill::kCopyWrite, Kill::kCopyFlush}) {
        ASSERT_TRUE(SaveKilled(path, named, kill)) << "the copy was never made";
        EXPECT_EQ(zvtest::ReadFile(path), old);
        EXPECT_EQ(CopiesIn(dir.path()), "");
      }

      ASSERT_TRUE(SaveKilled(path, named, Kill::kFileWrite)) << "the file was never written";
      EXPECT_NE(zvtest::ReadFile(path), old);
      const QString copy = dir.filePath(QFile::decodeName(zv::OldCopyName(name, 1, 255).c_str()));
      EXPECT_EQ(CopiesIn(dir.path()), QFileInfo(copy).fileName().toStdString());
      EXPECT_EQ(zvtest::ReadFile(copy), old);

      // The next save keeps the copy left by the crash and uses the next
      // number for its own.
      EXPECT_TRUE(zv::WriteWholeFile(path, "saved"));
      EXPECT_EQ(zvtest::ReadFile(path), "saved");
      EXPECT_EQ(zvtest::ReadFile(second), "saved");
      EXPECT_EQ(InodeOf(path), inode);
      EXPECT_EQ(CopiesIn(dir.path()), QFileInfo(copy).fileName().toStdString());
      EXPECT_EQ(zvtest::ReadFile(copy), old);
    }
  }
}

// What an in-place save does, in order: names given, folders and files
// forced onto the device, bytes written into the file.
std::vector<std::string> g_steps;

int NoteLink(int fromFolder, const char* from, int toFolder, const char* to, int flags) {
  g_steps.push_back("name");
  return ::linkat(fromFolder, from, toFolder, to, flags);
}

int NoteRename(int fromFolder, const char* from, int toFolder, const char* to, unsigned flags) {
  g_steps.push_back("name");
  return ::renameat2(fromFolder, from, toFolder, to, flags);
}

int NoteSync(int fd) {
  struct stat st {};
  g_steps.push_back(::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) ? "force folder" : "force file");
  return ::fsync(fd);
}

ssize_t NoteWrite(int fd, const void* data, size_t size, off_t offset) {
  if (g_steps.empty() || g_steps.back() != "write") g_steps.push_back("write");
  return ::pwrite(fd, data, size, offset);
}

// After a power cut the file is whole or has its copy beside it: the
// copy's name is on the device before the first byte of the file changes.
TEST(OldContentsCopy, ItsNameIsOnTheDeviceBeforeTheFileChanges) {
  for (const bool named : {false, true}) {
    SCOPED_TRACE(named ? "named temporaries" : "files without a name");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.jpg"));
    ASSERT_TRUE(zvtest::WriteFile(path, "old contents"));
    ASSERT_EQ(::link(Native(path).constData(), Native(dir.filePath(QStringLiteral("second"))).constData()), 0);
    const zv::OpenUnnamedCall unnamed = zv::SetOpenUnnamedCall(named ? &zvtest::NoUnnamedFiles : nullptr);
    const zv::LinkCall link = zv::SetLinkCall(&NoteLink);
    const zv::RenameCall rename = zv::SetRenameCall(&NoteRename);
    const zv::SyncCall sync = zv::SetSyncCall(&NoteSync);
    const zv::WriteAtCall write = zv::SetInPlaceWriteCall(&NoteWrite);
    g_steps.clear();
    const bool saved = zv::WriteWholeFile(path, "new contents");
    zv::SetOpenUnnamedCall(unnamed);
    zv::SetLinkCall(link);
    zv::SetRenameCall(rename);
    zv::SetSyncCall(sync);
    zv::SetInPlaceWriteCall(write);
    EXPECT_TRUE(saved);
    EXPECT_EQ(zvtest::ReadFile(path), "new contents");
    const std::vector<std::string> expected{"force file", "name", "force folder", "write", "force file"};
    EXPECT_EQ(g_steps, expected);
  }
}

TEST(OldContentsCopy, ANameTooLongIsShortenedBetweenCharacters) {
  const std::string wide = "\xE5\x86\x99";
  std::string wide84;
  for (int i = 0; i < 84; ++i) wide84 += wide;
  const struct {
    std::string name;
    int n;
    std::string copy;
  } cases[] = {
      {"p.jpg", 1, "p.jpg.~1~"},
      {std::string(251, 'a'), 1, std::string(251, 'a') + ".~1~"},
      {std::string(252, 'a'), 1, std::string(251, 'a') + ".~1~"},
      {std::string(252, 'a'), 12, std::string(250, 'a') + ".~12~"},
      {wide84 + ".ab", 1, wide84.substr(0, 83 * 3) + ".~1~"},
  };
  for (const auto& c : cases) EXPECT_EQ(zv::OldCopyName(c.name, c.n, 255), c.copy) << c.name.size();
}

}  // namespace
