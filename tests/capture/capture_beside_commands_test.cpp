// A capture run beside the commands that have the current picture in hand:
// ticks while an editing command's dialog is open, while its routine runs or
// while another command's dialog is open write and list their frames and
// leave the picture, its history and the list's selection alone; the command
// ends on the picture it was opened on and the run goes on. Where the user
// keeps unsaved edits that a frame would replace, the run ends and says why.
#include <gtest/gtest.h>

#include <QFile>
#include <QTimer>

#include <cstring>
#include <functional>

#include "app/tile_list_box.h"
#include "capture_fixture.h"
#include "dialogs/tone/blur_dlg.h"
#include "editing/composite_source_dlg.h"
#include "effects/core/cone_kernels.h"
#include "image/zv_image.h"
#include "platform/message_pump.h"
#include "platform/ui_seam.h"
#include "support/test_helpers.h"

namespace {

const QString kSaveQuestion = QStringLiteral("編集中の画像は保存されていません。保存しますか？");

// Calls hook at every pump point while it lives.
class PumpHookScope {
 public:
  explicit PumpHookScope(std::function<void()> hook) : previous_(zv::SetPumpHook(std::move(hook))) {}
  ~PumpHookScope() { zv::SetPumpHook(previous_); }
  PumpHookScope(const PumpHookScope&) = delete;
  PumpHookScope& operator=(const PumpHookScope&) = delete;

 private:
  std::function<void()> previous_;
};

class CaptureBesideCommands : public zvtest::CaptureTest {
 protected:
  void SetUp() override {
    CaptureTest::SetUp();
    view->m_interval = 300;
    view->m_captureRect = CRect{0, 0, 40, 30};
  }

  // n ticks of the timer, one interval apart; each grabs the rectangle one
  // column further right, so that no two frames are alike.
  void Ticks(int n) {
    for (int i = 0; i < n; ++i) {
      now += view->m_interval;
      view->m_captureRect = CRect{shift, 0, shift + 40, 30};
      ++shift;
      engine->OnTimer();
    }
  }

  CTileListBox& List() { return *frame->findChild<CTileListBox*>(QStringLiteral("ctl_1199")); }
  int SelectedTile() { return List().count() - 1 - List().GetCurSel(); }
  QStringList Rows() {
    QStringList rows;
    for (int i = 0; i < frame->GetHistoryCount(); ++i) rows << frame->GetHistoryText(i);
    return rows;
  }
  QByteArray Shown() const { return zvtest::Bytes(*doc->m_pImage, doc->m_pImage->resultPixels); }

