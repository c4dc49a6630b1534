/*
 * Drives the JPEG, PNG and TIFF save-option prompts through a scripted UI: each handler pushed
 * onto a UiScript receives the dialog being shown, reads or sets its controls by id, then accepts
 * or rejects it. The test then checks what the Ask function returned and wrote back, including
 * that a rejected prompt leaves its outputs as they were.
 */
#include "image/save_option_dialogs.h"

#include <QLineEdit>
#include <QSlider>

#include <gtest/gtest.h>

#include "image/jpeg_save_dlg.h"
#include "image/tiff_save_dlg.h"

namespace {

// A reference dynamic_cast throws std::bad_cast when the shown dialog is not a TemplateDialog, so
// a wrong dialog fails the test instead of being read by id.
zv::TemplateDialog& AsTemplate(QDialog& d) { return dynamic_cast<zv::TemplateDialog&>(d); }

TEST(SaveOptionDialogs, JpegOkAtOnceGivesQuality75Baseline) {
  zv::UiScript script;
  QString shown;
  script.dialogHandlers.push_back([&](QDialog& d) {
    shown = AsTemplate(d).GetDlgItemText(CJpegSaveDlg::IDC_QUALITY_EDIT);
    d.accept();
    return 0;
  });
  // Both start at -1 so a value the dialog never wrote cannot pass for 75 or 0.
  int quality = -1, progressive = -1;
  ASSERT_TRUE(zv::AskJpegOptions(quality, progressive));
  EXPECT_EQ(quality, 75);
  EXPECT_EQ(progressive, 0);
  EXPECT_EQ(shown, "75");
}

TEST(SaveOptionDialogs, JpegSliderAtLeftEndShowsAndGivesZero) {
  zv::UiScript script;
  QString shown;
  script.dialogHandlers.push_back([&](QDialog& d) {
    auto& dlg = AsTemplate(d);
    // A user's move to the left end (Home key on the slider).
    static_cast<QSlider*>(dlg.GetDlgItem(CJpegSaveDlg::IDC_QUALITY_SLIDER))
        ->triggerAction(QAbstractSlider::SliderToMinimum);
    shown = dlg.GetDlgItemText(CJpegSaveDlg::IDC_QUALITY_EDIT);
    // Checked after the slider move, so the returned 1 differs from the 0 an untouched dialog
    // gives.
    dlg.CheckDlgButton(CJpegSaveDlg::IDC_PROGRESSIVE, 1);
    d.accept();
    return 0;
  });
  int quality = -1, progressive = -1;
  ASSERT_TRUE(zv::AskJpegOptions(quality, progressive));
  EXPECT_EQ(shown, "0");
  EXPECT_EQ(quality, 0);
  EXPECT_EQ(progressive, 1);
}

TEST(SaveOptionDialogs, JpegEditIsReadOnlyAndRightAligned) {
  // Built directly, without a script or exec, so only what the constructor sets up is checked.
  CJpegSaveDlg dlg;
  auto* edit = qobject_cast<QLineEdit*>(dlg.GetDlgItem(CJpegSaveDlg::IDC_QUALITY_EDIT));
  ASSERT_NE(edit, nullptr);
  EXPECT_TRUE(edit->isReadOnly());
  EXPECT_TRUE(edit->alignment() & Qt::AlignRight);
  EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Jpeg形式で保存"));
}

TEST(SaveOptionDialogs, CancelInEachDialogReturnsFalseAndKeepsValues) {
  zv::UiScript script;
  for (int i = 0; i < 3; ++i)
    script.dialogHandlers.push_back([](QDialog& d) {
      d.reject();
      return 0;
    });
  // Distinct start values, compared again as one sum after all three prompts are rejected.
  int quality = 11, progressive = 12, interlace = 13, compression = 14;
  EXPECT_FALSE(zv::AskJpegOptions(quality, progressive));
  EXPECT_FALSE(zv::AskPngOptions(interlace));
  EXPECT_FALSE(zv::AskTiffOptions(compression));
  EXPECT_EQ(script.dialogsShown, 3);
  EXPECT_EQ(quality + progressive + interlace + compression, 11 + 12 + 13 + 14);
}

TEST(SaveOptionDialogs, PngInterlaceFollowsCheck) {
  // Each pass builds its own script with one handler for its one prompt.
  for (int checked : {0, 1}) {
    zv::UiScript script;
    script.dialogHandlers.push_back([checked](QDialog& d) {
      AsTemplate(d).CheckDlgButton(1192, checked);
      d.accept();
      return 0;
    });
    int interlace = -1;
    ASSERT_TRUE(zv::AskPngOptions(interlace));
    EXPECT_EQ(interlace, checked);
  }
}

TEST(SaveOptionDialogs, TiffCompressionByRadio) {
  struct Case {
    int checkId;  // 0: leave both unchecked
    int compression;
  };
  for (const Case& c : {Case{0, 0}, Case{CTiffSaveDlg::IDC_NONE, 0}, Case{CTiffSaveDlg::IDC_PACKBITS, 5}}) {
    zv::UiScript script;
    bool noneAtOpen = false;
    script.dialogHandlers.push_back([&](QDialog& d) {
      auto& dlg = AsTemplate(d);
      // Recorded before any radio is touched; the test needs -1 here, so neither radio may start
      // selected.
      noneAtOpen = dlg.GetRadioIndex(CTiffSaveDlg::IDC_NONE) == -1;
      if (c.checkId) dlg.CheckRadioButton(CTiffSaveDlg::IDC_NONE, CTiffSaveDlg::IDC_PACKBITS, c.checkId);
      d.accept();
      return 0;
    });
    int compression = -1;
    ASSERT_TRUE(zv::AskTiffOptions(compression)) << c.checkId;
    EXPECT_TRUE(noneAtOpen);
    EXPECT_EQ(compression, c.compression) << c.checkId;
  }
}

}  // namespace
