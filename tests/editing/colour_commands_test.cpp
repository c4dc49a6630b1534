// The 色補正 commands through the real handlers, with their dialogs
// scripted: the values the dialogs return reach the routines, Cancel
// changes nothing, and the two overlay commands leave the picture as it was.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSlider>

#include <functional>

#include "app/command_fixture.h"
#include "app/globals.h"
#include "dialogs/tone/histogram_dlg.h"
#include "image/zv_image.h"
#include "app/command_target.h"
#include "platform/dialog.h"
#include "platform/main_window_input.h"
#include "platform/profile.h"
#include "support/test_helpers.h"

namespace {

using Fill = std::function<void(zv::TemplateDialog&)>;
using Routine = std::function<void(CZvImage&)>;

// Sets sliders of the open dialog: {id, position} pairs.
Fill Sliders(std::initializer_list<std::pair<int, int>> positions) {
  // The pairs are copied into a vector because an initializer_list's array ends with the full
  // expression that creates it. A lambda holding the list itself would read freed storage.
  std::vector<std::pair<int, int>> list(positions);
  return [list](zv::TemplateDialog& d) {
    // Sliders are set in the order given, before the dialog is answered.
    for (auto [id, pos] : list) d.SetSliderPos(id, pos);
  };
}

class ColourCommands : public zvtest::CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    // The editing menu is attached before any command is dispatched.
    frame->AttachEditingMenu();
    // 9 × 5 with every channel varied, dark to light.
    doc->m_pImage = zvtest::MakeImage(9, 5, [](int x, int y, int c) { return (x * 29 + y * 47 + c * 83) % 256; }).release();
  }
  // What routine makes of the current picture, run as the frame runs it.
  QByteArray Expected(const Routine& routine) {
    // The guard's scope is this function, so the window is enabled again once the expected run
    // ends.
    const zv::MainWindowEnabledAtEnd enabled;  // the routines' row steps disable it
    // The routine runs on a copy, so the document's picture stays as the command will find it.
    auto copy = CopyOfPicture();
    copy->CopyResultToSource();
    routine(*copy);
    return zvtest::Bytes(*copy, copy->resultPixels);
  }
};

// The commands run in sequence on one picture, and each expected image is taken just before its
// command.
TEST_F(ColourCommands, DialogValuesReachTheRoutines) {
  // Slider values are converted on the way: contrast 40 gives Levels(0, 255, 40, 215, 0), where
  // 215 = 255 − 40. Gamma's 5, 22 and 50 each scale by a tenth to 0.5, 2.2 and 5.0.
  struct Case {
    int id;
    const char* caption;
    Fill fill;
    Routine routine;
  } cases[] = {
      {32835, "明るさ", Sliders({{1066, -60}}), [](CZvImage& m) { m.ChangeBrightness(-60); }},
      {32834, "コントラスト", Sliders({{1066, 40}}), [](CZvImage& m) { m.Levels(0.0f, 255.0f, 40.0f, 215.0f, 0); }},
      {32803, "色相・彩度・輝度", Sliders({{1066, 90}, {1067, -40}, {1068, 20}}),
       [](CZvImage& m) { m.ChangeHSB(90, -40, 20); }},
      {32805, "カラーバランス", Sliders({{1066, 30}, {1067, -20}, {1068, 200}}),
       [](CZvImage& m) { m.ChangeRGB(30, -20, 200); }},
      {32830, "ヒストグラム補正",
       [](zv::TemplateDialog& d) {
         d.SetSliderPos(1066, 20);
         d.SetSliderPos(1067, 180);
         // Checks 1061 in the group 1059..1062. Counting from 0 at 1059, that is the index 2
         // passed last to Levels.
         d.CheckRadioButton(1059, 1062, 1061);
       },
       [](CZvImage& m) { m.Levels(0.0f, 255.0f, 20.0f, 180.0f, 2); }},
      {32831, "ガンマ補正", Sliders({{1066, 5}, {1067, 22}, {1068, 50}}), [](CZvImage& m) { m.Gamma(0.5, 2.2, 5.0); }},
      {32837, "二階調", Sliders({{1066, 90}}), [](CZvImage& m) { m.Threshold(90); }},
      {32836, "ポスタリゼーション", Sliders({{1066, 3}}), [](CZvImage& m) { m.Posterize(3); }},
  };
  int state = 0;  // state 0: the picture before the first command
  for (const Case& c : cases) {
    const QByteArray expected = Expected(c.routine);
    // The text RunFilled returns must equal the case's caption.
    EXPECT_EQ(RunFilled(c.id, c.fill), QString::fromUtf8(c.caption)) << c.id;
    EXPECT_EQ(Result(), expected) << c.id;
    EXPECT_EQ(doc->m_historyCurrent, ++state) << c.id;
    // After each command the source buffer is released, so no routine input lingers between
    // states.
    EXPECT_EQ(doc->m_pImage->sourcePixels, nullptr);
  }
  // These are history rows, not captions; the hue row is shorter than its dialog caption.
  EXPECT_EQ(Rows(), (QStringList{"初期状態", "明るさ", "コントラスト", "色相・彩度", "カラーバランス", "ヒストグラム補正",
                                 "ガンマ補正", "二階調", "ポスタリゼーション"}));
}

