// The colour-filter, hue-gradient, blinds, gradient, fade-out and print
// commands through the real handlers: each command's dialog and mode, the
// routine and arguments it runs, its history row, and Cancel.
#include <gtest/gtest.h>

#include <QSlider>

#include <functional>
#include <memory>

#include "app/frame_fixture.h"
#include "app/pixmonde_view.h"
#include "dialogs/tone/blinds_dlg.h"
#include "dialogs/tone/hue_filter_dlg.h"
#include "dialogs/tone/hue_gradient_dlg.h"
#include "dialogs/tone/two_colour_dlg.h"
#include "effects/core/effect_fixture.h"
#include "image/zv_image.h"
#include "platform/main_window_input.h"
#include "platform/profile.h"
#include "support/test_helpers.h"

namespace {

using Routine = std::function<void(CZvImage&)>;

// One row: the command, its label, what its dialog must be (checked and set
// by script), and the routine with the arguments it must run.
struct Row {
  // The command id handed to CommandRouter::Dispatch; RunRows asserts that some handler takes it.
  int id;
  // The exact text the newest history row must carry after the command runs.
  const char* label;
  // When empty, the row expects no dialog at all, so RunRows requires the dialog count to stay
  // put; otherwise it becomes a dialog handler that always answers IDOK.
  std::function<bool(QDialog&)> script;  // false: not the dialog or mode expected
  // Run by Expected on a copy of the picture taken just before the dispatch; its result pixels are
  // the reference the document's result pixels must match byte for byte.
  Routine expected;
};

// Drives a real frame with the editing menu attached, so each dispatch goes through the same
// handlers the menu uses.
class FilterGradientPrintCommands : public zvtest::FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    frame->AttachEditingMenu();
    // The picture is 7 × 5; Centred rows and the FadeOutCircle row take their centre and corner
    // coordinates from this size.
    doc->m_pImage = zvtest::RandomPicture(7, 5, 3, false).release();
    for (const char* entry : {"ColorGra1", "ColorGra2", "ColorFilter1", "ColorFilter2"})
      zv::WriteProfileInt(QStringLiteral("color"), QString::fromUtf8(entry), 0);
    // The two-colour rows pass ColorGra2 (0x102040) as their first colour and ColorGra1 (0x30A0F0)
    // as their second.
    zv::WriteProfileInt(QStringLiteral("color"), QStringLiteral("ColorGra1"), 0x30A0F0);
    zv::WriteProfileInt(QStringLiteral("color"), QStringLiteral("ColorGra2"), 0x102040);
    // As a COLORREF, 0xE0D0C0 is red 0xC0, green 0xD0, blue 0xE0, the first three arguments of
    // TwoColorFilter; ColorFilter2 gives the last three, 0x60, 0x50, 0x40.
    zv::WriteProfileInt(QStringLiteral("color"), QStringLiteral("ColorFilter1"), 0xE0D0C0);
    zv::WriteProfileInt(QStringLiteral("color"), QStringLiteral("ColorFilter2"), 0x405060);
  }

  // The current picture with routine run on it as the frame runs it.
  std::unique_ptr<CZvImage> Expected(const Routine& routine) {
    // Held until Expected returns, so the window is enabled again before the real dispatch; the
    // cancel checks would otherwise find it disabled.
    const zv::MainWindowEnabledAtEnd enabled;  // the routines' row steps disable it
    auto expected = zvtest::ClonePicture(*doc->m_pImage);
    // The frame runs a routine on what is shown, so the copy's result becomes its source before
    // the routine reads it.
    expected->CopyResultToSource();
    routine(*expected);
    return expected;
  }

  // Runs every row through the handler and compares the picture with the
  // routine run on a copy of it, and the new history row with the label.
  void RunRows(const std::vector<Row>& rows) {
    // Rows run back to back on one picture, each starting from what the previous row left, so the
    // reference is rebuilt per row.
    for (const Row& row : rows) {
      auto expected = Expected(row.expected);
      // With no script, nothing can go wrong in a dialog, so the flag starts true; with one, the
      // script's answer decides it.
      bool right = !row.script;
      const int shown = ui.dialogsShown;
      if (row.script)
        ui.dialogHandlers.push_back([&](QDialog& d) {
          right = row.script(d);
          return zv::IDOK;
        });
      const int before = frame->GetHistoryCount();
      ASSERT_TRUE(zv::CommandRouter::Dispatch(row.id)) << row.id;
      EXPECT_TRUE(right) << row.id;
      EXPECT_EQ(ui.dialogsShown, shown + (row.script ? 1 : 0)) << row.id;
      // The first command of a picture also records it as 初期状態.
      ASSERT_EQ(frame->GetHistoryCount(), before + (before == 0 ? 2 : 1)) << row.id;
      EXPECT_EQ(frame->GetHistoryText(frame->GetHistoryCount() - 1), QString::fromUtf8(row.label)) << row.id;
      EXPECT_TRUE(zvtest::SamePixels(*expected, expected->resultPixels, *doc->m_pImage, doc->m_pImage->resultPixels))
          << row.id;
    }
  }

  // Cancel in the dialog leaves picture, history and redo states alone.
  void ExpectCancelChangesNothing(int id) {
    const QByteArray before = zvtest::Bytes(*doc->m_pImage, doc->m_pImage->resultPixels);
    const int rows = frame->GetHistoryCount();
    // Dispatch still reports the command as handled; only the dialog's answer is Cancel.
    ui.dialogHandlers.push_back([](QDialog&) { return zv::IDCANCEL; });
    ASSERT_TRUE(zv::CommandRouter::Dispatch(id));
    EXPECT_EQ(zvtest::Bytes(*doc->m_pImage, doc->m_pImage->resultPixels), before) << id;
    EXPECT_EQ(frame->GetHistoryCount(), rows) << id;
    EXPECT_TRUE(zv::IsMainWindowEnabled());
  }

};

