/*
 * Dialog for the four blur modes. At initialisation the strength slider gets its range by mode.
 * Preview maps the mode and level to a cone convolution, a 3 × 3 sharpen, repeated pyramid passes,
 * or a Gaussian with the level as sigma.
 */
#include "dialogs/tone/blur_dlg.h"

#include <iterator>

#include "dialogs/tone/blur_preview.h"
#include "effects/core/cone_kernels.h"

namespace {

constexpr int kStrength = 1066;
constexpr const char* kCaptions[] = {"ぼかし", "シャープ", "ぼかし強", "ガウスぼかし"};

}  // namespace

CBlurDlg::CBlurDlg() : CEffectPreviewDlg(137, Variant::Region) { ExchangeSlider(kStrength, &m_strength); }

bool CBlurDlg::OnInitDialog() {
  CEffectPreviewDlg::OnInitDialog();
  // Mode 4 takes sigma from 3 to 100; the kernel modes take levels 1 to 5.
  if (m_mode == 4) SetValueSlider(kStrength, 1055, 3, 100, 3);
  else SetValueSlider(kStrength, 1055, 1, 5, 1);
  if (m_mode >= 1 && m_mode <= 4) setWindowTitle(QString::fromUtf8(kCaptions[m_mode - 1]));
  return true;
}

CBlurDlg::PreviewImage CBlurDlg::Preview(const PreviewImage& region, const RowDone& rowDone) {
  const int level = GetSliderPos(kStrength);
  if (m_mode == 4) return zv::PreviewGaussian(region, level);
  // Kernels exist only for levels 1 to 5, so any other level returns the region unchanged.
  if (level < 1 || level > 5) return region;
  switch (m_mode) {
    case 1: return zv::PreviewConvolve(region, zv::fx::ConeKernel(level), 2 * level + 1, zv::fx::ConeDivisor(level), rowDone);
    // The sharpen weights add up to 6 − level, which is exactly this divisor, so a flat area keeps
    // its value. Level 1 has a centre of 13 and a sum of 5; level 5 has a centre of 9 and a sum of
    // 1.
    case 2: return zv::PreviewConvolve(region, zv::SharpenKernel(level), 3, 6 - level, rowDone);
    case 3: {
      // The table is copied into the vector type the pass function takes. There are level + 1
      // passes, so level 5 runs 6 times.
      const std::vector<short> pyramid(std::begin(zv::fx::PyramidKernel11), std::end(zv::fx::PyramidKernel11));
      return zv::PreviewConvolvePasses(region, pyramid, 11, zv::fx::kPyramidDivisor, level + 1, rowDone);
    }
    default: return region;
  }
}
