// The document's capture commands and the two capture windows: the way to a
// capture run (range, settings, start), the states of the commands during a
// run, the range and frame windows, and the test loop.
#include <cstring>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "app/globals.h"
#include "capture/capture_frame_dlg.h"
#include "capture/capture_range_dlg.h"
#include "capture/capture_settings_dlg.h"
#include "capture_fixture.h"
#include "image/zv_image.h"
#include "platform/message_pump.h"
#include "res/command_ids.h"
#include "res/strings.h"
#include "support/test_helpers.h"

namespace {

using zvtest::CaptureTest;

constexpr int kRange = 33079, kStart = 33084, kStop = 33085, kPause = 33091, kSettings = 33086;

void Click(zv::DialogControls& d, int id) {
  if (auto* button = qobject_cast<QAbstractButton*>(d.GetDlgItem(id))) button->click();
}

bool Enabled(int id) { return zv::CommandRouter::Query(id).enabled; }

TEST_F(CaptureTest, StartNeedsTheRangeAndAConfirmedFolder) {
  doc->m_captureFolderSet = 0;
  doc->m_captureFolder.clear();
  EXPECT_TRUE(Enabled(kRange));
  EXPECT_FALSE(Enabled(kStart));

  ASSERT_TRUE(zv::CommandRouter::Dispatch(kRange));
  CCaptureRangeDlg* range = engine->RangeWindow();
  ASSERT_NE(range, nullptr);
  EXPECT_TRUE(range->isVisible());
  EXPECT_EQ(view->m_pRangeDlg, range);
  EXPECT_FALSE(Enabled(kRange));
  EXPECT_TRUE(doc->IsCaptureRangeShown());

  Click(*range, 1232);  // 範囲設定
  EXPECT_FALSE(range->isVisible());
  EXPECT_EQ(view->m_rangeSet, 1);
  EXPECT_FALSE(Enabled(kStart));  // no folder yet

  ui.dialogHandlers.push_back([&](QDialog& d) {
    auto& dlg = dynamic_cast<CCaptureSettingsDlg&>(d);
    dlg.SetDlgItemText(1233, "250");
    ui.folderAnswers.push_back(folder.path());
    Click(dlg, 1235);
    dlg.accept();
    return 0;
  });
  ASSERT_TRUE(zv::CommandRouter::Dispatch(kSettings));
  EXPECT_EQ(doc->m_captureFolderSet, 1);
  EXPECT_EQ(doc->m_captureFolder, folder.path());
  EXPECT_EQ(view->m_interval, 250);
  EXPECT_TRUE(Enabled(kStart));

  // A run: start, pause, stop, and what is greyed meanwhile.
  ASSERT_TRUE(zv::CommandRouter::Dispatch(kStart));
  EXPECT_EQ(engine->Timer().interval(), 250);
  EXPECT_TRUE(doc->IsCaptureRunning());
  for (int id : {kStart, kRange, kSettings}) EXPECT_FALSE(Enabled(id)) << id;
  EXPECT_TRUE(Enabled(kStop));
  EXPECT_FALSE(zv::CommandRouter::Query(kPause).checked);
  ASSERT_TRUE(zv::CommandRouter::Dispatch(kPause));
  EXPECT_TRUE(zv::CommandRouter::Query(kPause).checked);
  EXPECT_TRUE(Enabled(kPause));
  ASSERT_TRUE(zv::CommandRouter::Dispatch(kStop));
  EXPECT_FALSE(doc->IsCaptureRunning());
  EXPECT_FALSE(Enabled(kStop));
  EXPECT_FALSE(Enabled(kPause));
  EXPECT_TRUE(Enabled(kStart));
}

TEST_F(CaptureTest, CommandsStayOutWhileBusy) {
  view->m_rangeSet = 1;
  doc->m_busy = 1;
  for (int id : {kRange, kStart, kSettings}) EXPECT_FALSE(Enabled(id)) << id;
  doc->OnCaptureStart();
  doc->OnCaptureRange();
  doc->OnCaptureSettings();
  EXPECT_EQ(view->m_captureActive, 0);
  EXPECT_EQ(view->m_rangeShown, 0);
  EXPECT_EQ(ui.dialogsShown, 0);
}

TEST_F(CaptureTest, CancelledSettingsChangeNothing) {
  doc->m_captureFolderSet = 0;
  ui.dialogHandlers.push_back([&](QDialog& d) {
    auto& dlg = dynamic_cast<CCaptureSettingsDlg&>(d);
    ui.folderAnswers.push_back("/elsewhere");
    Click(dlg, 1235);
    dlg.SetDlgItemText(1233, "5000");
    dlg.reject();
    return 0;
  });
  doc->OnCaptureSettings();
  EXPECT_EQ(doc->m_captureFolderSet, 0);
  EXPECT_EQ(doc->m_captureFolder, folder.path());
  EXPECT_EQ(view->m_interval, 1000);
}

TEST_F(CaptureTest, RangeWindowTestShotAndClose) {
  doc->OnCaptureRange();
  CCaptureRangeDlg* range = engine->RangeWindow();
  ASSERT_NE(range, nullptr);
  range->move(40, 30);
  const CRect under = zv::ScreenRectOfWindow(*range);
  ASSERT_FALSE(under.IsRectEmpty());
  const CRect kept = view->m_captureRect;

  Click(*range, 1230);  // 試し撮り
  ASSERT_EQ(screen->grabs.size(), 1u);
  EXPECT_EQ(screen->grabs[0], under);
  EXPECT_EQ(ui.waits, std::vector<int>{1000});
  EXPECT_EQ(view->m_captureRect, kept);
  EXPECT_TRUE(range->isVisible());
  ASSERT_NE(doc->m_pImage, nullptr);
  EXPECT_EQ(doc->m_pImage->width, under.Width());
  EXPECT_EQ(view->m_displayMode, 4);

  range->reject();  // Escape or the close box
  EXPECT_FALSE(range->isVisible());
  EXPECT_EQ(view->m_rangeShown, 0);
  EXPECT_TRUE(Enabled(kRange));
  doc->OnCaptureRange();  // the same window comes back
  EXPECT_EQ(engine->RangeWindow(), range);
  EXPECT_TRUE(range->isVisible());
}

TEST_F(CaptureTest, FrameWindowSetsTheRectangleWhenReleasedAndCancelLeavesComposeMode) {
  view->m_captureRect = CRect{5, 6, 25, 16};
  doc->OnCaptureFrame();
  auto* dlg = doc->m_pCaptureFrame;
  ASSERT_NE(dlg, nullptr);
  EXPECT_TRUE(dlg->isVisible());
  ASSERT_NE(doc->m_pImage, nullptr);
  EXPECT_EQ(doc->m_pImage->width, 20);
  EXPECT_EQ(doc->m_pImage->height, 10);

  dlg->move(70, 80);
  const QPoint at(10, 10);
  QMouseEvent release(QEvent::MouseButtonRelease, at, dlg->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QCoreApplication::sendEvent(dlg, &release);
  EXPECT_EQ(view->m_captureRect, zv::ScreenRectOfWindow(*dlg));
  EXPECT_EQ(view->m_captureRect.Width(), dlg->frameGeometry().width());

  doc->m_composeMode = 1;
  frame->m_toolType = 3;
  dlg->reject();
  EXPECT_EQ(doc->m_composeMode, 0);
  EXPECT_EQ(frame->m_toolType, 0);
  EXPECT_FALSE(dlg->isVisible());
  EXPECT_EQ(doc->m_pCaptureFrame, dlg);  // the object stays with the document
}

// The frame window is refused during compose mode (it would replace the
// picture being blended and the mode's tool window), and its Escape outside
// the mode leaves the picture's buffers alone.
TEST_F(CaptureTest, FrameWindowAndComposeModeNeverMeetHalfway) {
  doc->m_pImage = zvtest::MakeImage(4, 2, [](int x, int, int c) { return x * 10 + c; }).release();
  doc->m_pImage->CopyResultToSource();
  doc->m_pImage->CopyResultToOverlay();
  doc->m_pImage->FillMask(0);
  doc->m_composeMode = 1;
  frame->m_toolType = 2;
  const QByteArray blend = zvtest::Bytes(*doc->m_pImage, doc->m_pImage->resultPixels);
  doc->OnCaptureFrame();
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0], QStringLiteral("合成モード中です。確定またはキャンセルで合成を終えてから実行してください。"));
  EXPECT_EQ(doc->m_composeMode, 1);
  EXPECT_EQ(frame->m_toolType, 2);
  EXPECT_EQ(doc->m_pCaptureFrame, nullptr);
  EXPECT_EQ(screen->grabs.size(), 0u);
  EXPECT_EQ(zvtest::Bytes(*doc->m_pImage, doc->m_pImage->resultPixels), blend);

