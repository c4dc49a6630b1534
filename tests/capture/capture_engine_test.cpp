// The capture engine: the grab, the frames of a run and their files and
// tiles, and the four ways a run stops.
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <gtest/gtest.h>

#include "capture_fixture.h"
#include "res/strings.h"
#include "support/fault_helpers.h"
#include "support/test_helpers.h"
#include "image/zv_image.h"
#include "platform/ui_seam.h"

namespace {

using zvtest::CaptureTest;
using zvtest::ScreenPixel;

// The picture's pixel at column x, screen row y (buffer row height − 1 − y).
QRgb PictureAt(const CZvImage& image, int x, int y) {
  const BYTE* p = image.resultPixels + std::size_t(image.height - 1 - y) * image.Stride() + 3 * x;
  return qRgb(p[2], p[1], p[0]);
}

TEST_F(CaptureTest, GrabIsExactlyTheRectangleWithScreenRowsBottomUp) {
  view->m_captureRect = CRect{10, 20, 110, 70};
  ASSERT_TRUE(engine->CaptureScreen());
  const CZvImage& image = *doc->m_pImage;
  ASSERT_EQ(image.width, 100);
  ASSERT_EQ(image.height, 50);
  EXPECT_EQ(image.bytesPerPixel, 3);
  // Bottom buffer row = screen row 69, top buffer row = screen row 20; bytes blue, green, red.
  const BYTE* bottom = image.resultPixels;
  EXPECT_EQ(bottom[0], (10 + 69) & 255);
  EXPECT_EQ(bottom[1], 69);
  EXPECT_EQ(bottom[2], 10);
  for (auto [x, y] : {std::pair{0, 0}, {99, 0}, {0, 49}, {99, 49}, {37, 21}})
    EXPECT_EQ(PictureAt(image, x, y), ScreenPixel(10 + x, 20 + y)) << x << "," << y;
}

TEST_F(CaptureTest, SourceOfTheWrongSizeStillGivesTheExactRectangle) {
  struct Short : zvtest::SyntheticScreen {
    QImage Grab(const CRect& r) override { return SyntheticScreen::Grab(CRect{r.left, r.top, r.right - 5, r.bottom + 3}); }
  };
  auto source = std::make_unique<Short>();
  engine->SetScreenSource(std::move(source));
  view->m_captureRect = CRect{0, 0, 40, 30};
  ASSERT_TRUE(engine->CaptureScreen());
  EXPECT_EQ(doc->m_pImage->width, 40);
  EXPECT_EQ(doc->m_pImage->height, 30);
  EXPECT_EQ(PictureAt(*doc->m_pImage, 39, 0), qRgb(0, 0, 0));  // the missing column is black
  EXPECT_EQ(PictureAt(*doc->m_pImage, 34, 29), ScreenPixel(34, 29));
}

TEST_F(CaptureTest, DesktopSourceGivesExactSizeAndBlackOffScreen) {
  auto desktop = zv::MakeDesktopScreenSource();
  QString reason;
  if (!desktop->IsAvailable(&reason)) GTEST_SKIP() << reason.toStdString();
  const QImage grab = desktop->Grab(CRect{-50, -40, 30, 20});
  ASSERT_EQ(grab.size(), QSize(80, 60));
  EXPECT_EQ(grab.pixel(0, 0) & 0xFFFFFF, 0u);   // left of and above every screen
  EXPECT_EQ(grab.pixel(49, 39) & 0xFFFFFF, 0u);
  EXPECT_TRUE(desktop->Grab(CRect{5, 5, 5, 9}).isNull());
}

TEST_F(CaptureTest, UnreadableScreenIsReportedAndNothingRuns) {
  screen->available = false;
  auto* kept = new CZvImage;
  doc->m_pImage = kept;
  EXPECT_FALSE(engine->CaptureScreen());
  EXPECT_EQ(doc->m_pImage, kept);
  engine->StartCapture();
  EXPECT_EQ(view->m_captureActive, 0);
  EXPECT_FALSE(engine->Timer().isActive());
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_EQ(ui.messages[1], QStringLiteral("unavailable here"));
  EXPECT_TRUE(screen->grabs.empty());
  EXPECT_FALSE(zv::CaptureUnavailableText().isEmpty());

  // A screen that becomes unreadable during a run stops it with the reason.
  screen->available = true;
  engine->StartCapture();
  screen->available = false;
  engine->OnTimer();
  EXPECT_EQ(view->m_captureActive, 0);
  EXPECT_EQ(ui.messages.back(), QStringLiteral("unavailable here"));
  EXPECT_TRUE(Frames().isEmpty());
}

TEST_F(CaptureTest, FrameLimitWritesThreeFramesThenStopsOnTheNextTick) {
  view->m_limitFrames = 3;
  view->m_captureRect = CRect{0, 0, 16, 8};
  engine->StartCapture();
  EXPECT_TRUE(engine->Timer().isActive());
  EXPECT_EQ(engine->Timer().interval(), 1000);
  for (int i = 0; i < 3; ++i) {
    now += 1000;
    engine->OnTimer();
  }
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(Frames(), (QStringList{"pic_000001.jpg", "pic_000002.jpg", "pic_000003.jpg"}));
  ASSERT_EQ(Tiles(), 3);
  EXPECT_EQ(doc->m_tilePaths[2], folder.path() + "/pic_000003.jpg");
  EXPECT_EQ(doc->m_tileNames[0], "pic_000001.jpg");
  EXPECT_EQ(frame->GetListCount(), 3);

  now += 1000;
  engine->OnTimer();
  EXPECT_EQ(screen->grabs.size(), 3u);  // stopped before grabbing
  EXPECT_EQ(Frames().size(), 3);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0], QString::fromUtf8(zv::kFrameLimitText));
  EXPECT_EQ(view->m_captureActive, 0);
  EXPECT_EQ(view->m_captureRunning, 0);
  EXPECT_FALSE(engine->Timer().isActive());

  // A saved frame is a real JPEG of the rectangle.
  CZvImage saved;
  ASSERT_TRUE(saved.LoadFile(QFile::encodeName(folder.path() + "/pic_000002.jpg").constData()));
  EXPECT_EQ(saved.width, 16);
  EXPECT_EQ(saved.height, 8);
}