// Builds a row script: it rejects a dialog of the wrong type, checks m_mode where the type has
// one, then lets set adjust the controls before OK.
template <class Dlg>
std::function<bool(QDialog&)> Expect(int mode, std::function<void(Dlg&)> set) {
  return [mode, set](QDialog& d) {
    (void)mode;  // read only by dialogs that have a mode
    auto* dlg = dynamic_cast<Dlg*>(&d);
    if (!dlg) return false;
    // A requires-expression evaluated per Dlg at compile time, so dialog types without m_mode skip
    // the mode check entirely.
    if constexpr (requires { dlg->m_mode; }) {
      if (dlg->m_mode != mode) return false;
    }
    // Rows that pass {} leave every control at its default value.
    if (set) set(*dlg);
    return true;
  };
}

// Slider 1066 reaches the routine unchanged and slider 1067 is scaled by 0.1: 40 and −7.0. Slider
// 1068 has no argument in these two-argument routines.
Row BlindsRow(int id, const char* label, int mode, void (CZvImage::*routine)(int, double)) {
  return {id, label, Expect<CBlindsDlg>(mode, [](CBlindsDlg& d) {
            d.SetSliderPos(1066, 40);
            d.SetSliderPos(1067, -70);
            d.SetSliderPos(1068, 90);
          }),
          [routine](CZvImage& m) { (m.*routine)(40, double(-70) * 0.1); }};
}

// The second and third sliders are both scaled by 0.1: 55 gives 5.5 and −255 gives −25.5, after
// the plain 12.
Row Blinds2Row(int id, const char* label, int mode, void (CZvImage::*routine)(int, double, double)) {
  return {id, label, Expect<CBlindsDlg>(mode, [](CBlindsDlg& d) {
            d.SetSliderPos(1066, 12);
            d.SetSliderPos(1067, 55);
            d.SetSliderPos(1068, -255);
          }),
          [routine](CZvImage& m) { (m.*routine)(12, double(55) * 0.1, double(-255) * 0.1); }};
}

// Slider 1067 times factor comes first and slider 1066 second. The rotation row uses factor 5, so
// 3 becomes 15; the others pass 3.
Row HueRow(int id, const char* label, int mode, void (CZvImage::*routine)(int, int), int factor) {
  return {id, label, Expect<CHueGradientDlg>(mode, [](CHueGradientDlg& d) {
            d.SetSliderPos(1066, -75);
            d.SetSliderPos(1067, 3);
          }),
          [routine, factor](CZvImage& m) { (m.*routine)(3 * factor, -75); }};
}

