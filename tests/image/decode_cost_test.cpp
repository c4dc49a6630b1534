// What reading a picture file takes, told from its header: at least the
// decoded rows and the file itself, the coefficients of a progressive JPEG
// besides, the declared size however small the file, and "unknown" (read
// alone) for what cannot be told.
#include <gtest/gtest.h>

#include <QFile>

#include <cstdint>

#include "codec_test_util.h"
#include "image/decode_cost.h"
#include "support/test_helpers.h"

namespace {

using codectest::Format;

std::size_t FileSize(const std::string& path) { return std::size_t(QFile(QString::fromStdString(path)).size()); }

TEST(DecodeCost, CoversTheRowsAndTheFileOfEveryFormatItCanTell) {
  codectest::Folder folder;
  const int w = 301, h = 207;
  const std::size_t rows = ik5::RowStride(w) * h;
  codectest::Handle picture(codectest::Pattern(w, h));
  const struct {
    const char* name;
    Format format;
  } cases[] = {{"a.jpg", Format::Jpeg}, {"b.jpg", Format::JpegProgressive}, {"c.png", Format::Png}, {"d.bmp", Format::Bmp}};
  std::size_t baseline = 0, progressive = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder.Path(c.name);
    ASSERT_EQ(codectest::Save(c.format, path.c_str(), picture), 1);
    const std::size_t cost = zv::DecodeBytes(path.c_str());
    EXPECT_GE(cost, rows + FileSize(path));
    EXPECT_LT(cost, 16 * rows);
    if (c.format == Format::Jpeg) baseline = cost - FileSize(path);
    if (c.format == Format::JpegProgressive) progressive = cost - FileSize(path);
  }
  // A progressive file keeps 64 coefficients of 2 bytes per block of each
  // component (at quality 100 no component is halved).
  EXPECT_GE(progressive, baseline + std::size_t(w) * h * 6);
}

TEST(DecodeCost, AJpegTellsTheSizeItDeclaresHoweverSmallTheFile) {
  codectest::Folder folder;
  const std::string path = folder.Path("small.jpg");
  codectest::Handle picture(codectest::Pattern(16, 16));
  ASSERT_EQ(codectest::Save(Format::Jpeg, path.c_str(), picture), 1);
  // The frame header made to declare 16000 × 16000.
  QByteArray bytes = zvtest::ReadFile(QString::fromStdString(path));
  const qsizetype sof = bytes.indexOf(QByteArray("\xFF\xC0", 2));
  ASSERT_GT(sof, 0);
  for (int at : {5, 7}) {
    bytes[sof + at] = char(16000 >> 8);
    bytes[sof + at + 1] = char(16000 & 0xFF);
  }
  ASSERT_TRUE(zvtest::WriteFile(QString::fromStdString(path), bytes));
  EXPECT_GE(zv::DecodeBytes(path.c_str()), ik5::RowStride(16000) * 16000);
}

TEST(DecodeCost, WhatCannotBeToldIsUnknown) {
  codectest::Folder folder;
  codectest::Handle picture(codectest::Pattern(20, 10));
  const std::string tiff = folder.Path("a.tif");
  ASSERT_EQ(codectest::Save(Format::Tiff, tiff.c_str(), picture), 1);
  const std::string garbage = folder.Path("b.jpg");
  ASSERT_TRUE(zvtest::WriteFile(QString::fromStdString(garbage), QByteArray("\xFF\xD8\xFF not a header", 17)));
  const std::string empty = folder.Path("c.jpg");
  ASSERT_TRUE(zvtest::WriteFile(QString::fromStdString(empty), QByteArray()));
  for (const std::string& path : {tiff, garbage, empty, folder.Path("missing.jpg")}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(zv::DecodeBytes(path.c_str()), SIZE_MAX);
  }
}

}  // namespace