  doc->EndCompositeMode();
  doc->OnCaptureFrame();
  ASSERT_NE(doc->m_pCaptureFrame, nullptr);
  EXPECT_FALSE(doc->m_pCaptureFrame->IsComposeTool());

  CZvImage& grab = *doc->m_pImage;
  grab.CopyResultToOverlay();
  std::memset(grab.overPixels, 7, grab.BufferSize());
  const QByteArray shown = zvtest::Bytes(grab, grab.resultPixels);
  doc->m_pCaptureFrame->reject();
  EXPECT_EQ(zvtest::Bytes(grab, grab.resultPixels), shown);
  EXPECT_FALSE(grab.IsOverlayEmpty());
}

// Compose mode has the picture in hand: a run during it writes and lists its
// frames and leaves the blend alone; once the mode has ended, the next frame
// is shown.
TEST_F(CaptureTest, ARunDuringComposeModeListsItsFramesAndLeavesTheBlend) {
  doc->m_pImage = zvtest::MakeImage(4, 2, [](int x, int, int c) { return x * 10 + c; }).release();
  const CZvImage* kept = doc->m_pImage;
  const QByteArray shown = zvtest::Bytes(*kept, kept->resultPixels);
  doc->m_composeMode = 1;
  view->m_captureRect = CRect{0, 0, 16, 8};
  engine->StartCapture();
  engine->OnTimer();
  engine->OnTimer();
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(view->m_captureActive, 1);
  EXPECT_EQ(Frames(), (QStringList{"pic_000001.jpg", "pic_000002.jpg"}));
  EXPECT_EQ(Tiles(), 2);
  EXPECT_EQ(frame->GetListCount(), 2);
  EXPECT_EQ(doc->m_pImage, kept);
  EXPECT_EQ(zvtest::Bytes(*kept, kept->resultPixels), shown);

  doc->m_composeMode = 0;
  engine->OnTimer();
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(doc->m_pImage->width, 16);
  EXPECT_EQ(Tiles(), 3);
}