TEST_F(CaptureTest, FrameLimitCountsTheCurrentRunOnly) {
  view->m_limitFrames = 2;
  engine->StartCapture();
  engine->OnTimer();
  engine->OnTimer();
  engine->OnTimer();  // stops
  ui.messages.clear();
  engine->StartCapture();
  engine->OnTimer();
  engine->OnTimer();
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(Frames().size(), 4);
  EXPECT_EQ(Frames().last(), "pic_000004.jpg");
}

TEST_F(CaptureTest, OverlongTickSavesItsFrameThenStops) {
  engine->StartCapture();
  screen->onGrab = [this] { now += 1200; };
  engine->OnTimer();
  EXPECT_EQ(Frames(), QStringList{"pic_000001.jpg"});
  EXPECT_EQ(Tiles(), 1);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0], QStringLiteral("処理が間に合いません。"));
  EXPECT_EQ(view->m_captureActive, 0);

  // A tick of exactly the interval is in time.
  ui.messages.clear();
  screen->onGrab = [this] { now += 1000; };
  engine->StartCapture();
  engine->OnTimer();
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(view->m_captureActive, 1);
}

TEST_F(CaptureTest, TimeLimitCountsFromTheLatestStartOrResume) {
  view->m_limitMinutes = 1;
  view->m_stopOnCount = 0;
  engine->StartCapture();
  engine->OnTimer();  // the run's clock starts here
  now += 50000;
  engine->OnTimer();
  engine->PauseCapture();
  EXPECT_EQ(view->m_captureRunning, 0);
  now += 50000;
  engine->OnTimer();  // paused: nothing
  EXPECT_EQ(Frames().size(), 2);
  engine->PauseCapture();  // resume: the time counts afresh
  now += 1000;
  engine->OnTimer();
  now += 59000;
  engine->OnTimer();  // 59 s since the resume's first tick (at its previous tick's end: 0 s)
  now += 2000;
  engine->OnTimer();  // previous tick ended 59 s in: still running
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(Frames().size(), 5);
  now += 1000;
  engine->OnTimer();  // previous tick ended 61 s in
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0], QString::fromUtf8(zv::kTimeLimitText));
  EXPECT_EQ(Frames().size(), 5);
}

