// Where the work folder goes, what happens without one, and the folders that
// killed runs leave behind.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/work_folder.h"
#include "support/test_helpers.h"

namespace {

using zvtest::ScopedEnv;

TEST(WorkFolderPlace, TheUsersCacheFolderFirstThenTheSystemTempFolderElseNone) {
  QTemporaryDir root;
  const QString cache = root.filePath("cache");
  const QString temp = root.filePath("tmp");
  ASSERT_TRUE(QDir().mkpath(temp));
  {
    ScopedEnv cacheHome("XDG_CACHE_HOME", cache.toUtf8());
    zv::WorkFolder folder("ZelvoraApp");
    ASSERT_TRUE(folder.isValid());
    EXPECT_EQ(QFileInfo(folder.path()).absolutePath(), cache + "/Quelvarn");
    EXPECT_EQ(QFileInfo(cache + "/Quelvarn").permissions() & 0x0FF, QFile::Permissions());  // nobody else
  }
  // A cache folder that cannot be made (a file stands in the way).
  ASSERT_TRUE(zvtest::WriteFile(root.filePath("file"), "x"));
  ScopedEnv cacheHome("XDG_CACHE_HOME", root.filePath("file").toUtf8());
  {
    ScopedEnv tmpdir("TMPDIR", temp.toUtf8());
    zv::WorkFolder folder("ZelvoraApp");
    ASSERT_TRUE(folder.isValid());
    EXPECT_EQ(QFileInfo(folder.path()).absolutePath(), temp);
  }
  // TMPDIR naming a missing folder leaves no place at all: no folder, and
  // none made in the root folder either.
  ScopedEnv tmpdir("TMPDIR", root.filePath("missing").toUtf8());
  const QStringList rootBefore = QDir::root().entryList(QDir::AllEntries | QDir::Hidden);
  zv::WorkFolder none("ZelvoraApp");
  EXPECT_FALSE(none.isValid());
  EXPECT_TRUE(none.path().isEmpty());
  EXPECT_EQ(QDir::root().entryList(QDir::AllEntries | QDir::Hidden), rootBefore);
}

TEST(WorkFolderPlace, FoldersOfEndedRunsGoAtTheNextStartAndLiveOnesStay) {
  QTemporaryDir root;
  ScopedEnv cacheHome("XDG_CACHE_HOME", root.path().toUtf8());
  const QString base = zv::PrivateCacheFolder();
  ASSERT_FALSE(base.isEmpty());
  // A killed run: its lock file is there but nobody holds it.
  ASSERT_TRUE(QDir().mkpath(base + "/ZelvoraApp-dead01"));
  ASSERT_TRUE(zvtest::WriteFile(base + "/ZelvoraApp-dead01/.lock", ""));
  ASSERT_TRUE(zvtest::WriteFile(base + "/ZelvoraApp-dead01/ktz_temp_0.tmp", QByteArray(100, 'x')));
  // A start still making its folder (no lock file yet), and another program's.
  ASSERT_TRUE(QDir().mkpath(base + "/ZelvoraApp-young1"));
  ASSERT_TRUE(QDir().mkpath(base + "/Other-dead01"));
  ASSERT_TRUE(zvtest::WriteFile(base + "/Other-dead01/.lock", ""));
  zv::WorkFolder live("ZelvoraApp");
  ASSERT_TRUE(live.isValid());

  EXPECT_EQ(zv::WorkFolder::RemoveStale("ZelvoraApp"), 1);
  EXPECT_FALSE(QFileInfo::exists(base + "/ZelvoraApp-dead01"));
  EXPECT_TRUE(QFileInfo::exists(base + "/ZelvoraApp-young1"));
  EXPECT_TRUE(QFileInfo::exists(base + "/Other-dead01"));
  EXPECT_TRUE(QFileInfo::exists(live.path() + "/.lock"));
}

}  // namespace
