// The behaviour every effect dialog shares, on a small test dialog: the
// variants, the queued refresh, the region drag, the value sliders, the
// check box and the colour choice.
#include <gtest/gtest.h>

#include <QSlider>
#include <QTest>

#include <memory>

#include "app/pixmonde_doc.h"
#include "dialogs/core/effect_preview_dlg.h"
#include "platform/dialog_pane.h"
#include "platform/profile.h"
#include "platform/wait_cursor.h"
#include "support/test_helpers.h"

namespace {

using res::ControlTemplate;
using res::Ctl;

// Control layout the dialog is built from: pane 1064 is the thumbnail that takes the region drag
// and 1063 the preview, sliders 1066 and 1067 each feed a read-only edit, radios 1059 and 1060
// form one group, check box 1192 pairs with progress bar 1186, and button 1100 opens the colour
// choice shown in swatch 1101; the tests reach every control by these ids.
constexpr ControlTemplate kControls[] = {
    {Ctl::Pane, 1064, nullptr, 7, 7, 100, 100},
    {Ctl::Pane, 1063, nullptr, 120, 7, 60, 60},
    {Ctl::Slider, 1066, nullptr, 7, 120, 100, 14},
    {Ctl::Edit, 1055, nullptr, 110, 120, 30, 14, res::kReadOnly},
    {Ctl::Slider, 1067, nullptr, 7, 140, 100, 14},
    {Ctl::Edit, 1056, nullptr, 110, 140, 30, 14, res::kReadOnly},
    {Ctl::Radio, 1059, "A", 7, 160, 30, 10, res::kGroup},
    {Ctl::Radio, 1060, "B", 40, 160, 30, 10},
    {Ctl::Check, 1192, "プレビュー", 7, 175, 50, 10, res::kGroup},
    {Ctl::Progress, 1186, nullptr, 60, 175, 60, 10},
    {Ctl::Button, 1100, "色", 130, 160, 30, 14, res::kGroup},
    {Ctl::Pane, 1101, nullptr, 165, 160, 14, 14},
    {Ctl::DefButton, 1, "OK", 100, 190, 40, 14, res::kGroup},
    {Ctl::Button, 2, "ｷｬﾝｾﾙ", 145, 190, 40, 14},
};
constexpr res::DialogTemplate kTemplate{9001, "テスト", 200, 210, 9, kControls};

// Inverts the region; notes what the frame set up around the call.
class TestDlg : public CEffectPreviewDlg {
 public:
  // The preview pane is set to 20 × 10, which is why the Region variant hands Preview a 20 × 10
  // source; the thumbnail is 100 × 100, giving scale 100 / 40 = 2.5 for the 40 × 30 picture.
  explicit TestDlg(Variant v) : CEffectPreviewDlg(kTemplate, v) {
    ExchangeSlider(1066, &m_value);
    RepaintOnClick({1059, 1060});
    // RGB(10, 20, 30) is the fallback for the profile entry, but SetUp writes RGB(1, 2, 3) first,
    // so the dialog opens with that colour.
    UseColorChoice(1100, 1101, "TestColour", RGB(10, 20, 30));
    GetPane(1064)->resize(100, 100);
    GetPane(1063)->resize(20, 10);
  }
  // Filled from slider 1066 through ExchangeSlider; the value test reads 15 here after the dialog
  // has closed.
  int m_value = 0;
  // Snapshots taken inside Preview, so tests can check the state the frame set up during the
  // computation and compare it after.
  int previews = 0, lastWidth = 0, lastHeight = 0, waitCursorDuring = 0;
  bool okEnabledDuring = true, dialogEnabledDuring = true;
  std::vector<int> reranges;

