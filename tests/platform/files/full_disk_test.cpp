// On a full disk a write fails and the earlier file stays as it was, even
// when the whole new file fits in the write buffer.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/profile.h"
#include "platform/ui_seam.h"
#include "platform/files/whole_file.h"
#include "support/fault_helpers.h"
#include "support/test_helpers.h"

namespace {

TEST(FullDisk, AWholeFileWriteFailsAndKeepsTheOldFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath("settings.kzs");
  ASSERT_TRUE(zv::WriteWholeFile(path, "old"));
  bool written = true;
  {
    zvtest::ScopedFileSizeLimit full(16);
    written = zv::WriteWholeFile(path, QByteArray(136, 'x'));
  }
  EXPECT_FALSE(written);
  EXPECT_EQ(zvtest::ReadFile(path), QByteArray("old"));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"settings.kzs"});
}

// A profile of its own for each test: a refused write is told once a run for
// each profile.
class FullDiskProfile : public ::testing::Test {
 protected:
  QTemporaryDir home;
  zvtest::ScopedEnv env{"XDG_CONFIG_HOME", home.path().toUtf8()};
  zv::UiScript ui;
};

const QString kNotSaved = QStringLiteral("設定を保存できませんでした。");

TEST_F(FullDiskProfile, AProfileWriteFailsAndKeepsTheOldProfile) {
  ASSERT_TRUE(zv::WriteProfileString("range", "a", QString(200, 'a')));
  ASSERT_TRUE(zv::WriteProfileInt("range", "b", 1));
  const QString path = zv::ProfilePath();
  const QByteArray before = zvtest::ReadFile(path);
  ASSERT_FALSE(before.isEmpty());
  bool written = true;
  {
    zvtest::ScopedFileSizeLimit full(64);
    written = zv::WriteProfileInt("range", "b", 2);
    EXPECT_FALSE(zv::WriteProfileInt("range", "c", 2));
  }
  EXPECT_FALSE(written);
  // Told once, with the file named.
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_TRUE(ui.messages[0].startsWith(kNotSaved));
  EXPECT_TRUE(ui.messages[0].contains(path));
  EXPECT_EQ(zvtest::ReadFile(path), before);
  EXPECT_EQ(zv::GetProfileInt("range", "b", 0), 1);
  EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden),
            (QStringList{".ZelvoraApp.ini.lock", "ZelvoraApp.ini"}));

  // With room again the value goes in, quickly after the last one too.
  ASSERT_TRUE(zv::WriteProfileInt("range", "b", 3));
  ASSERT_TRUE(zv::WriteProfileInt("range", "b", 4));
  EXPECT_EQ(zv::GetProfileInt("range", "b", 0), 4);
  EXPECT_EQ(zv::GetProfileString("range", "a"), QString(200, 'a'));
}

// Past the first block of the new profile the disk is full: the profile
// stays whole, every key with it.
TEST_F(FullDiskProfile, AProfileWriteCutShortKeepsTheWholeProfile) {
  ASSERT_TRUE(zv::WriteProfileString("range", "a", QString(200, 'a')));
  ASSERT_TRUE(zv::WriteProfileInt("range", "b", 1));
  const QString path = zv::ProfilePath();
  const QByteArray before = zvtest::ReadFile(path);
  bool written = true;
  {
    zvtest::ScopedFileSizeLimit full(4096);
    written = zv::WriteProfileString("color", "long", QString(10000, 'x'));
  }
  EXPECT_FALSE(written);
  EXPECT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(zvtest::ReadFile(path), before);
  EXPECT_EQ(zv::GetProfileString("color", "long"), QString());
  EXPECT_EQ(zv::GetProfileInt("range", "b", 0), 1);
  EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden),
            (QStringList{".ZelvoraApp.ini.lock", "ZelvoraApp.ini"}));
  ASSERT_TRUE(zv::WriteProfileString("color", "long", QString(10000, 'x')));
  EXPECT_EQ(zv::GetProfileString("color", "long"), QString(10000, 'x'));
}

}  // namespace