TEST_F(FilterGradientPrintCommands, BlindsColourFiltersAndHueGradients) {
  RunRows({
      BlindsRow(32930, "ブラインド（縦方向）", 1, &CZvImage::BlindsVertical),
      BlindsRow(32931, "ブラインド（横方向）", 0, &CZvImage::BlindsHorizontal),
      BlindsRow(32932, "ブラインド（左斜め)", 2, &CZvImage::BlindsLeftDiagonal),
      BlindsRow(32933, "ブラインド（右斜め)", 3, &CZvImage::BlindsRightDiagonal),
      Blinds2Row(32937, "ブラインド（縦横）", 4, &CZvImage::BlindsVerticalHorizontal),
      Blinds2Row(32938, "ブラインド（両斜め）", 5, &CZvImage::BlindsBothDiagonals),
      {32972, "カラーフィルタ（２色指定）", Expect<CTwoColorDlg>(1, {}),
       [](CZvImage& m) { m.TwoColorFilter(0xC0, 0xD0, 0xE0, 0x60, 0x50, 0x40); }},
      {32981, "カラーフィルタ（単一色相）",
       Expect<CHueFilterDlg>(0, [](CHueFilterDlg& d) { d.SetSliderPos(1066, -120); }),
       [](CZvImage& m) { m.SingleHueFilter(-120); }},
      HueRow(32982, "色相グラデーション（水平）", 0, &CZvImage::HueGradientHorizontal, 1),
      HueRow(32983, "色相グラデーション（垂直）", 1, &CZvImage::HueGradientVertical, 1),
      HueRow(32984, "色相グラデーション（左斜め）", 2, &CZvImage::HueGradientLeftDiagonal, 1),
      HueRow(32985, "色相グラデーション（同心円）", 3, &CZvImage::HueGradientConcentric, 1),
      HueRow(32986, "色相グラデーション（回転）", 4, &CZvImage::HueGradientRotation, 5),
      HueRow(32987, "色相グラデーション（右斜め）", 5, &CZvImage::HueGradientRightDiagonal, 1),
      {32988, "色相グラデーション（正六角形回転）", Expect<CHueGradientDlg>(6, {}),
       // The defaults: side 20, interval 1, base hue 0.
       [](CZvImage& m) { m.HueGradientHexagonRotation(20, 5, 0); }},
  });
  // Each id here stands for a different dialog type: blinds, two-slider blinds, two colour, hue
  // filter and hue gradient.
  for (int id : {32930, 32938, 32972, 32981, 32988}) ExpectCancelChangesNothing(id);
}

TEST_F(FilterGradientPrintCommands, StripesAskForTheirOwnColourAndStoreIt) {
  const struct {
    int id;
    const char* label;
    const char* entry;
    void (CZvImage::*routine)(COLORREF);
  } cases[] = {
      {33039, "ストライプ（水平）", "stripe1", &CZvImage::ColorFilterStripesHorizontal},
      {33040, "ストライプ（垂直）", "stripe2", &CZvImage::ColorFilterStripesVertical},
      {33041, "カラーフィルタ（高濃度）", "stripe3", &CZvImage::ColorFilterHighDensity},
      {33042, "カラーフィルタ（低濃度）", "stripe4", &CZvImage::ColorFilterLowDensity},
      {33046, "カラーフィルタ（中濃度）", "stripe5", &CZvImage::ColorFilterMediumDensity},
  };
  for (const auto& c : cases) {
    const QString entry = QString::fromUtf8(c.entry);
    // COLORREF 0x0000FF is red; it is the colour the chooser must open on.
    zv::WriteProfileInt(QStringLiteral("color"), entry, 0x0000FF);
    // Cancel: nothing changes, the profile included.
    const int rows = frame->GetHistoryCount();
    // A −1 answer from the colour chooser is the cancel case.
    ui.colorAnswers.push_back(-1);
    ASSERT_TRUE(zv::CommandRouter::Dispatch(c.id));
    EXPECT_EQ(frame->GetHistoryCount(), rows);
    EXPECT_EQ(zv::GetProfileInt(QStringLiteral("color"), entry, 0), 0x0000FF);
    EXPECT_TRUE(zv::IsMainWindowEnabled());
    // OK: the chooser opens at the stored colour; the chosen one is stored and used.
    auto expected = Expected([&](CZvImage& m) { (m.*c.routine)(0x123456); });
    ui.colorAnswers.push_back(0x123456);
    ASSERT_TRUE(zv::CommandRouter::Dispatch(c.id));
    // The most recent chooser request records its starting colour: the one stored just above, not
    // the previous case's choice.
    EXPECT_EQ(ui.colorRequests.back(), 0x0000FFu) << c.id;
    EXPECT_EQ(zv::GetProfileInt(QStringLiteral("color"), entry, 0), 0x123456) << c.id;
    EXPECT_EQ(frame->GetHistoryText(frame->GetHistoryCount() - 1), QString::fromUtf8(c.label));
    EXPECT_TRUE(zvtest::SamePixels(*expected, expected->resultPixels, *doc->m_pImage, doc->m_pImage->resultPixels));
  }
}

