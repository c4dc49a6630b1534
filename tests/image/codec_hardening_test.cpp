// Files that ask for more than they hold, pictures cut short, files of
// endless scans, pictures without the memory for them, and the permissions
// of saved files.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QFile>

#include <fstream>
#include <thread>
#include <vector>

#include "child_process.h"
#include "codec_test_util.h"
#include "jpeg_builder.h"
#include "support/fault_helpers.h"
#include "support/test_helpers.h"

using namespace codectest;

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

mode_t ModeOf(const std::string& path) {
  struct stat st {};
  stat(path.c_str(), &st);
  return st.st_mode & 07777;
}

// Sets the process umask for the lifetime of the object.
struct ScopedUmask {
  explicit ScopedUmask(mode_t mask) : previous(umask(mask)) {}
  ~ScopedUmask() { umask(previous); }
  mode_t previous;
};

mode_t CurrentUmask() {
  const mode_t mask = umask(0);
  umask(mask);
  return mask;
}

TEST(SavedFileMode, NewFilesFollowTheUmaskAndReplacedFilesKeepTheirMode) {
  Folder folder;
  ScopedUmask mask(027);
  Handle picture(Pattern(5, 3));
  const std::string fresh = folder.Path("fresh.png");
  ASSERT_EQ(Save(Format::Png, fresh.c_str(), picture), 1);
  EXPECT_EQ(ModeOf(fresh), mode_t(0640));

  const std::string kept = folder.Path("kept.tif");
  ASSERT_TRUE(zvtest::WriteFile(Q(kept), "old"));
  ASSERT_EQ(chmod(kept.c_str(), 0604), 0);
  ASSERT_EQ(Save(Format::Tiff, kept.c_str(), picture), 1);
  EXPECT_EQ(ModeOf(kept), mode_t(0604));
}

TEST(SavedFileMode, SavesFromManyThreadsLeaveTheUmaskAlone) {
  Folder folder;
  ScopedUmask mask(022);
  Handle picture(Pattern(4, 4));
  std::vector<std::thread> workers;
  for (int t = 0; t < 16; ++t) {
    workers.emplace_back([&, t] {
      for (int i = 0; i < 300; ++i) {
        const std::string path = folder.Path(("t" + std::to_string(t) + "_" + std::to_string(i) + ".bmp").c_str());
        Save(Format::Bmp, path.c_str(), picture);
      }
    });
  }
  for (auto& w : workers) w.join();
  EXPECT_EQ(CurrentUmask(), mode_t(022));
  const QStringList names = folder.Entries();
  ASSERT_EQ(names.size(), 16 * 300);
  for (const QString& name : names) EXPECT_EQ(ModeOf(folder.Path(name.toUtf8().constData())), mode_t(0644)) << name.toStdString();
}

