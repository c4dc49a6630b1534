// The blur and sharpen commands and the noise and brightness-rank commands
// through the real handlers with scripted dialogs: dialog and mode, the
// routine and its arguments, the history row and the progress range; Cancel
// changes nothing.
#include <gtest/gtest.h>

#include <QProgressBar>

#include <functional>

#include "app/command_fixture.h"
#include "dialogs/tone/blur_dlg.h"
#include "dialogs/tone/blur_preview.h"
#include "dialogs/tone/custom_filter_dlg.h"
#include "dialogs/tone/max_min_dlg.h"
#include "dialogs/tone/motion_blur_dlg.h"
#include "dialogs/tone/noise_dlg.h"
#include "dialogs/core/preview_image.h"
#include "dialogs/tone/unsharp_mask_dlg.h"
#include "effects/core/cone_kernels.h"
#include "image/zv_image.h"
#include "platform/main_window_input.h"
#include "support/test_helpers.h"

namespace {

// Each test starts from a 29 × 25 picture in which every pixel and channel differs, so any
// misplaced kernel tap changes the result.
class BlurNoiseCommands : public zvtest::CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    UsePicture(zvtest::MakeImage(29, 25, [](int x, int y, int c) { return (x * 41 + y * 73 + c * 97) % 256; }));
  }
  int At(int x, int y) const {
    const CZvImage& m = *doc->m_pImage;
    // Rows are padded to 4 bytes: width 29 gives 87 bytes, rounded to 88; the value read is the
    // pixel's first channel byte.
    return m.resultPixels[y * ((3 * m.width + 3) & ~3) + 3 * x];
  }
};

TEST_F(BlurNoiseCommands, UniformPicturesStayUnderEveryLevelAndTheDefaultGrid) {
  UsePicture(zvtest::MakeSolid(24, 20, 90, 140, 200));
  const QByteArray flat = Shown(*doc->m_pImage);
  // A uniform picture stays uniform under blur and sharpen at every level and under the custom
  // grid's defaults.
  for (int level = 1; level <= 5; ++level) {
    RunDialog<CBlurDlg>(32809, [level](CBlurDlg& d) { d.SetSliderPos(1066, level); });
    RunDialog<CBlurDlg>(32818, [level](CBlurDlg& d) { d.SetSliderPos(1066, level); });
  }
  RunDialog<CCustomFilterDlg>(32820, {});
  EXPECT_EQ(Shown(*doc->m_pImage), flat);
  // Five levels of two commands plus the custom filter give 10 + 1 = 11 rows after the initial
  // one.
  EXPECT_EQ(doc->m_historyCurrent, 11);  // after 初期状態
}

