// The editor's dialogs without an effect preview: shake, reduced image and
// resize, each run modally with a scripted user against the document's
// current picture.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QSlider>

#include <functional>
#include <memory>

#include "app/pixmonde_doc.h"
#include "dialogs/tone/reduced_image_dlg.h"
#include "dialogs/tone/resize_dlg.h"
#include "dialogs/tone/shake_dlg.h"
#include "image/zv_image.h"
#include "platform/ui_seam.h"

namespace {

// Fixture with its own UI script and a document whose picture each test sets through Picture.
// TearDown frees that picture and nulls the pointer before the document goes.
class SizeDialogs : public ::testing::Test {
 protected:
  void SetUp() override { doc = std::make_unique<CPixmondeDoc>(); }
  void TearDown() override {
    delete doc->m_pImage;
    doc->m_pImage = nullptr;
    doc.reset();
  }
  // A picture of that size; the dialogs read only its size.
  void Picture(int w, int h) {
    // Any earlier picture is freed first, so a test may call this more than once.
    delete doc->m_pImage;
    doc->m_pImage = new CZvImage;
    doc->m_pImage->width = w;
    doc->m_pImage->height = h;
  }
  // Runs dlg with user as the person in front of it; returns DoModal's code.
  template <class Dlg>
  int Run(Dlg& dlg, std::function<void(Dlg&)> user) {
    // dlg is captured by reference, which holds because the handler runs inside DoModal, before
    // Run returns. Returning 0 leaves the closing to user, which calls accept or reject itself.
    ui.dialogHandlers.push_back([&dlg, user](QDialog&) {
      user(dlg);
      return 0;
    });
    return dlg.DoModal();
  }

