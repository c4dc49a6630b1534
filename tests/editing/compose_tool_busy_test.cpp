// The compose tool window is a window of its own, live while a command runs
// with the main window disabled. Its キャンセル and 確定, pressed at any pump
// point of a running command (確定's own write among them), do nothing: the
// command finishes on the buffers it started with and the mode ends only
// when the user presses a button again afterwards.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFileDialog>
#include <QTemporaryDir>

#include <functional>

#include "app/frame_fixture.h"
#include "app/globals.h"
#include "capture/capture_frame_dlg.h"
#include "editing/composite_source_dlg.h"
#include "editing/mask_open_dlg.h"
#include "image/zv_image.h"
#include "platform/message_pump.h"
#include "support/test_helpers.h"

namespace {

constexpr int kGrayscale = 32833;
constexpr int kComposite = 32886;
constexpr int kUndo = 32884;

class ComposeToolBusy : public zvtest::FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    frame->AttachEditingMenu();
    ASSERT_TRUE(dir.isValid());
  }
  void TearDown() override {
    zv::SetPumpHook({});
    FrameTest::TearDown();
  }
  // A w × h picture, グレースケール (states 0 and 1), then compose mode
  // blending state 0 in with its mask shaped.
  void EnterWith(int w, int h) {
    doc->m_pImage = zvtest::MakeImage(w, h, [](int x, int y, int c) { return (x * 7 + y * 3 + c * 90) & 255; }).release();
    ASSERT_TRUE(zv::CommandRouter::Dispatch(kGrayscale));
    before = Shown();
    ui.dialogHandlers.push_back([](QDialog& d) {
      auto& dlg = dynamic_cast<CCompositeSourceDlg&>(d);
      dlg.SetCurSel(1199, 0);
      dlg.OnSelChangeList();
      return int(zv::IDOK);
    });
    ASSERT_TRUE(zv::CommandRouter::Dispatch(kComposite));
    ASSERT_EQ(doc->m_composeMode, 1);
    doc->m_pImage->MaskRampColumns(0, w - 1, 0, 255);
  }
  QByteArray Shown() { return zvtest::Bytes(*doc->m_pImage, doc->m_pImage->resultPixels); }
  QAbstractButton* ToolButton(int id) {
    return qobject_cast<QAbstractButton*>(doc->m_pCaptureFrame->GetDlgItem(id));
  }
  // From now on every pump point presses キャンセル, then 確定, on the tool
  // window, as a user clicking them while the command runs would.
  void PressButtonsAtEveryPump() {
    zv::SetPumpHook([this] {
      if (pressing) return;
      pressing = true;
      if (doc->m_pCaptureFrame && doc->m_pCaptureFrame->isVisible()) {
        ++presses;
        ToolButton(zv::IDCANCEL)->click();
        ToolButton(zv::IDOK)->click();
      }
      pressing = false;
    });
  }

  QTemporaryDir dir;
  QByteArray before;
  bool pressing = false;
  int presses = 0;
};

// 確定 writes the blend in several pieces with events handled between them,
// while the fingerprint of the blend is taken beside the write.
TEST_F(ComposeToolBusy, ButtonsPressedDuringTheWriteOfOkDoNothing) {
  EnterWith(2000, 1500);
  doc->m_pImage->RecomposeIfChanged();
  const QByteArray blend = Shown();
  ui.messages.clear();
  PressButtonsAtEveryPump();
  ToolButton(zv::IDOK)->click();
  zv::SetPumpHook({});
  EXPECT_GE(presses, 3);  // a 9 MB state goes out in pieces of 4 MiB
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(doc->m_composeMode, 0);
  EXPECT_FALSE(doc->m_pCaptureFrame->isVisible());
  ASSERT_EQ(doc->m_historyLast, 2);
  EXPECT_EQ(frame->GetHistoryText(2), QStringLiteral("合成"));
  EXPECT_EQ(Shown(), blend);
  CZvImage state;
  ASSERT_TRUE(state.LoadSnapshot(QFile::encodeName(doc->GetHistoryPath(2)).constData()));
  EXPECT_EQ(zvtest::Bytes(state, state.resultPixels), blend);
  ASSERT_TRUE(zv::CommandRouter::Dispatch(kUndo));
  EXPECT_EQ(Shown(), before);
}

