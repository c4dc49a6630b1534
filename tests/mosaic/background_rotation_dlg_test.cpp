/*
 * Checks the background rotation dialog: a queued handler confirms that no turn button starts
 * checked, clicks the case's button if any, and accepts, then the test checks DoModal's result,
 * the stored rotation and the title.
 */
#include <gtest/gtest.h>

#include "mosaic/background_rotation_dlg.h"
#include "mosaic/settings_dialog_support.h"

namespace {

TEST(BackgroundRotationDialog, OpensWithNoChoiceAndReturnsTheChosenTurn) {
  struct Case {
    int click;  // 0: none
    int rotation;
  };
  // Buttons 1059 to 1062 give rotations 0 to 3 in order; accepting without a click leaves the
  // rotation at -1.
  for (const Case& c : {Case{0, -1}, Case{1059, 0}, Case{1060, 1}, Case{1061, 2}, Case{1062, 3}}) {
    zv::UiScript script;
    CBackgroundRotationDlg dlg;
    script.dialogHandlers.push_back([&](QDialog& d) {
      auto& r = dynamic_cast<CBackgroundRotationDlg&>(d);
      for (int id : {1059, 1060, 1061, 1062}) EXPECT_EQ(r.IsDlgButtonChecked(id), 0) << id;
      if (c.click) zvtest::Click(r, c.click);
      d.accept();
      return 0;
    });
    ASSERT_EQ(dlg.DoModal(), zv::IDOK);
    EXPECT_EQ(dlg.m_rotation, c.rotation) << c.click;
    EXPECT_EQ(dlg.windowTitle(), "背景画像の回転設定");
  }
}

}  // namespace
