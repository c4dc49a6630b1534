// The noise, blinds, two-colour, single-hue and hue-gradient dialogs: how
// each opens by mode, its results, its colours in the profile, and the
// values it refuses.
#include <gtest/gtest.h>

#include <QSlider>

#include <functional>
#include <memory>

#include "app/pixmonde_doc.h"
#include "dialogs/tone/blinds_dlg.h"
#include "dialogs/tone/hue_filter_dlg.h"
#include "dialogs/tone/hue_gradient_dlg.h"
#include "dialogs/tone/noise_dlg.h"
#include "dialogs/tone/two_colour_dlg.h"
#include "platform/profile.h"
#include "support/dialog_test_support.h"
#include "support/test_helpers.h"

namespace {

// Fixture for the colour-filter dialogs: each test gets a fresh document holding a 40×30 picture
// and blank colour entries, and runs dialogs through Open with a scripted body.
class ColourFilterDialogs : public zvtest::DialogTest {
 protected:
  void SetUp() override {
    doc = std::make_unique<CPixmondeDoc>();
    // The picture varies in every channel so that previews have something to show: channel 2 is
    // 6·x (0 to 234 across 40 columns), channel 1 is 8·y (0 to 232 across 30 rows), and channel 0
    // is a flat 90. release() hands the raw pointer to m_pImage.
    doc->m_pImage = zvtest::MakeImage(40, 30, [](int x, int y, int c) { return c == 2 ? 6 * x : c == 1 ? 8 * y : 90; }).release();
    // Each entry is blanked so that no colour chosen by an earlier test leaks in. Color() then
    // reads -1 for any entry that no dialog has written since, which the storage test relies on.
    for (const char* entry : {"Noise", "ColorGra1", "ColorGra2", "ColorFilter1", "ColorFilter2"})
      zv::WriteProfileString(QStringLiteral("color"), QString::fromUtf8(entry), QString());
  }
  template <class Dlg>
  int Open(Dlg& dlg, std::function<int()> body) {
    ui.dialogHandlers.push_back([body](QDialog&) { return body(); });
    return dlg.DoModal();
  }
  // Reads the stored colour as an integer, giving -1 when the entry holds no number, as it does
  // after SetUp.
  static int Color(const char* entry) { return zv::GetProfileInt(QStringLiteral("color"), QString::fromUtf8(entry), -1); }
};

TEST_F(ColourFilterDialogs, NoiseOpensWithItsPresetsAndRefusesNumbersOutOfRange) {
  CNoiseDlg dlg;
  EXPECT_EQ(Open(dlg, [&] {
    // On opening, the size edit shows 1, the roughness edit shows 100 and the first noise-type
    // radio is checked. The colour is white because the "Noise" entry is blank.
    EXPECT_EQ(dlg.GetDlgItemText(1055), QStringLiteral("1"));
    EXPECT_EQ(dlg.GetDlgItemText(1056), QStringLiteral("100"));
    EXPECT_TRUE(dlg.IsDlgButtonChecked(1059));
    EXPECT_FALSE(dlg.IsDlgButtonChecked(1060));
    EXPECT_EQ(dlg.m_color, 0xFFFFFFu);
    // Two refused pairs: a size of 11, then a roughness of 5. Each accept must leave the dialog
    // open and add exactly one message, which is why the list is cleared first.
    for (auto [size, roughness] : {std::pair{"11", "100"}, std::pair{"1", "5"}}) {
      ui.messages.clear();
      dlg.SetDlgItemText(1055, QString::fromUtf8(size));
      dlg.SetDlgItemText(1056, QString::fromUtf8(roughness));
      dlg.accept();
      EXPECT_EQ(dlg.result(), -1);  // still open
      EXPECT_EQ(ui.messages.size(), 1u);
    }
    // The last message is the one for the roughness of 5, and it names that edit's range.
    EXPECT_EQ(ui.messages.back(), QStringLiteral("10 から 10000 までの整数を入力してください。"));
    dlg.SetDlgItemText(1055, QStringLiteral("4"));
    dlg.SetDlgItemText(1056, QStringLiteral("250"));
    // Checking the second radio of the pair is what gives m_noiseType 1 below.
    dlg.CheckRadioButton(1059, 1060, 1060);
    dlg.accept();
    return zv::IDOK;
  }), zv::IDOK);
  EXPECT_EQ(dlg.m_size, 4);
  EXPECT_EQ(dlg.m_roughness, 250);
  EXPECT_EQ(dlg.m_noiseType, 1);

  // The colour comes from "color"/"Noise".
  zv::WriteProfileInt(QStringLiteral("color"), QStringLiteral("Noise"), 0x00FF00);
  CNoiseDlg green;
  Open(green, [&] {
    // m_green is the middle byte of the stored colour, so 0x00FF00 gives 0xFF.
    EXPECT_EQ(green.m_color, 0x00FF00u);
    EXPECT_EQ(green.m_green, 0xFF);
    return zv::IDCANCEL;
  });
}

TEST_F(ColourFilterDialogs, BlindsShowOneOrTwoBrightnesses) {
  for (int mode = 0; mode <= 5; ++mode) {
    CBlindsDlg dlg;
    dlg.m_mode = mode;
    Open(dlg, [&] {
      for (int id : {1066, 1067, 1068}) EXPECT_EQ(dlg.GetSliderPos(id), 30) << mode;
      EXPECT_EQ(Slider(dlg, 1066)->minimum(), 10);
      EXPECT_EQ(Slider(dlg, 1067)->minimum(), -255);
      const bool two = mode >= 4;
      // Modes 4 and 5 have a second brightness: only they show slider 1068 and item 1057, and
      // their label changes to match.
      EXPECT_EQ(dlg.GetDlgItem(1068)->isHidden(), !two) << mode;
      EXPECT_EQ(dlg.GetDlgItem(1057)->isHidden(), !two) << mode;
      EXPECT_EQ(dlg.GetDlgItemText(1184), two ? QStringLiteral("明暗１") : QStringLiteral("明暗"));
      // Only the width and the first brightness are moved, so m_brightness2 keeps its start of 30,
      // even in modes where its slider is hidden.
      dlg.SetSliderPos(1066, 50);
      dlg.SetSliderPos(1067, -40);
      return zv::IDOK;
    });
    EXPECT_EQ(dlg.m_width, 50);
    EXPECT_EQ(dlg.m_brightness1, -40);
    EXPECT_EQ(dlg.m_brightness2, 30);
  }
}

TEST_F(ColourFilterDialogs, TwoColourModesColoursAndSliders) {
  // Each row gives a mode's caption, which of the base radio (1059), the slider (1066) and the
  // first colour button (1057) are visible, and the slider's start position.
  const struct {
    int mode;
    QString caption;
    bool base, slider, color1;
    int start;
  } cases[] = {
      {1, QStringLiteral("カラーフィルタ（２色指定）"), false, false, true, 0},
      {2, QStringLiteral("グラデーション（左から右へ）"), true, true, true, 50},
      {4, QStringLiteral("グラデーション（中心から円周へ）"), true, true, true, 100},
      {17, QStringLiteral("２色の印刷物（誤差拡散）"), false, false, true, 0},
      {21, QStringLiteral("フェードアウト（円周へ）"), false, true, false, 100},
      {23, QStringLiteral("フェードアウト（上へ）"), false, true, false, 50},
  };
  for (const auto& c : cases) {
    CTwoColorDlg dlg;
    dlg.m_mode = c.mode;
    Open(dlg, [&] {
      EXPECT_EQ(dlg.windowTitle(), c.caption);
      EXPECT_EQ(!dlg.GetDlgItem(1059)->isHidden(), c.base) << c.mode;
      EXPECT_EQ(!dlg.GetDlgItem(1066)->isHidden(), c.slider) << c.mode;
      EXPECT_EQ(!dlg.GetDlgItem(1057)->isHidden(), c.color1) << c.mode;
      // The prints' note, whole, under the preview.
      EXPECT_EQ(!dlg.GetDlgItem(CTwoColorDlg::kPrintNote)->isHidden(), c.mode == 17) << c.mode;
      EXPECT_EQ(dlg.GetDlgItemText(CTwoColorDlg::kPrintNote), QStringLiteral("実際はプレビューより粗い画像になります"));
      if (c.mode == 17) {
        EXPECT_GT(dlg.GetDlgItem(CTwoColorDlg::kPrintNote)->y(), dlg.GetDlgItem(1064)->geometry().bottom());
      }
      if (c.slider) {  // the slider's start and label
        EXPECT_EQ(dlg.GetSliderPos(1066), c.start);
        // m_bias is the slider position times 0.01: a start of 50 gives 0.5, and 100 gives 1.0.
        EXPECT_DOUBLE_EQ(dlg.m_bias, c.start * 0.01);
        EXPECT_EQ(dlg.GetDlgItemText(1185), c.mode >= 19 ? QStringLiteral("ぼかし位置") : QStringLiteral("色の片寄り"));
      }
      if (c.base) {
        EXPECT_TRUE(dlg.IsDlgButtonChecked(1059));
      }
      return zv::IDOK;
    });
    if (c.base) {
      EXPECT_EQ(dlg.m_base, 0) << c.mode;
    }
  }
  // Mode 1 with an empty profile: white and blue; the gradients: white and white.
  CTwoColorDlg filter;
  filter.m_mode = 1;
  Open(filter, [] { return zv::IDOK; });
  EXPECT_EQ(filter.m_color1, 0xFFFFFFu);
  // Colours keep red in the low byte and blue in the high byte, so 0xFF0000 is blue: m_blue2 is
  // 0xFF and m_red2 is 0.
  EXPECT_EQ(filter.m_color2, 0xFF0000u);
  EXPECT_EQ(filter.m_blue2, 0xFF);
  EXPECT_EQ(filter.m_red2, 0);
}

TEST_F(ColourFilterDialogs, AChosenColourIsStoredAtOnceUnderTheModesEntry) {
  CTwoColorDlg dlg;
  dlg.m_mode = 3;
  Open(dlg, [&] {
    ui.colorAnswers.push_back(0x123456);
    dlg.OnColor2();
    EXPECT_EQ(dlg.m_color2, 0x123456u);
    EXPECT_EQ(dlg.m_red2, 0x56);
    ui.colorAnswers.push_back(-1);  // a cancelled chooser changes nothing
    dlg.OnColor1();
    EXPECT_EQ(dlg.m_color1, 0xFFFFFFu);
    return zv::IDCANCEL;
  });
  // The choice was written when the chooser closed, even though the dialog itself was cancelled.
  // The filter's entry stays untouched.
  EXPECT_EQ(Color("ColorGra2"), 0x123456);
  EXPECT_EQ(Color("ColorFilter2"), -1);
  // The filter keeps its own pair.
  CTwoColorDlg filter;
  filter.m_mode = 1;
  Open(filter, [&] {
    ui.colorAnswers.push_back(0x00FF00);
    filter.OnColor1();
    return zv::IDCANCEL;
  });
  // Mode 1 writes its first colour under ColorFilter1 and leaves the gradient pair alone.
  EXPECT_EQ(Color("ColorFilter1"), 0x00FF00);
  EXPECT_EQ(Color("ColorGra1"), -1);
}

TEST_F(ColourFilterDialogs, TwoColourPreviewFollowsTheBaseAndTheBias) {
  CTwoColorDlg dlg;
  dlg.m_mode = 2;
  Open(dlg, [&] {
    // Painting is deferred; flushing draws the pending preview before its buffer is copied.
    dlg.FlushRepaint();
    const QImage white = dlg.ThumbnailBuffer();
    dlg.CheckRadioButton(1059, 1060, 1060);
    dlg.Repaint();
    dlg.FlushRepaint();
    EXPECT_NE(dlg.ThumbnailBuffer(), white);
    // Moving the slider updates m_bias at once, without a repaint: 80 gives 0.8.
    dlg.SetSliderPos(1066, 80);
    EXPECT_DOUBLE_EQ(dlg.m_bias, 0.8);
    return zv::IDOK;
  });
  EXPECT_EQ(dlg.m_base, 1);
  EXPECT_DOUBLE_EQ(dlg.m_bias, 80 * 0.01);
}

// The gradient dialogs preview the whole picture scaled into the pane: the
// scaled picture reaches the pane's last column and row, whatever the
// picture's size. A white picture under a ramp from white to yellow keeps
// full red and green everywhere on the black base, and stays white on the
// white base; a pixel the scaled picture does not reach would show black on
// the one and yellow on the other, which the finished picture never has.
TEST_F(ColourFilterDialogs, GradientPreviewIsThePictureToItsLastColumnAndRow) {
  zv::WriteProfileInt(QStringLiteral("color"), QStringLiteral("ColorGra1"), 0xFFFFFF);
  // With red in the low byte, 0x00FFFF is full red and green, which is yellow.
  zv::WriteProfileInt(QStringLiteral("color"), QStringLiteral("ColorGra2"), 0x00FFFF);  // yellow
  // Small, larger, odd-proportioned and very large pictures: the scaled picture must fill the pane
  // for each.
  for (const auto& [w, h] : {std::pair{40, 30}, std::pair{300, 200}, std::pair{61, 97}, std::pair{2000, 1333}}) {
    delete doc->m_pImage;
    doc->m_pImage = zvtest::MakeSolid(w, h, 255, 255, 255).release();
    for (int mode : {2, 4, 15}) {
      for (const bool whiteBase : {false, true}) {
        SCOPED_TRACE(testing::Message() << w << "x" << h << " mode " << mode << (whiteBase ? " white" : " black"));
        CTwoColorDlg dlg;
        dlg.m_mode = mode;
        Open(dlg, [&] {
          dlg.CheckRadioButton(1059, 1060, whiteBase ? 1059 : 1060);
          dlg.Repaint();
          dlg.FlushRepaint();
          const QImage shown = dlg.ThumbnailBuffer();
          // The thumbnail is exactly the size of the preview pane.
          EXPECT_EQ(shown.size(), dlg.GetDlgItem(1064)->size());
          int wrong = 0;
          for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
              const QRgb p = shown.pixel(x, y);
              // A pixel counts as wrong if its red or green is below 250, or, on the white base,
              // if its blue is too.
              wrong += qRed(p) < 250 || qGreen(p) < 250 || (whiteBase && qBlue(p) < 250);
            }
          EXPECT_EQ(wrong, 0) << "in a pane of " << shown.width() << "x" << shown.height();
          return zv::IDCANCEL;
        });
      }
    }
  }
}

