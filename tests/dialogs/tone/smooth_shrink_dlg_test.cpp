// 綺麗に縮小's dialog: sizes and OK, the region the thumbnail frames, and the
// colour picked from the 1:1 pane.
#include <gtest/gtest.h>

#include <QTest>

#include <functional>
#include <memory>

#include "app/pixmonde_doc.h"
#include "dialogs/tone/smooth_shrink_dlg.h"
#include "image/zv_image.h"
#include "platform/dialog_pane.h"
#include "platform/ui_seam.h"
#include "support/test_helpers.h"

namespace {

// Each test gets a fresh document whose picture the fixture builds with Picture and deletes itself
// in TearDown; Run opens the dialog through the scripted UI so every check runs while the dialog
// is up, and Shown, Click and AsRgb read or drive the panes the way a user would see them.
class SmoothShrinkDlg : public ::testing::Test {
 protected:
  void SetUp() override { doc = std::make_unique<CPixmondeDoc>(); }
  void TearDown() override {
    // The picture is deleted and the pointer nulled before the document goes, so nothing reached
    // through the document can touch the freed image.
    delete doc->m_pImage;
    doc->m_pImage = nullptr;
    doc.reset();
  }
  void Picture(int w, int h) {
    delete doc->m_pImage;
    // Neighbouring pixels and channels all differ, so a pick one pixel off would fail: pixel (1,
    // 0) channel 0 is 7, pixel (0, 1) is 13, and channel 1 adds 50.
    doc->m_pImage = zvtest::MakeImage(w, h, [](int x, int y, int c) { return (x * 7 + y * 13 + c * 50) & 255; }).release();
  }
  // The sizes start at the picture's own, which is the state in which OK must be disabled; the
  // queued handler shows the dialog, lets pending events run and flushes the repaint so the panes
  // are drawn before the script acts.
  int Run(CSmoothShrinkDlg& dlg, std::function<void(CSmoothShrinkDlg&)> user) {
    dlg.m_newWidth = doc->m_pImage->width;
    dlg.m_newHeight = doc->m_pImage->height;
    ui.dialogHandlers.push_back([&dlg, user](QDialog&) {
      dlg.show();
      QTest::qWait(0);
      dlg.FlushRepaint();
      user(dlg);
      return 0;
    });
    // The script's accept or reject decides the returned code, as the first test checks against
    // IDOK although the handler returns 0.
    return dlg.DoModal();
  }
  // Flushes first, then grabs the pane widget, so the colour is what is on screen rather than what
  // a buffer holds.
  static QRgb Shown(CSmoothShrinkDlg& d, int id, QPoint at) {
    d.FlushRepaint();
    return d.GetPane(id)->grab().toImage().pixel(at);
  }
  // Builds an opaque QRgb so a COLORREF compares directly with a grabbed pixel.
  static QRgb AsRgb(COLORREF c) { return qRgb(GetRValue(c), GetGValue(c), GetBValue(c)); }
  static void Click(CSmoothShrinkDlg& d, int id, QPoint at) { QTest::mouseClick(d.GetPane(id), Qt::LeftButton, {}, at); }

