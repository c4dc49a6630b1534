// The washi dialog (181): 半径 (1..7), 粗さ and the hidden rank slider, which
// follows the radius at the median of its window.
#pragma once

#include "dialogs/core/effect_preview_dlg.h"

class CWashiDlg : public CEffectPreviewDlg {
 public:
  CWashiDlg();

  int m_radius = 0;     // slider 1066
  int m_rank = 0;       // slider 1067 (hidden)
  int m_roughness = 0;  // slider 1068

 protected:
  bool OnInitDialog() override;
  PreviewImage Preview(const PreviewImage& region, const RowDone& rowDone) override;
};
