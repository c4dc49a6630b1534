// The light, button, metal, spray, moving-spray, washi, pile and roll
// dialogs: ranges, start positions, captions, labels, hidden controls,
// results, and the previews they show.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QSlider>

#include <functional>
#include <memory>

#include "app/pixmonde_doc.h"
#include "dialogs/cell/button_effect_dlg.h"
#include "dialogs/cell/light_diffusion_dlg.h"
#include "dialogs/cell/light_diffusion_preview.h"
#include "dialogs/cell/light_source_dlg.h"
#include "dialogs/cell/metal_dlg.h"
#include "dialogs/cell/metal_preview.h"
#include "dialogs/cell/pile_dlg.h"
#include "dialogs/cell/roll_dlg.h"
#include "dialogs/cell/spray_dlg.h"
#include "dialogs/cell/spray_move_dlg.h"
#include "dialogs/cell/spray_preview.h"
#include "dialogs/cell/washi_dlg.h"
#include "image/zv_image.h"
#include "platform/profile.h"
#include "support/dialog_test_support.h"
#include "support/test_helpers.h"

using zv::PreviewImage;

namespace {

// Tests for the light, button, metal, spray, moving-spray, washi, pile, roll and diffusion
// dialogs, each run against a document holding a generated picture. `Open` runs a dialog, calls a
// callback while the dialog is up, and returns the dialog's result code. Inside the callback the
// tests check slider ranges and positions, captions, labels and hidden controls. They also compare
// the preview pane with the matching preview function applied to the unprocessed top-left region.
// After the dialog closes, the tests read the values it stored in its members.
class CellDialogs : public zvtest::DialogTest {
 protected:
  // Every test starts on a 40 × 30 picture; a test needing another size calls UsePicture again,
  // which replaces the whole document.
  void SetUp() override { UsePicture(40, 30); }
  void UsePicture(int w, int h) {
    doc = std::make_unique<CPixmondeDoc>();
    // Channel c of pixel (x, y) is (x·37 + y·91 + c·53) mod 256, so (1, 0) has blue 37 and (0, 1)
    // has red (91 + 106) mod 256 = 197.
    doc->m_pImage = zvtest::MakeImage(w, h, [](int x, int y, int c) { return (x * 37 + y * 91 + c * 53) % 256; }).release();
  }
  template <class Dlg>
  static void ExpectSlider(Dlg& dlg, int id, int minimum, int maximum, int pos) {
    // The cast assumes the control with this id is a QSlider; a failed ASSERT_NE returns only from
    // this helper, so the calling test goes on.
    auto* s = static_cast<QSlider*>(dlg.GetDlgItem(id));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->minimum(), minimum) << id;
    EXPECT_EQ(s->maximum(), maximum) << id;
    EXPECT_EQ(s->value(), pos) << id;
  }
  // The region the preview pane shows, unprocessed (origin 0, 0).
  template <class Dlg>
  PreviewImage Region(Dlg& dlg) {
    // Control 1063 is the preview pane; the region is clipped to both the pane and the picture, so
    // a 40 × 30 picture in a wider pane gives a 40 × 30 region.
    const QWidget* pane = dlg.GetDlgItem(1063);
    const int w = std::min(pane->width(), doc->m_pImage->width), h = std::min(pane->height(), doc->m_pImage->height);
    return zv::ResultRegion(*doc->m_pImage, 0, 0, w, h);
  }
  template <class Dlg>
  static PreviewImage Shown(Dlg& dlg, int w, int h) {
    // Only the top-left w × h of the preview buffer is compared, the area the region covers.
    return PreviewImage::FromQImage(dlg.PreviewBuffer().copy(0, 0, w, h));
  }
};

