// The strength of ぼかし (mode 1, cone kernel of the level), シャープ (2,
// 3 × 3 sharpen), ぼかし強 (3, the largest cone level + 1 times) and
// ガウスぼかし (4, sigma = the strength).
#pragma once

#include "dialogs/core/effect_preview_dlg.h"

class CBlurDlg : public CEffectPreviewDlg {
 public:
  CBlurDlg();

  int m_strength = 0;  // slider 1066: 1..5, or 3..100 in mode 4
  int m_mode = 0;      // 1 to 4, set by the command

 protected:
  bool OnInitDialog() override;
  PreviewImage Preview(const PreviewImage& region, const RowDone& rowDone) override;
};