 protected:
  bool OnInitDialog() override {
    // The base initialisation runs first, before the sliders are configured here.
    CEffectPreviewDlg::OnInitDialog();
    // Range −10..40 at position 5, formatted in tenths, so edit 1055 starts at "0.5" and position
    // 15 reads "1.5".
    SetValueSlider(1066, 1055, -10, 40, 5, zv::FormatTenths);
    SetValueSlider(1067, 1056, 0, 9, 0);
    // Each move of 1066 re-ranges 1067 to 0..pos, with negative positions clamped to 0: one Right
    // key takes 5 to 6, so 1067's maximum becomes 6.
    OnSliderChanged(1066, [this](int pos) {
      reranges.push_back(pos);
      SetSliderRange(1067, 0, pos < 0 ? 0 : pos);
    });
    return true;
  }
  PreviewImage Preview(const PreviewImage& source, const RowDone& rowDone) override {
    ++previews;
    lastWidth = source.width;
    lastHeight = source.height;
    waitCursorDuring = zv::WaitCursorCount();
    okEnabledDuring = IsDlgItemEnabled(1);
    dialogEnabledDuring = isEnabled();
    PreviewImage out = source;
    // Flips the three colour channels and forces alpha opaque, e.g. 0x000007 becomes 0xFFFFF8;
    // Expected applies the same flip.
    for (QRgb& p : out.pixels) p = 0xFF000000u | (~p & 0xFFFFFFu);
    // One rowDone per source row, so the progress bar ends at the region height, 10.
    for (int y = 0; y < source.height; ++y)
      if (rowDone) rowDone();
    return out;
  }
};

class EffectPreviewDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // 40 × 30, pixel (x, buffer row y) = red x, green y, blue 7.
    doc = std::make_unique<CPixmondeDoc>();
    // Channel 2 carries x and channel 1 carries y; Expected reads them back as red x and green
    // buffer row, with blue 7.
    doc->m_pImage = zvtest::MakeImage(40, 30, [](int x, int y, int c) { return c == 2 ? x : c == 1 ? y : 7; }).release();
    // Seeds the colour entry so the dialog's initial colour differs from its constructor default.
    zv::WriteProfileInt(QStringLiteral("color"), QStringLiteral("TestColour"), int(RGB(1, 2, 3)));
  }
  // Opens the dialog through DoModal; body runs while it is open.
  int Open(TestDlg& dlg, std::function<void()> body, int answer = zv::IDOK) {
    // The handler runs while DoModal is open; body and answer are copied, while dlg and the
    // fixture are captured by reference.
    ui.dialogHandlers.push_back([&, body, answer](QDialog&) {
      body();
      return answer;
    });
    return dlg.DoModal();
  }
  // Masks off alpha so comparisons use the colour bits only.
  static QRgb Pixel(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFFu; }
  // What the preview pane shows at (x, y) of a region at origin: the
  // picture's pixel, upright, inverted when processed.
  QRgb Expected(int ox, int oy, int x, int y, int regionHeight, bool inverted) {
    // Pane rows run top-down while buffer rows count from the bottom: with origin (0, 0) and
    // height 10, pane row 0 shows buffer row 9.
    const int px = ox + x, row = oy + regionHeight - 1 - y;
    const QRgb plain = qRgb(px, row, 7) & 0xFFFFFFu;
    return inverted ? (~plain & 0xFFFFFFu) : plain;
  }

  zv::UiScript ui;
  std::unique_ptr<CPixmondeDoc> doc;
};

TEST_F(EffectPreviewDlgTest, RegionVariantShowsTheLowerLeftRegionProcessedAndNeverChangesThePicture) {
  const QByteArray before = zvtest::Bytes(*doc->m_pImage, doc->m_pImage->resultPixels);
  TestDlg dlg(CEffectPreviewDlg::Variant::Region);
  Open(dlg, [&] {
    EXPECT_EQ(dlg.m_previewOrigin, (zv::RegionOrigin{0, 0}));
    EXPECT_TRUE(dlg.RepaintPending());  // the first refresh is queued, not run
    dlg.Repaint();
    dlg.Repaint();
    dlg.FlushRepaint();
    EXPECT_EQ(dlg.RefreshCount(), 1);  // three requests, one refresh
    EXPECT_EQ(dlg.previews, 1);
    EXPECT_EQ(dlg.lastWidth, 20);
    EXPECT_EQ(dlg.lastHeight, 10);
    EXPECT_GT(dlg.waitCursorDuring, 0);
    for (int y : {0, 9})
      for (int x : {0, 19}) EXPECT_EQ(Pixel(dlg.PreviewBuffer(), x, y), Expected(0, 0, x, y, 10, true));
    // Thumbnail at 2.5: the red frame's lower-left corner at (1, trunc(30 × 2.5 − 1)).
    EXPECT_FLOAT_EQ(dlg.PaneScale(), 2.5f);
    EXPECT_EQ(Pixel(dlg.ThumbnailBuffer(), 1, 74), 0xFF0000u);
    // Thumbnail (10, 10) maps to picture x = 10 / 2.5 = 4 and pane row 4, i.e. buffer row 29 − 4 =
    // 25, shown unprocessed.
    EXPECT_EQ(Pixel(dlg.ThumbnailBuffer(), 10, 10), qRgb(4, 25, 7) & 0xFFFFFFu);
  });
  // Previewing works on copies; the document's result pixels must match byte for byte after
  // closing.
  EXPECT_EQ(zvtest::Bytes(*doc->m_pImage, doc->m_pImage->resultPixels), before);
}