  int shift = 0;
};

// ぼかし opened on a tile's picture during a run of 300 ms, kept open for
// 2.1 s and confirmed: the seven frames of that time and one taken while the
// routine runs are written and listed, the blur applies to the picture it was
// opened on, and the run goes on afterwards.
TEST_F(CaptureBesideCommands, AnEditingDialogOpenForSecondsNeitherEndsTheRunNorLosesAFrame) {
  engine->StartCapture();
  Ticks(3);
  ASSERT_EQ(Frames().size(), 3);
  List().setCurrentRow(List().count() - 1 - 1);  // the user shows the second frame's tile
  ASSERT_EQ(doc->m_pImage->width, 40);
  const CZvImage* opened = doc->m_pImage;
  const QByteArray before = Shown();
  ASSERT_EQ(doc->m_historyLast, -1);

  int framesInDialog = 0;
  bool tickedInRoutine = false;
  // One tick at a pump point of the routine, which works on a copy of the
  // picture in its source buffer.
  const PumpHookScope hook([&] {
    if (tickedInRoutine || !doc->m_editing || !doc->m_pImage->sourcePixels) return;
    tickedInRoutine = true;
    Ticks(1);
  });
  ui.dialogHandlers.push_back([&](QDialog& d) {
    auto& blur = dynamic_cast<CBlurDlg&>(d);
    blur.SetSliderPos(1066, 3);
    const int at = Tiles();
    Ticks(7);
    framesInDialog = Tiles() - at;
    EXPECT_EQ(doc->m_pImage, opened);
    EXPECT_EQ(Shown(), before);
    return int(zv::IDOK);
  });
  ASSERT_TRUE(zv::CommandRouter::Dispatch(32809));

  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(framesInDialog, 7);
  EXPECT_TRUE(tickedInRoutine);
  EXPECT_EQ(view->m_captureActive, 1);
  EXPECT_TRUE(engine->Timer().isActive());
  EXPECT_EQ(Frames().size(), 11);
  EXPECT_EQ(Tiles(), 11);
  EXPECT_EQ(frame->GetListCount(), 11);
  EXPECT_EQ(Frames().last(), "pic_000011.jpg");
  EXPECT_EQ(SelectedTile(), 1);  // the line of the tile being edited stays selected
  // A frame of the dialog's time is a file of its own rectangle.
  CZvImage fifth;
  ASSERT_TRUE(fifth.LoadFile(QFile::encodeName(folder.path() + "/pic_000005.jpg").constData()));
  EXPECT_EQ(fifth.width, 40);

  // The command worked on the picture it was opened on, as without a capture.
  ASSERT_EQ(doc->m_pImage, opened);
  auto expected = zvtest::MakeImage(40, 30, [](int, int, int) { return 0; });
  std::memcpy(expected->resultPixels, before.constData(), std::size_t(before.size()));
  expected->CopyResultToSource();
  expected->Convolve(zv::fx::ConeKernel(3).data(), 7, 264);
  EXPECT_EQ(Shown(), zvtest::Bytes(*expected, expected->resultPixels));
  EXPECT_EQ(Rows(), (QStringList{"初期状態", "ぼかし"}));
  EXPECT_EQ(doc->m_historyCurrent, 1);
  doc->OnUndo();
  EXPECT_EQ(Shown(), before);
  doc->OnRedo();

  // The next frame asks about the edits as any replacement does; いいえ
  // shows the frame and the run goes on.
  ui.messageAnswers.push_back(zv::IDNO);
  Ticks(2);
  EXPECT_EQ(ui.messages, std::vector<QString>{kSaveQuestion});
  EXPECT_TRUE(doc->m_picturePath.isEmpty());  // a frame, no longer the tile's file
  EXPECT_FALSE(doc->IsPictureModified());
  EXPECT_EQ(doc->m_historyLast, -1);
  EXPECT_EQ(Frames().size(), 13);
  EXPECT_EQ(view->m_captureActive, 1);
}

// 合成モード's source dialog shows the picture's history states: ticks while it
// is open leave the picture and its history alone, and the mode then blends
// the state chosen into the picture the dialog was opened on.
TEST_F(CaptureBesideCommands, AnotherCommandsDialogKeepsThePictureAndItsHistory) {
  engine->StartCapture();
  Ticks(2);
  ASSERT_TRUE(zv::CommandRouter::Dispatch(32874));  // 水平方向に反転: states 0 and 1
  const CZvImage* opened = doc->m_pImage;
  const QByteArray flipped = Shown();
  ui.dialogHandlers.push_back([&](QDialog& d) {
    Ticks(4);
    auto& dlg = dynamic_cast<CCompositeSourceDlg&>(d);
    dlg.SetCurSel(1199, 0);
    dlg.OnSelChangeList();
    return int(zv::IDOK);
  });
  ASSERT_TRUE(zv::CommandRouter::Dispatch(32886));

  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(view->m_captureActive, 1);
  EXPECT_EQ(Frames().size(), 6);
  EXPECT_EQ(frame->GetListCount(), 6);
  ASSERT_EQ(doc->m_composeMode, 1);
  ASSERT_EQ(doc->m_pImage, opened);
  EXPECT_EQ(Rows(), (QStringList{"初期状態", "水平方向に反転"}));
  EXPECT_EQ(zvtest::Bytes(*opened, opened->overPixels), flipped);
  EXPECT_NE(zvtest::Bytes(*opened, opened->sourcePixels), flipped);  // state 0: the frame before the flip

  // Frames go on during the mode and leave the blend alone.
  const QByteArray blend = Shown();
  Ticks(2);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(Frames().size(), 8);
  EXPECT_EQ(Shown(), blend);
  ASSERT_TRUE(doc->EndCompositeMode());
}

// The question about unsaved edits that a frame would replace: the user's
// time to answer is not the tick's; いいえ goes on, and keeping the edits
// (キャンセル, or はい with the save not made) ends the run with the reason,
// the frame of that tick written and listed and the picture as it was.
TEST_F(CaptureBesideCommands, KeepingUnsavedEditsEndsTheRunAndSaysWhy) {
  const struct {
    const char* name;
    int answer;
    bool goesOn;
  } cases[] = {
      {"いいえ", zv::IDNO, true},
      {"キャンセル", zv::IDCANCEL, false},
      {"はい, the file dialog cancelled", zv::IDYES, false},
  };
  ui.onMessage = [this](const QString& text) {
    if (text == kSaveQuestion) now += 5000;  // read for five seconds
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (doc->IsPictureModified()) ui.messageAnswers.push_back(zv::IDNO);  // an earlier case's edits go
    engine->StartCapture();
    Ticks(1);
    ASSERT_TRUE(zv::CommandRouter::Dispatch(32874));  // an unsaved edit
    const CZvImage* edited = doc->m_pImage;
    const QByteArray shown = Shown();
    const int tiles = Tiles();
    ui.messages.clear();
    ui.messageAnswers.push_back(c.answer);
    Ticks(1);
    EXPECT_EQ(Tiles(), tiles + 1);
    EXPECT_EQ(frame->GetListCount(), tiles + 1);
    EXPECT_EQ(Frames().size(), tiles + 1);
    ASSERT_GE(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], kSaveQuestion);
    if (c.goesOn) {
      EXPECT_EQ(ui.messages.size(), 1u);  // nothing about being late
      EXPECT_EQ(view->m_captureActive, 1);
      EXPECT_FALSE(doc->IsPictureModified());  // the frame in place of the edits
      EXPECT_EQ(doc->m_historyLast, -1);
    } else {
      ASSERT_EQ(ui.messages.size(), 2u);
      EXPECT_EQ(ui.messages[1], QString::fromUtf8(zv::kEditsKeptText));
      EXPECT_EQ(view->m_captureActive, 0);
      EXPECT_FALSE(engine->Timer().isActive());
      EXPECT_EQ(doc->m_pImage, edited);
      EXPECT_EQ(Shown(), shown);
      EXPECT_EQ(doc->m_historyCurrent, 1);
    }
    engine->StopCapture();
  }
}

}  // namespace
