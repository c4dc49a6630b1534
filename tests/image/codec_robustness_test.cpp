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
    EXPECT_EQ(IK5LastLoadFailure(), IK5LoadFailure::kUnreadable) << "kept " << keep;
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
    EXPECT_EQ(IK5LastLoadFailure(), IK5LoadFailure::kUnreadable);
  }
  EXPECT_EQ(Load(folder.Path("missing")), nullptr);
  EXPECT_EQ(IK5LastLoadFailure(), IK5LoadFailure::kUnreadable);
  EXPECT_EQ(IK5FileLoad(nullptr, 0, 0, "", "", ""), nullptr);
  QDir().mkpath(Q(folder.Path("folder")));
  EXPECT_EQ(Load(folder.Path("folder")), nullptr);
  EXPECT_EQ(IK5LastLoadFailure(), IK5LoadFailure::kUnreadable);
}

// Puts value into the first directory entry of a little-endian TIFF with tag
// `tag` (a SHORT or LONG entry).
void SetTiffTag(QByteArray& tiff, int tag, std::uint32_t value) {
  const auto get = [&](qsizetype at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | uchar(tiff[at + i]);
    return v;
  };
  const qsizetype ifd = get(4, 4);
  for (std::uint32_t e = 0; e < get(ifd, 2); ++e) {
    const qsizetype entry = ifd + 2 + 12 * qsizetype(e);
    if (int(get(entry, 2)) != tag) continue;
    bmptest::Put(tiff, int(entry + 8), value, get(entry + 2, 2) == 3 ? 2 : 4);
  }
}

// Files whose headers promise more than the limits are refused before
// anything is allocated for the picture, and say that it is too large; the
// next picture that loads clears the answer.
TEST(OversizedFiles, AreRefusedBeforeAllocatingAndSaidToBeTooLarge) {
  Folder folder;
  const std::string path = folder.Path("big"), good = folder.Path("good");
  Handle small(Pattern(8, 8));
  ASSERT_EQ(Save(Format::Png, good.c_str(), small), 1);
  const auto saved = [&](Format format) {
    EXPECT_EQ(Save(format, path.c_str(), small), 1);
    return zvtest::ReadFile(Q(path));
  };
  bmptest::BmpSpec spec;
  spec.pixels = {0};
  QByteArray wideBmp = bmptest::Build(spec), hugeBmp = wideBmp;
  bmptest::Put(wideBmp, 18, 70000, 4);  // wider than any side may be
  bmptest::Put(hugeBmp, 18, 40000, 4);  // 40000² pixels: rows past a gigabyte
  bmptest::Put(hugeBmp, 22, 40000, 4);
  QByteArray jpeg = saved(Format::Jpeg);
  const qsizetype sof = jpeg.indexOf(QByteArray("\xFF\xC0", 2));
  ASSERT_GT(sof, 0);
  for (int i = 5; i < 9; ++i) jpeg[sof + i] = char(0xFF);  // 65535 × 65535
  QByteArray progressive = saved(Format::JpegProgressive);
  const qsizetype sof2 = progressive.indexOf(QByteArray("\xFF\xC2", 2));
  ASSERT_GT(sof2, 0);
  progressive[sof2 + 5] = progressive[sof2 + 7] = char(12000 >> 8);  // 12000²: rows fit, coefficients do not
  progressive[sof2 + 6] = progressive[sof2 + 8] = char(12000 & 0xFF);
  QByteArray png = saved(Format::Png);
  png[16] = png[20] = char(0x00);
  png[17] = png[21] = char(0x00);
  png[18] = png[22] = char(0xEA);  // 60000 × 60000, the header's checksum left as it was
  png[19] = png[23] = char(0x60);
  QByteArray tiff = saved(Format::Tiff);
  SetTiffTag(tiff, 256, 60000);
  SetTiffTag(tiff, 257, 60000);
  const struct {
    const char* name;
    QByteArray file;
  } cases[] = {{"BMP too wide", wideBmp}, {"BMP", hugeBmp},   {"JPEG", jpeg},
               {"progressive JPEG", progressive}, {"PNG", png}, {"TIFF", tiff}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    zvtest::WriteFile(Q(path), c.file);
    EXPECT_EQ(Load(path), nullptr);
    EXPECT_EQ(IK5LastLoadFailure(), IK5LoadFailure::kTooLarge);
    Handle loaded(Load(good));
    ASSERT_NE(loaded.h, nullptr);
    EXPECT_EQ(IK5LastLoadFailure(), IK5LoadFailure::kNone);
  }
  // A file of more than a gigabyte is not read at all.
  QFile sparse(Q(path));
  ASSERT_TRUE(sparse.resize((qint64(1) << 30) + 1));
  EXPECT_EQ(Load(path), nullptr);
  EXPECT_EQ(IK5LastLoadFailure(), IK5LoadFailure::kTooLarge);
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
