// A dialog that has ended computes no more previews: the command that
// showed it keeps the object while its routine pumps messages.
#include <gtest/gtest.h>

#include <memory>

#include "app/pixmonde_doc.h"
#include "dialogs/core/effect_preview_dlg.h"
#include "support/test_helpers.h"

namespace {

class CountingDlg : public CEffectPreviewDlg {
 public:
  CountingDlg() : CEffectPreviewDlg(143, Variant::Region) {}
  int previews = 0;

 protected:
  PreviewImage Preview(const PreviewImage& region, const RowDone&) override {
    ++previews;
    return region;
  }
};

TEST(EffectPreviewEnd, RefreshesQueuedAfterTheEndComputeNothing) {
  zv::UiScript ui;
  CPixmondeDoc doc;
  doc.m_pImage = zvtest::MakeSolid(20, 10, 1, 2, 3).release();
  CountingDlg dlg;
  ui.dialogHandlers.push_back([&](QDialog&) {
    dlg.FlushRepaint();
    EXPECT_EQ(dlg.previews, 1);
    dlg.Repaint();  // still queued when OK ends the dialog
    return zv::IDOK;
  });
  ASSERT_EQ(dlg.DoModal(), zv::IDOK);
  dlg.FlushRepaint();
  dlg.Repaint();
  dlg.FlushRepaint();
  EXPECT_EQ(dlg.previews, 1);
  EXPECT_FALSE(dlg.RepaintPending());
  // Shown again, it previews again.
  ui.dialogHandlers.push_back([&](QDialog&) {
    dlg.FlushRepaint();
    return zv::IDCANCEL;
  });
  dlg.DoModal();
  EXPECT_EQ(dlg.previews, 2);
}

}  // namespace
