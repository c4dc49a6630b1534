// 色相グラデーション: base hue and interval for the six gradients (modes 0
// to 5: 水平, 垂直, 左斜め, 同心円, 回転, 右斜め) and the hexagon's side for
// 正六角形回転 (6).
#pragma once

#include "dialogs/core/effect_preview_dlg.h"

class CHueGradientDlg : public CEffectPreviewDlg {
 public:
  CHueGradientDlg();

  int m_mode = 0;      // 0 to 6, set by the command
  int m_baseHue = 0;   // slider 1066, −180..180
  int m_interval = 0;  // slider 1067
  int m_side = 0;      // slider 1068, 5..100 (mode 6)

 protected:
  bool OnInitDialog() override;
  PreviewImage Preview(const PreviewImage& region, const RowDone& rowDone) override;
};