// A chunk of the given type and data with its length and check value.
QByteArray PngChunk(const char* type, const QByteArray& data, quint32 claimedLength = 0) {
  QByteArray chunk;
  const quint32 length = claimedLength ? claimedLength : quint32(data.size());
  for (int i = 3; i >= 0; --i) chunk.append(char(length >> (8 * i)));
  const QByteArray body = QByteArray(type, 4) + data;
  chunk.append(body);
  quint32 crc = 0xFFFFFFFFu;
  for (char c : body) {
    crc ^= quint8(c);
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  crc ^= 0xFFFFFFFFu;
  for (int i = 3; i >= 0; --i) chunk.append(char(crc >> (8 * i)));
  return chunk;
}

TEST(PngLimits, ChunksClaimingMoreThanTheFileAreRefusedWithoutAllocating) {
  Folder folder;
  const std::string path = folder.Path("claim.png");
  Handle picture(Pattern(3, 2));
  ASSERT_EQ(Save(Format::Png, path.c_str(), picture), 1);
  const QByteArray good = zvtest::ReadFile(Q(path));
  const qsizetype afterHeader = 8 + 25;  // signature and IHDR
  for (const char* type : {"tEXt", "zTXt", "iTXt", "sPLT", "iCCP", "prVt"}) {
    SCOPED_TRACE(type);
    // 71 bytes: signature, header, and a chunk that claims almost 2 GB.
    const QByteArray bomb = good.left(afterHeader) + PngChunk(type, QByteArray(26, 'a'), 0x7FFFFFF0u);
    ASSERT_TRUE(zvtest::WriteFile(Q(path), bomb));
    const long before = zvtest::PeakResidentKiB();
    EXPECT_EQ(Load(path), nullptr);
    EXPECT_LT(zvtest::PeakResidentKiB() - before, 64 * 1024);
  }
}

TEST(PngLimits, HonestTextAndProfileChunksAreSkippedAndThePictureLoads) {
  Folder folder;
  const std::string path = folder.Path("text.png");
  Handle picture(Pattern(7, 5));
  ASSERT_EQ(Save(Format::Png, path.c_str(), picture), 1);
  const QByteArray good = zvtest::ReadFile(Q(path));
  const qsizetype afterHeader = 8 + 25;
  const QByteArray withText = good.left(afterHeader) + PngChunk("tEXt", QByteArray("Comment\0", 8) + QByteArray(5000, 'x')) +
                              PngChunk("iCCP", QByteArray("p\0\0", 3) + QByteArray(300, '\x01')) + good.mid(afterHeader);
  ASSERT_TRUE(zvtest::WriteFile(Q(path), withText));
  Handle loaded(Load(path));
  ASSERT_NE(loaded.h, nullptr);
  EXPECT_EQ(Rows(loaded), Rows(picture));
}

#if defined(__SANITIZE_ADDRESS__)
constexpr long kRowShadowMiB = 96;
#else
constexpr long kRowShadowMiB = 0;
#endif
#if defined(__SANITIZE_THREAD__)
constexpr bool kThreadSanitizer = true;
#else
constexpr bool kThreadSanitizer = false;
#endif

// A saved JPEG's bytes.
QByteArray JpegOf(const Folder& folder, int w, int h, Format format) {
  const std::string path = folder.Path("source.jpg");
  Handle picture(Pattern(w, h));
  if (Save(format, path.c_str(), picture) != 1) return QByteArray();
  return zvtest::ReadFile(Q(path));
}

// Puts width and height into the frame header (baseline or progressive).
void SetFrameSize(QByteArray& jpeg, int width, int height) {
  qsizetype sof = jpeg.indexOf(QByteArray("\xFF\xC0", 2));
  if (sof < 0) sof = jpeg.indexOf(QByteArray("\xFF\xC2", 2));
  ASSERT_GT(sof, 0);
  jpeg[sof + 5] = char(height >> 8);
  jpeg[sof + 6] = char(height);
  jpeg[sof + 7] = char(width >> 8);
  jpeg[sof + 8] = char(width);
}

// The file up to and into its first scan, then the end marker.
QByteArray CutFirstScan(const QByteArray& jpeg, qsizetype keep) {
  const qsizetype sos = jpeg.indexOf(QByteArray("\xFF\xDA", 2));
  const qsizetype data = sos + 2 + ((uchar(jpeg[sos + 2]) << 8) | uchar(jpeg[sos + 3]));
  return jpeg.left(data + keep) + QByteArray("\xFF\xD9", 2);
}

TEST(JpegLimits, ScansCutShortByAMarkerAreRefused) {
  Folder folder;
  const std::string path = folder.Path("cut.jpg");
  for (Format format : {Format::Jpeg, Format::JpegProgressive}) {
    const QByteArray whole = JpegOf(folder, 64, 48, format);
    ASSERT_FALSE(whole.isEmpty());
    ASSERT_TRUE(zvtest::WriteFile(Q(path), whole));
    Handle complete(Load(path));
    ASSERT_NE(complete.h, nullptr);
    ASSERT_TRUE(zvtest::WriteFile(Q(path), CutFirstScan(whole, 40)));
    EXPECT_EQ(Load(path), nullptr) << (format == Format::Jpeg ? "baseline" : "progressive");
  }
}

TEST(JpegLimits, SmallFilesPromisingHugePicturesAreRefusedWithoutTheMemory) {
  Folder folder;
  const std::string path = folder.Path("bomb.jpg");
  // A few hundred bytes whose header claims 16000 × 16000 pixels.
  for (Format format : {Format::Jpeg, Format::JpegProgressive}) {
    QByteArray bomb = CutFirstScan(JpegOf(folder, 16, 16, format), 20);
    SetFrameSize(bomb, 16000, 16000);
    ASSERT_LT(bomb.size(), 1000);
    ASSERT_TRUE(zvtest::WriteFile(Q(path), bomb));
    const long before = zvtest::PeakResidentKiB();
    EXPECT_EQ(Load(path), nullptr);
    // The rows are reserved before the first scan shows it is cut short, but
    // never written (an address sanitizer's shadow of them is: 96 MB; under
    // the thread sanitizer they take more than their own size, so its builds
    // cannot tell).
    if (!kThreadSanitizer) {
      EXPECT_LT(zvtest::PeakResidentKiB() - before, (64 + kRowShadowMiB) * 1024);
    }
  }
}

TEST(JpegLimits, AProgressiveFileCountsItsCoefficientsInTheSizeCheck) {
  Folder folder;
  const QByteArray baseline = JpegOf(folder, 16, 16, Format::Jpeg);
  const QByteArray progressive = JpegOf(folder, 16, 16, Format::JpegProgressive);
  struct Case {
    const QByteArray* file;
    int side;
    bool fits;
  } cases[] = {
      // 12000²: 432 MB of rows fit; the coefficients of three full-size
      // components add 864 MB, past the 1 GiB limit.
      {&baseline, 12000, true},
      {&progressive, 12000, false},
      {&progressive, 4000, true},
  };
  for (const Case& c : cases) {
    QByteArray file = *c.file;
    SetFrameSize(file, c.side, c.side);
    EXPECT_EQ(ik5::JpegFitsInMemory(reinterpret_cast<const unsigned char*>(file.constData()), std::size_t(file.size())),
              c.fits)
        << (c.file == &baseline ? "baseline " : "progressive ") << c.side;
  }
}

// A progressive file's first scan repeated: up to the limit it still loads
// as the same picture; one scan more and it is refused as a damaged file,
// before the decoder works through the scans.
TEST(JpegLimits, AFileOfMoreScansThanAnyRealOneIsRefused) {
  Folder folder;
  const std::string path = folder.Path("scans.jpg");
  const QByteArray original = jpegtest::Saved(64, 48, true);
  ASSERT_EQ(jpegtest::ScanCount(original), 10);
  ASSERT_TRUE(zvtest::WriteFile(Q(path), original));
  Handle plain(Load(path));
  ASSERT_NE(plain.h, nullptr);
  for (int scans : {11, 500}) {
    SCOPED_TRACE(scans);
    const QByteArray repeated = jpegtest::WithScans(original, scans);
    ASSERT_EQ(jpegtest::ScanCount(repeated), scans);
    ASSERT_TRUE(zvtest::WriteFile(Q(path), repeated));
    Handle loaded(Load(path));
    ASSERT_NE(loaded.h, nullptr);
    EXPECT_EQ(Rows(loaded), Rows(plain));
  }
  for (int scans : {501, 5000}) {
    SCOPED_TRACE(scans);
    ASSERT_TRUE(zvtest::WriteFile(Q(path), jpegtest::WithScans(original, scans)));
    EXPECT_EQ(Load(path), nullptr);
    EXPECT_EQ(IK5LastLoadFailure(), IK5LoadFailure::kUnreadable);
  }
}

// Set in the fresh run of the test program that loads the files, one path a
// line.
constexpr char kFilesToLoad[] = "ZV_TEST_FILES_TO_LOAD_WITHOUT_MEMORY";

// 4000 × 3000 pictures read in a fresh process with only 24 MB more address
// space than it holds: the rows (36 MB), the TIFF reader's raster (48 MB) or
// the progressive decoder's coefficients (72 MB) cannot be had, and every
// reader says that memory ran short, not that the file is bad. The JPEG
// files are small ones whose headers claim that size: the memory runs out
// before their data would. (A forked child would not do: it could take the
// memory from the free space the tests before left in the heap.)
TEST(LoadFailure, AValidPictureWithoutTheMemoryForItSaysSo) {
  if (zvtest::kSanitizerAddressSpace) GTEST_SKIP() << "the sanitizers reserve address space of their own";
  if (qEnvironmentVariableIsSet(kFilesToLoad)) {
    ASSERT_TRUE(LimitAddressSpace(rlim_t(24) << 20));
    for (const QString& path : qEnvironmentVariable(kFilesToLoad).split(QLatin1Char('\n'))) {
      Handle loaded(Load(path.toStdString()));
      EXPECT_EQ(loaded.h, nullptr) << path.toStdString();
      EXPECT_EQ(IK5LastLoadFailure(), IK5LoadFailure::kOutOfMemory) << path.toStdString();
    }
    return;
  }
  Folder folder;
  QStringList paths;
  for (bool progressive : {false, true}) {
    paths << Q(folder.Path(progressive ? "progressive.jpg" : "baseline.jpg"));
    const QByteArray claiming = jpegtest::ClaimingSize(jpegtest::Saved(16, 16, progressive), 4000, 3000);
    ASSERT_TRUE(zvtest::WriteFile(paths.back(), claiming));
  }
  Handle grey(IK5CreateImage(4000, 3000, 24, 90, 120, 150, 0, "", "", ""));
  for (Format format : {Format::Png, Format::TiffPackBits}) {
    paths << Q(folder.Path(format == Format::Png ? "grey.png" : "grey.tif"));
    ASSERT_EQ(Save(format, paths.back().toStdString().c_str(), grey), 1);
  }
  EXPECT_EQ(RunThisTestAfresh(kFilesToLoad, paths.join(QLatin1Char('\n')).toUtf8()), 0);
}

}  // namespace
