// フィルタ > ぼかし and シャープ: blurs and sharpening by convolution, the haze
// and dull effects with the spray dialog's radius, and the fixed disc blur
// that has no menu item.
#include "dialogs/cell/spray_dlg.h"
#include "editing/edit_families.h"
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
      SoftSprayRow(33063, "もやをかける", 23, &CZvImage::Haze),
      SoftSprayRow(33064, "くすませる", 24, &CZvImage::Dull),
      // The disc blur keeps a history row like every other change.
      Plain(32774, "ぼかし", [disc = DiscKernel()](CZvImage& m) { m.Convolve(disc.data(), 9, 57); }),
  };
}

}  // namespace zv