TEST_F(BlurNoiseCommands, EachCommandRunsItsRoutineWithTheDialogsValues) {
  const int w = 29, h = 25;
  auto cone = [](int level) { return zv::fx::ConeKernel(level); };
  struct Case {
    int id;
    const char* row;
    // Each case gives the command id, the history row it must add, a script that answers its
    // dialog, the routine it must match, and the progress bar's upper bound.
    std::function<void()> script;  // queues the dialog's answer
    std::function<void(CZvImage&)> routine;
    int range;
  };
  const std::vector<short> flow = zv::RowsReversed(zv::LineKernel(3), 11);
  const Case cases[] = {
      {32809, "ぼかし", [&] { ui.dialogHandlers.push_back([](QDialog& d) {
         auto& b = dynamic_cast<CBlurDlg&>(d);
         EXPECT_EQ(b.m_mode, 1);
         b.SetSliderPos(1066, 3);
         return zv::IDOK; }); },
       [&](CZvImage& m) { m.Convolve(cone(3).data(), 7, 264); }, 2 * h},
      {32822, "ぼかし強", [&] { ui.dialogHandlers.push_back([](QDialog& d) {
         auto& b = dynamic_cast<CBlurDlg&>(d);
         EXPECT_EQ(b.m_mode, 3);
         b.SetSliderPos(1066, 2);
         return zv::IDOK; }); },
       [](CZvImage& m) {
         m.CopyResultToOverlay();
         // Three passes of the 11 × 11 pyramid kernel run on the overlay, which must then be
         // copied back and freed.
         for (int i = 0; i < 3; ++i) m.ConvolveOverlay(zv::fx::PyramidKernel11, 11, 472);
         m.CopyOverlayToResult();
         m.FreeOverlay();
       }, 4 * h},
      {32823, "流れるように", [&] { ui.dialogHandlers.push_back([](QDialog& d) {
         auto& u = dynamic_cast<CUnsharpMaskDlg&>(d);
         EXPECT_EQ(u.m_mode, 5);
         u.SetSliderPos(1066, 3);
         u.SetSliderPos(1067, 2);
         return zv::IDOK; }); },
       [&](CZvImage& m) {
         m.CopySourceToOverlay();
         for (int i = 0; i < 3; ++i) m.ConvolveOverlay(flow.data(), 11, 58);
         m.CopyOverlayToResult();
         m.FreeOverlay();
       }, 4 * h},
      {33071, "ガウスぼかし", [&] { ui.dialogHandlers.push_back([](QDialog& d) {
         EXPECT_EQ(dynamic_cast<CBlurDlg&>(d).m_mode, 4);
         return zv::IDOK; }); },
       [](CZvImage& m) { m.GaussianBlur(3.0); }, w + 2 * h},
      {32818, "シャープ", [&] { ui.dialogHandlers.push_back([](QDialog& d) {
         dynamic_cast<CBlurDlg&>(d).SetSliderPos(1066, 5);
         return zv::IDOK; }); },
       [](CZvImage& m) { m.Convolve(zv::SharpenKernel(5).data(), 3, 1); }, 2 * h},
      {32819, "アンシャープマスク", [&] { ui.dialogHandlers.push_back([](QDialog& d) {
         auto& u = dynamic_cast<CUnsharpMaskDlg&>(d);
         EXPECT_EQ(u.m_mode, 4);
         u.SetSliderPos(1066, 2);
         u.SetSliderPos(1067, 15);
         return zv::IDOK; }); },
       [&](CZvImage& m) { m.UnsharpMask(cone(2).data(), 5, 156, 1.5f); }, 2 * h},
      {32855, "明るさの最大値", [&] { ui.dialogHandlers.push_back([](QDialog& d) {
         auto& x = dynamic_cast<CMaxMinDlg&>(d);
         EXPECT_EQ(x.m_mode, 0);
         x.SetSliderPos(1066, 20);
         x.SetRadioIndex(1059, 8);
         return zv::IDOK; }); },
       [](CZvImage& m) { m.BrightnessMaxFilter(20, 8); }, 2 * h},
      {32856, "明るさの最小値", [&] { ui.dialogHandlers.push_back([](QDialog& d) {
         EXPECT_EQ(dynamic_cast<CMaxMinDlg&>(d).m_mode, 1);
         // The script leaves the dialog untouched, so the routine's 10 and 0 are the dialog's
         // defaults.
         return zv::IDOK; }); },
       [](CZvImage& m) { m.BrightnessMinFilter(10, 0); }, 2 * h},
      {32842, "ノイズを加える", [&] { ui.dialogHandlers.push_back([](QDialog& d) {
         auto& n = dynamic_cast<CNoiseDlg&>(d);
         n.SetDlgItemInt(1055, 2);
         n.SetDlgItemInt(1056, 10);
         return zv::IDOK; }); },
       [](CZvImage& m) { m.NoiseDotsGrid(255, 255, 255, 10, 10, 2, 2); }, 3 * h},
      {32842, "ノイズを加える", [&] { ui.dialogHandlers.push_back([](QDialog& d) {
         auto& n = dynamic_cast<CNoiseDlg&>(d);
         n.SetDlgItemInt(1055, 2);
         n.SetDlgItemInt(1056, 10);
         // Picking the second radio switches the same sizes from the grid routine to the random
         // one.
         n.CheckRadioButton(1059, 1060, 1060);
         return zv::IDOK; }); },
       [](CZvImage& m) { m.NoiseDotsRandom(255, 255, 255, 2, 2, 10); }, 3 * h},
      {32843, "ノイズを加える", [&] { ui.dialogHandlers.push_back([](QDialog&) { return zv::IDOK; }); },
       [](CZvImage& m) { m.NoiseDotsRandom(255, 255, 0, 3, 3, 100); }, 2 * h},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // The expected picture is built from the current one before dispatch; the cases run in order
    // on the same picture, so each starts from the previous result.
    const QByteArray expected = ExpectedAfter(c.routine);
    c.script();
    ASSERT_TRUE(zv::CommandRouter::Dispatch(c.id));
    // An empty queue shows the command opened exactly the dialog its script answered.
    EXPECT_TRUE(ui.dialogHandlers.empty());
    EXPECT_EQ(Shown(*doc->m_pImage), expected);
    EXPECT_EQ(LastRow(), QString::fromUtf8(c.row));
    EXPECT_EQ(ProgressUpper(), c.range);
    // Every command must free its overlay once the result is written.
    EXPECT_EQ(doc->m_pImage->overPixels, nullptr);
  }
}

