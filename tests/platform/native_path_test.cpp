// File names that are not UTF-8 survive the trip through a QString.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/native_path.h"
#include "support/test_helpers.h"

namespace {

TEST(NativePath, AnyBytesComeBackAndValidNamesArePlainUtf8) {
  const QByteArray cases[] = {
      "plain.jpg",
      "\xE5\x86\x99\xE7\x9C\x9F.jpg",  // 写真.jpg
      "\xF0\x9F\x93\xB7.jpg",          // a character beyond the basic plane
      "caf\xE9.jpg",                   // Latin-1
      "\x80\xBF",                      // lone continuation bytes
      "\xC0\xAF",                      // an overlong '/'
      "\xED\xA0\x80",                  // an encoded surrogate
      "\xE3\x81",                      // a sequence cut short
      "\xF4\x90\x80\x80",              // past U+10FFFF
  };
  for (const QByteArray& bytes : cases) {
    const QString path = zv::DecodePath(bytes);
    EXPECT_EQ(zv::EncodePath(path), bytes) << bytes.toHex().toStdString();
    if (QString::fromUtf8(bytes).toUtf8() == bytes) {
      EXPECT_EQ(path, QString::fromUtf8(bytes)) << bytes.toHex().toStdString();
      EXPECT_EQ(zv::DisplayPath(path), path);
    } else {
      EXPECT_TRUE(zv::DisplayPath(path).contains(QChar(QChar::ReplacementCharacter)));
    }
  }
}

// The command line as the system hands it over: each argument's bytes come
// back from its decoded form, whatever they are.
TEST(NativePath, ArgumentsAreDecodedFromTheirBytes) {
  const char* const argv[] = {"zelvora", "--editor", "bad\xFF\xFE.jpg", "\xE5\x86\x99\xE7\x9C\x9F.pmd", nullptr};
  const QStringList arguments = zv::DecodeArguments(4, argv);
  ASSERT_EQ(arguments.size(), 4);
  EXPECT_EQ(arguments[1], QStringLiteral("--editor"));
  EXPECT_EQ(arguments[3], QStringLiteral("写真.pmd"));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(zv::EncodePath(arguments[i]), QByteArray(argv[i])) << i;
  EXPECT_EQ(zv::DisplayPath(arguments[2]), QStringLiteral("bad\uFFFD\uFFFD.jpg"));
}

// A relative name becomes absolute from the current folder, and the bytes of
// both stay, also when the folder's own name is not UTF-8.
TEST(NativePath, AbsolutePathKeepsTheBytesOfTheFolderAndTheName) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QByteArray folder = QFile::encodeName(dir.path()) + "/old\xE9";
  ASSERT_EQ(::mkdir(folder.constData(), 0700), 0);
  const zvtest::ScopedRemoval gone(folder);
  const QString back = QDir::currentPath();
  ASSERT_EQ(::chdir(folder.constData()), 0);
  const struct {
    QByteArray given;
    QByteArray absolute;
  } cases[] = {
      {"bad\xFF\xFE.jpg", folder + "/bad\xFF\xFE.jpg"},
      {"./x/../bad\xFF.jpg", folder + "/bad\xFF.jpg"},
      {"/tmp//a\xFE/./b.jpg", "/tmp/a\xFE/b.jpg"},
      {"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(zv::EncodePath(zv::AbsolutePath(zv::DecodePath(c.given))), c.absolute) << c.given.toStdString();
  ASSERT_TRUE(QDir::setCurrent(back));
}

}  // namespace