// Radio 1059 picks the base: in these rows index 0 goes with the white-base routines and 1 with
// the black-base ones. Slider 30 becomes 0.30.
Row Gradient(int id, int mode, int base, void (CZvImage::*routine)(COLORREF, COLORREF, double)) {
  return {id, "グラデーション", Expect<CTwoColorDlg>(mode, [base](CTwoColorDlg& d) {
            d.SetRadioIndex(1059, base);
            d.SetSliderPos(1066, 30);
          }),
          [routine](CZvImage& m) { (m.*routine)(0x102040, 0x30A0F0, 30 * 0.01); }};
}

// (x, y) from the picture's size, 7 × 5.
Row Centred(int id, int mode, int base, void (CZvImage::*routine)(COLORREF, COLORREF, int, int, double), int x,
            int y) {
  // Slider 120 becomes 1.2. The centre (3, 2) is 7/2 and 5/2 rounded down; the corners are (0, 0),
  // (6, 0), (0, 4) and (6, 4).
  return {id, "グラデーション", Expect<CTwoColorDlg>(mode, [base](CTwoColorDlg& d) {
            d.SetRadioIndex(1059, base);
            d.SetSliderPos(1066, 120);
          }),
          [routine, x, y](CZvImage& m) { (m.*routine)(0x102040, 0x30A0F0, x, y, 120 * 0.01); }};
}

// Fade dialogs have no base radio; slider 80 becomes 0.8.
Row Fade(int id, int mode, void (CZvImage::*routine)(COLORREF, COLORREF, double)) {
  return {id, "フェードアウト", Expect<CTwoColorDlg>(mode, [](CTwoColorDlg& d) { d.SetSliderPos(1066, 80); }),
          [routine](CZvImage& m) { (m.*routine)(0x102040, 0x30A0F0, 80 * 0.01); }};
}

// Ids 33025, 33026, 33030 and 33031 appear twice, once per base radio, so one command must reach
// two different routines.
TEST_F(FilterGradientPrintCommands, GradientsAndFadeOuts) {
  using M = CZvImage;
  RunRows({
      Gradient(33025, 2, 0, &M::GradientLeftToRightWhiteBase),
      Gradient(33025, 2, 1, &M::GradientLeftToRightBlackBase),
      Gradient(33026, 3, 0, &M::GradientTopToBottomWhiteBase),
      Gradient(33026, 3, 1, &M::GradientTopToBottomBlackBase),
      Centred(33027, 4, 1, &M::GradientCircleBlackBase, 3, 2),
      Centred(33028, 5, 0, &M::GradientCircleWhiteBase, 6, 0),
      Centred(33029, 6, 1, &M::GradientCircleBlackBase, 0, 0),
      Centred(33030, 7, 0, &M::GradientCenterToLeftRightWhiteBase, 3, 2),
      Centred(33030, 7, 1, &M::GradientCenterToLeftRightBlackBase, 3, 2),
      Centred(33031, 8, 0, &M::GradientCenterToTopBottomWhiteBase, 3, 2),
      Centred(33031, 8, 1, &M::GradientCenterToTopBottomBlackBase, 3, 2),
      Centred(33032, 9, 0, &M::GradientCircleWhiteBase, 6, 4),
      Centred(33033, 10, 1, &M::GradientCircleBlackBase, 0, 4),
      Centred(33034, 11, 0, &M::GradientSquareWhiteBase, 6, 0),
      Centred(33035, 12, 1, &M::GradientSquareBlackBase, 6, 4),
      Centred(33036, 14, 0, &M::GradientSquareWhiteBase, 0, 4),
      Centred(33037, 13, 1, &M::GradientSquareBlackBase, 0, 0),
      Centred(33038, 15, 0, &M::GradientSquareWhiteBase, 3, 2),
      Fade(33073, 19, &M::FadeOutRight),
      Fade(33074, 20, &M::FadeOutDown),
      {33075, "フェードアウト", Expect<CTwoColorDlg>(21, {}),
       [](CZvImage& m) { m.FadeOutCircle(0x102040, 0x30A0F0, 3, 2, 100 * 0.01); }},
      Fade(33076, 22, &M::FadeOutLeft),
      Fade(33077, 23, &M::FadeOutUp),
  });
  // Cancel is checked for a plain gradient, a centred one and a fade-out.
  for (int id : {33025, 33038, 33075}) ExpectCancelChangesNothing(id);
}

// The 4 × 4 Bayer order × 16.
const int kBayer[16] = {0, 128, 32, 160, 192, 64, 224, 96, 48, 176, 16, 144, 240, 112, 208, 80};