TEST_F(ColourFilterDialogs, HueDialogsRangesByMode) {
  for (int mode = 0; mode <= 6; ++mode) {
    CHueGradientDlg dlg;
    dlg.m_mode = mode;
    Open(dlg, [&] {
      // Modes 4 and 6 count turns: their slider tops out at 6 and starts at 1, while the other
      // modes use 30 and 10.
      const bool turns = mode == 4 || mode == 6;
      EXPECT_EQ(Slider(dlg, 1067)->maximum(), turns ? 6 : 30) << mode;
      EXPECT_EQ(dlg.GetSliderPos(1067), turns ? 1 : 10) << mode;
      EXPECT_EQ(dlg.GetDlgItem(1068)->isHidden(), mode != 6) << mode;
      EXPECT_EQ(dlg.GetDlgItemText(1211).isEmpty(), mode != 6) << mode;
      return zv::IDOK;
    });
    EXPECT_EQ(dlg.m_baseHue, 0);
    EXPECT_EQ(dlg.m_side, 20);
  }
  CHueFilterDlg hue;
  Open(hue, [&] {
    // The single-hue slider reaches down to −180, and position 45 is read back as m_hue.
    EXPECT_EQ(Slider(hue, 1066)->minimum(), -180);
    hue.SetSliderPos(1066, 45);
    return zv::IDOK;
  });
  EXPECT_EQ(hue.m_hue, 45);
}

}  // namespace