TEST_F(ColourCommands, StartValuesPassTheNeutralArguments) {
  const QByteArray before = Result();
  // With the start values untouched these two commands must leave the bytes as they were.
  for (int id : {32835, 32834}) {  // brightness and contrast 0 change nothing
    RunFilled(id, {});
    EXPECT_EQ(Result(), before) << id;
  }
  const QByteArray gamma = Expected([](CZvImage& m) { m.Gamma(1.0, 1.0, 1.0); });
  RunFilled(32831, {});
  EXPECT_EQ(Result(), gamma);
  const QByteArray levels = Expected([](CZvImage& m) { m.Levels(0.0f, 255.0f, 0.0f, 255.0f, 0); });
  RunFilled(32830, {});
  EXPECT_EQ(Result(), levels);
  // Four states, one per command, including the two that changed no pixel.
  EXPECT_EQ(doc->m_historyLast, 4);
  EXPECT_TRUE(zv::IsMainWindowEnabled());
}

TEST_F(ColourCommands, InvertTwiceAndGrayscaleNeedNoDialog) {
  const QByteArray before = Result();
  // The greyscale image is computed from the original picture. The two inversions below bring the
  // picture back to it before grayscale runs.
  const QByteArray grey = Expected([](CZvImage& m) { m.Grayscale(); });
  ASSERT_TRUE(zv::CommandRouter::Dispatch(32832));
  EXPECT_NE(Result(), before);
  ASSERT_TRUE(zv::CommandRouter::Dispatch(32832));
  EXPECT_EQ(Result(), before);
  ASSERT_TRUE(zv::CommandRouter::Dispatch(32833));
  EXPECT_EQ(Result(), grey);
  EXPECT_EQ(ui.dialogsShown, 0);
  EXPECT_EQ(Rows(), (QStringList{"初期状態", "反転", "反転", "グレースケール"}));
}

TEST_F(ColourCommands, CancelInEveryDialogChangesNothing) {
  // One recorded state, so Cancel can be seen to leave state 1 and its row in place.
  ASSERT_TRUE(zv::CommandRouter::Dispatch(32832));  // one state to keep
  const QByteArray before = Result();
  const QStringList files = QDir(doc->m_workFolder).entryList(QDir::Files);
  // -99 tells a missing counter entry apart from a stored one.
  const int counter = zv::GetProfileInt(QStringLiteral("counter"), QStringLiteral("temp_file"), -99);
  for (int id : {32835, 32834, 32803, 32805, 32830, 32831, 32837, 32836, 32806, 32808}) {
    // A slider is moved before Cancel, so a value applied anyway would show.
    RunFilled(id, Sliders({{1066, 7}}), zv::IDCANCEL);
    EXPECT_EQ(Result(), before) << id;
    EXPECT_EQ(doc->m_historyLast, 1) << id;
    EXPECT_EQ(doc->m_historyCurrent, 1) << id;
    EXPECT_EQ(Rows(), (QStringList{"初期状態", "反転"})) << id;
    EXPECT_EQ(QDir(doc->m_workFolder).entryList(QDir::Files), files) << id;
    EXPECT_EQ(zv::GetProfileInt(QStringLiteral("counter"), QStringLiteral("temp_file"), -99), counter) << id;
    // Cancel also leaves no overlay or mask behind, including for the two overlay commands at the
    // end of the list.
    EXPECT_EQ(doc->m_pImage->overPixels, nullptr) << id;
    EXPECT_EQ(doc->m_pImage->maskPixels, nullptr) << id;
  }
}