TEST_F(BlurNoiseCommands, CustomGridAndMotionBlurLieOnThePictureAsSeen) {
  // One white pixel at buffer (14, 12) on black.
  auto dot = [] { return zvtest::MakeImage(29, 25, [](int x, int y, int) { return x == 14 && y == 12 ? 255 : 0; }); };
  // 1 in the centre of the grid's top row: every pixel takes the one 5 rows
  // above it as seen, so the dot moves 5 rows down (buffer row 7).
  UsePicture(dot());
  // In the 11 × 11 grid, coefficient 60 is the centre and 5 the centre of the top row, so the dot
  // moves 5 rows down as seen, which is buffer row 12 − 5 = 7.
  RunDialog<CCustomFilterDlg>(32820, [](CCustomFilterDlg& d) {
    d.SetDlgItemInt(CCustomFilterDlg::CoefficientId(60), 0);
    d.SetDlgItemInt(CCustomFilterDlg::CoefficientId(5), 1);
  });
  EXPECT_EQ(At(14, 7), 255);
  EXPECT_EQ(At(14, 12), 0);
  EXPECT_EQ(LastRow(), QString::fromUtf8("カスタムフィルタ"));
  // 流れるように at position 3 smears along the rising diagonal as seen.
  UsePicture(dot());
  RunDialog<CUnsharpMaskDlg>(32823, [](CUnsharpMaskDlg& d) { d.SetSliderPos(1066, 3); });
  // The smear lights the rising diagonal, buffer (12, 10) and (16, 14), and leaves the other
  // diagonal dark.
  EXPECT_GT(At(16, 14), 0);
  EXPECT_GT(At(12, 10), 0);
  EXPECT_EQ(At(16, 10), 0);
  EXPECT_EQ(At(12, 14), 0);
  // ぶれ gives what its dialog previews: the preview's kernel (rows from the
  // top as seen) lies on the picture as seen, in every direction.
  for (int direction = 0; direction <= 5; ++direction) {
    SCOPED_TRACE(direction);
    UsePicture(zvtest::MakeImage(29, 25, [](int x, int y, int c) { return (x * 41 + y * 73 + c * 97) % 256; }));
    const zv::PreviewImage seen = zv::ResultRegion(*doc->m_pImage, 0, 0, 29, 25);
    const zv::PreviewImage previewed =
        zv::PreviewConvolve(seen, zv::MotionBlurKernel(direction), 11, zv::MotionBlurDivisor(direction));
    RunDialog<CMotionBlurDlg>(32824, [direction](CMotionBlurDlg& d) { d.SetRadioIndex(1059, direction); });
    const zv::PreviewImage done = zv::ResultRegion(*doc->m_pImage, 0, 0, 29, 25);
    // Only the interior is compared, 5 pixels in from each edge (29 − 5 = 24, 25 − 5 = 20), where
    // the 11-wide kernel never reaches past the picture.
    for (int y = 5; y < 20; ++y)
      for (int x = 5; x < 24; ++x) ASSERT_EQ(done.At(x, y), previewed.At(x, y)) << x << "," << y;
    EXPECT_EQ(LastRow(), QString::fromUtf8("ぶれ"));
    // Motion blur reports 10 × the height, 250.
    EXPECT_EQ(ProgressUpper(), 10 * 25);
  }
}

TEST_F(BlurNoiseCommands, CancelChangesNothingAndTheFixedNoiseHonoursIt) {
  const QByteArray before = Shown(*doc->m_pImage);
  RunDialog<CBlurDlg>(32809, {}, zv::IDCANCEL);
  RunDialog<CUnsharpMaskDlg>(32823, {}, zv::IDCANCEL);
  RunDialog<CCustomFilterDlg>(32820, {}, zv::IDCANCEL);
  RunDialog<CMotionBlurDlg>(32824, {}, zv::IDCANCEL);
  RunDialog<CMaxMinDlg>(32855, {}, zv::IDCANCEL);
  RunDialog<CNoiseDlg>(32842, {}, zv::IDCANCEL);
  RunDialog<CNoiseDlg>(32843, {}, zv::IDCANCEL);
  EXPECT_EQ(Shown(*doc->m_pImage), before);
  // −1 means no history row was added by any cancelled command.
  EXPECT_EQ(doc->m_historyLast, -1);
}

}  // namespace