TEST_F(CellDialogs, MetalStartsAtGlossZeroAndPreviewsByMode) {
  for (int mode : {0, 1}) {
    CMetalDlg dlg;
    // Mode 1 is the grey variant: it selects the grey caption and the grey flag of the expected
    // preview.
    dlg.m_mode = mode;
    EXPECT_EQ(Open(dlg, [&] {
      ExpectSlider(dlg, 1066, 10, 70, 10);
      EXPECT_EQ(dlg.GetDlgItemText(1055), QStringLiteral("0"));
      EXPECT_EQ(dlg.windowTitle(), QString::fromUtf8(mode ? "金属（グレー）" : "金属（カラー）"));
      // Drawing the pending repaint first makes the preview buffer hold the current preview before
      // it is read.
      dlg.FlushRepaint();
      const PreviewImage region = Region(dlg);
      EXPECT_EQ(Shown(dlg, region.width, region.height), zv::PreviewMetal(region, 70, mode == 1));
    }), zv::IDOK);
    // Pressing OK without moving the slider stores its start position, 10.
    EXPECT_EQ(dlg.m_gloss, 10);
  }
}

TEST_F(CellDialogs, LightSourceRangesFromTheDiagonalAndTheFrameMode) {
  // On an 800 × 600 picture the light defaults to the centre, (400, 300).
  UsePicture(800, 600);
  CLightSourceDlg sphere;
  sphere.m_mode = 0;
  EXPECT_EQ(Open(sphere, [&] {
    ExpectSlider(sphere, 1066, 0, 100, 50);
    ExpectSlider(sphere, 1067, 0, 1000, 500);
    EXPECT_EQ(sphere.windowTitle(), QString::fromUtf8("光源を追加（球体）"));
  }), zv::IDOK);
  EXPECT_EQ(sphere.m_lightX, 400);
  EXPECT_EQ(sphere.m_lightY, 300);
  EXPECT_EQ(sphere.m_size, 50);
  EXPECT_EQ(sphere.m_spread, 500);
  EXPECT_EQ(sphere.m_color, 0xFFFFFFu);

  // The frame mode takes its colour from this entry; 0x0000FF comes back as red 255 and blue 0, so
  // the low byte is read as red.
  zv::WriteProfileInt(QStringLiteral("color"), QStringLiteral("Light1_gaku"), 0x0000FF);
  CLightSourceDlg frame;
  frame.m_mode = 2;
  EXPECT_EQ(Open(frame, [&] {
    EXPECT_EQ(frame.windowTitle(), QString::fromUtf8("額縁"));
    EXPECT_EQ(frame.GetDlgItemText(1185), QString::fromUtf8("額縁の幅"));
    for (int id : {1067, 1056, 1184}) EXPECT_TRUE(frame.GetDlgItem(id)->isHidden()) << id;
    ExpectSlider(frame, 1066, 0, 300, 30);
    // A click moves the light, unclamped, on release.
    frame.FlushRepaint();
    // Pane point (0, 0) becomes picture y = 600, the full height, because pane rows count downward
    // and picture rows upward, and the value is not clamped to 599.
    frame.ClickPane(0, 0);
  }), zv::IDOK);
  EXPECT_EQ(frame.m_red, 255);
  EXPECT_EQ(frame.m_blue, 0);
  EXPECT_EQ(frame.m_lightX, 0);
  EXPECT_EQ(frame.m_lightY, 600);
}

TEST_F(CellDialogs, ButtonRangesFollowTheShorterSide) {
  // The shorter side is 80, and the bevel slider's maximum, 40, is half of it.
  UsePicture(120, 80);
  CButtonEffectDlg dlg;
  EXPECT_EQ(Open(dlg, [&] {
    ExpectSlider(dlg, 1066, 0, 40, 4);
    ExpectSlider(dlg, 1067, -255, 255, 128);
    ExpectSlider(dlg, 1068, -255, 255, 128);
  }), zv::IDOK);
  EXPECT_EQ(dlg.m_bevel, 4);
  EXPECT_EQ(dlg.m_topLight, 128);
}

