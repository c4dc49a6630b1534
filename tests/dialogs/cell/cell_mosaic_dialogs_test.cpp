// The cell and texture dialogs: start values, captions and hidden controls by
// mode, the group orders, the sliders whose ranges follow another slider at
// every change, and previews that follow the controls.
#include <gtest/gtest.h>

#include <QSlider>

#include <functional>
#include <memory>

#include "app/pixmonde_doc.h"
#include "dialogs/cell/cell_dialog_region.h"
#include "dialogs/cell/cell_mosaic_dlgs.h"
#include "dialogs/cell/glass_previews.h"
#include "dialogs/cell/glass_texture_dlgs.h"
#include "dialogs/cell/pattern_dlgs.h"
#include "dialogs/cell/pattern_previews.h"
#include "dialogs/core/preview_image.h"
#include "platform/profile.h"
#include "support/dialog_test_support.h"
#include "support/test_helpers.h"

namespace {

// Every test starts from a fresh document holding a 64×48 image whose channels vary with x, y and
// channel, and from a CircleNew profile colour of 0x102030, which the pattern dialogs take as
// their start colour.
class CellMosaicDialogs : public zvtest::DialogTest {
 protected:
  void SetUp() override {
    doc = std::make_unique<CPixmondeDoc>();
    doc->m_pImage = zvtest::MakeImage(64, 48, [](int x, int y, int c) { return (x * 29 + y * 13 + c * 71) % 256; }).release();
    zv::WriteProfileInt(QStringLiteral("color"), QStringLiteral("CircleNew"), 0x102030);
  }
  // The slider's current bounds as (minimum, maximum), read after each change so a test sees the
  // range the dialog has just set.
  template <class Dlg>
  static std::pair<int, int> Range(Dlg& dlg, int id) { return {Slider(dlg, id)->minimum(), Slider(dlg, id)->maximum()}; }
  // The region the preview pane shows, unprocessed.
  template <class Dlg>
  zv::PreviewImage Region(Dlg& dlg) {
    // Clipped to the image's 64×48 so the expected region never reaches past the picture, whatever
    // the preview buffer's size; it always starts at the image's top-left corner.
    const QImage& shown = dlg.PreviewBuffer();
    return zv::ResultRegion(*doc->m_pImage, 0, 0, std::min(shown.width(), 64), std::min(shown.height(), 48));
  }
  template <class Dlg>
  static zv::PreviewImage Shown(Dlg& dlg, int w, int h) {
    // Copies the buffer's top-left w×h so it compares cell for cell with an expected image of the
    // same size.
    return zv::PreviewImage::FromQImage(dlg.PreviewBuffer().copy(0, 0, w, h));
  }
};

// The twelve types stand in the template's order, which is the group's; the
// weave codes follow from the index.
TEST_F(CellMosaicDialogs, TwillTypesFollowTheTemplateOrder) {
  // Radio ids in group order: after checking ids[i], m_type must be i, the radio's position, and
  // codes[i] is the weave code for that position; for example 1060 at index 4 gives type 4 and
  // code 2.
  const int ids[12] = {1187, 1062, 1195, 1072, 1060, 1061, 1193, 1194, 1059, 1188, 1073, 1075};
  const int codes[12] = {5, 4, 10, 9, 2, 3, 7, 8, 1, 6, 11, 12};
  for (int i = 0; i < 12; ++i) {
    CTwillDlg dlg;
    // Alternating the mode checks both captions and shows that the type index does not depend on
    // the mode.
    dlg.m_mode = i % 2;
    Open(dlg, [&] {
      EXPECT_EQ(dlg.windowTitle(), i % 2 == 0 ? QStringLiteral("縦横組織") : QStringLiteral("斜め組織"));
      EXPECT_EQ(dlg.GetRadioIndex(1187), 0);
      dlg.CheckRadioButton(1059, 1195, ids[i]);
    });
    EXPECT_EQ(dlg.m_type, i);
    EXPECT_EQ(CTwillDlg::WeaveCode(dlg.m_type), codes[i]);
    // Only types 8 and 9 use 1/255; the other ten use 0.1.
    EXPECT_DOUBLE_EQ(CTwillDlg::ShadeFactor(i), i == 8 || i == 9 ? 1.0 / 255 : 0.1);
  }
}

TEST_F(CellMosaicDialogs, PatternModesSetCaptionHiddenControlsAndRadiusRange) {
  struct Mode {
    int mode;
    const char* caption;
    std::vector<int> hidden;
    int radiusMax;
  } modes[] = {
      {0, "円板", {1068, 1069, 1070}, 18},  {1, "球", {}, 18},        {2, "柄入りの球", {}, 18},
      {3, "丸く盛上げる", {1059, 1070}, 18}, {4, "柄入りの円板", {1068, 1069, 1070}, 18},
      {5, "蜂の巣", {1066, 1059, 1070}, 100}, {6, "柄入りの蜂の巣", {1066, 1059, 1070}, 100},
  };
  for (const Mode& m : modes) {
    CPatternDlg dlg;
    dlg.m_mode = m.mode;
    Open(dlg, [&] {
      EXPECT_EQ(dlg.windowTitle(), QString::fromUtf8(m.caption));
      for (int id : m.hidden) EXPECT_TRUE(dlg.GetDlgItem(id)->isHidden()) << m.mode << " " << id;
      EXPECT_EQ(Range(dlg, 1067), std::make_pair(4, m.radiusMax)) << m.mode;
      EXPECT_EQ(dlg.GetSliderPos(1067), 16);
      EXPECT_EQ(dlg.GetDlgItemText(1062), QStringLiteral("中央"));
      // Position 2 of the light slider relabels 1062 from 中央 to 上 at once, and m_lightPosition
      // keeps that 2 after accept.
      dlg.SetSliderPos(1070, 2);
      EXPECT_EQ(dlg.GetDlgItemText(1062), QStringLiteral("上"));
    });
    EXPECT_EQ(dlg.m_interval, 20);
    EXPECT_EQ(dlg.m_lightPosition, 2);
    // The profile's 0x102030 read as a COLORREF: red is the low byte 0x30, blue the high byte
    // 0x10.
    EXPECT_EQ(dlg.m_color, COLORREF(0x102030));
    EXPECT_EQ(dlg.m_red, 0x30);
    EXPECT_EQ(dlg.m_blue, 0x10);
  }
}

// Mode 6 previews what its command runs: the figured sphere with the
// background colour, light 0, ratio 1.1, the radius slider as the interval.
TEST_F(CellMosaicDialogs, FiguredHoneycombPreviewsTheFiguredSphere) {
  CPatternDlg dlg;
  dlg.m_mode = 6;
  // Opened with IDCANCEL so only the preview is checked; the slider change needs Repaint and then
  // FlushRepaint before the buffer holds the new picture.
  Open(dlg, [&] {
    dlg.SetSliderPos(1067, 12);
    dlg.Repaint();
    dlg.FlushRepaint();
    const zv::PreviewImage region = Region(dlg);
    const zv::PreviewImage expected = zv::OnCells(region, [](const zv::CellRegion& r) {
      return zv::PreviewPatternFiguredSphere(r, 12, 5, 50, 1.1, 0x30, 0x20, 0x10, 0);
    });
    EXPECT_EQ(Shown(dlg, region.width, region.height), expected);
  }, zv::IDCANCEL);
}

// Sliders whose range depends on another follow every change of it, the
// keyboard's and the program's too, so no stale value reaches a preview or
// a command.
TEST_F(CellMosaicDialogs, DependentSlidersFollowEveryChange) {
  {
    CChocolateDlg dlg;
    Open(dlg, [&] {
      EXPECT_EQ(Range(dlg, 1068), std::make_pair(0, 20));
      // Narrowing 1068's range to 0..5 clamps its value to 5; widening the range again at 300 does
      // not raise the value back, which is why m_depth ends at 5.
      dlg.SetSliderPos(1066, 10);  // as an arrow key would
      EXPECT_EQ(Range(dlg, 1068), std::make_pair(0, 5));
      EXPECT_EQ(dlg.GetSliderPos(1068), 5);
      dlg.SetSliderPos(1066, 300);
      EXPECT_EQ(Range(dlg, 1068), std::make_pair(0, 20));  // 長さ 40 now limits it
    });
    EXPECT_EQ(dlg.m_depth, 5);
    EXPECT_EQ(dlg.m_feedDirection, 0);
  }
  {
    CPyramidDlg dlg;
    Open(dlg, [&] {
      EXPECT_EQ(Range(dlg, 1068), std::make_pair(10, 30));
      // After both changes the results sit on the new ranges' edges, 15 the top of 5..15 and 40
      // the bottom of 40..120, so the old values were clamped into them.
      dlg.SetSliderPos(1066, 5);
      dlg.SetSliderPos(1067, 40);
      EXPECT_EQ(Range(dlg, 1068), std::make_pair(5, 15));
      EXPECT_EQ(Range(dlg, 1069), std::make_pair(40, 120));
    });
    EXPECT_EQ(dlg.m_centerX, 15);
    EXPECT_EQ(dlg.m_centerY, 40);
  }
  {
    CPaintingDlg dlg;
    Open(dlg, [&] {
      EXPECT_EQ(Range(dlg, 1067), std::make_pair(0, 48));
      EXPECT_EQ(dlg.GetSliderPos(1067), 24);
      // The position keeps its place in the range: 24 of 0..48 becomes 4 of 0..8, and the next
      // change gives 112, the value m_rank receives.
      dlg.SetSliderPos(1066, 1);
      EXPECT_EQ(Range(dlg, 1067), std::make_pair(0, 8));
      EXPECT_EQ(dlg.GetSliderPos(1067), 4);
      dlg.SetSliderPos(1066, 7);
      EXPECT_EQ(dlg.GetSliderPos(1067), 112);
    });
    EXPECT_EQ(dlg.m_rank, 112);
  }
  {
    CPatternDlg dlg;
    dlg.m_mode = 1;
    Open(dlg, [&] {
      // Radius starts at 16: 1066 at 10 gives 4..9 and clamps it to 9, then 1066 at 5 leaves only
      // 4..4, so m_radius is 4.
      dlg.SetSliderPos(1066, 10);
      EXPECT_EQ(Range(dlg, 1067), std::make_pair(4, 9));
      EXPECT_EQ(dlg.GetSliderPos(1067), 9);
      dlg.SetSliderPos(1066, 5);
      EXPECT_EQ(Range(dlg, 1067), std::make_pair(4, 4));
    });
    EXPECT_EQ(dlg.m_radius, 4);
  }
}

TEST_F(CellMosaicDialogs, StartValuesAndResults) {
  {
    CCylinderDlg dlg;
    Open(dlg, [&] { EXPECT_EQ(dlg.GetDlgItemText(1062), QStringLiteral("1分の１")); });
    EXPECT_EQ(dlg.m_width, 100);
    EXPECT_EQ(dlg.m_length, 50);
    EXPECT_EQ(dlg.m_shade, 50);
    EXPECT_EQ(dlg.m_feedDirection, 0);
    EXPECT_EQ(dlg.m_roundDirection, 0);
  }
  {
    CLiquidDlg dlg;
    dlg.m_mode = 2;
    Open(dlg, [&] {
      EXPECT_EQ(dlg.windowTitle(), QStringLiteral("イラスト"));
      EXPECT_EQ(dlg.GetDlgItemText(1202), QStringLiteral("効果"));
      EXPECT_EQ(dlg.GetDlgItemText(1055), QStringLiteral("1"));
      EXPECT_EQ(dlg.GetDlgItemText(1056), QStringLiteral("0"));
    });
    EXPECT_EQ(dlg.m_softnessOrEffect, 31);
    EXPECT_EQ(dlg.m_glossLevel, 30);
  }
  {
    CGlassDlg dlg;
    CBeadsDlg beads;
    CCrystalDlg crystal;
    EXPECT_EQ(dlg.m_shape, -1);
    // Open returns the dialog's result; with IDCANCEL nothing is written back, while the plain
    // Open that follows accepts and sets m_shape to 0.
    EXPECT_EQ(Open(dlg, [] {}, zv::IDCANCEL), zv::IDCANCEL);
    EXPECT_EQ(dlg.m_shape, -1);  // Cancel leaves the results as constructed
    Open(dlg, [] {});
    Open(beads, [] {});
    Open(crystal, [] {});
    EXPECT_EQ(dlg.m_shape, 0);
    EXPECT_EQ(dlg.m_cellWidth, 10);
    EXPECT_EQ(beads.m_overlap, 0);
    EXPECT_EQ(beads.m_radius, 10);
    EXPECT_EQ(crystal.m_type, 0);
  }
}

// The preview follows the controls: a radio click or a slider changes what
// the pane shows at the next refresh.
TEST_F(CellMosaicDialogs, PreviewsFollowTheControls) {
  CGlassDlg dlg;
  Open(dlg, [&] {
    dlg.FlushRepaint();
    const zv::PreviewImage region = Region(dlg);
    auto glass = [&](int shape, int w, int l) {
      return zv::OnCells(region, [&](const zv::CellRegion& r) { return zv::PreviewGlass(r, shape, w, l); });
    };
    EXPECT_EQ(Shown(dlg, region.width, region.height), glass(0, 10, 10));
    // 1061 is the third radio of 1059..1061, so shape 2; slider 1067 at 7 changes the last
    // argument from 10 to 7 while the width stays 10.
    dlg.CheckRadioButton(1059, 1061, 1061);
    dlg.SetSliderPos(1067, 7);
    dlg.Repaint();
    dlg.FlushRepaint();
    EXPECT_EQ(Shown(dlg, region.width, region.height), glass(2, 10, 7));
  }, zv::IDCANCEL);
}

}  // namespace