TEST_F(EffectPreviewDlgTest, DragShowsTheRegionUnprocessedAndComputesOnRelease) {
  TestDlg dlg(CEffectPreviewDlg::Variant::Region);
  Open(dlg, [&] {
    dlg.FlushRepaint();
    zv::DialogPane* thumb = dlg.GetPane(1064);
    QTest::mousePress(thumb, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseMove(thumb, QPoint(25, 50));
    EXPECT_TRUE(dlg.Dragging());
    // x = trunc(25 / 2.5) = 10, y = 30 − 1 − trunc(50 / 2.5) = 9.
    EXPECT_EQ(dlg.m_previewOrigin, (zv::RegionOrigin{10, 9}));
    // While dragging, a flush must not call Preview: the pane shows the raw region only.
    const int previews = dlg.previews;
    dlg.FlushRepaint();
    EXPECT_EQ(dlg.previews, previews);
    EXPECT_EQ(Pixel(dlg.PreviewBuffer(), 0, 0), Expected(10, 9, 0, 0, 10, false));
    // Past the pane's bottom-right corner: clamped to the picture.
    QTest::mouseRelease(thumb, Qt::LeftButton, {}, QPoint(500, 500));
    EXPECT_FALSE(dlg.Dragging());
    EXPECT_EQ(dlg.m_previewOrigin, (zv::RegionOrigin{20, 0}));
    dlg.FlushRepaint();
    EXPECT_EQ(dlg.previews, previews + 1);
    // Pane (19, 9) is picture x 39, buffer row 0, now inverted because release recomputed.
    EXPECT_EQ(Pixel(dlg.PreviewBuffer(), 19, 9), Expected(20, 0, 19, 9, 10, true));
  });
}

TEST_F(EffectPreviewDlgTest, ValueEditFollowsEveryChangeAndOnlyAMouseReleaseRecomputes) {
  TestDlg dlg(CEffectPreviewDlg::Variant::Region);
  Open(dlg, [&] {
    dlg.FlushRepaint();
    EXPECT_EQ(dlg.GetDlgItemText(1055), QStringLiteral("0.5"));
    EXPECT_EQ(dlg.GetDlgItemText(1056), QStringLiteral("0"));
    auto* slider = static_cast<QSlider*>(dlg.GetDlgItem(1066));
    slider->setFocus();
    QTest::keyClick(slider, Qt::Key_Right);  // a key moves it: edit and dependent range follow
    EXPECT_EQ(dlg.GetSliderPos(1066), 6);
    EXPECT_EQ(dlg.GetDlgItemText(1055), QStringLiteral("0.6"));
    EXPECT_EQ(static_cast<QSlider*>(dlg.GetDlgItem(1067))->maximum(), 6);
    // Keyboard and programmatic moves update the edit and the dependent range but queue no
    // refresh.
    EXPECT_FALSE(dlg.RepaintPending());
    dlg.SetSliderPos(1066, 15);  // the program moves it
    EXPECT_EQ(dlg.GetDlgItemText(1055), QStringLiteral("1.5"));
    EXPECT_EQ(dlg.reranges.back(), 15);
    EXPECT_FALSE(dlg.RepaintPending());
    // Only the mouse release on the slider queues the recomputation.
    QTest::mouseRelease(slider, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_TRUE(dlg.RepaintPending());
  });
  EXPECT_EQ(dlg.m_value, 15);
}

TEST_F(EffectPreviewDlgTest, OptionClickRepaints) {
  TestDlg dlg(CEffectPreviewDlg::Variant::Region);
  Open(dlg, [&] {
    dlg.FlushRepaint();
    QTest::mouseClick(static_cast<QWidget*>(dlg.GetDlgItem(1060)), Qt::LeftButton);
    EXPECT_TRUE(dlg.RepaintPending());
  });
}

TEST_F(EffectPreviewDlgTest, CheckBoxVariantComputesOnlyWhenCheckedWithControlsOffAndTheBarStepped) {
  TestDlg dlg(CEffectPreviewDlg::Variant::CheckBox);
  Open(dlg, [&] {
    EXPECT_FALSE(dlg.IsDlgButtonChecked(1192));
    EXPECT_TRUE(dlg.GetDlgItem(1186)->isHidden());
    dlg.FlushRepaint();
    EXPECT_EQ(dlg.previews, 0);
    EXPECT_EQ(Pixel(dlg.PreviewBuffer(), 0, 0), Expected(0, 0, 0, 0, 10, false));
    QTest::mouseClick(static_cast<QWidget*>(dlg.GetDlgItem(1192)), Qt::LeftButton);
    EXPECT_TRUE(dlg.IsDlgButtonChecked(1192));
    EXPECT_FALSE(dlg.GetDlgItem(1186)->isHidden());
    // Checking reveals the progress bar but the refresh waits for an explicit Repaint.
    EXPECT_FALSE(dlg.RepaintPending());  // checking computes nothing yet
    dlg.Repaint();
    dlg.FlushRepaint();
    EXPECT_EQ(dlg.previews, 1);
    // During Preview the OK button and the whole dialog are disabled; the next two checks show
    // both are re-enabled afterwards.
    EXPECT_FALSE(dlg.okEnabledDuring);
    EXPECT_FALSE(dlg.dialogEnabledDuring);
    EXPECT_TRUE(dlg.IsDlgItemEnabled(1));
    EXPECT_TRUE(dlg.isEnabled());
    EXPECT_EQ(dlg.GetProgressPos(1186), 10);
    EXPECT_EQ(Pixel(dlg.PreviewBuffer(), 0, 0), Expected(0, 0, 0, 0, 10, true));
  });
}

TEST_F(EffectPreviewDlgTest, WholePictureVariantRefitsThePaneAndProcessesTheScaledPicture) {
  TestDlg dlg(CEffectPreviewDlg::Variant::WholePicture);
  Open(dlg, [&] {
    // 40 × 30 in 100 × 100: 100 × 75.
    EXPECT_EQ(dlg.GetPane(1064)->size(), QSize(100, 75));
    dlg.FlushRepaint();
    EXPECT_FLOAT_EQ(dlg.PaneScale(), 2.5f);
    EXPECT_EQ(dlg.lastWidth, 100);
    EXPECT_EQ(dlg.lastHeight, 75);
    // The top-left of the pane shows the picture's top row, inverted.
    EXPECT_EQ(Pixel(dlg.ThumbnailBuffer(), 0, 0), ~(qRgb(0, 29, 7)) & 0xFFFFFFu);
  });
}

TEST_F(EffectPreviewDlgTest, NoPreviewVariantComputesNothing) {
  TestDlg dlg(CEffectPreviewDlg::Variant::NoPreview);
  Open(dlg, [&] {
    dlg.FlushRepaint();
    EXPECT_EQ(dlg.previews, 0);
    EXPECT_TRUE(dlg.PreviewBuffer().isNull());
  });
}

TEST_F(EffectPreviewDlgTest, ColourIsSeededFromTheProfileAndWrittenTheMomentItIsConfirmed) {
  const QString section = QStringLiteral("color"), entry = QStringLiteral("TestColour");
  TestDlg dlg(CEffectPreviewDlg::Variant::Region);
  // The first answer −1 stands for a cancelled colour dialog; the second confirms 0x00332211.
  ui.colorAnswers = {-1, 0x00332211};
  const int code = Open(dlg, [&] {
    EXPECT_EQ(dlg.m_color, RGB(1, 2, 3));
    dlg.FlushRepaint();
    QTest::mouseClick(static_cast<QWidget*>(dlg.GetDlgItem(1100)), Qt::LeftButton);  // cancelled
    EXPECT_EQ(dlg.m_color, RGB(1, 2, 3));
    // A cancelled choice leaves both m_color and the profile entry as they were and queues no
    // refresh.
    EXPECT_EQ(zv::GetProfileInt(section, entry, -1), int(RGB(1, 2, 3)));
    EXPECT_FALSE(dlg.RepaintPending());
    QTest::mouseClick(static_cast<QWidget*>(dlg.GetDlgItem(1100)), Qt::LeftButton);  // confirmed
    EXPECT_EQ(dlg.m_color, 0x00332211u);
    // Red sits in the low byte of the colour value, so 0x00332211 splits into red 0x11, green
    // 0x22, blue 0x33.
    EXPECT_EQ(dlg.m_red, 0x11);
    EXPECT_EQ(dlg.m_green, 0x22);
    EXPECT_EQ(dlg.m_blue, 0x33);
    EXPECT_EQ(zv::GetProfileInt(section, entry, -1), 0x00332211);
    EXPECT_TRUE(dlg.RepaintPending());
  }, zv::IDCANCEL);
  EXPECT_EQ(code, zv::IDCANCEL);
  // Both requests start from RGB(1, 2, 3) because the cancelled one changed nothing.
  EXPECT_EQ(ui.colorRequests, (std::vector<unsigned>{RGB(1, 2, 3), RGB(1, 2, 3)}));
  // The profile is written when the colour is confirmed, so closing with Cancel does not undo it.
  EXPECT_EQ(zv::GetProfileInt(section, entry, -1), 0x00332211);  // survives the Cancel
}

TEST_F(EffectPreviewDlgTest, WithoutAPictureThePanesStayEmpty) {
  delete doc->m_pImage;
  doc->m_pImage = nullptr;
  TestDlg dlg(CEffectPreviewDlg::Variant::Region);
  Open(dlg, [&] {
    dlg.FlushRepaint();
    EXPECT_EQ(dlg.previews, 0);
    EXPECT_TRUE(dlg.PreviewBuffer().isNull());
    QTest::mousePress(dlg.GetPane(1064), Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseRelease(dlg.GetPane(1064), Qt::LeftButton, {}, QPoint(10, 10));
    // Without a picture the press and release leave the origin at its start value.
    EXPECT_EQ(dlg.m_previewOrigin, (zv::RegionOrigin{0, 0}));
  });
}

}  // namespace