TEST_F(CellDialogs, SprayModesSetCaptionsLabelsRangesAndFormats) {
  struct Mode {
    int mode;
    const char* caption;
    const char* label1;
    int min1, max1, start1;
    // A null label marks modes whose second slider is hidden; their edit text is then not checked.
    const char* label2;  // nullptr: slider 2 hidden
    int start2;
    const char* edit2;
  } modes[] = {
      {0, "スプレー（均等）", "半径", 2, 300, 10, nullptr, 0, ""},
      {3, "砂絵", "半径", 2, 300, 100, nullptr, 0, ""},
      {8, "スプレー（任意の角度）", "半径", 2, 300, 10, "角度", 0, "0°"},
      {11, "油絵", "半径", 1, 5, 1, "粗さ", 10, "10"},
      {12, "ランダム（横）", "幅", 2, 300, 10, "高さ", 10, "10"},
      {13, "ランダム（縦）", "高さ", 2, 300, 10, "幅", 10, "10"},
      {18, "エッジ（濃淡で描く）", "閾値", 1, 254, 1, "濃淡", -50, "-50"},
      {20, "砂絵（単一色・白ベース）", "半径", 2, 300, 100, nullptr, 0, ""},
      {21, "砂絵（単一色・黒ベース）", "半径", 2, 300, 100, nullptr, 0, ""},
      {27, "エッジ（カラーで描く）", "半径", 1, 255, 10, nullptr, 0, ""},
      {40, "スプレー", "半径", 2, 300, 10, nullptr, 0, ""},
  };
  for (const Mode& m : modes) {
    // Tags each failure with the mode under test.
    SCOPED_TRACE(m.mode);
    CSprayDlg dlg;
    dlg.m_mode = m.mode;
    EXPECT_EQ(Open(dlg, [&] {
      EXPECT_EQ(dlg.windowTitle(), QString::fromUtf8(m.caption));
      EXPECT_EQ(dlg.GetDlgItemText(1217), QString::fromUtf8(m.label1));
      ExpectSlider(dlg, 1066, m.min1, m.max1, m.start1);
      EXPECT_EQ(dlg.GetDlgItem(1067)->isHidden(), m.label2 == nullptr);
      if (m.label2) {
        EXPECT_EQ(dlg.GetDlgItemText(1212), QString::fromUtf8(m.label2));
        EXPECT_EQ(dlg.GetDlgItemText(1056), QString::fromUtf8(m.edit2));
      }
      // The colour picker 1225 is shown only for modes 19 to 21.
      const bool colour = m.mode >= 19 && m.mode <= 21;
      EXPECT_EQ(dlg.GetDlgItem(1225)->isHidden(), !colour);
      dlg.FlushRepaint();
      const PreviewImage region = Region(dlg);
      // The expected preview uses the start positions, with 0 for the second value in modes where
      // that slider is hidden.
      EXPECT_EQ(Shown(dlg, region.width, region.height),
                zv::PreviewSprayMode(m.mode, region, m.start1, m.start2, dlg.m_color));
    }), zv::IDOK);
    EXPECT_EQ(dlg.m_value1, m.start1);
  }
}

TEST_F(CellDialogs, SprayColourModesReadTheirOwnEntry) {
  zv::WriteProfileInt(QStringLiteral("color"), QStringLiteral("sand3_color"), 0x00FF00);
  // Only mode 21 reads the sand3_color entry written above; modes 19 and 20 end up white.
  for (auto [mode, colour] : {std::pair{19, 0xFFFFFFu}, {20, 0xFFFFFFu}, {21, 0x00FF00u}}) {
    CSprayDlg dlg;
    dlg.m_mode = mode;
    EXPECT_EQ(Open(dlg, [&] { EXPECT_EQ(dlg.GetDlgItemText(1226), QString::fromUtf8("描画色")); }), zv::IDOK);
    EXPECT_EQ(dlg.m_color, colour) << mode;
  }
}

