// A save carries the attributes of the file it examined before writing, and
// only that file makes way for the new one: a file swapped in under the name
// meanwhile (in a folder that others may write) lends nothing to the saved
// file and is left as it is, the save refused.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/files/file_attributes.h"
#include "platform/files/replacing_writer.h"
#include "support/test_helpers.h"

namespace {

std::string Comment(const std::string& path) {
  char value[64];
  const ssize_t n = ::getxattr(path.c_str(), "user.comment", value, sizeof value);
  return n < 0 ? std::string() : std::string(value, std::size_t(n));
}

struct Made {
  std::string path;
  QByteArray contents;
  const char* comment;
  mode_t mode;
};

bool Make(const Made& file) {
  return zvtest::WriteFile(QFile::decodeName(file.path.c_str()), file.contents) &&
         ::chmod(file.path.c_str(), file.mode) == 0 &&
         ::setxattr(file.path.c_str(), "user.comment", file.comment, std::strlen(file.comment), 0) == 0;
}

TEST(ExaminedFile, AFileSwappedInMeanwhileLendsNothingAndStays) {
  for (const bool twoNames : {false, true}) {
    SCOPED_TRACE(twoNames ? "written in its own place" : "replaced");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
    const auto native = [&dir](const char* name) { return QFile::encodeName(dir.filePath(name)).toStdString(); };
    const Made examined{native("p.jpg"), "examined", "mine", 0640};
    const Made swapped{native("q.jpg"), "swapped", "others", 0604};
    ASSERT_TRUE(Make(examined) && Make(swapped));
    if (twoNames) {
      ASSERT_EQ(::link(examined.path.c_str(), (examined.path + "-second").c_str()), 0);
    }
    struct stat swappedStat {};
    ASSERT_EQ(::stat(swapped.path.c_str(), &swappedStat), 0);

    EXPECT_FALSE(zv::WriteReplacing(examined.path.c_str(), [&](const std::string& temp) {
      std::FILE* file = std::fopen(temp.c_str(), "r+b");
      const bool written = file && std::fputs("new", file) >= 0;
      if (file) std::fclose(file);
      return written && std::rename(swapped.path.c_str(), examined.path.c_str()) == 0;
    }));
    struct stat now {};
    ASSERT_EQ(::stat(examined.path.c_str(), &now), 0);
    EXPECT_EQ(now.st_ino, swappedStat.st_ino);
    EXPECT_EQ(zvtest::ReadFile(QFile::decodeName(examined.path.c_str())), "swapped");
    EXPECT_EQ(now.st_mode & 07777, 0604u);
    EXPECT_EQ(Comment(examined.path), "others");
    if (twoNames) {
      EXPECT_EQ(zvtest::ReadFile(QFile::decodeName((examined.path + "-second").c_str())), "examined");
    }
    const QStringList expected = twoNames ? QStringList{"p.jpg", "p.jpg-second"} : QStringList{"p.jpg"};
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              expected);
  }
}

// The attributes and the mode come from the file held open when the save
// began (read-only, or as a path where the user may not read it), whatever
// its name holds by the time they are carried.
TEST(ExaminedFile, AttributesAreReadFromTheFileHeldNotFromItsName) {
  for (const int how : {O_RDONLY, O_PATH}) {
    SCOPED_TRACE(how == O_PATH ? "held as a path" : "held open for reading");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto native = [&dir](const char* name) { return QFile::encodeName(dir.filePath(name)).toStdString(); };
    const Made examined{native("p.jpg"), "examined", "mine", 0640};
    const Made swapped{native("q.jpg"), "swapped", "others", 0604};
    ASSERT_TRUE(Make(examined) && Make(swapped));
    const int held = ::open(examined.path.c_str(), how | O_CLOEXEC);
    ASSERT_GE(held, 0);
    struct stat old {};
    ASSERT_EQ(::fstat(held, &old), 0);
    ASSERT_EQ(std::rename(swapped.path.c_str(), examined.path.c_str()), 0);

    const int fresh = ::open(QFile::encodeName(dir.path()).constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    ASSERT_GE(fresh, 0);
    ASSERT_EQ(::write(fresh, "new", 3), 3);
    EXPECT_TRUE(zv::CarryFileAttributes(fresh, held, old));
    char value[16];
    const ssize_t n = ::fgetxattr(fresh, "user.comment", value, sizeof value);
    EXPECT_EQ(std::string(value, std::size_t(n > 0 ? n : 0)), "mine");
    struct stat now {};
    ASSERT_EQ(::fstat(fresh, &now), 0);
    EXPECT_EQ(now.st_mode & 07777, 0640u);
    ::close(fresh);
    ::close(held);
  }
}

}  // namespace
