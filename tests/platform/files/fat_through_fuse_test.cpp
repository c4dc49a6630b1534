// A file system like FAT mounted through FUSE: every file has the mounting
// user as its owner and one mode, neither can be changed, and there are no
// files without a name, no hard links and no rename that refuses to replace
// a name. A save over a file that needs nothing carried replaces it as
// anywhere; one that would have to be written in its own place is refused,
// the file whole.
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "file_writers.h"
#include "platform/files/file_attributes.h"
#include "platform/files/new_file.h"
#include "platform/files/whole_file.h"
#include "platform/ui_seam.h"
#include "support/test_helpers.h"
#include "writer_seams.h"

namespace {

QByteArray Native(const QString& path) { return QFile::encodeName(path); }

int NotImplementedOwner(int, uid_t, gid_t) {
  errno = ENOSYS;
  return -1;
}

int NotImplementedMode(int, mode_t) {
  errno = ENOSYS;
  return -1;
}

int NoHardLinks(int, const char*, int, const char*, int) {
  errno = EPERM;
  return -1;
}

int NoRenameFlags(int, const char*, int, const char*, unsigned) {
  errno = EINVAL;
  return -1;
}

// The writers see such a file system while this lives; with unnamed false,
// files without a name are still there (the writers' other route).
class ScopedFatThroughFuse {
 public:
  explicit ScopedFatThroughFuse(bool unnamed)
      : calls_(zv::SetOwnerAndModeCalls({&NotImplementedOwner, &NotImplementedMode})),
        unnamed_(zv::SetOpenUnnamedCall(unnamed ? nullptr : &zvtest::NoUnnamedFiles)),
        link_(zv::SetLinkCall(&NoHardLinks)),
        rename_(zv::SetRenameCall(&NoRenameFlags)) {}
  ~ScopedFatThroughFuse() {
    zv::SetOwnerAndModeCalls(calls_);
    zv::SetOpenUnnamedCall(unnamed_);
    zv::SetLinkCall(link_);
    zv::SetRenameCall(rename_);
  }

 private:
  zv::OwnerAndModeCalls calls_;
  zv::OpenUnnamedCall unnamed_;
  zv::LinkCall link_;
  zv::RenameCall rename_;
};

struct stat StatOf(const QString& path) {
  struct stat st {};
  ::stat(Native(path).constData(), &st);
  return st;
}

QStringList EntriesOf(const QString& dir) {
  return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// Every writer saves over its file a second time: the file has the owner,
// group and mode a new one gets, so nothing is carried and the new file
// takes its place.
TEST(FatThroughFuse, ASaveOverAFileThatNeedsNothingCarriedReplacesIt) {
  QTemporaryDir dir;
  zv::UiScript ui;
  zvtest::ScopedEnv config("XDG_CONFIG_HOME", Native(dir.filePath(QStringLiteral("config"))));
  ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("config/Quelvarn"))));
  for (const zvtest::FileWriter& writer : zvtest::FileWriters()) {
    SCOPED_TRACE(writer.name);
    const QString path = dir.filePath(writer.file);
    ASSERT_TRUE(zvtest::WriteFile(path, writer.old));
    ASSERT_EQ(::chmod(Native(path).constData(), 0600), 0);
    const ino_t old = StatOf(path).st_ino;
    // Both routes of a file system without unnamed files run here: the
    // writers' own new file is a hidden temporary.
    ScopedFatThroughFuse fat(false);
    EXPECT_TRUE(writer.save(path));
    EXPECT_NE(zvtest::ReadFile(path), writer.old);
    EXPECT_NE(StatOf(path).st_ino, old);
    EXPECT_EQ(StatOf(path).st_mode & 07777, 0600u);
  }
  QStringList left = EntriesOf(dir.path());
  EXPECT_TRUE(left.filter(QStringLiteral("~")).isEmpty()) << left.join(' ').toStdString();
  EXPECT_TRUE(left.filter(QStringLiteral(".zvsave-")).isEmpty()) << left.join(' ').toStdString();
  EXPECT_TRUE(ui.messages.empty());
}

// A file of two names has to be written in its own place, and its old
// contents' copy cannot take a name there: the save is refused, the file and
// its other name as they were, nothing left beside them.
TEST(FatThroughFuse, AWriteInPlaceWhereNoCopyCanBeNamedIsRefusedTheFileWhole) {
  for (const bool unnamed : {false, true}) {
    SCOPED_TRACE(unnamed ? "files without a name" : "named temporaries");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.bmp"));
    const QString second = dir.filePath(QStringLiteral("b.bmp"));
    ASSERT_TRUE(zvtest::WriteFile(path, "old contents"));
    ASSERT_EQ(::link(Native(path).constData(), Native(second).constData()), 0);
    const ino_t inode = StatOf(path).st_ino;
    bool saved = true;
    {
      ScopedFatThroughFuse fat(unnamed);
      saved = zv::WriteWholeFile(path, "new contents");
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(zvtest::ReadFile(path), "old contents");
    EXPECT_EQ(zvtest::ReadFile(second), "old contents");
    EXPECT_EQ(StatOf(path).st_ino, inode);
    EXPECT_EQ(EntriesOf(dir.path()), (QStringList{"a.bmp", "b.bmp"}));
  }
}

}  // namespace
