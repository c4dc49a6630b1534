// Damaged, foreign and oversized files are refused without a crash, and a
// save that fails part-way leaves the existing file as it was.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <random>

#include "bmp_builder.h"
#include "codec_test_util.h"
#include "support/test_helpers.h"

using namespace codectest;

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

class DamagedFiles : public ::testing::TestWithParam<Format> {};

TEST_P(DamagedFiles, TruncatedAndScrambledFilesAreRefused) {
  Folder folder;
  const std::string good = folder.Path("good"), bad = folder.Path("bad");
  Handle original(Pattern(23, 19));
  ASSERT_EQ(Save(GetParam(), good.c_str(), original), 1);
  const QByteArray file = zvtest::ReadFile(Q(good));
  for (qsizetype keep : {file.size() - 1, file.size() / 2, qsizetype(40), qsizetype(4), qsizetype(0)}) {
    zvtest::WriteFile(Q(bad), file.left(keep));
    Handle h(Load(bad));
    EXPECT_EQ(h.h, nullptr) << "kept " << keep << " of " << file.size();
  }
  // The signature followed by noise.
  std::mt19937 random(7);
  for (int round = 0; round < 20; ++round) {
    QByteArray noise = file.left(8);
    for (int i = 0; i < 600; ++i) noise.append(char(random()));
    zvtest::WriteFile(Q(bad), noise);
    Handle h(Load(bad));
    EXPECT_EQ(h.h, nullptr) << round;
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, DamagedFiles,
                         ::testing::Values(Format::Jpeg, Format::JpegProgressive, Format::Bmp, Format::Png,
                                           Format::PngInterlaced, Format::Tiff, Format::TiffPackBits));

TEST(UnknownFiles, AreRefused) {
  Folder folder;
  const std::string path = folder.Path("x");
  for (const QByteArray& content : {QByteArray("GIF89a\x01\x00\x01\x00", 10), QByteArray("hello world"),
                                    QByteArray("BM"), QByteArray()}) {
    zvtest::WriteFile(Q(path), content);
    Handle h(Load(path));
    EXPECT_EQ(h.h, nullptr) << content.toHex().toStdString();
  }
  EXPECT_EQ(Load(folder.Path("missing")), nullptr);
  EXPECT_EQ(IK5FileLoad(nullptr, 0, 0, "", "", ""), nullptr);
  QDir().mkpath(Q(folder.Path("folder")));
  EXPECT_EQ(Load(folder.Path("folder")), nullptr);
}

TEST(OversizedFiles, AreRefusedBeforeAllocating) {
  Folder folder;
  const std::string path = folder.Path("big");
  // A BMP header promising a picture wider than the limit.
  bmptest::BmpSpec spec;
  spec.pixels = {0};
  QByteArray bmp = bmptest::Build(spec);
  bmptest::Put(bmp, 18, 70000, 4);
  zvtest::WriteFile(Q(path), bmp);
  EXPECT_EQ(Load(path), nullptr);

  // A JPEG whose frame header claims 65535 × 65535 (over a gigabyte of rows).
  Handle small(Pattern(8, 8));
  ASSERT_EQ(Save(Format::Jpeg, path.c_str(), small), 1);
  QByteArray jpeg = zvtest::ReadFile(Q(path));
  const qsizetype sof = jpeg.indexOf(QByteArray("\xFF\xC0", 2));
  ASSERT_GT(sof, 0);
  for (int i = 5; i < 9; ++i) jpeg[sof + i] = char(0xFF);
  zvtest::WriteFile(Q(path), jpeg);
  EXPECT_EQ(Load(path), nullptr);
}

TEST(FailedSave, LeavesTheExistingFileAndNoTemporary) {
  Folder folder;
  const std::string path = folder.Path("keep");
  const QByteArray before("the old contents");
  ASSERT_TRUE(zvtest::WriteFile(Q(path), before));
  Handle big(Pattern(300, 300));

  // Let every write past 4 KiB fail, as on a full disk.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  rlimit limited = old;
  limited.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  int results[5];
  int n = 0;
  for (Format f : {Format::Jpeg, Format::Bmp, Format::Png, Format::Tiff, Format::TiffPackBits})
    results[n++] = Save(f, path.c_str(), big);
  setrlimit(RLIMIT_FSIZE, &old);

  for (int r : results) EXPECT_EQ(r, 0);
  EXPECT_EQ(zvtest::ReadFile(Q(path)), before);
  EXPECT_EQ(folder.Entries(), QStringList{"keep"});
}

TEST(FailedSave, BadTargetsAndHandlesAnswerZero) {
  Folder folder;
  Handle small(Pattern(2, 2));
  const std::string missingFolder = folder.Path("no/such/file.png");
  EXPECT_EQ(Save(Format::Png, missingFolder.c_str(), small), 0);
  EXPECT_EQ(Save(Format::Bmp, nullptr, small), 0);
  EXPECT_EQ(Save(Format::Bmp, folder.Path("x.bmp").c_str(), nullptr), 0);
  QDir().mkpath(Q(folder.Path("dir")));
  EXPECT_EQ(Save(Format::Jpeg, folder.Path("dir").c_str(), small), 0);
  EXPECT_EQ(folder.Entries(), QStringList{"dir"});
}

}  // namespace
