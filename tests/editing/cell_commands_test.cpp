// The cell-mosaic, pattern, glass and texture commands through their real
// handlers: each id shows its dialog in its mode, runs its routine with the
// dialog's values as the command converts them, and records one state under
// its label with its progress range; Cancel changes nothing.
#include <gtest/gtest.h>

#include <QProgressBar>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/frame_fixture.h"
#include "dialogs/cell/button_effect_dlg.h"
#include "dialogs/cell/cell_mosaic_dlgs.h"
#include "dialogs/cell/glass_texture_dlgs.h"
#include "dialogs/cell/light_diffusion_dlg.h"
#include "dialogs/cell/light_source_dlg.h"
#include "dialogs/cell/metal_dlg.h"
#include "dialogs/cell/pattern_dlgs.h"
#include "dialogs/cell/spray_dlg.h"
#include "dialogs/cell/washi_dlg.h"
#include "editing/edit_command.h"
#include "effects/core/cone_kernels.h"
#include "image/zv_image.h"
#include "platform/main_window_input.h"
#include "platform/profile.h"
#include "support/test_helpers.h"

namespace {

// One command under test: the id dispatched, the label its history row must show, the handler that
// answers its dialog, the routine run by hand for the expected pixels, and the progress bar's
// expected maximum for the picture after the command. Every case in Cases supplies all five, and
// the test calls range on each one.
struct CommandCase {
  int id;
  const char* label;
  std::function<int(QDialog&)> dialog;        // checks the class and mode, sets values, answers OK
  std::function<void(CZvImage&)> expected;    // the routine as the command must run it
  std::function<int(const CZvImage&)> range;  // the progress range's upper end (null: twice the height)
};

// Builds a dialog handler that downcasts to Dlg and answers Cancel when the class is wrong. The
// command then records nothing, so the history and pixel checks fail as well. Otherwise it checks
// the mode, applies the optional settings and answers OK.
template <class Dlg>
std::function<int(QDialog&)> Answer(int mode, std::function<void(Dlg&)> set = {}) {
  return [mode, set](QDialog& dialog) {
    (void)mode;  // read only by dialogs that have a mode
    auto* d = dynamic_cast<Dlg*>(&dialog);
    EXPECT_NE(d, nullptr) << typeid(Dlg).name();
    if (!d) return int(zv::IDCANCEL);
    // The requires-expression is checked at compile time. For dialog classes without m_mode the
    // check is compiled away, and the mode argument is ignored.
    if constexpr (requires { d->m_mode; }) {
      EXPECT_EQ(d->m_mode, mode) << typeid(Dlg).name();
    }
    // An empty set leaves every control at its start value. The expected routine of such a case
    // therefore carries the command's defaults.
    if (set) set(*d);
    return int(zv::IDOK);
  };
}

// The routine run as the command must run it, outside any command: the
// routines' row steps disable the main window, which a command enables again.
void RunExpected(const std::function<void(CZvImage&)>& routine, CZvImage& m) {
  // The guard lives until this function returns, so the routine's row steps leave the main window
  // enabled afterwards.
  zv::MainWindowEnabledAtEnd enabled;
  // The routine is run as the command runs it: the shown pixels are first copied into the source
  // buffer, which the routine then works from.
  m.CopyResultToSource();
  routine(m);
}

// Each test starts with a fresh frame, fixed profile colours and a 48 × 36 noise picture. The
// cases' worked numbers rely on that size.
class CellCommands : public zvtest::FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    // 0x203040 is read as red 0x40, green 0x30, blue 0x20. These are the last three colour
    // arguments of every pattern case.
    zv::WriteProfileInt(QStringLiteral("color"), QStringLiteral("CircleNew"), 0x203040);
    // Read the same way, 0x0080FF gives LightSourceSphere its colour 0xFF, 0x80, 0x00.
    zv::WriteProfileInt(QStringLiteral("color"), QStringLiteral("Light1_kyu"), 0x0080FF);
    // 0x00FF00 becomes PictureFrame's 0x00, 0xFF, 0x00, a case where the byte order makes no
    // difference.
    zv::WriteProfileInt(QStringLiteral("color"), QStringLiteral("Light1_gaku"), 0x00FF00);
    // Unlike the other entries, this value reaches ArtSandMonoWhite unchanged as 0x112233.
    zv::WriteProfileInt(QStringLiteral("color"), QStringLiteral("sand2_color"), 0x112233);
    // The document owns the raw pointer. Tests that swap the picture delete this one first.
    doc->m_pImage = Noise(48, 36).release();
  }
  // The pixels depend only on x, y and the channel. Two calls with the same size therefore give
  // identical pictures, one for the document and one for the expected copy.
  static std::unique_ptr<CZvImage> Noise(int w, int h) {
    return zvtest::MakeImage(w, h, [](int x, int y, int c) { return (x * 37 + y * 91 + c * 53 + x * y) % 256; });
  }
  // Takes the frame's first QProgressBar child. Its maximum is the range the last command set.
  int ProgressUpper() { return frame->findChild<QProgressBar*>()->maximum(); }
  // Only the result buffer is compared, the pixels the picture shows.
  QByteArray Shown() { return zvtest::Bytes(*doc->m_pImage, doc->m_pImage->resultPixels); }
};

