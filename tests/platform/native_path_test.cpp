// File names that are not UTF-8 survive the trip through a QString.
#include <gtest/gtest.h>

#include "platform/native_path.h"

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

}  // namespace
