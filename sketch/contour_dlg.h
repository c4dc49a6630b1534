// 輪郭を描く (162): the edge direction from eight radios, sensitivity and
// strength sliders, and the edge kernel's preview on the region. The
// strength slider's range follows the sensitivity at every change.
#pragma once

#include "dialogs/core/effect_preview_dlg.h"

class CContourDlg : public CEffectPreviewDlg {
 public:
  CContourDlg();

  int m_direction = -1;   // radio index 0..8 in the order 左上 .. 右下
  int m_sensitivity = 0;  // 1..5
  int m_strength = 0;     // 1..m_sensitivity

 protected:
  bool OnInitDialog() override;
  PreviewImage Preview(const PreviewImage& region, const RowDone&) override;
};
