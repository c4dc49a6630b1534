// The spray, line, pile, edge, noise and roll commands through the real
// handlers with scripted dialogs: each command's dialog and mode, the routine
// it runs with the dialog's values, its history row and progress range;
// Cancel changes nothing.
#include <gtest/gtest.h>

#include <QProgressBar>

#include <functional>
#include <memory>

#include "app/command_fixture.h"
#include "dialogs/cell/pile_dlg.h"
#include "dialogs/cell/roll_dlg.h"
#include "dialogs/cell/spray_dlg.h"
#include "dialogs/cell/spray_move_dlg.h"
#include "dialogs/tone/shake_dlg.h"
#include "image/zv_image.h"
#include "platform/main_window_input.h"
#include "support/test_helpers.h"

namespace {

// Every test starts on a 31 × 23 picture whose bytes are (x·29 + y·67 + c·101) mod 256, so
// neighbouring pixels and channels differ and a routine run with the wrong values shows in the
// bytes.
class SprayNoiseEdgeCommands : public zvtest::CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    // The expected progress ranges below are written for this size: 2 × 23 = 46, 31 + 23 = 54 and
    // 9 × 23 = 207.
    UsePicture(31, 23);
  }
  // Replaces the current picture with one of the given size. Later tests call it to check a
  // size-dependent refit or progress range.
  void UsePicture(int w, int h) {
    CommandTest::UsePicture(zvtest::MakeImage(w, h, [](int x, int y, int c) { return (x * 29 + y * 67 + c * 101) % 256; }));
  }
};