// Rows with an empty script check that these print commands open no dialog.
TEST_F(FilterGradientPrintCommands, PrintsWithAndWithoutDialogs) {
  using M = CZvImage;
  RunRows({
      {32924, "モノクロの印刷物（組織的）", {}, [](M& m) { m.OrderedDitherMono(kBayer, 4); }},
      {32926, "モノクロの印刷物（誤差拡散）", {}, [](M& m) { m.ErrorDiffusionMono(); }},
      {32929, "モノクロの印刷物（３値化）", {}, [](M& m) { m.ErrorDiffusion3LevelMono(); }},
      {32925, "カラーの印刷物（組織的）", {}, [](M& m) { m.OrderedDitherColor(kBayer, 4); }},
      {32927, "カラーの印刷物（誤差拡散）", {}, [](M& m) { m.ErrorDiffusionColor(); }},
      {32928, "カラーの印刷物（３値化）", {}, [](M& m) { m.ErrorDiffusion3LevelColor(); }},
      // The two-colour prints: dark ink colour 2, light ink colour 1.
      {33059, "２色の印刷物（組織的）", Expect<CTwoColorDlg>(16, {}),
       [](M& m) { m.OrderedDitherTwoColor(kBayer, 4, 0x102040, 0x30A0F0); }},
      {33060, "２色の印刷物（誤差拡散）", Expect<CTwoColorDlg>(17, {}),
       [](M& m) { m.ErrorDiffusionTwoColor(0x102040, 0x30A0F0); }},
      {33061, "２色の印刷物（３値化）", Expect<CTwoColorDlg>(18, {}),
       [](M& m) { m.ErrorDiffusion3LevelTwoColor(0x102040, 0x30A0F0); }},
  });
  ExpectCancelChangesNothing(33060);

  // Each one-colour print keeps its own profile entry, read as the chooser's start and overwritten
  // with the choice.
  const struct {
    int id;
    const char* label;
    const char* entry;
    Routine expected;
  } oneColor[] = {
      {33049, "単一色の印刷物（組織的）", "soshiki_color", [](M& m) { m.OrderedDitherOneColor(kBayer, 4, 0x0000FF); }},
      {33050, "単一色の印刷物（誤差拡散）", "gosakakusan_color", [](M& m) { m.ErrorDiffusionOneColor(0x0000FF); }},
      {33051, "単一色の印刷物（３値化）", "sanchi_color", [](M& m) { m.ErrorDiffusion3LevelOneColor(0x0000FF); }},
  };
  for (const auto& c : oneColor) {
    const QString entry = QString::fromUtf8(c.entry);
    // White is stored first so that the start colour (white) and the choice (red) tell apart the
    // stored and the chosen value.
    zv::WriteProfileInt(QStringLiteral("color"), entry, 0xFFFFFF);
    auto expected = Expected(c.expected);
    ui.colorAnswers.push_back(0x0000FF);  // red
    ASSERT_TRUE(zv::CommandRouter::Dispatch(c.id));
    // The chooser opens on the stored white.
    EXPECT_EQ(ui.colorRequests.back(), 0xFFFFFFu);
    EXPECT_EQ(zv::GetProfileInt(QStringLiteral("color"), entry, 0), 0x0000FF);
    EXPECT_EQ(frame->GetHistoryText(frame->GetHistoryCount() - 1), QString::fromUtf8(c.label));
    EXPECT_TRUE(zvtest::SamePixels(*expected, expected->resultPixels, *doc->m_pImage, doc->m_pImage->resultPixels));
  }
}

// Each command gets a fitted view at zoom 0.5 and must announce and switch to 1:1, whether it asks
// for a colour, a dialog or nothing.
TEST_F(FilterGradientPrintCommands, PrintsSwitchAFittedViewTo1To1) {
  for (int id : {32924, 33051, 33061}) {
    CPixmondeView* view = frame->PictureView();
    view->m_bFit = 1;
    view->m_zoom = 0.5f;
    ui.messages.clear();
    // Both a colour answer and a dialog answer are queued, since the commands differ in which one
    // they ask for; both queues are cleared afterwards so nothing is left over for the next id.
    ui.colorAnswers.push_back(0xFFFFFF);
    ui.dialogHandlers.push_back([](QDialog&) { return zv::IDOK; });
    ASSERT_TRUE(zv::CommandRouter::Dispatch(id));
    ASSERT_EQ(ui.messages.size(), 1u) << id;
    EXPECT_EQ(ui.messages[0], QStringLiteral("等倍表示に切り替えます。"));
    EXPECT_EQ(view->m_bFit, 0);
    ui.dialogHandlers.clear();
    ui.colorAnswers.clear();
  }
  // Not fitted: no message.
  ui.messages.clear();
  // The loop left m_bFit at 0, so this print finds the view already at 1:1.
  ASSERT_TRUE(zv::CommandRouter::Dispatch(32926));
  EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