  zv::UiScript ui;
  std::unique_ptr<CPixmondeDoc> doc;
};

TEST_F(SizeDialogs, ShakeRangesAndStartsFollowThePicture) {
  struct Case {
    // Each slider spans plus or minus half the side, by integer division, and starts at a tenth of
    // the width or height. 640 gives ±320 and 64, 25 gives ±12 and 2, and 31 gives ±15 and 3. A
    // width of 1 leaves the range 0 to 0.
    int w, h, minX, maxX, startX, minY, maxY, startY;
  } cases[] = {
      {640, 480, -320, 320, 64, -240, 240, 48},
      {1, 9, 0, 0, 0, -4, 4, 0},
      {25, 31, -12, 12, 2, -15, 15, 3},
  };
  for (const Case& c : cases) {
    Picture(c.w, c.h);
    CShakeDlg dlg;
    QString shown;
    const int code = Run<CShakeDlg>(dlg, [&](CShakeDlg& d) {
      auto* x = static_cast<QSlider*>(d.GetDlgItem(CShakeDlg::IDC_OFFSET_X));
      auto* y = static_cast<QSlider*>(d.GetDlgItem(CShakeDlg::IDC_OFFSET_Y));
      EXPECT_EQ(x->minimum(), c.minX);
      EXPECT_EQ(x->maximum(), c.maxX);
      EXPECT_EQ(y->minimum(), c.minY);
      EXPECT_EQ(y->maximum(), c.maxY);
      EXPECT_EQ(d.GetDlgItemText(CShakeDlg::IDC_OFFSET_X_EDIT), QString::number(c.startX));
      // Moving the slider to its minimum must also update the edit, which is read into shown here.
      y->triggerAction(QAbstractSlider::SliderToMinimum);  // all the way up
      shown = d.GetDlgItemText(CShakeDlg::IDC_OFFSET_Y_EDIT);
      d.accept();
    });
    ASSERT_EQ(code, zv::IDOK);
    EXPECT_EQ(dlg.m_offsetX, c.startX) << c.w;
    EXPECT_EQ(dlg.m_offsetY, c.minY) << c.h;
    EXPECT_EQ(shown, QString::number(c.minY));
  }
}

TEST_F(SizeDialogs, ReducedImageCaptionsFractionAndCap) {
  struct Case {
    // The divisor's maximum is 30, or the shorter side if that is smaller. Its start is 10, or
    // that maximum if smaller: 200×7 gives 7 and 7, and 12×100 gives 12 and 10.
    int mode, w, h;
    const char* caption;
    int maximum, start;
  } cases[] = {
      {1, 640, 480, "縮小画像（織り込む）", 30, 10},
      {2, 640, 480, "縮小画像（半透明）", 30, 10},
      {3, 640, 480, "縮小画像（万華鏡）", 30, 10},
      {0, 640, 480, "縮小画像", 30, 10},
      // A copy must keep a pixel a side: the divisor stops at the shorter side.
      {1, 200, 7, "縮小画像（織り込む）", 7, 7},
      {2, 12, 100, "縮小画像（半透明）", 12, 10},
  };
  for (const Case& c : cases) {
    Picture(c.w, c.h);
    CReducedImageDlg dlg;
    dlg.m_mode = c.mode;
    QString caption, edit;
    int maximum = 0;
    const int code = Run<CReducedImageDlg>(dlg, [&](CReducedImageDlg& d) {
      caption = d.windowTitle();
      edit = d.GetDlgItemText(CReducedImageDlg::IDC_DIVISOR_EDIT);
      maximum = static_cast<QSlider*>(d.GetDlgItem(CReducedImageDlg::IDC_DIVISOR))->maximum();
      d.accept();
    });
    ASSERT_EQ(code, zv::IDOK);
    EXPECT_EQ(caption, QString::fromUtf8(c.caption));
    EXPECT_EQ(maximum, c.maximum) << c.w << "x" << c.h;
    EXPECT_EQ(dlg.m_divisor, c.start);
    // The edit shows the divisor followed by a fixed suffix.
    EXPECT_EQ(edit, QString::number(c.start) + QStringLiteral("分の１"));
  }
}

TEST_F(SizeDialogs, ResizeOpensWithThePictureAndFollowsItsProportions) {
  Picture(640, 480);
  CResizeDlg dlg;
  dlg.m_newWidth = 640;
  dlg.m_newHeight = 480;
  const int code = Run<CResizeDlg>(dlg, [&](CResizeDlg& d) {
    EXPECT_EQ(d.windowTitle(), QStringLiteral("拡大・縮小"));
    EXPECT_EQ(d.GetDlgItemText(CResizeDlg::IDC_WIDTH), QStringLiteral("640"));
    EXPECT_EQ(d.GetDlgItemText(CResizeDlg::IDC_HEIGHT), QStringLiteral("480"));
    EXPECT_EQ(d.GetDlgItemText(CResizeDlg::IDC_INTERPOLATION), QStringLiteral("バイリニア法"));
    EXPECT_EQ(d.IsDlgButtonChecked(CResizeDlg::IDC_KEEP_ASPECT), 1);
    // OK starts disabled while the sizes are the picture's own, and becomes enabled once the width
    // changes to 320.
    EXPECT_FALSE(d.IsDlgItemEnabled(zv::IDOK));
    d.SetDlgItemText(CResizeDlg::IDC_WIDTH, QStringLiteral("320"));
    // With proportions kept, the height follows the width: 480·320/640 = 240. Likewise the width
    // follows the height: 640·120/480 = 160.
    EXPECT_EQ(d.GetDlgItemText(CResizeDlg::IDC_HEIGHT), QStringLiteral("240"));
    EXPECT_TRUE(d.IsDlgItemEnabled(zv::IDOK));
    d.SetDlgItemText(CResizeDlg::IDC_HEIGHT, QStringLiteral("120"));
    EXPECT_EQ(d.GetDlgItemText(CResizeDlg::IDC_WIDTH), QStringLiteral("160"));
    // Unchecked, the sizes are independent.
    d.CheckDlgButton(CResizeDlg::IDC_KEEP_ASPECT, 0);
    d.SetDlgItemText(CResizeDlg::IDC_WIDTH, QStringLiteral("100"));
    EXPECT_EQ(d.GetDlgItemText(CResizeDlg::IDC_HEIGHT), QStringLiteral("120"));
    d.SetCurSel(CResizeDlg::IDC_INTERPOLATION, 0);
    // The advice button must add exactly one message, which is checked after the dialog closes.
    static_cast<QAbstractButton*>(d.GetDlgItem(CResizeDlg::IDC_ADVICE))->click();
    d.accept();
  });
  ASSERT_EQ(code, zv::IDOK);
  EXPECT_EQ(dlg.m_newWidth, 100);
  EXPECT_EQ(dlg.m_newHeight, 120);
  EXPECT_EQ(dlg.m_interpolation, 0);
  ASSERT_EQ(ui.messages.size(), 1u);  // the advice, and nothing else
  EXPECT_TRUE(ui.messages[0].startsWith(QStringLiteral("「補間アルゴリズム」は")));
}

TEST_F(SizeDialogs, ResizeTruncatesAndRefusesWhatCannotBeMade) {
  // 3 × 2, width 5: height 10 / 3 = 3. A cleared width gives height 0, which
  // the range check refuses; so is a size the picture layer cannot hold.
  Picture(3, 2);
  CResizeDlg dlg;
  dlg.m_newWidth = 3;
  dlg.m_newHeight = 2;
  const int code = Run<CResizeDlg>(dlg, [&](CResizeDlg& d) {
    d.SetDlgItemText(CResizeDlg::IDC_WIDTH, QStringLiteral("5"));
    EXPECT_EQ(d.GetDlgItemText(CResizeDlg::IDC_HEIGHT), QStringLiteral("3"));
    d.SetDlgItemText(CResizeDlg::IDC_WIDTH, QString());
    EXPECT_EQ(d.GetDlgItemText(CResizeDlg::IDC_HEIGHT), QStringLiteral("0"));
    // The refused accept adds one message and leaves the dialog open for the next edits.
    d.accept();
    ASSERT_EQ(zv::UiScript::Current()->messages.size(), 1u);
    d.CheckDlgButton(CResizeDlg::IDC_KEEP_ASPECT, 0);
    d.SetDlgItemText(CResizeDlg::IDC_WIDTH, QStringLiteral("30000"));
    d.SetDlgItemText(CResizeDlg::IDC_HEIGHT, QStringLiteral("30000"));
    d.accept();
    ASSERT_EQ(zv::UiScript::Current()->messages.size(), 2u);
    EXPECT_EQ(zv::UiScript::Current()->messages[1], QString::fromUtf8(zv::kPictureTooLarge));
    d.SetDlgItemText(CResizeDlg::IDC_HEIGHT, QStringLiteral("9000"));
    // 30000×9000 passes both checks, so this accept closes the dialog with OK.
    d.accept();
  });
  ASSERT_EQ(code, zv::IDOK);
  EXPECT_EQ(dlg.m_newWidth, 30000);
  EXPECT_EQ(dlg.m_newHeight, 9000);
  EXPECT_EQ(ui.messages.size(), 2u);
}

TEST_F(SizeDialogs, ResizeFollowsLargeSidesWithoutOverflow) {
  // 50000 × 50000 overflows 32 bits; the proportional side does not.
  Picture(60000, 50000);
  CResizeDlg dlg;
  dlg.m_newWidth = 60000;
  dlg.m_newHeight = 50000;
  Run<CResizeDlg>(dlg, [&](CResizeDlg& d) {
    d.SetDlgItemText(CResizeDlg::IDC_WIDTH, QStringLiteral("50000"));
    // 50000·50000/60000 = 41666.67, which truncates to 41666. The reverse case,
    // 999999999·60000/50000 = 1199999998.8, needs a 64-bit product before the division.
    EXPECT_EQ(d.GetDlgItemText(CResizeDlg::IDC_HEIGHT), QStringLiteral("41666"));
    d.SetDlgItemText(CResizeDlg::IDC_HEIGHT, QStringLiteral("999999999"));
    EXPECT_EQ(d.GetDlgItemText(CResizeDlg::IDC_WIDTH), QStringLiteral("1199999998"));
    d.reject();
  });
}

TEST_F(SizeDialogs, ResizeCancelGivesCancel) {
  Picture(10, 10);
  CResizeDlg dlg;
  dlg.m_newWidth = dlg.m_newHeight = 10;
  EXPECT_EQ(Run<CResizeDlg>(dlg, [](CResizeDlg& d) {
              d.SetDlgItemText(CResizeDlg::IDC_WIDTH, QStringLiteral("4"));
              // Editing a size and then rejecting still gives IDCANCEL.
              d.reject();
            }),
            zv::IDCANCEL);
}

}  // namespace