TEST_F(SprayNoiseEdgeCommands, SprayDialogCommandsPassTheirModesValues) {
  struct Case {
    int id, mode;
    const char* row;
    int value1, value2;
    std::function<void(CZvImage&)> routine;
    // The check at the end of the loop reads 0 as 2 × 23 = 46. The vertical line case expects
    // width plus height, 54, and the three glow cases expect 207.
    int range;  // 0: twice the height
  };
  // Each row gives the command id, the mode the handler must set on the dialog, the history row
  // text, the values for sliders 1066 and 1067, and the routine that should be run with those
  // values.
  const Case cases[] = {
      {32997, 9, "ライン（水平）", 7, 0, [](CZvImage& m) { m.StreakHorizontal(7, 1); }, 0},
      {32998, 10, "ライン（垂直）", 7, 0, [](CZvImage& m) { m.StreakVertical(7, 1); }, 31 + 23},
      {32911, 0, "スプレー（均等）", 12, 0, [](CZvImage& m) { m.SprayUniform(12); }, 0},
      {33067, 26, "スプレー（輪郭）", 12, 30, [](CZvImage& m) { m.SprayOutline(12, 30); }, 0},
      {32990, 4, "スプレー（水平）", 6, 0, [](CZvImage& m) { m.SprayHorizontal(6); }, 0},
      {32991, 5, "スプレー（垂直）", 6, 0, [](CZvImage& m) { m.SprayVertical(6); }, 0},
      {32992, 6, "スプレー（右上がり）", 6, 0, [](CZvImage& m) { m.SprayRisingRight(6); }, 0},
      {32993, 7, "スプレー（左上がり）", 6, 0, [](CZvImage& m) { m.SprayRisingLeft(6); }, 0},
      {32994, 8, "スプレー（任意の角度）", 6, -90, [](CZvImage& m) { m.SprayAngle(6, -90); }, 0},
      {33069, 28, "スプレー（白く）", 6, 0, [](CZvImage& m) { m.SprayWhite(6); }, 0},
      {33021, 18, "エッジ（濃淡で描く）", 20, -50, [](CZvImage& m) { m.EdgeShaded(20, -50); }, 0},
      {33068, 27, "エッジ（カラーで描く）", 40, 0, [](CZvImage& m) { m.EdgeInColor(40); }, 0},
      {33065, 25, "ほんのり光る", 4, 0, [](CZvImage& m) { m.SoftGlow(4); }, 9 * 23},
      {33063, 23, "もやをかける", 8, 0, [](CZvImage& m) { m.Haze(8); }, 9 * 23},
      {33064, 24, "くすませる", 8, 0, [](CZvImage& m) { m.Dull(8); }, 9 * 23},
      {33017, 16, "ノイズ（全面カラー）", 30, 0, [](CZvImage& m) { m.NoiseFullColor(30); }, 0},
      {33018, 17, "ノイズ（全面グレー）", 30, 0, [](CZvImage& m) { m.NoiseFullGray(30); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // The expected bytes are taken before the command runs, from the picture as it stands when
    // this case begins.
    const QByteArray expected = ExpectedAfter(c.routine);
    RunDialog<CSprayDlg>(c.id, [&](CSprayDlg& d) {
      EXPECT_EQ(d.m_mode, c.mode);
      d.SetSliderPos(1066, c.value1);
      // One-value cases still set slider 1067, to 0, so each case leaves no value from the
      // previous case on it.
      d.SetSliderPos(1067, c.value2);
    });
    EXPECT_EQ(Shown(*doc->m_pImage), expected);
    EXPECT_EQ(LastRow(), QString::fromUtf8(c.row));
    // For example, case 32997 has range 0 and expects 46, while case 32998 expects 54 as given.
    EXPECT_EQ(ProgressUpper(), c.range ? c.range : 2 * 23);
  }
}

TEST_F(SprayNoiseEdgeCommands, EdgeInAGivenColourUsesTheDialogsColour) {
  const QByteArray expected = ExpectedAfter([](CZvImage& m) { m.EdgeGivenColor(1, 0xFFFFFF); });
  // Nothing is set on the dialog, so the handler must pass the 1 and the white 0xFFFFFF that the
  // expected call uses.
  RunDialog<CSprayDlg>(33022, [](CSprayDlg& d) { EXPECT_EQ(d.m_mode, 19); });
  EXPECT_EQ(Shown(*doc->m_pImage), expected);
  EXPECT_EQ(LastRow(), QString::fromUtf8("エッジ（指定色で描く）"));
}

// These commands open no dialog. Dispatch alone runs them and must report each id as handled.
TEST_F(SprayNoiseEdgeCommands, DialoglessEdgeAndNoiseCommands) {
  struct Case {
    int id;
    const char* row;
    std::function<void(CZvImage&)> routine;
  } cases[] = {
      {33019, "エッジ（黒ベース）", [](CZvImage& m) { m.EdgeXorBlackBase(); }},
      {33020, "エッジ（白ベース）", [](CZvImage& m) { m.EdgeXorWhiteBase(); }},
      {32844, "ノイズを除去", [](CZvImage& m) { m.RemoveNoiseMedian(); }},
  };
  for (const Case& c : cases) {
    const QByteArray expected = ExpectedAfter(c.routine);
    ASSERT_TRUE(zv::CommandRouter::Dispatch(c.id));
    EXPECT_EQ(Shown(*doc->m_pImage), expected) << c.id;
    EXPECT_EQ(LastRow(), QString::fromUtf8(c.row));
  }
}

// A single white pixel at the centre of a 21 × 21 black picture shows the blur's footprint.
// Exactly 57 pixels must be lit, each at 255 / 57, which is 4 in integer division.
TEST_F(SprayNoiseEdgeCommands, DiscBlurSpreadsAPixelOverFiftySevenAndKeepsARow) {
  delete doc->m_pImage;
  doc->m_pImage = zvtest::MakeImage(21, 21, [](int x, int y, int) { return x == 10 && y == 10 ? 255 : 0; }).release();
  ASSERT_TRUE(zv::CommandRouter::Dispatch(32774));
  const CZvImage& m = *doc->m_pImage;
  // Rows are padded to four bytes: for width 21, 63 bytes round up to (63 + 3) & ~3 = 64.
  const int stride = (3 * m.width + 3) & ~3;
  int lit = 0;
  for (int y = 0; y < m.height; ++y)
    for (int x = 0; x < m.width; ++x) {
      // Only the blue byte of each pixel is read.
      const int v = m.resultPixels[y * stride + 3 * x];
      EXPECT_TRUE(v == 0 || v == 255 / 57) << x << "," << y;
      lit += v != 0;
    }
  EXPECT_EQ(lit, 57);
  EXPECT_EQ(LastRow(), QString::fromUtf8("ぼかし"));
}

// One command can map to different routines by gloss. With gloss, 33003 runs PileRowsForward;
// without it, PileRowsBackward. Case 33010 without gloss runs PileColumnsDown.
TEST_F(SprayNoiseEdgeCommands, PileCommandsPickTheRoutineByGloss) {
  using Routine = void (CZvImage::*)(int, double, int, bool);
  struct Case {
    int id, mode;
    const char* row;
    bool gloss;
    Routine routine;
    double step;
    int band, range;
  };
  // These repeat the fixture's picture size for the range column: row-wise commands expect 2 × h =
  // 46, column-wise ones w + h = 54.
  const int w = 31, h = 23;
  // Sliders: 長さ 12, 1067 at 55, 1068 at 30.
  const Case cases[] = {
      {33003, 0, "パイル（左から右へ）", true, &CZvImage::PileRowsForward, 5.5, 1, 2 * h},
      {33003, 0, "パイル（左から右へ）", false, &CZvImage::PileRowsBackward, 5.5, 1, 2 * h},
      {33008, 1, "パイル（右から左へ）", true, &CZvImage::PileRowsBackward, 5.5, 1, 2 * h},
      {33009, 2, "パイル（上から下へ）", true, &CZvImage::PileColumnsDown, 5.5, 1, w + h},
      {33010, 3, "パイル（下から上へ）", false, &CZvImage::PileColumnsDown, 5.5, 1, w + h},
      {33052, 8, "明るさパイル（左から右へ）", true, &CZvImage::BrightPileRowsForward, 5.5, 1, 2 * h},
      {33053, 9, "明るさパイル（右から左へ）", false, &CZvImage::BrightPileRowsForward, 5.5, 1, 2 * h},
      {33054, 10, "明るさパイル（上から下へ）", true, &CZvImage::BrightPileColumnsDown, 5.5, 1, w + h},
      {33055, 11, "明るさパイル（下から上へ）", true, &CZvImage::BrightPileColumnsUp, 5.5, 1, w + h},
      {33011, 4, "ランダムタイル（左から右へ）", true, &CZvImage::PileRowsForward, 3.0, 55, 2 * h},
      {33012, 5, "ランダムタイル（右から左へ）", false, &CZvImage::PileRowsForward, 3.0, 55, 2 * h},
      {33013, 6, "ランダムタイル（上から下へ）", true, &CZvImage::PileColumnsDown, 3.0, 55, w + h},
      {33014, 7, "ランダムタイル（下から上へ）", false, &CZvImage::PileColumnsDown, 3.0, 55, w + h},
  };
  // Pile rows expect step 5.5 and band 1. Random-tile rows expect step 3.0 and band 55, the value
  // slider 1067 is set to.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.id << (c.gloss ? " 光沢あり" : " 光沢なし"));
    const QByteArray expected = ExpectedAfter([&](CZvImage& m) { (m.*c.routine)(12, c.step, c.band, c.gloss); });
    RunDialog<CPileDlg>(c.id, [&](CPileDlg& d) {
      EXPECT_EQ(d.m_mode, c.mode);
      d.SetSliderPos(1066, 12);
      d.SetSliderPos(1067, 55);
      d.SetSliderPos(1068, 30);
      // Checking radio button 1060 in the 1059–1060 group turns gloss off. Cases with gloss keep
      // the dialog's default.
      if (!c.gloss) d.CheckRadioButton(1059, 1060, 1060);
    });
    EXPECT_EQ(Shown(*doc->m_pImage), expected);
    EXPECT_EQ(LastRow(), QString::fromUtf8(c.row));
    EXPECT_EQ(ProgressUpper(), c.range);
  }
}

TEST_F(SprayNoiseEdgeCommands, SprayMoveByDirectionWithTheClickedCentre) {
  const QByteArray fromPoint = ExpectedAfter([](CZvImage& m) { m.SprayMoveFromPoint(10, 0, 0); });
  RunDialog<CSprayMoveDlg>(32996, [](CSprayMoveDlg& d) {
    // The combo box gets selection 5 and the direction field is set directly as well. The expected
    // call uses 10 and the point (0, 0).
    d.SetCurSel(1214, 5);
    d.m_direction = 5;
  });
  EXPECT_EQ(Shown(*doc->m_pImage), fromPoint);
  EXPECT_EQ(LastRow(), QString::fromUtf8("スプレー（移動）"));
  // The second run starts from the picture the first one left, so its expected bytes are taken
  // after the first run.
  const QByteArray fromCentre = ExpectedAfter([](CZvImage& m) { m.SprayMoveFromCentre(40); });
  RunDialog<CSprayMoveDlg>(32996, [](CSprayMoveDlg& d) {
    d.m_direction = 4;
    d.SetSliderPos(1066, 40);
  });
  EXPECT_EQ(Shown(*doc->m_pImage), fromCentre);
}

TEST_F(SprayNoiseEdgeCommands, RollsPassOffsetAndShadeAndRefit) {
  UsePicture(1000, 100);
  // The expected offset is −50 / 1000 × 30 = −1.5, with 250 as the second argument.
  const QByteArray horizontal = ExpectedAfter([](CZvImage& m) { m.RollHorizontal((-50.0 / 1000) * 30.0, 250); });
  RunDialog<CRollDlg>(33015, [](CRollDlg& d) {
    EXPECT_EQ(d.m_mode, 1);
    d.SetSliderPos(1066, 50);
    d.SetSliderPos(1067, 90);
  });
  // The handler refits the rolled picture, so width 1000 comes back as 318.
  EXPECT_EQ(doc->m_pImage->width, 318);
  EXPECT_EQ(Shown(*doc->m_pImage), horizontal);
  EXPECT_EQ(LastRow(), QString::fromUtf8("ロール（水平）"));

  UsePicture(60, 100);
  // Only slider 1067 is set, to 360. The expected call gets offset 0.0 and 100.
  const QByteArray vertical = ExpectedAfter([](CZvImage& m) { m.RollVertical(0.0, 100); });
  RunDialog<CRollDlg>(33016, [](CRollDlg& d) {
    EXPECT_EQ(d.m_mode, 2);
    d.SetSliderPos(1067, 360);
  });
  // The vertical roll's progress runs to the picture's width, 60, and the refit shrinks the height
  // from 100 to 30.
  EXPECT_EQ(ProgressUpper(), 60);
  EXPECT_EQ(doc->m_pImage->height, 30);
  EXPECT_EQ(Shown(*doc->m_pImage), vertical);
}

TEST_F(SprayNoiseEdgeCommands, ShakeShiftsByTheDialogsOffsets) {
  UsePicture(201, 101);
  const QByteArray expected = ExpectedAfter([](CZvImage& m) { m.ShakeOffset(-7, 10); });
  RunDialog<CShakeDlg>(32853, [](CShakeDlg& d) {
    // The dialog opens at 20 and 10. Only 1066 is changed, so ShakeOffset is expected with (−7,
    // 10).
    EXPECT_EQ(d.GetSliderPos(1066), 20);
    EXPECT_EQ(d.GetSliderPos(1067), 10);
    d.SetSliderPos(1066, -7);
  });
  EXPECT_EQ(Shown(*doc->m_pImage), expected);
  EXPECT_EQ(LastRow(), QString::fromUtf8("ぶれ"));
  // Progress runs to twice the height of the 201 × 101 picture, 202.
  EXPECT_EQ(ProgressUpper(), 2 * 101);
}

// Each dialog is answered with IDCANCEL and no setup. Afterwards the pixels must be unchanged, the
// document's last history index still −1 and the frame's history list empty.
TEST_F(SprayNoiseEdgeCommands, CancelChangesNothing) {
  const QByteArray before = Shown(*doc->m_pImage);
  RunDialog<CSprayDlg>(32911, {}, zv::IDCANCEL);
  RunDialog<CPileDlg>(33003, {}, zv::IDCANCEL);
  RunDialog<CRollDlg>(33015, {}, zv::IDCANCEL);
  RunDialog<CSprayMoveDlg>(32996, {}, zv::IDCANCEL);
  RunDialog<CShakeDlg>(32853, {}, zv::IDCANCEL);
  EXPECT_EQ(Shown(*doc->m_pImage), before);
  EXPECT_EQ(doc->m_historyLast, -1);
  EXPECT_EQ(frame->GetHistoryCount(), 0);
}

}  // namespace
