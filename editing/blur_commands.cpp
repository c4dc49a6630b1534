// フィルタ > ぼかし and シャープ: blurs and sharpening by convolution, the haze
// and dull effects with the spray dialog's radius, the custom filter, and
// the motion blur and fixed disc blur that have no menu item. The dialogs'
// kernels run from the top row as seen; the picture's rows run from the
// bottom, so those kernels are passed with their rows reversed.
#include "dialogs/cell/spray_dlg.h"
#include "dialogs/tone/blur_dlg.h"
#include "dialogs/tone/blur_preview.h"
#include "dialogs/tone/custom_filter_dlg.h"
#include "dialogs/tone/motion_blur_dlg.h"
#include "dialogs/tone/unsharp_mask_dlg.h"
#include "editing/edit_families.h"
#include "effects/core/cone_kernels.h"
#include "image/zv_image.h"

namespace zv {

namespace {

// 9 × 9: 1 where (i − 4)² + (j − 4)² ≤ 17, 57 ones.
std::vector<short> DiscKernel() {
  std::vector<short> k(81, 0);
  for (int i = 0; i < 9; ++i)
    for (int j = 0; j < 9; ++j) k[i * 9 + j] = (i - 4) * (i - 4) + (j - 4) * (j - 4) <= 17 ? 1 : 0;
  return k;
}

EditCommand SoftSprayRow(int id, const char* label, int mode, void (CZvImage::*routine)(int)) {
  return WithDialog<CSprayDlg>(
      id, label, [mode](CSprayDlg& d, const CZvImage&) { d.m_mode = mode; },
      [routine](CZvImage& m, const CSprayDlg& d) { (m.*routine)(d.m_value1); }, kEditPlain,
      [](const CZvImage& m, const CSprayDlg&) { return 9 * m.height; });
}

}  // namespace

std::vector<EditCommand> BlurCommands() {
  return {
      WithDialog<CBlurDlg>(
          32809, "ぼかし", [](CBlurDlg& d, const CZvImage&) { d.m_mode = 1; },
          [](CZvImage& m, const CBlurDlg& d) {
            const std::vector<short> k = fx::ConeKernel(d.m_strength);
            if (!k.empty()) m.Convolve(k.data(), 2 * d.m_strength + 1, fx::ConeDivisor(d.m_strength));
          }),
      WithDialog<CBlurDlg>(
          32822, "ぼかし強", [](CBlurDlg& d, const CZvImage&) { d.m_mode = 3; },
          [](CZvImage& m, const CBlurDlg& d) {
            // The overlay is the work buffer: level + 1 passes in place.
            m.CopyResultToOverlay();
            for (int i = 0; i < d.m_strength + 1; ++i) m.ConvolveOverlay(fx::PyramidKernel11, 11, fx::kPyramidDivisor);
            m.CopyOverlayToResult();
            m.FreeOverlay();
          },
          kEditPlain, [](const CZvImage& m, const CBlurDlg& d) { return (d.m_strength + 2) * m.height; }),
      WithDialog<CUnsharpMaskDlg>(
          32823, "流れるように", [](CUnsharpMaskDlg& d, const CZvImage&) { d.m_mode = 5; },
          [](CZvImage& m, const CUnsharpMaskDlg& d) {
            const std::vector<short> k = RowsReversed(LineKernel(d.m_radiusOrAngle), 11);
            if (k.empty()) return;
            m.CopySourceToOverlay();
            for (int i = 0; i < d.m_amountOrStrength + 1; ++i) m.ConvolveOverlay(k.data(), 11, kLineDivisor);
            m.CopyOverlayToResult();
            m.FreeOverlay();
          },
          kEditPlain, [](const CZvImage& m, const CUnsharpMaskDlg& d) { return (d.m_amountOrStrength + 2) * m.height; }),
      WithDialog<CBlurDlg>(
          33071, "ガウスぼかし", [](CBlurDlg& d, const CZvImage&) { d.m_mode = 4; },
          [](CZvImage& m, const CBlurDlg& d) { m.GaussianBlur(double(d.m_strength)); }, kEditPlain,
          [](const CZvImage& m, const CBlurDlg&) { return m.width + 2 * m.height; }),
      WithDialog<CBlurDlg>(
          32818, "シャープ", [](CBlurDlg& d, const CZvImage&) { d.m_mode = 2; },
          [](CZvImage& m, const CBlurDlg& d) {
            const std::vector<short> k = SharpenKernel(d.m_strength);
            if (!k.empty()) m.Convolve(k.data(), 3, 6 - d.m_strength);
          }),
      WithDialog<CUnsharpMaskDlg>(
          32819, "アンシャープマスク", [](CUnsharpMaskDlg& d, const CZvImage&) { d.m_mode = 4; },
          [](CZvImage& m, const CUnsharpMaskDlg& d) {
            const std::vector<short> k = fx::ConeKernel(d.m_radiusOrAngle);
            if (!k.empty())
              m.UnsharpMask(k.data(), 2 * d.m_radiusOrAngle + 1, fx::ConeDivisor(d.m_radiusOrAngle), d.m_amountFactor);
          }),
      WithDialog<CCustomFilterDlg>(32820, "カスタムフィルタ", {}, [](CZvImage& m, const CCustomFilterDlg& d) {
        // The grid's top row weighs the row above the pixel as seen.
        const std::vector<short> grid(d.m_coefficients.begin(), d.m_coefficients.end());
        const std::vector<short> k = RowsReversed(grid, 11);
        if (d.m_weight != 0) m.Convolve(k.data(), 11, d.m_weight);
      }),
      WithDialog<CMotionBlurDlg>(
          32824, "ぶれ", {},
          [](CZvImage& m, const CMotionBlurDlg& d) {
            const std::vector<short> k = RowsReversed(MotionBlurKernel(d.m_direction), 11);
            if (k.empty()) return;
            m.FillMask(255);
            m.Convolve(k.data(), 11, MotionBlurDivisor(d.m_direction));
          },
          kEditPlain, [](const CZvImage& m, const CMotionBlurDlg&) { return 10 * m.height; }),
      SoftSprayRow(33063, "もやをかける", 23, &CZvImage::Haze),
      SoftSprayRow(33064, "くすませる", 24, &CZvImage::Dull),
      // The disc blur keeps a history row like every other change.
      Plain(32774, "ぼかし", [disc = DiscKernel()](CZvImage& m) { m.Convolve(disc.data(), 9, 57); }),
  };
}

}  // namespace zv
