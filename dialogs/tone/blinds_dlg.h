// The blinds: stripe width and one brightness (modes 0 to 3: 横方向,
// 縦方向, 左斜め, 右斜め) or two (4 縦横, 5 両斜め).
#pragma once

#include "dialogs/core/effect_preview_dlg.h"

class CBlindsDlg : public CEffectPreviewDlg {
 public:
  CBlindsDlg();

  int m_width = 0;        // slider 1066, the stripe width in pixels
  int m_brightness1 = 0;  // slider 1067
  int m_brightness2 = 0;  // slider 1068 (modes 4 and 5)
  int m_mode = 0;         // 0 to 5, set by the command

 protected:
  bool OnInitDialog() override;
  PreviewImage Preview(const PreviewImage& region, const RowDone& rowDone) override;
};
