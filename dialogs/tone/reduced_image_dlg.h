// 縮小画像: into how many parts the reduced-image patterns divide the
// picture. The mode picks the caption: 1 woven, 2 translucent, 3
// kaleidoscope.
#pragma once

#include "dialogs/core/effect_preview_dlg.h"

class CReducedImageDlg : public CEffectPreviewDlg {
 public:
  static constexpr int IDD = 199;
  static constexpr int IDC_DIVISOR = 1066;
  static constexpr int IDC_DIVISOR_EDIT = 1055;

  CReducedImageDlg();

  int m_mode = 0;
  int m_divisor = 0;  // 2..30, at most the picture's width and height

 protected:
  bool OnInitDialog() override;
};
