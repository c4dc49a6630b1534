// アンシャープマスク (mode 4: radius and amount) and 流れるように (mode 5:
// angle step and strength).
#pragma once

#include "dialogs/core/effect_preview_dlg.h"

class CUnsharpMaskDlg : public CEffectPreviewDlg {
 public:
  CUnsharpMaskDlg();

  int m_radiusOrAngle = 0;     // slider 1066
  int m_amountOrStrength = 0;  // slider 1067
  int m_mode = 0;              // 4 or 5, set by the command
  float m_amountFactor = 0.0f;  // the position of 1067 × 0.1, as shown

 protected:
  bool OnInitDialog() override;
  void OnOK() override;
  PreviewImage Preview(const PreviewImage& region, const RowDone& rowDone) override;
};