TEST_F(CellDialogs, WashiRankFollowsEveryRadiusChangeAndSmallPicturesGetARoughness) {
  UsePicture(1000, 600);
  CWashiDlg dlg;
  EXPECT_EQ(Open(dlg, [&] {
    // The rank slider's range follows the radius: radius r gives 0..(2r + 1)² − 1, starting at
    // half. Radius 3 gives 48 and 24, radius 7 gives 224 and 112, radius 1 gives 8 and 4.
    ExpectSlider(dlg, 1066, 1, 7, 3);
    ExpectSlider(dlg, 1067, 0, 48, 24);
    ExpectSlider(dlg, 1068, 2, 100, 10);
    EXPECT_TRUE(dlg.GetDlgItem(1067)->isHidden());
    dlg.SetSliderPos(1066, 7);  // as a key or the wheel would
    ExpectSlider(dlg, 1067, 0, 224, 112);
    dlg.SetSliderPos(1066, 1);
    ExpectSlider(dlg, 1067, 0, 8, 4);
  }), zv::IDOK);
  EXPECT_EQ(dlg.m_radius, 1);
  EXPECT_EQ(dlg.m_rank, 4);
  EXPECT_EQ(dlg.m_roughness, 10);

  UsePicture(15, 9);
  CWashiDlg small;
  EXPECT_EQ(Open(small, [&] {
    // On a 15 × 9 picture the roughness slider collapses to 2..2, and a repaint must still draw
    // without failing.
    ExpectSlider(small, 1068, 2, 2, 2);
    small.FlushRepaint();
  }), zv::IDOK);
}

TEST_F(CellDialogs, PileModesLabelAndHideTheThirdSlider) {
  CPileDlg pile;
  pile.m_mode = 2;
  EXPECT_EQ(Open(pile, [&] {
    EXPECT_EQ(pile.windowTitle(), QString::fromUtf8("パイル（上から下へ）"));
    ExpectSlider(pile, 1066, 2, 100, 10);
    ExpectSlider(pile, 1067, 0, 255, 100);
    EXPECT_TRUE(pile.GetDlgItem(1068)->isHidden());
    // Radio 1059 checked stores gloss 0; checking 1060 instead, as below for tiles, stores 1.
    EXPECT_TRUE(pile.IsDlgButtonChecked(1059));
  }), zv::IDOK);
  EXPECT_EQ(pile.m_gloss, 0);
  EXPECT_EQ(pile.m_shadingOrThickness, 100);

  CPileDlg tiles;
  tiles.m_mode = 6;
  EXPECT_EQ(Open(tiles, [&] {
    // Mode 6 relabels the sliders to height, width and light and shade, and shows the third
    // slider.
    EXPECT_EQ(tiles.GetDlgItemText(1185), QString::fromUtf8("高さ"));
    EXPECT_EQ(tiles.GetDlgItemText(1184), QString::fromUtf8("幅"));
    EXPECT_EQ(tiles.GetDlgItemText(1204), QString::fromUtf8("明暗"));
    ExpectSlider(tiles, 1067, 2, 100, 10);
    EXPECT_FALSE(tiles.GetDlgItem(1068)->isHidden());
    tiles.CheckRadioButton(1059, 1060, 1060);
  }), zv::IDOK);
  EXPECT_EQ(tiles.m_gloss, 1);
  EXPECT_EQ(tiles.m_tileShading, 100);
}

TEST_F(CellDialogs, RollCaptionsAndRanges) {
  for (auto [mode, caption] : {std::pair{1, "ロール（水平）"}, {2, "ロール（垂直）"}}) {
    CRollDlg dlg;
    dlg.m_mode = mode;
    EXPECT_EQ(Open(dlg, [&, caption = caption] {
      EXPECT_EQ(dlg.windowTitle(), QString::fromUtf8(caption));
      ExpectSlider(dlg, 1066, -100, 100, 0);
      ExpectSlider(dlg, 1067, 0, 360, 0);
      for (int id : {1059, 1206, 1048}) EXPECT_TRUE(dlg.GetDlgItem(id)->isHidden());
      dlg.FlushRepaint();
    }), zv::IDOK);
  }
}

