// The blur, brightness maximum and minimum, motion blur, custom filter and
// unsharp mask dialogs: how each opens, its results and what it refuses.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QSlider>
#include <QTest>


#include <functional>
#include <memory>

#include "app/pixmonde_doc.h"
#include "dialogs/tone/blur_dlg.h"
#include "dialogs/tone/custom_filter_dlg.h"
#include "dialogs/tone/max_min_dlg.h"
#include "dialogs/tone/motion_blur_dlg.h"
#include "dialogs/tone/unsharp_mask_dlg.h"
#include "platform/dialog_pane.h"
#include "support/dialog_test_support.h"
#include "support/test_helpers.h"

namespace {

// Each test gets a fresh document holding a 30×24 patterned image, so previews have varied pixels
// to work on.
class BlurDialogs : public zvtest::DialogTest {
 protected:
  void SetUp() override {
    doc = std::make_unique<CPixmondeDoc>();
    // Each channel is (x·37 + y·11 + c·5) mod 256; pixel (1, 0), channel 0, gives 37. The document
    // receives the raw pointer released from the helper.
    doc->m_pImage = zvtest::MakeImage(30, 24, [](int x, int y, int c) { return (x * 37 + y * 11 + c * 5) % 256; }).release();
  }
  template <class Dlg>
  int Open(Dlg& dlg, std::function<int()> body) {
    // The handler runs once the modal dialog is showing; its return value ends the dialog and
    // becomes what DoModal, and so Open, returns. body is captured by value, so the queued handler
    // owns its own copy.
    ui.dialogHandlers.push_back([body](QDialog&) { return body(); });
    return dlg.DoModal();
  }
};

// Each mode brings its own caption and slider range; the dialog must open at the range's minimum,
// show it in edit 1055, have a preview once the queued repaint is flushed, and return that minimum
// in m_strength after OK.
TEST_F(BlurDialogs, BlurOpensAtTheLowestStrengthOfItsMode) {
  const struct {
    int mode, minimum, maximum;
    QString caption;
  } cases[] = {{1, 1, 5, QStringLiteral("ぼかし")},
               {2, 1, 5, QStringLiteral("シャープ")},
               {3, 1, 5, QStringLiteral("ぼかし強")},
               {4, 3, 100, QStringLiteral("ガウスぼかし")}};
  for (const auto& c : cases) {
    // A new dialog for each mode, so no value from an earlier case carries over.
    CBlurDlg dlg;
    dlg.m_mode = c.mode;
    Open(dlg, [&] {
      EXPECT_EQ(dlg.windowTitle(), c.caption);
      EXPECT_EQ(Slider(dlg, 1066)->minimum(), c.minimum);
      EXPECT_EQ(Slider(dlg, 1066)->maximum(), c.maximum);
      EXPECT_EQ(dlg.GetDlgItemText(1055), QString::number(c.minimum));
      dlg.FlushRepaint();
      EXPECT_FALSE(dlg.PreviewBuffer().isNull());
      return zv::IDOK;
    });
    EXPECT_EQ(dlg.m_strength, c.minimum) << c.mode;
  }
}

TEST_F(BlurDialogs, MaxMinOpensWithRadiusTenAndTheCircle) {
  // Both modes open with radius 10 and shape 0. The second dialog checks that a radio index and
  // slider position set before OK reach m_shape and m_radius.
  for (int mode : {0, 1}) {
    CMaxMinDlg dlg;
    dlg.m_mode = mode;
    Open(dlg, [&] {
      EXPECT_EQ(dlg.windowTitle(), mode == 0 ? QStringLiteral("明るさの最大値") : QStringLiteral("明るさの最小値"));
      return zv::IDOK;
    });
    EXPECT_EQ(dlg.m_radius, 10);
    EXPECT_EQ(dlg.m_shape, 0);
  }
  CMaxMinDlg dlg;
  Open(dlg, [&] {
    dlg.SetRadioIndex(1059, 7);
    dlg.SetSliderPos(1066, 3);
    return zv::IDOK;
  });
  EXPECT_EQ(dlg.m_shape, 7);
  EXPECT_EQ(dlg.m_radius, 3);
}

TEST_F(BlurDialogs, MotionBlurStartsHorizontal) {
  // With no input the direction is 0; a second dialog shows a radio index set before OK reaches
  // m_direction.
  CMotionBlurDlg dlg;
  Open(dlg, [] { return zv::IDOK; });
  EXPECT_EQ(dlg.m_direction, 0);
  CMotionBlurDlg diagonal;
  Open(diagonal, [&] {
    diagonal.SetRadioIndex(1059, 5);
    return zv::IDOK;
  });
  EXPECT_EQ(diagonal.m_direction, 5);
}

TEST_F(BlurDialogs, CustomFilterOpensWithTheIdentityAndRefusesBadValues) {
  CCustomFilterDlg dlg;
  EXPECT_EQ(Open(dlg, [&] {
    // At opening the weight is 1, only coefficient 60, the centre of the 11×11 grid, is 1, the
    // others show 0, and box 1192 is checked.
    EXPECT_EQ(dlg.GetDlgItemText(CCustomFilterDlg::kWeightEdit), QStringLiteral("1"));
    EXPECT_EQ(dlg.GetDlgItemText(CCustomFilterDlg::CoefficientId(60)), QStringLiteral("1"));
    EXPECT_EQ(dlg.GetDlgItemText(CCustomFilterDlg::CoefficientId(0)), QStringLiteral("0"));
    EXPECT_TRUE(dlg.IsDlgButtonChecked(1192));
    // Weight 0, 3201, and a coefficient 256: each refused with the focus on its edit.
    const struct {
      int id;
      const char* text;
    } bad[] = {{CCustomFilterDlg::kWeightEdit, "0"},
               {CCustomFilterDlg::kWeightEdit, "3201"},
               {CCustomFilterDlg::CoefficientId(17), "256"}};
    // Each bad value is put back to 1 before the next case, so every refusal comes from one field
    // alone. A refused accept() leaves result() at -1, shows exactly one message and moves the
    // focus to the offending edit.
    for (const auto& b : bad) {
      ui.messages.clear();
      dlg.SetDlgItemText(b.id, QString::fromUtf8(b.text));
      dlg.accept();
      EXPECT_EQ(dlg.result(), -1) << b.text;
      EXPECT_EQ(ui.messages.size(), 1u) << b.text;
      EXPECT_EQ(dlg.focusWidget(), dlg.GetDlgItem(b.id)) << b.text;
      dlg.SetDlgItemText(b.id, QStringLiteral("1"));
    }
    // Valid values, a negative coefficient included, are accepted and then copied into m_weight
    // and m_coefficients.
    dlg.SetDlgItemText(CCustomFilterDlg::CoefficientId(17), QStringLiteral("-3"));
    dlg.SetDlgItemText(CCustomFilterDlg::kWeightEdit, QStringLiteral("7"));
    dlg.accept();
    return zv::IDOK;
  }), zv::IDOK);
  EXPECT_EQ(dlg.m_weight, 7);
  EXPECT_EQ(dlg.m_coefficients[17], -3);
  EXPECT_EQ(dlg.m_coefficients[60], 1);
}

// Several edits in a row queue a single refresh; a weight of 0 gives the unprocessed region;
// coefficient and weight that cancel give the identity again; a reset restores the opening texts.
TEST_F(BlurDialogs, CustomFilterPreviewFollowsTheTextsOnceAndNeverDividesByZero) {
  CCustomFilterDlg dlg;
  Open(dlg, [&] {
    dlg.FlushRepaint();
    const QImage identity = dlg.PreviewBuffer();
    // Typing: many changes, one refresh.
    const int refreshes = dlg.RefreshCount();
    dlg.SetDlgItemText(CCustomFilterDlg::CoefficientId(60), QStringLiteral("2"));
    // The empty weight and then the 0 are changes too, yet after the flush the count has grown by
    // only one.
    dlg.SetDlgItemText(CCustomFilterDlg::kWeightEdit, QStringLiteral(""));
    dlg.SetDlgItemText(CCustomFilterDlg::kWeightEdit, QStringLiteral("0"));
    EXPECT_TRUE(dlg.RepaintPending());
    dlg.FlushRepaint();
    EXPECT_EQ(dlg.RefreshCount(), refreshes + 1);
    // Weight 0: the region unprocessed (no white band).
    const QImage plain = dlg.PreviewBuffer();
    EXPECT_NE(plain.pixel(0, 0) & 0xFFFFFFu, 0xFFFFFFu);
    // The identity preview paints its edge band white, which is how it is told apart from the
    // unprocessed region at pixel (0, 0).
    EXPECT_EQ(identity.pixel(0, 0) & 0xFFFFFFu, 0xFFFFFFu);
    dlg.SetDlgItemText(CCustomFilterDlg::kWeightEdit, QStringLiteral("2"));
    dlg.FlushRepaint();
    // Centre coefficient 2 over weight 2 gives back each pixel, so this buffer equals the identity
    // exactly.
    EXPECT_EQ(dlg.PreviewBuffer(), identity);  // 2 / 2
    dlg.OnReset();
    EXPECT_EQ(dlg.GetDlgItemText(CCustomFilterDlg::CoefficientId(60)), QStringLiteral("1"));
    EXPECT_EQ(dlg.GetDlgItemText(CCustomFilterDlg::kWeightEdit), QStringLiteral("1"));
    // With box 1192 cleared the preview matches the weight-0 buffer: both show the region
    // unprocessed.
    dlg.CheckDlgButton(1192, 0);
    dlg.Repaint();
    dlg.FlushRepaint();
    EXPECT_EQ(dlg.PreviewBuffer(), plain);
    return zv::IDCANCEL;
  });
}

// A cell takes as typed only what can end within −255..255, and a value
// outside it (set other than by typing) leaves the region unprocessed, as a
// weight outside 1..3200 does, instead of wrapping at 16 bits.
TEST_F(BlurDialogs, CustomFilterCellsKeepToTheRangeOkAccepts) {
  CCustomFilterDlg dlg;
  Open(dlg, [&]() -> int {
    auto* cell = static_cast<QLineEdit*>(dlg.GetDlgItem(CCustomFilterDlg::CoefficientId(60)));
    // Typing is filtered key by key: a key that would leave a value that cannot end within
    // −255..255 is dropped. "40000": "400" is refused, so "40" stays; "-256" stops at "-25"; the
    // "x" in "25x5" and the second minus in "--3" are dropped.
    const struct {
      const char* typed;
      const char* shown;
    } typing[] = {{"40000", "40"}, {"9999", "99"}, {"-255", "-255"}, {"-256", "-25"}, {"255", "255"},
                  {"25x5", "255"}, {"--3", "-3"}};
    for (const auto& t : typing) {
      cell->clear();
      QTest::keyClicks(cell, QString::fromUtf8(t.typed));
      EXPECT_EQ(cell->text(), QString::fromUtf8(t.shown)) << t.typed;
    }
    dlg.OnReset();
    dlg.FlushRepaint();
    const QImage identity = dlg.PreviewBuffer();
    // With box 1192 cleared the buffer is the unprocessed region, which differs from the identity
    // by the white band.
    dlg.CheckDlgButton(1192, 0);
    dlg.Repaint();
    dlg.FlushRepaint();
    const QImage plain = dlg.PreviewBuffer();
    EXPECT_NE(identity, plain);
    dlg.CheckDlgButton(1192, 1);
    // Text set directly skips the key filter; each out-of-range value gives the unprocessed
    // buffer.
    for (const char* outside : {"9999", "40000", "256", "-256"}) {
      dlg.SetDlgItemText(CCustomFilterDlg::CoefficientId(60), QString::fromUtf8(outside));
      dlg.FlushRepaint();
      EXPECT_EQ(dlg.PreviewBuffer(), plain) << outside;
    }
    dlg.SetDlgItemText(CCustomFilterDlg::CoefficientId(60), QStringLiteral("1"));
    dlg.FlushRepaint();
    EXPECT_EQ(dlg.PreviewBuffer(), identity);
    return zv::IDCANCEL;
  });
}

// The custom filter's panes are 1177 (thumbnail) and 1178 (preview); 1063
// and 1064 are coefficient edits there.
TEST_F(BlurDialogs, CustomFilterPreviewsOnItsOwnPanes) {
  CCustomFilterDlg dlg;
  Open(dlg, [&]() -> int {
    dlg.FlushRepaint();
    const zv::DialogPane* preview = dlg.GetPane(1178);
    // ADD_FAILURE records the failure without stopping, so the handler returns here instead of
    // going on to use a null pane.
    if (!preview) {
      ADD_FAILURE() << "no pane 1178";
      return zv::IDCANCEL;
    }
    // 1063 is a coefficient edit, so GetPane finds no pane for it.
    EXPECT_EQ(dlg.GetPane(1063), nullptr);
    EXPECT_EQ(dlg.PreviewBuffer().size(), preview->size());
    EXPECT_FALSE(dlg.ThumbnailBuffer().isNull());
    auto* thumb = static_cast<QWidget*>(dlg.GetPane(1177));
    // A press near the thumbnail's top-left, then a release at its bottom-right corner.
    QTest::mousePress(thumb, Qt::LeftButton, {}, QPoint(1, 1));
    QTest::mouseRelease(thumb, Qt::LeftButton, {}, QPoint(thumb->width() - 1, thumb->height() - 1));
    EXPECT_EQ(dlg.m_previewOrigin.y, 0);  // the lowest rows: the region at the bottom
    EXPECT_TRUE(dlg.GetDlgItem(1063)->isEnabled());
    return zv::IDCANCEL;
  });
}

// Mode 4 shows its amount as ten times the slider position followed by a percent sign: position 1
// shows "10%", position 7 shows "70%". Mode 5 shows an angle in edit 1055 and limits slider 1067
// to 5.
TEST_F(BlurDialogs, UnsharpModesAndTheAmountTheEditShows) {
  CUnsharpMaskDlg dlg;
  dlg.m_mode = 4;
  Open(dlg, [&] {
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("アンシャープマスク"));
    EXPECT_EQ(dlg.GetDlgItemText(1056), QStringLiteral("10%"));
    EXPECT_EQ(dlg.GetDlgItemText(1184), QStringLiteral("適用"));
    EXPECT_EQ(Slider(dlg, 1067)->maximum(), 40);
    // Moved without the mouse (keys): OK still takes the amount shown.
    dlg.SetSliderPos(1067, 7);
    EXPECT_EQ(dlg.GetDlgItemText(1056), QStringLiteral("70%"));
    return zv::IDOK;
  });
  EXPECT_EQ(dlg.m_amountOrStrength, 7);
  // The factor is the position times 0.1 in float, so it is compared with the same float
  // expression.
  EXPECT_FLOAT_EQ(dlg.m_amountFactor, float(7) * 0.1f);

  CUnsharpMaskDlg flowing;
  flowing.m_mode = 5;
  Open(flowing, [&] {
    EXPECT_EQ(flowing.windowTitle(), QStringLiteral("流れるように"));
    EXPECT_EQ(flowing.GetDlgItemText(1055), QStringLiteral("0°"));
    flowing.SetSliderPos(1066, 4);
    EXPECT_EQ(flowing.GetDlgItemText(1055), QStringLiteral("75°"));
    EXPECT_EQ(Slider(flowing, 1067)->maximum(), 5);
    return zv::IDOK;
  });
  EXPECT_EQ(flowing.m_radiusOrAngle, 4);
  // Slider 1067 was never moved in mode 5, so the value kept is the one it opened with.
  EXPECT_EQ(flowing.m_amountOrStrength, 1);
}

}  // namespace
