// The tone and colour-balance dialogs by mode: ranges, start positions,
// captions, labels, hidden controls, results, and their previews.
#include <gtest/gtest.h>

#include <QSlider>
#include <QTest>

#include <functional>
#include <memory>

#include "app/pixmonde_doc.h"
#include "dialogs/tone/colour_balance_dlg.h"
#include "dialogs/tone/histogram_dlg.h"
#include "dialogs/tone/tone_dlg.h"
#include "platform/dialog_pane.h"
#include "support/dialog_test_support.h"
#include "support/test_helpers.h"

namespace {

// The 8 × 6 picture gives known means and known pixels for the preview checks; channel index 2 is
// red and index 0 blue, matching the buffer's byte order.
class ToneDialogs : public zvtest::DialogTest {
 protected:
  void SetUp() override {
    doc = std::make_unique<CPixmondeDoc>();
    // 8 × 6: red 20 x, green 30 y, blue 100.
    doc->m_pImage = zvtest::MakeImage(8, 6, [](int x, int y, int c) { return c == 2 ? 20 * x : c == 1 ? 30 * y : 100; }).release();
  }
  // The preview pane's top-left pixel: the region's top row (buffer row 5).
  template <class Dlg>
  static QRgb TopLeft(Dlg& dlg) { return dlg.PreviewBuffer().pixel(0, 0) & 0xFFFFFFu; }
};

TEST_F(ToneDialogs, ToneModesSetRangeStartCaptionAndLabel) {
  // Mode 3's range starts at 2 and mode 4's start is mid-range 128, so a shared default would fail
  // those rows.
  struct Mode {
    int mode, minimum, maximum, start;
    const char* caption;
    const char* label;
  } modes[] = {
      {1, -100, 100, 0, "コントラスト", ""},
      {2, -100, 100, 0, "明るさ", ""},
      {3, 2, 10, 4, "ポスタリゼーション", "階調数"},
      {4, 0, 255, 128, "二階調", "閾値"},
  };
  for (const Mode& m : modes) {
    CToneDlg dlg;
    dlg.m_mode = m.mode;
    // Without an explicit code the script's dialog closes with IDOK, which is what is expected
    // here.
    EXPECT_EQ(Open(dlg, [&] {
      EXPECT_EQ(Slider(dlg, 1066)->minimum(), m.minimum);
      EXPECT_EQ(Slider(dlg, 1066)->maximum(), m.maximum);
      EXPECT_EQ(dlg.GetSliderPos(1066), m.start);
      EXPECT_EQ(dlg.GetDlgItemText(1055), QString::number(m.start));
      EXPECT_EQ(dlg.windowTitle(), QString::fromUtf8(m.caption));
      EXPECT_EQ(dlg.GetDlgItemText(1190), QString::fromUtf8(m.label));
      // These two controls are hidden in every tone mode in the table.
      EXPECT_TRUE(dlg.GetDlgItem(1196)->isHidden());
      EXPECT_TRUE(dlg.GetDlgItem(1189)->isHidden());
    }), zv::IDOK) << m.mode;
    // The slider was never moved, so OK stores the start position.
    EXPECT_EQ(dlg.m_value, m.start) << m.mode;
  }
}

TEST_F(ToneDialogs, TonePreviewFollowsTheSliderAndCancelKeepsTheResultAtZero) {
  CToneDlg dlg;
  dlg.m_mode = 2;
  EXPECT_EQ(Open(dlg, [&] {
    dlg.FlushRepaint();
    // Top-left is x = 0 on buffer row 5: red 0, green 30 × 5 = 150, blue 100.
    EXPECT_EQ(TopLeft(dlg), qRgb(0, 150, 100) & 0xFFFFFFu);  // brightness 0: unchanged
    dlg.SetSliderPos(1066, 30);
    // Setting the slider alone does not redraw; without this the preview would still show
    // brightness 0.
    dlg.Repaint();  // as the slider's release does
    dlg.FlushRepaint();
    // Brightness 30 adds 30 to each channel: (0, 150, 100) becomes (30, 180, 130).
    EXPECT_EQ(TopLeft(dlg), qRgb(30, 180, 130) & 0xFFFFFFu);
  }, zv::IDCANCEL), zv::IDCANCEL);
  // Cancel leaves m_value at 0 even though the slider showed 30.
  EXPECT_EQ(dlg.m_value, 0);
}

TEST_F(ToneDialogs, ColourBalanceModesSetRangesStartsLabelsAndHiddenTexts) {
  struct Mode {
    // Only mode 3 gives the first slider a different range (hue −180..180 against −255..255 for
    // the other two).
    int mode, firstMin, firstMax, min, max, start;
    const char* labels[3];
    const char* caption;
    const char* startText;
  } modes[] = {
      {1, -255, 255, -255, 255, 0, {"シアン～赤", "マゼンダ～緑", "黄色～青"}, "カラーバランス", "0"},
      {2, -100, 100, -100, 100, 0, {"   C", "   M", "   Y"}, "シアン・マゼンダ・イエロー　カラー調整", "0"},
      {3, -180, 180, -255, 255, 0, {"色相", "彩度", "輝度"}, "色相・彩度・輝度", "0"},
      {4, 0, 255, 0, 255, 128, {"   R", "   G", "   B"}, "平均色調整", "128"},
      {5, 5, 50, 5, 50, 10, {"   R", "   G", "   B"}, "ガンマ補正", "1.0"},
  };
  for (const Mode& m : modes) {
    CColorBalanceDlg dlg;
    dlg.m_mode = m.mode;
    Open(dlg, [&] {
      EXPECT_EQ(dlg.windowTitle(), QString::fromUtf8(m.caption));
      for (int i = 0; i < 3; ++i) {
        QSlider* slider = Slider(dlg, 1066 + i);
        EXPECT_EQ(slider->minimum(), i == 0 ? m.firstMin : m.min) << m.mode;
        EXPECT_EQ(slider->maximum(), i == 0 ? m.firstMax : m.max) << m.mode;
        EXPECT_EQ(slider->value(), m.start);
        EXPECT_EQ(dlg.GetDlgItemText(1055 + i), QString::fromUtf8(m.startText));
        EXPECT_EQ(dlg.GetDlgItemText(1069 + i), QString::fromUtf8(m.labels[i]));
        EXPECT_TRUE(dlg.GetDlgItem(1079 + i)->isHidden());
        // The ids count down 1081, 1080, 1079; 1079 keeps its range text while hidden.
        EXPECT_EQ(dlg.GetDlgItemText(1081 - i).isEmpty(), false);
        EXPECT_TRUE(dlg.GetDlgItem(1073 + i)->isHidden());
        EXPECT_TRUE(dlg.GetDlgItem(1076 + i)->isHidden());
        EXPECT_FALSE(dlg.IsDlgItemEnabled(1076 + i));
        EXPECT_TRUE(dlg.GetDlgItem(1196 + i)->isHidden());
      }
      // Only the first slider's range appears, e.g. mode 3 gives −180 and 180.
      EXPECT_EQ(dlg.GetDlgItemText(1079),
                QStringLiteral("( 入力範囲 %1～%2 )").arg(m.firstMin).arg(m.firstMax));
    });
    EXPECT_EQ(dlg.m_value1, m.start);
    EXPECT_EQ(dlg.m_value3, m.start);
  }
}

TEST_F(ToneDialogs, ColourBalanceResetGammaTenthsAndResults) {
  CColorBalanceDlg dlg;
  dlg.m_mode = 5;
  Open(dlg, [&] {
    dlg.SetSliderPos(1066, 5);
    dlg.SetSliderPos(1068, 50);
    // Gamma shows position / 10 with one decimal: 5 gives 0.5, 50 gives 5.0.
    EXPECT_EQ(dlg.GetDlgItemText(1055), QStringLiteral("0.5"));
    EXPECT_EQ(dlg.GetDlgItemText(1057), QStringLiteral("5.0"));
    // Clearing the pending repaint first shows the one seen after OnReset comes from the reset
    // itself.
    dlg.FlushRepaint();
    dlg.OnReset();
    EXPECT_EQ(dlg.GetSliderPos(1066), 10);
    EXPECT_EQ(dlg.GetSliderPos(1068), 10);
    EXPECT_EQ(dlg.GetDlgItemText(1055), QStringLiteral("1.0"));
    EXPECT_TRUE(dlg.RepaintPending());
    dlg.SetSliderPos(1067, 20);
  });
  // Reset put all three back to 10; only the second slider moved afterwards, to 20.
  EXPECT_EQ(dlg.m_value1, 10);
  EXPECT_EQ(dlg.m_value2, 20);
  EXPECT_EQ(dlg.m_value3, 10);
}

TEST_F(ToneDialogs, AverageColourMeanIsTakenFromTheResultOnceAtOpening) {
  CColorBalanceDlg dlg;
  dlg.m_mode = 4;
  Open(dlg, [&] {
    // Red 0..140 (mean 70), green 0..150 (mean 75), blue 100.
    EXPECT_EQ(dlg.Mean().red, 70);
    EXPECT_EQ(dlg.Mean().green, 75);
    EXPECT_EQ(dlg.Mean().blue, 100);
    // The picture has no source buffer: the preview still works.
    EXPECT_EQ(doc->m_pImage->sourcePixels, nullptr);
    dlg.SetSliderPos(1066, 70);
    dlg.SetSliderPos(1067, 75);
    dlg.SetSliderPos(1068, 100);
    dlg.FlushRepaint();
    // Sliders at the picture's own mean leave every channel as it was.
    EXPECT_EQ(TopLeft(dlg), qRgb(0, 150, 100) & 0xFFFFFFu);  // the own mean: unchanged
    dlg.SetSliderPos(1066, 80);
    dlg.Repaint();
    dlg.FlushRepaint();
    // Red 80 against a mean of 70 shifts red by 10: top-left red 0 becomes 10.
    EXPECT_EQ(TopLeft(dlg), qRgb(10, 150, 100) & 0xFFFFFFu);
  });
}

TEST_F(ToneDialogs, HistogramGraphFollowsTheChannelAndTheStretchPreviewsTheRegion) {
  CHistogramDlg dlg;
  EXPECT_EQ(Open(dlg, [&] {
    EXPECT_TRUE(dlg.IsDlgButtonChecked(1059));
    EXPECT_EQ(dlg.GetSliderPos(1067), 255);
    // Counts of the picture as it opened: blue 100 in all 48 pixels.
    EXPECT_EQ(dlg.Counts(2)[100], 48);
    dlg.FlushRepaint();
    const QImage rgb = dlg.GraphBuffer();
    ASSERT_FALSE(rgb.isNull());
    QTest::mouseClick(static_cast<QWidget*>(dlg.GetDlgItem(1060)), Qt::LeftButton);  // R
    dlg.FlushRepaint();
    EXPECT_NE(dlg.GraphBuffer(), rgb);
    // Red 0..127 stretched: the top row's red 0 stays 0, red 60 (x = 3) doubles.
    dlg.SetSliderPos(1067, 127);
    dlg.Repaint();
    dlg.FlushRepaint();
    // With the minimum at 0 and maximum 127, red 60 at x = 3 becomes 60 × 255 / 127 = 120.4,
    // truncated to 120; green and blue stay because only red is stretched.
    EXPECT_EQ(dlg.PreviewBuffer().pixel(3, 0) & 0xFFFFFFu, qRgb(120, 150, 100) & 0xFFFFFFu);
    // While the region is dragged the graph stays as it was.
    const QImage before = dlg.GraphBuffer();
    // Pressing on the region pane begins a drag; the minimum changed now must not redraw the graph
    // until release.
    QTest::mousePress(dlg.GetPane(1064), Qt::LeftButton, {}, QPoint(2, 2));
    dlg.SetSliderPos(1066, 100);
    QTest::mouseMove(dlg.GetPane(1064), QPoint(3, 3));
    dlg.FlushRepaint();
    EXPECT_EQ(dlg.GraphBuffer(), before);
    QTest::mouseRelease(dlg.GetPane(1064), Qt::LeftButton, {}, QPoint(3, 3));
    dlg.FlushRepaint();
    EXPECT_NE(dlg.GraphBuffer(), before);
  }), zv::IDOK);
  EXPECT_EQ(dlg.m_channel, 1);
  // The minimum set during the drag is kept, along with the maximum of 127 and the channel picked
  // by the R button.
  EXPECT_EQ(dlg.m_min, 100);
  EXPECT_EQ(dlg.m_max, 127);
}

}  // namespace