  zv::UiScript ui;
  std::unique_ptr<CPixmondeDoc> doc;
};

TEST_F(SmoothShrinkDlg, OkOnlyWhileBothSizesAreBelowThePicture) {
  Picture(400, 300);
  CSmoothShrinkDlg dlg;
  const int code = Run(dlg, [](CSmoothShrinkDlg& d) {
    EXPECT_EQ(d.GetDlgItemText(CSmoothShrinkDlg::IDC_WIDTH), QStringLiteral("400"));
    EXPECT_FALSE(d.IsDlgItemEnabled(zv::IDOK));
    EXPECT_EQ(d.IsDlgButtonChecked(CSmoothShrinkDlg::IDC_KEEP_ASPECT), 1);
    EXPECT_EQ(d.IsDlgButtonChecked(CSmoothShrinkDlg::IDC_IGNORE), 0);
    EXPECT_EQ(Shown(d, CSmoothShrinkDlg::IDC_SWATCH, {10, 10}), qRgb(255, 255, 255));
    d.SetDlgItemText(CSmoothShrinkDlg::IDC_WIDTH, QStringLiteral("200"));
    // With the aspect box checked the height follows the width: 200 × 300 / 400 = 150.
    EXPECT_EQ(d.GetDlgItemText(CSmoothShrinkDlg::IDC_HEIGHT), QStringLiteral("150"));
    EXPECT_TRUE(d.IsDlgItemEnabled(zv::IDOK));
    d.SetDlgItemText(CSmoothShrinkDlg::IDC_WIDTH, QStringLiteral("400"));
    EXPECT_FALSE(d.IsDlgItemEnabled(zv::IDOK));
    // Unchecked, the height no longer follows, so each size must be lowered by hand before OK is
    // enabled.
    d.CheckDlgButton(CSmoothShrinkDlg::IDC_KEEP_ASPECT, 0);
    d.SetDlgItemText(CSmoothShrinkDlg::IDC_WIDTH, QStringLiteral("399"));
    EXPECT_FALSE(d.IsDlgItemEnabled(zv::IDOK));  // the height is still the picture's
    d.SetDlgItemText(CSmoothShrinkDlg::IDC_HEIGHT, QStringLiteral("299"));
    EXPECT_TRUE(d.IsDlgItemEnabled(zv::IDOK));
    d.accept();
  });
  ASSERT_EQ(code, zv::IDOK);
  EXPECT_EQ(dlg.m_newWidth, 399);
  EXPECT_EQ(dlg.m_newHeight, 299);
  // m_ignoreColor still holds white here, yet IgnoredColor reports none because the ignore box
  // stayed off.
  EXPECT_EQ(dlg.IgnoredColor(), CZvImage::kNoIgnoredColor);  // the box was not checked
}

TEST_F(SmoothShrinkDlg, ThePickedColourIsThePicturesPixelUnderTheClick) {
  Picture(500, 400);
  CSmoothShrinkDlg dlg;
  Run(dlg, [&](CSmoothShrinkDlg& d) {
    // Unchecked: a click picks nothing.
    Click(d, CSmoothShrinkDlg::kPreviewPane, {5, 7});
    EXPECT_EQ(d.m_ignoreColor, RGB(255, 255, 255));
    d.CheckDlgButton(CSmoothShrinkDlg::IDC_IGNORE, 1);
    // Move the region by a drag in the thumbnail, then pick at several points:
    // each picked colour is the pixel the pane shows there.
    zv::DialogPane* thumb = d.GetPane(CSmoothShrinkDlg::kThumbnailPane);
    QTest::mousePress(thumb, Qt::LeftButton, {}, {10, 10});
    QTest::mouseMove(thumb, {thumb->width() / 3, thumb->height() / 2});
    QTest::mouseRelease(thumb, Qt::LeftButton, {}, {thumb->width() / 3, thumb->height() / 2});
    d.FlushRepaint();
    // A moved origin shows the later picks read from an offset region, not from the picture's
    // corner.
    EXPECT_NE(d.m_previewOrigin, zv::RegionOrigin{});
    const QSize pane = d.GetPane(CSmoothShrinkDlg::kPreviewPane)->size();
    // The last point is the pane's bottom-right pixel, the edge where an off-by-one would show.
    for (QPoint at : {QPoint(1, 1), QPoint(3, 11), QPoint(pane.width() - 1, pane.height() - 1)}) {
      const QRgb shown = Shown(d, CSmoothShrinkDlg::kPreviewPane, at);
      Click(d, CSmoothShrinkDlg::kPreviewPane, at);
      EXPECT_EQ(AsRgb(d.m_ignoreColor), shown) << at.x() << "," << at.y();
      EXPECT_EQ(Shown(d, CSmoothShrinkDlg::IDC_SWATCH, {10, 10}), shown);
    }
    d.accept();
  });
  EXPECT_EQ(dlg.IgnoredColor(), dlg.m_ignoreColor);
  EXPECT_NE(dlg.m_ignoreColor, RGB(255, 255, 255));
}

TEST_F(SmoothShrinkDlg, AClickBeyondASmallPicturePicksNothing) {
  Picture(20, 10);
  CSmoothShrinkDlg dlg;
  Run(dlg, [&](CSmoothShrinkDlg& d) {
    d.CheckDlgButton(CSmoothShrinkDlg::IDC_IGNORE, 1);
    Click(d, CSmoothShrinkDlg::kPreviewPane, {30, 5});
    Click(d, CSmoothShrinkDlg::kPreviewPane, {5, 40});
    EXPECT_EQ(d.m_ignoreColor, RGB(255, 255, 255));
    // Pane pixel (1, 1) shows buffer row 8, column 1 (a null point would
    // be the pane's centre to QTest).
    Click(d, CSmoothShrinkDlg::kPreviewPane, {1, 1});
    // Rows here run bottom-up, so pane row 1 of a 10-row picture is 10 − 1 − 1 = 8; column 1
    // starts 3 bytes in, and the bytes are in blue, green, red order.
    const BYTE* p = doc->m_pImage->resultPixels + 8 * doc->m_pImage->Stride() + 3;
    EXPECT_EQ(d.m_ignoreColor, RGB(p[2], p[1], p[0]));
    d.reject();
  });
}

}  // namespace