TEST_F(CellDialogs, SprayMoveTakesTheCentreOnlyInDirectionFive) {
  CSprayMoveDlg dlg;
  EXPECT_EQ(Open(dlg, [&] {
    ExpectSlider(dlg, 1066, 2, 300, 10);
    EXPECT_EQ(dlg.GetCount(1214), 6);
    EXPECT_EQ(dlg.GetCurSel(1214), 0);
    dlg.FlushRepaint();
    // In direction 0 a click leaves the centre at 0.
    dlg.ClickPane(10, 10);  // ignored in direction 0
    EXPECT_EQ(dlg.m_centre.x, 0);
    dlg.m_direction = 5;
    dlg.ClickPane(10, 10);
  }), zv::IDOK);
  EXPECT_EQ(dlg.m_radius, 10);
  // The centre is the pane point divided by the pane scale, with y flipped against the picture's
  // height of 30.
  EXPECT_EQ(dlg.m_centre.x, int(10 / dlg.PaneScale()));
  EXPECT_EQ(dlg.m_centre.y, 30 - int(10 / dlg.PaneScale()));
}

TEST_F(CellDialogs, LightDiffusionComputesOnCheckingAndStopsWithTheDialog) {
  CDiffuseCrossDlg dlg;
  EXPECT_EQ(Open(dlg, [&] {
    ExpectSlider(dlg, 1066, 1, 150, 20);
    ExpectSlider(dlg, 1067, -90, 90, 45);
    ExpectSlider(dlg, 1068, -90, 90, -45);
    ExpectSlider(dlg, 1069, 0, 255, 255);
    EXPECT_EQ(dlg.GetDlgItemText(1056), QString::fromUtf8("45°"));
    dlg.FlushRepaint();
    const PreviewImage region = Region(dlg);
    // With checkbox 1192 unchecked, the pane shows the region untouched.
    EXPECT_EQ(Shown(dlg, region.width, region.height), region);  // box unchecked: the plain region
    dlg.SetSliderPos(1069, 100);
    // Clicking the checkbox reveals control 1186 and starts the preview on a worker.
    static_cast<QAbstractButton*>(dlg.GetDlgItem(1192))->click();
    EXPECT_FALSE(dlg.GetDlgItem(1186)->isHidden());
    // Checking computes, on the worker; the pane shows the region meanwhile.
    dlg.FlushRepaint();
    // The expected preview uses radius 20, the two angles swapped into (−45, 45), and the level
    // 100 set above.
    dlg.WaitForPreview();
    EXPECT_EQ(Shown(dlg, region.width, region.height), zv::PreviewDiffuse(region, 20, {-45, 45}, 100));
    // New values start a new preview; the dialog's end stops it.
    dlg.SetSliderPos(1066, 150);
    dlg.SetSliderPos(1069, 0);
    dlg.Repaint();
    dlg.FlushRepaint();
    EXPECT_TRUE(dlg.PreviewRunning());
    // Rejecting ends Open with IDCANCEL, the result passed to it as expected.
    dlg.reject();  // ｷｬﾝｾﾙ
  }, zv::IDCANCEL), zv::IDCANCEL);
  EXPECT_FALSE(dlg.PreviewRunning());
  // A refresh still queued when the dialog ended (the command's routine
  // pumps messages) starts no new preview.
  dlg.SetSliderPos(1066, 3);
  dlg.Repaint();
  dlg.FlushRepaint();
  EXPECT_FALSE(dlg.PreviewRunning());
  EXPECT_EQ(dlg.m_radius, 0);
}

}  // namespace
