/*
 * Tests CZvImage's snapshot files: an 8-byte header with width then height, followed by the result
 * buffer's rows, padding included. A fixture gives each test its own temporary folder. The tests
 * cover the exact byte layout, round trips into the result or the source, and the header-only
 * readers. They also cover refused damaged files, failed saves that keep the old file, headerless
 * source-row files, RemoveFile, and which buffers survive loading a snapshot of another size.
 */
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "image/zv_image.h"
#include "support/fault_helpers.h"
#include "support/test_helpers.h"

namespace {

class Snapshot : public ::testing::Test {
 protected:
  // Joins a name to this test's temporary folder; QTemporaryDir deletes the folder when the
  // fixture is destroyed.
  std::string Path(const char* name) { return (dir_.path() + "/" + name).toStdString(); }
  QTemporaryDir dir_;
};

TEST_F(Snapshot, OneByTwoPictureIsTheDocumentedSixteenBytes) {
  auto image = zvtest::MakeImage(1, 2, [](int, int y, int c) { return y * 3 + c + 1; });
  const std::string path = Path("ktz_temp_0.tmp");
  ASSERT_TRUE(image->SaveSnapshot(path.c_str()));
  // A 1-wide picture has stride 4, so the file holds the 8-byte header and then two rows, each of
  // three colour bytes and one padding byte: 16 bytes in all.
  EXPECT_EQ(zvtest::ReadFile(QString::fromStdString(path)),
            QByteArray::fromHex("01000000020000000102030004050600"));
}

TEST_F(Snapshot, RoundTripRestoresEveryByteAndTheSize) {
  auto image = zvtest::MakeImage(5, 3, [](int x, int y, int c) { return x * 31 + y * 17 + c; });
  // Byte 15 is the padding of row 0 in a 5-wide picture with stride 16.
  image->resultPixels[15] = 0x5A;  // padding travels too
  const std::string path = Path("a.tmp");
  ASSERT_TRUE(image->SaveSnapshot(path.c_str()));
  // Both readers look at the header alone and need no picture.
  EXPECT_EQ(CZvImage::ReadSnapshotWidth(path.c_str()), 5);
  EXPECT_EQ(CZvImage::ReadSnapshotHeight(path.c_str()), 3);

  auto other = zvtest::MakeSolid(2, 2, 1, 1, 1);
  // Loading into a 2 × 2 picture takes both the snapshot's size and its bytes.
  ASSERT_TRUE(other->LoadSnapshot(path.c_str()));
  EXPECT_EQ(other->width, 5);
  EXPECT_EQ(other->height, 3);
  EXPECT_EQ(zvtest::Bytes(*other, other->resultPixels), zvtest::Bytes(*image, image->resultPixels));

  // Loaded into the source, the bytes are the same as those saved from the result.
  ASSERT_TRUE(other->LoadSnapshotToSource(path.c_str()));
  EXPECT_EQ(zvtest::Bytes(*other, other->sourcePixels), zvtest::Bytes(*image, image->resultPixels));
}

TEST_F(Snapshot, ZeroHeightGivesAnEightByteFile) {
  auto image = zvtest::MakeSolid(4, 0, 0, 0, 0);
  const std::string path = Path("empty.tmp");
  ASSERT_TRUE(image->SaveSnapshot(path.c_str()));
  EXPECT_EQ(zvtest::ReadFile(QString::fromStdString(path)).size(), 8);
}

TEST_F(Snapshot, DamagedFilesAreRefusedAndThePictureIsUnchanged) {
  auto good = zvtest::MakeSolid(3, 2, 9, 8, 7);
  const std::string path = Path("good.tmp");
  ASSERT_TRUE(good->SaveSnapshot(path.c_str()));
  const QByteArray bytes = zvtest::ReadFile(QString::fromStdString(path));
  // Each case breaks either the header or the agreement between the header and the file length, so
  // each load must fail.
  const QByteArray cases[] = {
      bytes.left(bytes.size() - 1),                                  // truncated
      bytes + QByteArray(1, 'x'),                                    // too long
      bytes.left(6),                                                 // short header
      QByteArray::fromHex("ffffffff02000000") + bytes.mid(8),        // negative width
      QByteArray::fromHex("00000100000001000000"),                   // huge size, no rows
  };
  for (const QByteArray& damaged : cases) {
    const std::string bad = Path("bad.tmp");
    ASSERT_TRUE(zvtest::WriteFile(QString::fromStdString(bad), damaged));
    auto image = zvtest::MakeSolid(2, 2, 1, 2, 3);
    const QByteArray before = zvtest::Bytes(*image, image->resultPixels);
    // A refused file leaves the width and the pixel bytes as they were.
    EXPECT_FALSE(image->LoadSnapshot(bad.c_str()));
    EXPECT_EQ(image->width, 2);
    EXPECT_EQ(zvtest::Bytes(*image, image->resultPixels), before);
  }
  CZvImage image;
  EXPECT_FALSE(image.LoadSnapshot(Path("missing.tmp").c_str()));
  EXPECT_EQ(CZvImage::ReadSnapshotWidth(Path("missing.tmp").c_str()), -1);
}

TEST_F(Snapshot, FailedSaveLeavesTheOldFile) {
  auto image = zvtest::MakeSolid(2, 2, 1, 2, 3);
  // The folder does not exist, so the save fails.
  EXPECT_FALSE(image->SaveSnapshot(Path("no/such/folder/x.tmp").c_str()));
  CZvImage noResult;
  const std::string path = Path("keep.tmp");
  ASSERT_TRUE(image->SaveSnapshot(path.c_str()));
  const QByteArray before = zvtest::ReadFile(QString::fromStdString(path));
  // A picture with no result cannot save, and the file already at the path keeps its bytes.
  EXPECT_FALSE(noResult.SaveSnapshot(path.c_str()));
  EXPECT_EQ(zvtest::ReadFile(QString::fromStdString(path)), before);
}

TEST_F(Snapshot, SourceRowsRoundTripIntoAnExistingSource) {
  auto image = zvtest::MakeImage(3, 4, [](int x, int y, int c) { return x + y * 10 + c * 100; });
  image->CopyResultToSource();
  const std::string path = Path("rows.tmp");
  // Source rows are written bare, with no header: the file is exactly BufferSize bytes.
  ASSERT_TRUE(image->SaveSourceRows(path.c_str()));
  EXPECT_EQ(zvtest::ReadFile(QString::fromStdString(path)).size(), qsizetype(image->BufferSize()));
  const QByteArray saved = zvtest::Bytes(*image, image->sourcePixels);
  image->FillSource(0, 0, 0);
  // Loading into the cleared source restores every byte.
  ASSERT_TRUE(image->LoadSourceRows(path.c_str()));
  EXPECT_EQ(zvtest::Bytes(*image, image->sourcePixels), saved);

  auto other = zvtest::MakeSolid(2, 2, 0, 0, 0);
  other->CopyResultToSource();
  EXPECT_FALSE(other->LoadSourceRows(path.c_str()));  // another size
}

TEST_F(Snapshot, RemoveFileIgnoresMissingFiles) {
  const std::string path = Path("gone.tmp");
  // Called first on a missing file, then on one that exists, which it deletes.
  CZvImage::RemoveFile(path.c_str());
  ASSERT_TRUE(zvtest::WriteFile(QString::fromStdString(path), "x"));
  CZvImage::RemoveFile(path.c_str());
  EXPECT_FALSE(QFile::exists(QString::fromStdString(path)));
}

}  // namespace