// Both windows hide their default button; Enter still reaches it, from the
// window or from a visible button that has the focus: the frame window
// confirms its rectangle and closes, the range window keeps itself.
TEST_F(CaptureTest, EnterConfirmsTheFrameWindowAndLeavesTheRangeWindow) {
  const struct {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool onButton;  // sent to the focused コマドリスタート / 試し撮り
  } cases[] = {
      {"Return on the window", Qt::Key_Return, Qt::NoModifier, false},
      {"keypad Enter on the window", Qt::Key_Enter, Qt::KeypadModifier, false},
      {"Return on a focused button", Qt::Key_Return, Qt::NoModifier, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    view->m_captureRect = CRect{1, 2, 3, 4};
    doc->OnCaptureFrame();
    doc->m_composeMode = 1;  // Enter must not act as the Escape that leaves it
    auto* dlg = doc->m_pCaptureFrame;
    ASSERT_TRUE(dlg && dlg->isVisible());
    dlg->move(60, 50);
    const int grabs = int(screen->grabs.size());
    QWidget* target = c.onButton ? dlg->GetDlgItem(1229) : static_cast<QWidget*>(dlg);
    QTest::keyClick(target, c.key, c.modifiers);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(view->m_captureRect, zv::ScreenRectOfWindow(*dlg));
    EXPECT_EQ(doc->m_composeMode, 1);  // OK, not Cancel
    EXPECT_EQ(int(screen->grabs.size()), grabs);

    doc->OnCaptureRange();
    CCaptureRangeDlg* range = engine->RangeWindow();
    ASSERT_TRUE(range && range->isVisible());
    QTest::keyClick(c.onButton ? range->GetDlgItem(1230) : static_cast<QWidget*>(range), c.key, c.modifiers);
    EXPECT_TRUE(range->isVisible());
    EXPECT_EQ(view->m_rangeShown, 1);
    EXPECT_EQ(int(screen->grabs.size()), grabs);  // no test shot either
    range->reject();
    doc->m_composeMode = 0;
  }
}

TEST_F(CaptureTest, TestLoopNumbersFramesThroughAPauseAndStopsOnRequest) {
  view->m_captureRect = CRect{0, 0, 8, 8};
  const int tiles = frame->GetListCount();
  int pumps = 0;
  int linesSeen = 0;
  auto previous = zv::SetPumpHook([&] {
    ++pumps;
    linesSeen = std::max(linesSeen, frame->GetListCount() - tiles);
    if (pumps == 2) doc->OnCaptureTestPause();  // after the second frame
    if (pumps == 6) doc->OnCaptureTestPause();  // resume
    if (screen->grabs.size() == 5) doc->OnCaptureTestStop();
  });
  doc->OnCaptureTestLoop();
  zv::SetPumpHook(previous);

  const QStringList files = QDir(doc->m_tempFolder).entryList({"test*.jpg"}, QDir::Files, QDir::Name);
  EXPECT_EQ(files, (QStringList{"test000001.jpg", "test000002.jpg", "test000003.jpg", "test000004.jpg",
                                "test000005.jpg"}));
  EXPECT_EQ(linesSeen, 5);
  EXPECT_EQ(frame->GetListCount(), tiles);  // the lines go with the loop
  EXPECT_EQ(Tiles(), 0);
  EXPECT_EQ(doc->m_captureStop, 1);
}

// A frame that cannot be written ends the loop with the save message; no
// line stands for it.
TEST_F(CaptureTest, TestLoopEndsAtAFrameThatCannotBeWritten) {
  view->m_captureRect = CRect{0, 0, 8, 8};
  const int tiles = frame->GetListCount();
  const QString folder = doc->m_tempFolder;
  doc->m_tempFolder = folder + QStringLiteral("/missing");
  int linesSeen = 0;
  auto previous = zv::SetPumpHook([&] { linesSeen = std::max(linesSeen, frame->GetListCount() - tiles); });
  ui.messages.clear();
  doc->OnCaptureTestLoop();
  zv::SetPumpHook(previous);
  doc->m_tempFolder = folder;
  EXPECT_EQ(screen->grabs.size(), 1u);
  EXPECT_EQ(ui.messages, std::vector<QString>{res::LoadString(res::IDS_SAVE_FAILED)});
  EXPECT_EQ(linesSeen, 0);
  EXPECT_EQ(frame->GetListCount(), tiles);
  EXPECT_FALSE(doc->m_captureTestRunning);
}

// While the loop runs the window stays (closing would take the document from
// under it), 終了 is greyed and コマドリ開始 starts no second loop; it does
// not start during a build.
TEST_F(CaptureTest, TestLoopKeepsTheWindowAndRunsOnce) {
  view->m_captureRect = CRect{0, 0, 4, 4};
  frame->show();
  int pumps = 0;
  bool closed = true, exitEnabled = true;
  auto previous = zv::SetPumpHook([&] {
    if (++pumps != 2) return;
    closed = frame->close();
    exitEnabled = zv::CommandRouter::Query(res::ID_APP_EXIT).enabled;
    doc->OnCaptureTestLoop();  // the loop's own state: no nested loop
    doc->OnCaptureTestStop();
  });
  doc->OnCaptureTestLoop();
  zv::SetPumpHook(previous);
  EXPECT_FALSE(closed);
  EXPECT_TRUE(frame->isVisible());
  EXPECT_FALSE(exitEnabled);
  EXPECT_EQ(screen->grabs.size(), 2u);
  EXPECT_TRUE(zv::CommandRouter::Query(res::ID_APP_EXIT).enabled);

  doc->m_busy = 1;
  doc->OnCaptureTestLoop();
  EXPECT_EQ(screen->grabs.size(), 2u);
  doc->m_busy = 0;
}

}  // namespace