TEST_F(ColourCommands, HistogramDialogShowsThePictureAsTheCommandFindsIt) {
  int counted = 0;
  ui.dialogHandlers.push_back([&](QDialog& dialog) {
    auto& d = static_cast<CHistogramDlg&>(dialog);
    // Adds up all 256 bins of the first channel: every pixel falls in one bin.
    for (int i = 0; i < 256; ++i) counted += d.Counts(0)[i];
    EXPECT_TRUE(d.IsDlgButtonChecked(1059));
    EXPECT_EQ(d.GetDlgItemText(1055), QStringLiteral("0"));
    EXPECT_EQ(d.GetDlgItemText(1056), QStringLiteral("255"));
    return zv::IDCANCEL;
  });
  ASSERT_TRUE(zv::CommandRouter::Dispatch(32830));
  // 9 × 5 = 45 pixels, so the dialog counted the whole picture.
  EXPECT_EQ(counted, 9 * 5);
}

// The shifted copy goes to the overlay under a full mask, and the picture
// shows it: the new state is that copy, as the dialog's preview showed it.
TEST_F(ColourCommands, OverlayCommandsShowTheShiftedCopyUnderAFullMask) {
  struct Case {
    int id;
    const char* caption;
    Fill fill;
    std::function<void(CZvImage&)> routine;
  } cases[] = {
      {32806, "シアン・マゼンダ・イエロー　カラー調整", Sliders({{1066, 40}, {1067, -10}, {1068, 5}}),
       [](CZvImage& m) { m.ChangeCMYToOverlay(40, -10, 5); }},
      {32808, "平均色調整", Sliders({{1066, 200}, {1067, 10}, {1068, 128}}),
       [](CZvImage& m) { m.ColorAverageToOverlay(200, 10, 128); }},
  };
  int state = 0;  // state 0: the picture before the first command
  for (const Case& c : cases) {
    const QByteArray before = Result();
    // Copies the shown pixels byte by byte: three bytes per pixel, rows Stride() apart.
    auto copy = zvtest::MakeImage(9, 5, [&](int x, int y, int ch) {
      return doc->m_pImage->resultPixels[y * doc->m_pImage->Stride() + x * 3 + ch];
    });
    // The routine reads the source buffer, so the result is copied there first, as the command
    // does.
    copy->CopyResultToSource();
    {
      // The guard's block ends right after the routine, so the window is enabled before the
      // command is run.
      const zv::MainWindowEnabledAtEnd enabled;
      c.routine(*copy);
    }
    EXPECT_EQ(RunFilled(c.id, c.fill), QString::fromUtf8(c.caption));
    // The expected state is the overlay the routine produced, not its result buffer.
    const QByteArray shifted = zvtest::Bytes(*copy, copy->overPixels);
    EXPECT_NE(shifted, before) << c.id;
    EXPECT_EQ(Result(), shifted) << c.id;
    EXPECT_EQ(doc->m_historyCurrent, ++state);
    ASSERT_NE(doc->m_pImage->overPixels, nullptr);
    EXPECT_EQ(zvtest::Bytes(*doc->m_pImage, doc->m_pImage->overPixels), shifted);
    ASSERT_NE(doc->m_pImage->maskPixels, nullptr);
    // The first byte of the mask is full, as the command leaves it.
    EXPECT_EQ(doc->m_pImage->maskPixels[0], 255);
    EXPECT_EQ(doc->m_pImage->sourcePixels, nullptr);
    // Every state has its row.
    EXPECT_EQ(frame->GetHistoryCount(), doc->m_historyLast + 1);
  }
}

}  // namespace
