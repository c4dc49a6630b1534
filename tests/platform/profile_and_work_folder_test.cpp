/*
 * Checks that the settings profile lives under the XDG config folder and that each write reaches
 * the file at once, with later reads seeing it. It also checks that a work folder is private,
 * distinct for each instance, removes files by suffix, and is deleted with its contents when the
 * object goes out of scope.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include "platform/profile.h"
#include "platform/work_folder.h"

TEST(Profile, LivesInTheXdgConfigFolderAndIsWrittenAtOnce) {
  const QString path = zv::ProfilePath();
  EXPECT_TRUE(path.startsWith(qEnvironmentVariable("XDG_CONFIG_HOME")));
  EXPECT_TRUE(path.endsWith("/Quelvarn/ZelvoraApp.ini"));

  // Before sFit is written, the read falls back to the default 7.
  EXPECT_EQ(zv::GetProfileInt("view", "sFit", 7), 7);
  ASSERT_TRUE(zv::WriteProfileInt("view", "sFit", 1));
  ASSERT_TRUE(zv::WriteProfileString("range", "title", "背景 画像"));
  EXPECT_TRUE(QFile::exists(path));
  EXPECT_EQ(zv::GetProfileInt("view", "sFit", 7), 1);
  EXPECT_EQ(zv::GetProfileString("range", "title"), QStringLiteral("背景 画像"));
  EXPECT_EQ(zv::GetProfileInt("range", "title", 5), 5);  // not a number: the default

  // Several entries of a section in one write; the others stay.
  ASSERT_TRUE(zv::WriteProfileInts("range", {{"m_top", 0}, {"m_bottom", 52}}));
  EXPECT_EQ(zv::GetProfileInt("range", "m_top", 7), 0);
  EXPECT_EQ(zv::GetProfileInt("range", "m_bottom", 7), 52);
  EXPECT_EQ(zv::GetProfileString("range", "title"), QStringLiteral("背景 画像"));
  EXPECT_EQ(zv::GetProfileInt("view", "sFit", 7), 1);
}

TEST(WorkFolder, IsPrivateUniqueAndRemovedWithItsFiles) {
  QString kept;
  {
    zv::WorkFolder a("Zelvora");
    zv::WorkFolder b("Zelvora");
    ASSERT_TRUE(a.isValid());
    EXPECT_NE(a.path(), b.path());
    // Neither group read nor other read or write may be set on the folder.
    EXPECT_EQ(QFileInfo(a.path()).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther), 0);
    QFile f(a.filePath("ktz_temp_0.tmp"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    QFile g(a.filePath("keep.jpg"));
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    g.close();
    // Only names ending in ".tmp" go; keep.jpg stays.
    a.removeFiles(".tmp");
    EXPECT_FALSE(QFile::exists(a.filePath("ktz_temp_0.tmp")));
    EXPECT_TRUE(QFile::exists(a.filePath("keep.jpg")));
    kept = a.path();
  }
  // Both folders ended with the block, so the one a used is gone from disk.
  EXPECT_FALSE(QDir(kept).exists());
}