// Slider positions and radio choices other than the start values, so that a
// value passed in the wrong place shows.
std::vector<CommandCase> Cases() {
  // Most commands report a range of two passes over the rows; h3 covers those that report three.
  auto h2 = [](const CZvImage& m) { return 2 * m.height; };
  auto h3 = [](const CZvImage& m) { return 3 * m.height; };
  return {
      {32858, "板チョコ",
       Answer<CChocolateDlg>(0, [](CChocolateDlg& d) {
         // Three sliders are moved and only 1068 is clamped; the other two arrive as set.
         d.SetSliderPos(1066, 20), d.SetSliderPos(1067, 14), d.SetSliderPos(1068, 9);  // depth kept to 7
         // The expected call passes -60 twice, as its fourth and fifth arguments, and 3 last.
         d.SetSliderPos(1069, -60), d.SetSliderPos(1070, 3), d.SetRadioIndex(1059, 1);
       }),
       [](CZvImage& m) { m.MosaicChocolateFeedVertical(20, 14, 7, -60, -60, 3); }, h2},
      {32861, "円筒",
       Answer<CCylinderDlg>(0, [](CCylinderDlg& d) {
         // 30 arrives as 30.0 and 77 is scaled by a tenth, so the routine gets 7.7.
         d.SetSliderPos(1066, 17), d.SetSliderPos(1067, 9), d.SetSliderPos(1068, 30), d.SetSliderPos(1069, 77);
         // With radio 1072 at index 1 the expected call passes true as its fifth argument.
         d.SetSliderPos(1070, 4), d.SetRadioIndex(1072, 1);
       }),
       [](CZvImage& m) { m.MosaicCylinderFeedHorizontal(17, 9, 30.0, 77 * 0.1, true, 4); }, h2},
      {32862, "結晶", Answer<CCrystalDlg>(0, [](CCrystalDlg& d) { d.SetSliderPos(1066, 6), d.SetRadioIndex(1060, 1); }),
       [](CZvImage& m) { m.MosaicCrystalDown(6, 100.0, 100 * 0.1); }, h2},
      {32860, "円形", Answer<CCircleMosaicDlg>(0, [](CCircleMosaicDlg& d) { d.SetSliderPos(1067, 3); }),
       [](CZvImage& m) { m.MosaicCircle(10, 3); }, h3},
      {32859, "ビーズ",
       Answer<CBeadsDlg>(0, [](CBeadsDlg& d) { d.SetSliderPos(1068, 33), d.SetSliderPos(1069, 2), d.SetRadioIndex(1059, 1); }),
       [](CZvImage& m) { m.MosaicBeadsDouble(10, 100.0, 33 * 0.1, 2); }, h2},
      // The 編目２ radio is the tenth of the group in the template's order.
      {32863, "斜め組織", Answer<CTwillDlg>(1, [](CTwillDlg& d) { d.SetRadioIndex(1187, 9); }),
       [](CZvImage& m) { m.MosaicWeaveDiagonal(10, 100.0, 100 * (1.0 / 255), 6); }, h2},
      {32864, "縦横組織", Answer<CTwillDlg>(0, [](CTwillDlg& d) { d.SetRadioIndex(1187, 10), d.SetSliderPos(1066, 5); }),
       [](CZvImage& m) { m.MosaicWeaveSquare(5, 100.0, 100 * 0.1, 11); }, h2},
      // 48 × 36: fineness 1..18 (the minimum 36 / 25 = 1), start 9; 9 × 36 / 48 = 6 down.
      {32940, "ランダムな三角形", Answer<CRandomPolygonDlg>(0),
       [](CZvImage& m) { m.MosaicRandomTriangles(9, 6); }, [](const CZvImage& m) { return m.height + 9 * 6; }},
      {32941, "ランダムな四角形", Answer<CRandomPolygonDlg>(1, [](CRandomPolygonDlg& d) { d.SetSliderPos(1066, 2); }),
       [](CZvImage& m) { m.MosaicRandomQuads(2, 1); }, [](const CZvImage& m) { return m.height + 2; }},
      {32957, "正三角形", Answer<CPolygonMosaicDlg>(0), [](CZvImage& m) { m.MosaicTriangles(20); }, h2},
      {32958, "ひし形", Answer<CPolygonMosaicDlg>(1, [](CPolygonMosaicDlg& d) { d.SetSliderPos(1066, 7); }),
       [](CZvImage& m) { m.MosaicDiamonds(7); }, h2},
      {32959, "正六角形", Answer<CPolygonMosaicDlg>(2), [](CZvImage& m) { m.MosaicHexagons(20); }, h2},
      // Patterns: the background colour from the profile (0x203040: red 0x40,
      // green 0x30, blue 0x20); the ratio is 半径 / 間隔 in floating point.
      {32960, "円板", Answer<CPatternDlg>(0), [](CZvImage& m) { m.PatternDisc(20, 16.0 / 20, 0x40, 0x30, 0x20); }, h2},
      {32964, "柄入りの円板", Answer<CPatternDlg>(4, [](CPatternDlg& d) { d.SetSliderPos(1066, 10); }),
       [](CZvImage& m) { m.PatternFiguredDisc(10, 9.0 / 10, 0x40, 0x30, 0x20); }, h2},
      {32961, "球", Answer<CPatternDlg>(1, [](CPatternDlg& d) { d.SetSliderPos(1070, 2), d.SetSliderPos(1069, 7); }),
       [](CZvImage& m) { m.PatternSphere(20, 7, 50, 16.0 / 20, 0x40, 0x30, 0x20, 2); }, h2},
      {32963, "柄入りの球", Answer<CPatternDlg>(2, [](CPatternDlg& d) { d.SetSliderPos(1068, 80); }),
       [](CZvImage& m) { m.PatternFiguredSphere(20, 5, 80, 16.0 / 20, 0x40, 0x30, 0x20, 0); }, h2},
      {32965, "蜂の巣", Answer<CPatternDlg>(5, [](CPatternDlg& d) { d.SetSliderPos(1067, 30); }),
       [](CZvImage& m) { m.PatternSphere(30, 5, 50, 1.1, 0x40, 0x30, 0x20, 0); }, h2},
      {32966, "柄入りの蜂の巣", Answer<CPatternDlg>(6),
       [](CZvImage& m) { m.PatternFiguredSphere(16, 5, 50, 1.1, 0x40, 0x30, 0x20, 0); }, h2},
      {32962, "丸く盛上げる", Answer<CPatternDlg>(3), [](CZvImage& m) { m.PatternRaised(20, 5, 50, 16.0 / 20); }, h2},
      {32867, "ガラス効果",
       Answer<CGlassDlg>(0, [](CGlassDlg& d) { d.SetSliderPos(1066, 6), d.SetSliderPos(1067, 9), d.SetRadioIndex(1059, 2); }),
       [](CZvImage& m) { m.GlassHexagons(6, 9); }, h2},
      {32872, "四角錘", Answer<CPyramidDlg>(0, [](CPyramidDlg& d) { d.SetSliderPos(1066, 5); }),  // 左右 kept to 5..15
       [](CZvImage& m) { m.GlassPyramid(20, 40, 15, 20); }, h2},
      {32917, "溶けた金属（グレー）", Answer<CLiquidDlg>(0, [](CLiquidDlg& d) { d.SetSliderPos(1066, 2); }),
       [](CZvImage& m) {
         // The grey liquid metal runs as a blur followed by the metal step. The blur works on the
         // overlay so that it reads a fixed copy of the result.
         m.CopyResultToOverlay();
         // The loop count is the 2 set on slider 1066, one convolution per step.
         for (int i = 0; i < 2; ++i) m.ConvolveOverlay(zv::fx::PyramidKernel11, 11, 472);
         // The blurred pixels become the source that MetalGray reads.
         m.CopyOverlayToSource();
         // The overlay is released once its pixels are in the source, so the expected image holds
         // none.
         m.FreeOverlay();
         // Slider 1067 is left at its start here and arrives as 70. The colour case below sets it
         // to 50 and gets 30.
         m.MetalGray(70);
       },
       [](const CZvImage& m) { return 5 * m.height; }},
      {32918, "溶けた金属（カラー）", Answer<CLiquidDlg>(1, [](CLiquidDlg& d) { d.SetSliderPos(1067, 50); }),
       [](CZvImage& m) {
         // The same chain as the grey case with slider 1066 at its start, so only one pass of the
         // blur runs.
         m.CopyResultToOverlay();
         m.ConvolveOverlay(zv::fx::PyramidKernel11, 11, 472);
         m.CopyOverlayToSource();
         m.FreeOverlay();
         // Slider 1067 at 50 becomes 30 here, matching the grey case's start value arriving as 70.
         m.MetalColor(30);
       },
       [](const CZvImage& m) { return 3 * m.height; }},
      {32866, "絵画", Answer<CPaintingDlg>(0, [](CPaintingDlg& d) { d.SetSliderPos(1066, 1), d.SetSliderPos(1067, 8); }),
       [](CZvImage& m) { m.RankFilter(1, 8); }, h2},
      {32919, "イラスト", Answer<CLiquidDlg>(2), [](CZvImage& m) { m.ArtIllustration(50, 31); }, h3},
      // The commands on the spray, light, button, metal and washi dialogs.
      {33001, "ランダム（横）", Answer<CSprayDlg>(12, [](CSprayDlg& d) { d.SetSliderPos(1066, 5), d.SetSliderPos(1067, 3); }),
       [](CZvImage& m) { m.StreakHorizontal(5, 3); }, h2},
      {33002, "ランダム（縦）", Answer<CSprayDlg>(13, [](CSprayDlg& d) { d.SetSliderPos(1066, 6), d.SetSliderPos(1067, 2); }),
       [](CZvImage& m) { m.StreakVertical(6, 2); }, h2},
      {32913, "ブロックガラス", Answer<CSprayDlg>(2, [](CSprayDlg& d) { d.SetSliderPos(1066, 7); }),
       [](CZvImage& m) { m.GlassBlock(7); }, h2},
      {32912, "カットガラス（縦横）", Answer<CSprayDlg>(1, [](CSprayDlg& d) { d.SetSliderPos(1066, 9); }),
       [](CZvImage& m) { m.GlassCutBoth(9); }, h2},
      {33004, "カットガラス（水平）", Answer<CSprayDlg>(14, [](CSprayDlg& d) { d.SetSliderPos(1066, 8); }),
       [](CZvImage& m) { m.GlassCutHorizontal(8); }, h2},
      {33005, "カットガラス（垂直）", Answer<CSprayDlg>(15, [](CSprayDlg& d) { d.SetSliderPos(1066, 8); }),
       [](CZvImage& m) { m.GlassCutVertical(8); }, h2},
      {32868, "光の拡散（ライン）",
       Answer<CDiffuseLineDlg>(0, [](CDiffuseLineDlg& d) { d.SetSliderPos(1066, 4), d.SetSliderPos(1067, 45), d.SetSliderPos(1068, 200); }),
       [](CZvImage& m) { m.LightDiffuseLine(4, 45 * 3.14159265358979 * (1.0 / 180), 200); }, h2},
      {32869, "光の拡散（クロス）", Answer<CDiffuseCrossDlg>(0, [](CDiffuseCrossDlg& d) { d.SetSliderPos(1066, 3); }),
       [](CZvImage& m) {
         // Both angles are fixed degrees turned into radians with π / 180: 45 gives about 0.785
         // and -45 gives about -0.785.
         m.LightDiffuseCross(3, 45 * 3.14159265358979 * (1.0 / 180), -45 * 3.14159265358979 * (1.0 / 180), 255);
       },
       h2},
      {32870, "光の拡散（スノー）", Answer<CDiffuseSnowDlg>(0, [](CDiffuseSnowDlg& d) { d.SetSliderPos(1066, 3); }),
       [](CZvImage& m) {
         // k turns degrees into radians. The three snow angles -30, 30 and 90 become about -0.524,
         // 0.524 and 1.571.
         const double k = 3.14159265358979 * (1.0 / 180);
         m.LightDiffuseSnow(3, -30 * k, 30 * k, 90 * k, 255);
       },
       h2},
      {32871, "光の拡散（クラウド）", Answer<CDiffuseCloudDlg>(0, [](CDiffuseCloudDlg& d) { d.SetSliderPos(1067, 128); }),
       [](CZvImage& m) { m.LightDiffuseCloud(20, 128); }, h2},
      // 48 × 36: the light at (24, 18); diagonal 60, so 光源の大きさ 0..6.
      {32909, "光源を追加（球体）",
       Answer<CLightSourceDlg>(0, [](CLightSourceDlg& d) { d.SetSliderPos(1066, 3), d.SetSliderPos(1067, 20); }),
       [](CZvImage& m) { m.LightSourceSphere(24, 18, 20, 3, 0xFF, 0x80, 0x00); }, h2},
      {32934, "ボタン",
       Answer<CButtonEffectDlg>(0, [](CButtonEffectDlg& d) { d.SetSliderPos(1066, 5), d.SetSliderPos(1067, -40), d.SetSliderPos(1068, 60); }),
       [](CZvImage& m) { m.ButtonBevel(5, -40, 60); }, h2},
      {32935, "額縁", Answer<CLightSourceDlg>(2, [](CLightSourceDlg& d) { d.SetSliderPos(1066, 4); }),
       [](CZvImage& m) { m.PictureFrame(4, 0x00, 0xFF, 0x00); }, h2},
      {32914, "金属（グレー）", Answer<CMetalDlg>(1, [](CMetalDlg& d) { d.SetSliderPos(1066, 25); }),
       [](CZvImage& m) { m.MetalGray(55); }, h3},
      {32922, "金属（カラー）", Answer<CMetalDlg>(0), [](CZvImage& m) { m.MetalColor(70); }, h2},
      {33062, "パール", Answer<CSprayDlg>(22, [](CSprayDlg& d) { d.SetSliderPos(1066, 4); }),
       [](CZvImage& m) { m.Pearl(4); }, [](const CZvImage& m) { return 9 * m.height; }},
      {32989, "砂絵", Answer<CSprayDlg>(3, [](CSprayDlg& d) { d.SetSliderPos(1066, 30); }),
       [](CZvImage& m) { m.ArtSandPicture(30); }, h2},
      {33047, "砂絵（単一色・白ベース）", Answer<CSprayDlg>(20, [](CSprayDlg& d) { d.SetSliderPos(1066, 30); }),
       [](CZvImage& m) { m.ArtSandMonoWhite(30, 0x112233); }, h2},
      {33000, "油絵", Answer<CSprayDlg>(11, [](CSprayDlg& d) { d.SetSliderPos(1066, 2), d.SetSliderPos(1067, 7); }),
       [](CZvImage& m) { m.ArtOilPaint(2, 7); }, h2},
      {32936, "和紙",
       Answer<CWashiDlg>(0, [](CWashiDlg& d) { d.SetSliderPos(1066, 2), d.SetSliderPos(1067, 12), d.SetSliderPos(1068, 3); }),
       [](CZvImage& m) {
         // The spray amount is slider 1068's 3.
         m.SprayUniform(3);
         // Without this copy the rank filter would read the picture from before the spray.
         m.CopyResultToSource();
         // Sliders 1066 and 1067 (2 and 12) go to the rank filter.
         m.RankFilter(2, 12);
       },
       [](const CZvImage& m) { return 7 * m.height; }},
  };
}

