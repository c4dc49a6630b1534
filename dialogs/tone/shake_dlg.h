// ぶれ: how far the shake effect shifts the picture, horizontally and
// vertically, on two sliders whose ranges follow the picture's size.
#pragma once

#include "dialogs/core/effect_preview_dlg.h"

class CShakeDlg : public CEffectPreviewDlg {
 public:
  static constexpr int IDD = 146;
  static constexpr int IDC_OFFSET_X = 1066;
  static constexpr int IDC_OFFSET_Y = 1067;
  static constexpr int IDC_OFFSET_X_EDIT = 1055;
  static constexpr int IDC_OFFSET_Y_EDIT = 1056;

  CShakeDlg();

  int m_offsetX = 0;  // pixels, negative to the left
  int m_offsetY = 0;  // pixels, negative upward

 protected:
  bool OnInitDialog() override;
};
