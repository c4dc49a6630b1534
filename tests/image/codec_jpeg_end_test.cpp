// JPEG files that end without their end marker: a whole picture so written
// reads as the whole file does, in every way of coding that a camera or a
// program uses; a file whose data stops early (inside a scan, or between the
// scans of a picture coded in several) is refused, never filled in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codec_test_util.h"
#include "jpeg_builder.h"
#include "support/test_helpers.h"

using namespace codectest;
using jpegtest::Coding;

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

const char* Name(Coding coding) {
  switch (coding) {
    case Coding::kBaseline: return "baseline";
    case Coding::kProgressive: return "progressive";
    case Coding::kScanPerComponent: return "a scan per component";
    case Coding::kRestarts: return "restart markers";
    case Coding::kArithmetic: return "arithmetic";
  }
  return "";
}

TEST(JpegEndMarker, AWholePictureWithoutItReadsAsTheWholeFile) {
  Folder folder;
  const std::string path = folder.Path("picture.jpg");
  for (Coding coding : {Coding::kBaseline, Coding::kProgressive, Coding::kScanPerComponent, Coding::kRestarts}) {
    SCOPED_TRACE(Name(coding));
    const QByteArray whole = jpegtest::Encoded(61, 45, coding);
    ASSERT_FALSE(whole.isEmpty());
    ASSERT_TRUE(zvtest::WriteFile(Q(path), whole));
    Handle expected(Load(path));
    ASSERT_NE(expected.h, nullptr);

    ASSERT_TRUE(zvtest::WriteFile(Q(path), jpegtest::WithoutEndMarker(whole)));
    Handle loaded(Load(path));
    ASSERT_NE(loaded.h, nullptr);
    EXPECT_EQ(IK5LastLoadFailure(), IK5LoadFailure::kNone);
    EXPECT_EQ(Rows(loaded), Rows(expected));
  }
}

// Each file ends without the end marker, as a file cut short by a lost
// connection or a full card does.
TEST(JpegEndMarker, DataThatStopsEarlyIsStillRefused) {
  const QByteArray baseline = jpegtest::Encoded(61, 45, Coding::kBaseline);
  const QByteArray progressive = jpegtest::Encoded(61, 45, Coding::kProgressive);
  const QByteArray perComponent = jpegtest::Encoded(61, 45, Coding::kScanPerComponent);
  const QByteArray restarts = jpegtest::Encoded(61, 45, Coding::kRestarts);
  const QByteArray arithmetic = jpegtest::Encoded(61, 45, Coding::kArithmetic);
  for (const QByteArray* file : {&baseline, &progressive, &perComponent, &restarts, &arithmetic})
    ASSERT_FALSE(file->isEmpty());
  const auto progressiveScans = jpegtest::ScanStarts(progressive);
  ASSERT_EQ(progressiveScans.size(), 10u);
  const auto componentScans = jpegtest::ScanStarts(perComponent);
  ASSERT_EQ(componentScans.size(), 3u);
  const qsizetype lastScanData = jpegtest::ScanData(progressive, progressiveScans[9]);
  // Right before the restart marker in the middle of the scan: the rows
  // before it are whole, those after it missing.
  const qsizetype restartAt = [&] {
    std::vector<qsizetype> markers;
    for (qsizetype at = jpegtest::ScanData(restarts, jpegtest::ScanStarts(restarts)[0]); at + 1 < restarts.size(); ++at)
      if (uchar(restarts[at]) == 0xFF && uchar(restarts[at + 1]) >= 0xD0 && uchar(restarts[at + 1]) <= 0xD7)
        markers.push_back(at);
    return markers.empty() ? qsizetype(0) : markers[markers.size() / 2];
  }();
  ASSERT_GT(restartAt, 0);

  const struct {
    const char* name;
    QByteArray bytes;
  } cases[] = {
      {"baseline cut in the middle of its rows", jpegtest::CutShort(baseline)},
      {"baseline without the last byte of its data", jpegtest::WithoutEndMarker(baseline).chopped(1)},
      {"restart intervals cut at a restart marker", restarts.left(restartAt)},
      {"progressive without its last scan", jpegtest::CutShort(progressive)},
      {"progressive with two of its ten scans", progressive.left(progressiveScans[2])},
      {"progressive cut inside its last scan", progressive.left((lastScanData + progressive.size()) / 2)},
      {"a scan per component with the first scan alone", perComponent.left(componentScans[1])},
      {"a scan per component without the last scan", perComponent.left(componentScans[2])},
      {"arithmetic cut in the middle of its rows", jpegtest::CutShort(arithmetic)},
  };
  Folder folder;
  const std::string path = folder.Path("cut.jpg");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_FALSE(c.bytes.endsWith(QByteArray("\xFF\xD9", 2)));
    ASSERT_TRUE(zvtest::WriteFile(Q(path), c.bytes));
    Handle loaded(Load(path));
    EXPECT_EQ(loaded.h, nullptr);
    EXPECT_EQ(IK5LastLoadFailure(), IK5LoadFailure::kUnreadable);
  }
}

}  // namespace