// The cases run one after another on the same picture, so each expected image starts from the
// previous command's result.
TEST_F(CellCommands, EachCommandRunsItsRoutineWithTheDialogsValuesUnderItsLabel) {
  int state = 0;  // state 0: the picture before the first command
  for (const CommandCase& c : Cases()) {
    // A blank image of the same size, so its buffer size matches the document's for the copy
    // below.
    auto expected = zvtest::MakeImage(doc->m_pImage->width, doc->m_pImage->height, [](int, int, int) { return 0; });
    // Snapshots the current picture before dispatch, because the command changes the document's
    // own buffers.
    std::memcpy(expected->resultPixels, doc->m_pImage->resultPixels, expected->BufferSize());
    // The expected pixels are computed before the command runs.
    RunExpected(c.expected, *expected);
    ui.dialogHandlers.push_back(c.dialog);
    ASSERT_TRUE(zv::CommandRouter::Dispatch(c.id)) << c.label;
    // The queue being empty shows that exactly one dialog was shown and answered.
    EXPECT_TRUE(ui.dialogHandlers.empty()) << c.label;
    ++state;
    // State numbers count the commands run so far: after the first case the last state is 1.
    EXPECT_EQ(doc->m_historyLast, state) << c.label;
    EXPECT_EQ(frame->GetHistoryText(state), QString::fromUtf8(c.label));
    // The range is worked out on the picture after the command. Only the picture's height enters
    // it, and the command leaves the height as it was.
    EXPECT_EQ(ProgressUpper(), c.range(*doc->m_pImage)) << c.label;
    EXPECT_EQ(Shown(), zvtest::Bytes(*expected, expected->resultPixels)) << c.label;
    // Each routine disables the window row by row, and the command must enable it again before
    // returning.
    EXPECT_TRUE(zv::IsMainWindowEnabled()) << c.label;
  }
}