// The mode's own commands that pump while they work on the buffers: each
// finishes with the mode still on, the buttons pressed during it having done
// nothing; キャンセル afterwards gives the picture back.
TEST_F(ComposeToolBusy, ButtonsPressedDuringACommandOfTheModeDoNothing) {
  EnterWith(64, 48);
  const QString mask = dir.filePath(QStringLiteral("mask.bmp"));
  ASSERT_TRUE(zvtest::MakeSolid(64, 48, 90, 90, 90)->SaveImageFile(QFile::encodeName(mask).constData(), 1));
  QByteArray overlay;
  const auto overlayChanged = [&] { return zvtest::Bytes(*doc->m_pImage, doc->m_pImage->overPixels) != overlay; };
  const struct {
    const char* name;
    std::function<void()> run;
    std::function<bool()> done;
  } cases[] = {
      {"オーバーレイをぼかす", [] { zv::CommandRouter::Dispatch(32815); }, overlayChanged},
      {"ソースの明るい部分をオーバーレイに重ねる", [] { zv::CommandRouter::Dispatch(32857); }, overlayChanged},
      {"マスクを開く",
       [&] {
         ui.fileAnswers.push_back(mask);
         zv::CommandRouter::Dispatch(32780);
       },
       [this] { return doc->m_pImage->maskPixels[0] == 90; }},
      {"マスクを開いて合成",
       [&] {
         doc->m_pImage->FillMask(200);
         ui.dialogHandlers.push_back([&](QDialog& d) {
           static_cast<QFileDialog&>(d).selectFile(mask);
           return 1;
         });
         ui.dialogHandlers.push_back([](QDialog& d) {
           dynamic_cast<CMaskOpenDlg&>(d).SetRadioIndex(1059, 2);
           d.accept();
           return int(zv::IDOK);
         });
         zv::CommandRouter::Dispatch(32901);
       },
       [this] { return doc->m_pImage->maskPixels[0] == 90; }},
      {"マスクを保存",
       [&] {
         ui.fileAnswers.push_back(dir.filePath(QStringLiteral("saved.bmp")));
         zv::CommandRouter::Dispatch(32781);
       },
       [&] { return QFile::exists(dir.filePath(QStringLiteral("saved.bmp"))); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    overlay = zvtest::Bytes(*doc->m_pImage, doc->m_pImage->overPixels);
    presses = 0;
    PressButtonsAtEveryPump();
    c.run();
    zv::SetPumpHook({});
    EXPECT_GT(presses, 0);
    EXPECT_EQ(doc->m_composeMode, 1);
    EXPECT_TRUE(doc->m_pCaptureFrame->isVisible());
    ASSERT_FALSE(doc->m_pImage->IsSourceEmpty() || doc->m_pImage->IsOverlayEmpty() || doc->m_pImage->IsMaskEmpty());
    EXPECT_TRUE(c.done());
  }
  EXPECT_EQ(doc->m_historyLast, 1);
  ToolButton(zv::IDCANCEL)->click();
  EXPECT_EQ(doc->m_composeMode, 0);
  EXPECT_EQ(Shown(), before);
}

// While a command runs the mode's own commands are refused as well: started
// from a pump point they would replace the buffers under the running one.
TEST_F(ComposeToolBusy, TheModesCommandsAreRefusedWhileACommandRuns) {
  EnterWith(64, 48);
  bool refused = true;
  zv::SetPumpHook([&] {
    for (int id : {32887, 32898, 32798, 32815, 33200, 32780, 32901})
      if (zv::CommandRouter::Query(id).enabled) refused = false;
  });
  zv::CommandRouter::Dispatch(32857);  // ソースの明るい部分をオーバーレイに重ねる: a pump per row
  zv::SetPumpHook({});
  EXPECT_TRUE(refused);
  EXPECT_TRUE(zv::CommandRouter::Query(32887).enabled);
}

}  // namespace
