// The contour and sketch dialogs: set-up by mode, the strength slider tied
// to the sensitivity, the values read on OK, and the preview of the region
// as the pure functions compute it from the controls.
#include <gtest/gtest.h>

#include <QSlider>

#include <functional>
#include <memory>

#include "app/pixmonde_doc.h"
#include "dialogs/core/preview_image.h"
#include "sketch/contour_dlg.h"
#include "sketch/sketch_dlg.h"
#include "sketch/sketch_preview.h"
#include "support/dialog_test_support.h"
#include "support/test_helpers.h"

namespace {

class SketchDialogs : public zvtest::DialogTest {
 protected:
  void SetUp() override {
    // The picture is handed to the document as a raw pointer through release().
    doc = std::make_unique<CPixmondeDoc>();
    // 40 × 30, smaller than the preview pane: the region is the whole picture.
    doc->m_pImage = zvtest::MakeImage(40, 30, [](int x, int y, int c) {
                      // Channel 2 steps from 30 to 220 at x=20, channel 1 rises by 7 per row, and
                      // channel 0 follows a mixed pattern, so each channel carries a different
                      // structure.
                      return c == 2 ? (x < 20 ? 30 : 220) : c == 1 ? 7 * y : (x * 13 + y * 5) % 256;
                    }).release();
  }
  // The preview pane's picture where it shows the region.
  template <class Dlg>
  zv::PreviewImage Shown(Dlg& dlg) {
    // Pending repaints are flushed first so the buffer shows the current controls.
    dlg.FlushRepaint();
    return zv::PreviewImage::FromQImage(dlg.PreviewBuffer().copy(0, 0, 40, 30));
  }
  // The region starts at the origin and has the picture's full size, matching the 40×30 area read
  // back in Shown.
  zv::PreviewImage Region() { return zv::ResultRegion(*doc->m_pImage, 0, 0, 40, 30); }
};

// A slider with maximum 0 stands for a hidden slider, and its start of 0 is what the member must
// hold after OK.
TEST_F(SketchDialogs, SketchModesSetCaptionLabelsRangesStartsAndHiddenControls) {
  struct Slider3 {
    int minimum, maximum, start;
  };
  struct Mode {
    int mode;
    const char* caption;
    const char* textureLabel;
    const char* toneLabel;
    Slider3 texture, tone, crispness;  // maximum 0: hidden
    const char* toneText;              // value box 1102 at the start
  } modes[] = {
      {0, "カラーインク", "曖昧さ", "明るさ", {0, 5, 2}, {10, 70, 30}, {0, 100, 50}, "20"},
      {1, "水墨画", "曖昧さ", "明るさ", {0, 5, 2}, {10, 70, 30}, {0, 100, 50}, "20"},
      {2, "黒インク", "曖昧さ", "明るさ", {0, 5, 2}, {10, 70, 30}, {1, 254, 128}, "20"},
      {3, "トレース", nullptr, nullptr, {}, {}, {}, nullptr},
      {4, "色鉛筆", "筆圧", "濃度", {1, 5, 5}, {0, 254, 200}, {}, "200"},
      {5, "鉛筆", "筆圧", "濃度", {1, 5, 5}, {0, 254, 200}, {}, "200"},
      {6, "ペン", "筆圧", "濃度", {1, 5, 5}, {0, 254, 250}, {}, "250"},
      {7, "パステル画", "粗さ", "濃度", {1, 15, 5}, {0, 254, 200}, {}, "200"},
      {8, "木炭画", "粗さ", "濃度", {1, 15, 5}, {0, 254, 200}, {}, "200"},
      {9, "コンテ画", "粗さ", "濃度", {1, 15, 5}, {0, 254, 250}, {}, "250"},
  };
  for (const Mode& m : modes) {
    SCOPED_TRACE(m.caption);
    CSketchDlg dlg;
    dlg.m_mode = m.mode;
    ASSERT_EQ(Open(dlg, [&] {
      EXPECT_EQ(dlg.windowTitle(), QString::fromUtf8(m.caption));
      EXPECT_EQ(dlg.GetRadioIndex(1059), 0);
      EXPECT_TRUE(dlg.GetDlgItem(1187)->isHidden());
      EXPECT_EQ(dlg.GetDlgItemText(1055), "3");
      EXPECT_EQ(dlg.GetDlgItemText(1056), "2");
      // These six controls are hidden only in mode 3.
      for (int id : {1068, 1069, 1057, 1102, 1208, 1209})
        EXPECT_EQ(dlg.GetDlgItem(id)->isHidden(), m.mode == 3) << id;
      // The crispness controls appear only where the table gives a maximum, which is modes 0 to 2.
      for (int id : {1070, 1103, 1210}) EXPECT_EQ(dlg.GetDlgItem(id)->isHidden(), m.crispness.maximum == 0) << id;
      if (m.mode == 3) return;
      EXPECT_EQ(dlg.GetDlgItemText(1208), QString::fromUtf8(m.textureLabel));
      EXPECT_EQ(dlg.GetDlgItemText(1209), QString::fromUtf8(m.toneLabel));
      const std::pair<int, Slider3> sliders[] = {{1068, m.texture}, {1069, m.tone}, {1070, m.crispness}};
      for (const auto& [id, s] : sliders) {
        if (s.maximum == 0) continue;
        EXPECT_EQ(Slider(dlg, id)->minimum(), s.minimum) << id;
        EXPECT_EQ(Slider(dlg, id)->maximum(), s.maximum) << id;
        EXPECT_EQ(dlg.GetSliderPos(id), s.start) << id;
      }
      // Modes 0 to 2 show their tone start of 30 as "20"; the other modes show the start itself.
      EXPECT_EQ(dlg.GetDlgItemText(1102), QString::fromUtf8(m.toneText));
    }), zv::IDOK);
    // Hidden sliders report 0.
    EXPECT_EQ(dlg.m_direction, 0);
    EXPECT_EQ(dlg.m_sensitivity, 3);
    EXPECT_EQ(dlg.m_strength, 2);
    EXPECT_EQ(dlg.m_texture, m.texture.start);
    EXPECT_EQ(dlg.m_tone, m.tone.start);
    EXPECT_EQ(dlg.m_crispness, m.crispness.start);
  }
}

// At slider position 70, mode 0 shows 60 and mode 4 shows 70; at position 10 they show 0 and 10.
TEST_F(SketchDialogs, ToneBoxShowsTheValueLessTenInTheInkModesOnly) {
  for (int mode : {0, 4}) {
    CSketchDlg dlg;
    dlg.m_mode = mode;
    Open(dlg, [&] {
      dlg.SetSliderPos(1069, 70);
      EXPECT_EQ(dlg.GetDlgItemText(1102), mode == 0 ? "60" : "70");
      dlg.SetSliderPos(1069, 10);
      EXPECT_EQ(dlg.GetDlgItemText(1102), mode == 0 ? "0" : "10");
    });
  }
}

// Both dialogs: a sensitivity changed by any means (here as the keyboard
// does, without a mouse release) limits the strength at once, so OK never
// hands over a strength above the sensitivity.
TEST_F(SketchDialogs, StrengthFollowsTheSensitivityOnEveryChange) {
  // The strength edit box differs between the two dialogs, 1057 for contour and 1056 for sketch.
  // The steps are: sensitivity 1 clamps strength to 1, raising it to 5 widens the range but keeps
  // strength at 1, and strength 4 followed by sensitivity 2 leaves strength at 2.
  const auto check = [&](auto& dlg, int strengthEdit) {
    ASSERT_EQ(Open(dlg, [&] {
      EXPECT_EQ(Slider(dlg, 1067)->maximum(), 3);
      dlg.SetSliderPos(1066, 1);
      EXPECT_EQ(Slider(dlg, 1067)->maximum(), 1);
      EXPECT_EQ(dlg.GetSliderPos(1067), 1);
      EXPECT_EQ(dlg.GetDlgItemText(strengthEdit), "1");
      dlg.SetSliderPos(1066, 5);
      EXPECT_EQ(Slider(dlg, 1067)->maximum(), 5);
      EXPECT_EQ(dlg.GetSliderPos(1067), 1);
      dlg.SetSliderPos(1067, 4);
      dlg.SetSliderPos(1066, 2);
      dlg.SetRadioIndex(1059, 8);
    }), zv::IDOK);
    EXPECT_EQ(dlg.m_direction, 8);
    EXPECT_EQ(dlg.m_sensitivity, 2);
    EXPECT_EQ(dlg.m_strength, 2);
  };
  CContourDlg contour;
  check(contour, 1057);
  CSketchDlg sketch;
  sketch.m_mode = 5;
  check(sketch, 1056);
}

// After Cancel the members keep what the constructor set: direction -1, with sensitivity, strength
// and texture at 0.
TEST_F(SketchDialogs, CancelKeepsTheConstructorValues) {
  CContourDlg contour;
  EXPECT_EQ(Open(contour, [&] { contour.SetSliderPos(1066, 5); }, zv::IDCANCEL), zv::IDCANCEL);
  EXPECT_EQ(contour.m_direction, -1);
  EXPECT_EQ(contour.m_sensitivity, 0);
  EXPECT_EQ(contour.m_strength, 0);
  CSketchDlg sketch;
  sketch.m_mode = 0;
  EXPECT_EQ(Open(sketch, [] {}, zv::IDCANCEL), zv::IDCANCEL);
  EXPECT_EQ(sketch.m_direction, -1);
  EXPECT_EQ(sketch.m_texture, 0);
}

TEST_F(SketchDialogs, PreviewsShowThePureFunctionsOfTheControls) {
  CContourDlg contour;
  Open(contour, [&] {
    // The contour dialog opens at direction 0, sensitivity 3 and strength 2. Dropping the
    // sensitivity to 1 also clamps the strength to 1, which gives the (5, 1, 1) compared next.
    EXPECT_EQ(Shown(contour), zv::PreviewContour(Region(), 0, 3, 2));
    contour.SetRadioIndex(1059, 5);
    contour.SetSliderPos(1066, 1);
    contour.Repaint();
    EXPECT_EQ(Shown(contour), zv::PreviewContour(Region(), 5, 1, 1));
  });
  for (int mode : {0, 1, 3, 5, 7}) {
    CSketchDlg sketch;
    sketch.m_mode = mode;
    Open(sketch, [&] {
      sketch.SetRadioIndex(1059, 3);
      sketch.SetSliderPos(1066, 2);
      sketch.SetSliderPos(1067, 1);
      if (mode != 3) sketch.SetSliderPos(1069, 40);
      sketch.Repaint();
      // Direction, sensitivity and strength are the values just set. The three sliders are read
      // back from the dialog, so in mode 3 the hidden ones give whatever they report.
      const zv::SketchValues v{mode,
                               3,
                               2,
                               1,
                               sketch.GetSliderPos(1068),
                               sketch.GetSliderPos(1069),
                               sketch.GetSliderPos(1070)};
      EXPECT_EQ(Shown(sketch), zv::PreviewSketch(Region(), v)) << mode;
    });
  }
}

}  // namespace