TEST_F(CaptureTest, FreeSpaceLimitIsComparedInSixtyFourBits) {
  struct Case {
    quint64 freeBytes;
    int limitGB;
    bool stops;
  } cases[] = {
      {quint64(1) << 30, 1, true},                    // 1 048 576 KB free: at the limit
      {(quint64(1) << 30) + 1024, 1, false},          // one KB more
      {quint64(3) << 40, 100, false},                 // 3 TiB: more KB than a 32-bit count holds
      {(quint64(100) << 30) - 1, 100, true},
      {0, 1, true},                                   // a drive with no room left
  };
  for (const Case& c : cases) {
    freeBytes = c.freeBytes;
    view->m_limitGB = c.limitGB;
    ui.messages.clear();
    engine->StartCapture();
    engine->OnTimer();
    EXPECT_EQ(view->m_captureActive == 0, c.stops) << c.freeBytes;
    EXPECT_EQ(!ui.messages.empty() && ui.messages[0] == QString::fromUtf8(zv::kDiskLimitText), c.stops);
    engine->StopCapture();
  }
  freeBytes = quint64(3) << 40;
  EXPECT_EQ(doc->GetCaptureFreeKB(), qint64(3) << 30);
}

// A full output folder: the frame that cannot be written whole leaves no
// file, is neither listed nor counted, and ends the run with the message,
// which names the folder.
TEST_F(CaptureTest, FrameThatCannotBeWrittenIsNotCountedAndEndsTheRun) {
  view->m_captureRect = CRect{0, 0, 240, 160};
  engine->StartCapture();
  engine->OnTimer();
  ASSERT_EQ(Frames(), QStringList{"pic_000001.jpg"});
  {
    zvtest::ScopedFileSizeLimit full(1024);  // every frame is larger
    engine->OnTimer();
  }
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"pic_000001.jpg"});
  EXPECT_EQ(Tiles(), 1);
  EXPECT_EQ(frame->GetListCount(), 1);
  EXPECT_EQ(view->m_frameCount, 1);
  EXPECT_EQ(view->m_captureActive, 0);
  EXPECT_FALSE(engine->Timer().isActive());
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0], res::LoadString(res::IDS_SAVE_FAILED) + "\n”" + folder.path() + "”");

  // Room again: the next run goes on with the number that was not used.
  engine->StartCapture();
  engine->OnTimer();
  EXPECT_EQ(Frames(), (QStringList{"pic_000001.jpg", "pic_000002.jpg"}));
  EXPECT_EQ(Tiles(), 2);
}

TEST_F(CaptureTest, RestartNeverOverwritesEarlierFrames) {
  ASSERT_TRUE(zvtest::WriteFile(folder.path() + "/pic_000001.jpg", "earlier run"));
  ASSERT_TRUE(zvtest::WriteFile(folder.path() + "/pic_000003.jpg", "earlier run"));
  view->m_limitFrames = 2;
  engine->StartCapture();
  engine->OnTimer();
  engine->OnTimer();
  EXPECT_EQ(zvtest::ReadFile(folder.path() + "/pic_000001.jpg"), QByteArray("earlier run"));
  EXPECT_EQ(zvtest::ReadFile(folder.path() + "/pic_000003.jpg"), QByteArray("earlier run"));
  ASSERT_EQ(Tiles(), 2);
  EXPECT_EQ(doc->m_tileNames[0], "pic_000002.jpg");
  EXPECT_EQ(doc->m_tileNames[1], "pic_000004.jpg");
  // Skipped numbers are not frames of the run: the limit of 2 is reached now.
  EXPECT_TRUE(ui.messages.empty());
  engine->OnTimer();
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0], QString::fromUtf8(zv::kFrameLimitText));

  // A new document restarts the numbering; the files on disk still win.
  view->OnInitialUpdate();
  view->m_captureRect = CRect{0, 0, 8, 8};
  engine->StartCapture();
  engine->OnTimer();
  EXPECT_EQ(doc->m_tileNames.back(), "pic_000005.jpg");
}

TEST_F(CaptureTest, PrefixAndNumbersBeyondSixDigits) {
  view->m_capturePrefix = "shot";
  view->m_frameCount = 999999;
  engine->StartCapture();
  engine->OnTimer();
  EXPECT_EQ(Frames(), QStringList{"shot1000000.jpg"});
}

}  // namespace