// Every command in turn is cancelled on the untouched noise picture.
TEST_F(CellCommands, CancelChangesNothing) {
  const QByteArray shown = Shown();
  for (const CommandCase& c : Cases()) {
    ui.dialogHandlers.push_back([](QDialog&) { return int(zv::IDCANCEL); });
    ASSERT_TRUE(zv::CommandRouter::Dispatch(c.id)) << c.label;
    // -1 means no state was recorded at all, not even the starting one.
    EXPECT_EQ(doc->m_historyLast, -1) << c.label;
    EXPECT_EQ(Shown(), shown) << c.label;
  }
}

// The random polygons on 100 × 100: 細かさ 4..50 starting at 27, the
// routine called with (27, 27) and the progress range 0..829; on 200 × 100
// the cells down are 27 × 100 / 200 = 13.
TEST_F(CellCommands, RandomPolygonsTakeTheirRangeFromThePicture) {
  // Each pair is a size and the cells down the routine must receive; the fineness stays at 27 for
  // both.
  for (auto [w, h, down] : {std::tuple{100, 100, 27}, {200, 100, 13}}) {
    // The document owns the picture, so the old one is deleted before it is replaced.
    delete doc->m_pImage;
    doc->m_pImage = Noise(w, h).release();
    // An identical picture, built separately, for the expected run.
    auto expected = Noise(w, h);
    RunExpected([down = down](CZvImage& m) { m.MosaicRandomTriangles(27, down); }, *expected);
    ui.dialogHandlers.push_back([](QDialog& dialog) {
      // A reference cast throws std::bad_cast if another dialog class is shown.
      auto& d = dynamic_cast<CRandomPolygonDlg&>(dialog);
      EXPECT_EQ(d.m_finenessMin, 4);
      EXPECT_EQ(d.m_finenessMax, 50);
      EXPECT_EQ(d.GetSliderPos(1066), 27);
      return int(zv::IDOK);
    });
    ASSERT_TRUE(zv::CommandRouter::Dispatch(32940));
    // For 100 × 100 this is 100 + 27 × 27 = 829; for 200 × 100 it is 100 + 27 × 13 = 451.
    EXPECT_EQ(ProgressUpper(), h + 27 * down);
    EXPECT_EQ(Shown(), zvtest::Bytes(*expected, expected->resultPixels)) << w;
  }
}

// A picture under 25 pixels on its short side: the slider starts at 1, and
// a count of 0 down never reaches the routine.
TEST_F(CellCommands, RandomPolygonsOnATinyPictureNeverPassZero) {
  delete doc->m_pImage;
  // 40 × 3: the short side is 3. At fineness 1 the cells down would come out as 1 × 3 / 40 = 0.
  doc->m_pImage = Noise(40, 3).release();
  auto expected = Noise(40, 3);
  // The routine receives 1 cell down, never 0.
  RunExpected([](CZvImage& m) { m.MosaicRandomQuads(1, 1); }, *expected);
  ui.dialogHandlers.push_back([](QDialog& dialog) {
    auto& d = dynamic_cast<CRandomPolygonDlg&>(dialog);
    EXPECT_EQ(d.GetSliderPos(1066), 1);
    return int(zv::IDOK);
  });
  ASSERT_TRUE(zv::CommandRouter::Dispatch(32941));
  EXPECT_EQ(Shown(), zvtest::Bytes(*expected, expected->resultPixels));
  // The height plus fineness times cells down: 3 + 1 × 1.
  EXPECT_EQ(ProgressUpper(), 3 + 1);
}

}  // namespace
