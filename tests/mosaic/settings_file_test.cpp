/*
 * Tests the settings-file format, which is 136 bytes: a four-byte magic, then 32-bit little-endian
 * values in a fixed order. Decoding refuses data that is short or has a foreign magic, and then
 * leaves its output as it was. Files are read and written whole, and a failed read reports why. A
 * write that fails leaves the earlier file intact. The radio-index helper maps stored states to a
 * single choice.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "mosaic/mosaic_settings_file.h"
#include "support/fault_helpers.h"
#include "support/test_helpers.h"

namespace {

// Only some fields are set; the rest keep their defaults, and the struct comparison checks every
// field.
zv::KzsSettings Sample() {
  zv::KzsSettings s;
  s.mosaicWidth = 1920;
  s.mosaicHeight = -1440;  // negative values survive as two's complement
  s.tileWidth = 36;
  s.shapeSlider = 22;
  s.methodLimited = 1;
  s.diffRight = 0x01020304;
  return s;
}

TEST(SettingsFile, EncodesMagicThenLittleEndianValuesInFileOrder) {
  const QByteArray data = zv::EncodeKzs(Sample());
  // 136 = 4 magic bytes + 33 values × 4; the shape slider at offset 40 is value (40 − 4) / 4 = 9.
  ASSERT_EQ(data.size(), 136);
  EXPECT_EQ(data.left(4), QByteArray("QXBZ"));
  EXPECT_EQ(data.mid(4, 4), QByteArray::fromHex("80070000"));    // 1920
  EXPECT_EQ(data.mid(8, 4), QByteArray::fromHex("60faffff"));    // -1440
  EXPECT_EQ(data.mid(40, 4), QByteArray::fromHex("16000000"));   // shape slider 22
  EXPECT_EQ(data.mid(84, 4), QByteArray::fromHex("01000000"));   // 使用回数を制限する
  // 0x01020304 coming out as 04 03 02 01 proves the byte order, and offset 132 proves this value
  // is the last one.
  EXPECT_EQ(data.mid(132, 4), QByteArray::fromHex("04030201"));  // weight right, last
}

TEST(SettingsFile, DecodeRoundTripsAndRefusesShortOrForeignData) {
  zv::KzsSettings back;
  QByteArray data = zv::EncodeKzs(Sample());
  // Bytes past the 136th are ignored, so trailing data still decodes.
  ASSERT_TRUE(zv::DecodeKzs(data + "trailing", &back));
  EXPECT_EQ(back, Sample());

  zv::KzsSettings untouched;
  untouched.tileHeight = 77;
  zv::KzsSettings out = untouched;
  // One byte short must fail, and out must keep its tileHeight of 77.
  EXPECT_FALSE(zv::DecodeKzs(data.left(135), &out));
  QByteArray foreign = data;
  foreign[3] = 'Y';
  EXPECT_FALSE(zv::DecodeKzs(foreign, &out));
  EXPECT_FALSE(zv::DecodeKzs(QByteArray(), &out));
  EXPECT_EQ(out, untouched);
}

TEST(SettingsFile, FilesRoundTripAndReportWhyTheyFail) {
  QTemporaryDir dir;
  const QString path = dir.filePath("a.kzs");
  ASSERT_TRUE(zv::WriteKzsFile(path, Sample()));
  EXPECT_EQ(zvtest::ReadFile(path).size(), 136);
  zv::KzsSettings back;
  EXPECT_EQ(zv::ReadKzsFile(path, &back), zv::KzsRead::Ok);
  EXPECT_EQ(back, Sample());

  EXPECT_EQ(zv::ReadKzsFile(dir.filePath("missing.kzs"), &back), zv::KzsRead::CannotOpen);
  // A right magic with 104 bytes is told apart from a missing file.
  ASSERT_TRUE(zvtest::WriteFile(dir.filePath("short.kzs"), QByteArray("QXBZ") + QByteArray(100, 0)));
  EXPECT_EQ(zv::ReadKzsFile(dir.filePath("short.kzs"), &back), zv::KzsRead::WrongFormat);
}

TEST(SettingsFile, FailedWriteKeepsTheEarlierFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath("keep.kzs");
  ASSERT_TRUE(zvtest::WriteFile(path, "old"));
  // A folder that does not exist cannot take the temporary file.
  EXPECT_FALSE(zv::WriteKzsFile(dir.filePath("no/such/x.kzs"), Sample()));
  // A read-only folder refuses the temporary file; the old file stays whole.
  bool written = true;
  {
    zvtest::ScopedReadOnlyFolder readOnly(dir.path());
    if (!readOnly.Active()) GTEST_SKIP() << "a read-only folder cannot be arranged here";
    written = zv::WriteKzsFile(path, Sample());
  }
  EXPECT_FALSE(written);
  EXPECT_EQ(zvtest::ReadFile(path), QByteArray("old"));
}

TEST(SettingsFile, RadioChoiceTakesTheFirstSetStateOrTheFallback) {
  // The first nonzero state wins even if later ones are set too.
  EXPECT_EQ(zv::ChooseRadioIndex({0, 1, 0}, 0), 1);
  EXPECT_EQ(zv::ChooseRadioIndex({0, 1, 1}, 0), 1);
  EXPECT_EQ(zv::ChooseRadioIndex({0, 0, 7}, 0), 2);
  // With all states zero, the fallback index is returned.
  EXPECT_EQ(zv::ChooseRadioIndex({0, 0, 0}, 0), 0);
  EXPECT_EQ(zv::ChooseRadioIndex({0, 0}, 1), 1);
}

}  // namespace
