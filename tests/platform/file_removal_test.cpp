// Files removed without waiting for their space: the names go at once, links
// go without their targets, nothing waits on a FIFO, and every descriptor
// that held a file's space closes once it is let go.
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include "platform/file_removal.h"
#include "support/test_helpers.h"

namespace {

int OpenDescriptors() { return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size()); }

TEST(FileRemoval, TakesTheNamesAtOnceAndTheSpaceWhenLetGo) {
  QTemporaryDir dir;
  const QString big = dir.filePath("big"), small = dir.filePath("small"), link = dir.filePath("link"),
                fifo = dir.filePath("fifo"), target = dir.filePath("target");
  ASSERT_TRUE(zvtest::WriteFile(big, QByteArray(8 << 20, 'x')));
  ASSERT_TRUE(zvtest::WriteFile(small, "y"));
  ASSERT_TRUE(zvtest::WriteFile(target, "z"));
  ASSERT_TRUE(QFile::link(target, link));
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const int before = OpenDescriptors();
  {
    zv::FileRemoval removal;
    removal.Remove({big, small, link, fifo, dir.filePath("missing")});
    for (const QString& name : {big, small, link, fifo}) EXPECT_FALSE(QFileInfo::exists(name)) << name.toStdString();
    EXPECT_FALSE(QFileInfo(link).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(target));  // a link goes, not what it leads to
    EXPECT_EQ(OpenDescriptors(), before + 3);  // the big and small files and the FIFO, until let go
  }
  for (int i = 0; i < 500 && OpenDescriptors() > before; ++i) QThread::msleep(10);
  EXPECT_EQ(OpenDescriptors(), before);
}

}  // namespace