namespace {

TEST_F(Snapshot, AFullDiskFailsTheSaveAndKeepsTheOldFile) {
  auto image = zvtest::MakeSolid(3, 3, 9, 8, 7);
  const std::string path = Path("ktz_temp_0.tmp");
  ASSERT_TRUE(zvtest::WriteFile(QString::fromStdString(path), "old"));
  bool saved = true;
  {
    zvtest::ScopedFileSizeLimit full(20);  // the 44 bytes stay in the write buffer until the commit
    saved = image->SaveSnapshot(path.c_str());
  }
  EXPECT_FALSE(saved);
  // The failed save leaves the earlier contents in place.
  EXPECT_EQ(zvtest::ReadFile(QString::fromStdString(path)), QByteArray("old"));
}

TEST_F(Snapshot, ASnapshotOfAnotherSizeDropsTheOtherBuffersOfTheOldSize) {
  auto small = zvtest::MakeSolid(2, 3, 1, 2, 3);
  const std::string path = Path("small.tmp");
  ASSERT_TRUE(small->SaveSnapshot(path.c_str()));
  for (bool intoSource : {false, true}) {
    SCOPED_TRACE(intoSource ? "into the source" : "into the result");
    auto image = zvtest::MakeSolid(5, 4, 9, 9, 9);
    image->CopyResultToSource();
    // Over and mask buffers of the old 5 × 4 size sit next to the source and the result.
    image->overPixels = image->AllocBuffer();
    image->maskPixels = image->AllocBuffer();
    ASSERT_TRUE(intoSource ? image->LoadSnapshotToSource(path.c_str()) : image->LoadSnapshot(path.c_str()));
    EXPECT_EQ(image->width, 2);
    EXPECT_EQ(image->height, 3);
    BYTE* loaded = intoSource ? image->sourcePixels : image->resultPixels;
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(zvtest::Bytes(*image, loaded), zvtest::Bytes(*small, small->resultPixels));
    // The buffer not loaded into, and the over and mask buffers, are dropped, since they have the
    // old size.
    EXPECT_EQ(intoSource ? image->resultPixels : image->sourcePixels, nullptr);
    EXPECT_EQ(image->overPixels, nullptr);
    EXPECT_EQ(image->maskPixels, nullptr);
  }
  // The same size keeps them.
  auto same = zvtest::MakeSolid(2, 3, 4, 4, 4);
  same->CopyResultToSource();
  same->maskPixels = same->AllocBuffer();
  // A snapshot of the picture's own size keeps both the source and the mask.
  ASSERT_TRUE(same->LoadSnapshot(path.c_str()));
  EXPECT_NE(same->sourcePixels, nullptr);
  EXPECT_NE(same->maskPixels, nullptr);
}

}  // namespace
