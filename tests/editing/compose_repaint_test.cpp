// Compose mode on a window that is really shown: every editing command
// followed by 合成モード and a repaint, and a mask opened into a picture
// whose window has never been painted. The picture view's paint recomposes
// the blend and steps the progress bar on the way; that must never draw the
// bar from inside the view's paint.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "app/frame_fixture.h"
#include "app/globals.h"
#include "app/pixmonde_view.h"
#include "capture/capture_frame_dlg.h"
#include "editing/composite_source_dlg.h"
#include "editing/edit_command.h"
#include "image/bmp_builder.h"
#include "image/zv_image.h"
#include "support/test_helpers.h"
#include "support/xvfb_run.h"

namespace {

constexpr int kInvert = 32832;
constexpr int kComposite = 32886;
constexpr int kOpenMask = 32780;

class ComposeRepaint : public ::testing::Test {
 protected:
  void SetUp() override {
    zvtest::ClearFrameProfile();
    doc = std::make_unique<CPixmondeDoc>();
    frame = std::make_unique<CMainFrame>();
    frame->AttachEditingMenu();
    frame->resize(640, 480);
    frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    Open();
  }

  // A freshly opened 40 × 40 picture without history.
  void Open() {
    while (frame->GetHistoryCount() > 0) frame->DeleteHistoryItem(0);
    doc->m_historyLast = doc->m_historyCurrent = -1;
    delete doc->m_pImage;
    doc->m_pImage = zvtest::MakeImage(40, 40, [](int x, int y, int c) { return (x * 5 + y * 3 + c * 60) & 255; }).release();
    frame->PictureView()->RefreshPicture();
  }
  // Runs a command, answering every dialog with OK and every colour chooser
  // with a colour.
  bool Run(int id) {
    for (int i = 0; i < 4; ++i) {
      ui.dialogHandlers.push_back([](QDialog&) { return int(zv::IDOK); });
      ui.colorAnswers.push_back(0x3060C0);
    }
    const bool routed = zv::CommandRouter::Dispatch(id);
    ui.dialogHandlers.clear();
    ui.colorAnswers.clear();
    return routed;
  }
  // 合成モード with history row `row` chosen in the source dialog.
  void EnterCompose(int row) {
    ui.dialogHandlers.push_back([row](QDialog& d) {
      auto& dlg = dynamic_cast<CCompositeSourceDlg&>(d);
      dlg.SetCurSel(1199, row);
      dlg.OnSelChangeList();
      return int(zv::IDOK);
    });
    ASSERT_TRUE(zv::CommandRouter::Dispatch(kComposite));
    ui.dialogHandlers.clear();
  }
  void Repaint() {
    frame->PictureView()->viewport()->repaint();
    QCoreApplication::processEvents();
  }
  QProgressBar& Bar() { return *frame->findChild<QProgressBar*>(); }

  zv::UiScript ui;
  std::unique_ptr<CPixmondeDoc> doc;
  std::unique_ptr<CMainFrame> frame;
};

// Open → 反転 → the command → 合成モード → OK → a repaint, for every command.
TEST_F(ComposeRepaint, EveryCommandThenComposeModeRepaints) {
  for (const zv::EditCommand& command : zv::EditCommands()) {
    SCOPED_TRACE(testing::Message() << command.id << " " << command.label);
    Open();
    ASSERT_TRUE(Run(kInvert));
    Repaint();
    const int inverted = doc->m_historyLast;
    const int invertedW = doc->m_pImage->width, invertedH = doc->m_pImage->height;
    ASSERT_TRUE(Run(command.id));
    ASSERT_EQ(doc->m_historyLast, inverted + 1) << "the command kept no state";
    // The bar ends full, never part way.
    EXPECT_EQ(frame->GetProgressPos(), Bar().maximum());
    int row = inverted;
    if (doc->m_pImage->width != invertedW || doc->m_pImage->height != invertedH) {
      // Only a state of the same size can be blended in.
      ASSERT_TRUE(Run(kInvert));
      row = inverted + 1;
    }
    Repaint();
    // As a command that failed leaves it: the blend's steps move the bar.
    frame->SetProgressPos(0);
    EnterCompose(row);
    ASSERT_EQ(doc->m_composeMode, 1);
    Repaint();
    EXPECT_TRUE(doc->m_pImage->maskChanged == 0 && doc->m_pImage->overChanged == 0);
    doc->m_pCaptureFrame->reject();
    Repaint();
    EXPECT_EQ(doc->m_composeMode, 0);
  }
}

// A mask opened during compose mode before the window was ever painted: the
// rows' pumps bring the first paint, which recomposes the blend.
TEST_F(ComposeRepaint, AMaskOpenedBeforeTheFirstPaint) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  bmptest::BmpSpec bmp;
  bmp.width = 48;
  bmp.height = 48;
  bmp.bits = 24;
  for (int i = 0; i < 48 * 48; ++i) bmp.pixels.push_back((i % 48) * 0x050505u);
  const QString mask = dir.filePath(QStringLiteral("mask.bmp"));
  ASSERT_TRUE(zvtest::WriteFile(mask, bmptest::Build(bmp)));

  frame->hide();
  QCoreApplication::processEvents();
  ASSERT_TRUE(Run(kInvert));
  ASSERT_TRUE(Run(kInvert));
  EnterCompose(doc->m_historyLast - 1);
  ASSERT_EQ(doc->m_composeMode, 1);
  // A part-way bar, as a routine leaves it.
  frame->SetProgressRange(0, 200);
  frame->SetProgressPos(10);
  frame->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
  ui.fileAnswers.push_back(mask);
  ASSERT_TRUE(zv::CommandRouter::Dispatch(kOpenMask));
  EXPECT_EQ(frame->PictureView()->m_displayMode, 3);
  frame->PictureView()->SetDisplayMode(4);
  Repaint();
  EXPECT_EQ(doc->m_pImage->maskChanged, 0);
}

// The same runs on a real X server: this program runs them once more in a
// process of its own on the xcb platform, on an Xvfb it starts (skipped
// where Xvfb is not installed or cannot start).
TEST(ComposeRepaintOnX11, TheSameRunsUnderXvfb) {
  const zvtest::XvfbRun run = zvtest::RunUnderXvfb(QStringLiteral("ComposeRepaint.*"));
  if (run.skipped) GTEST_SKIP() << run.why;
  ASSERT_TRUE(run.finished) << run.output.right(3000).toStdString();
  EXPECT_EQ(run.exitCode, 0) << run.output.right(3000).toStdString();
  EXPECT_TRUE(run.output.contains("[  PASSED  ] 2 tests.")) << run.output.right(3000).toStdString();
}

}  // namespace
