// The roll dialog (198): 陰影 and 角度 previewed on the whole picture scaled
// into the pane; mode 1 rolls round the width, mode 2 round the height.
#pragma once

#include "dialogs/core/effect_preview_dlg.h"

class CRollDlg : public CEffectPreviewDlg {
 public:
  CRollDlg();

  int m_mode = 0;
  int m_shading = 0;  // slider 1066, −100..100
  int m_angle = 0;    // slider 1067, 0..360

 protected:
  bool OnInitDialog() override;
  PreviewImage Preview(const PreviewImage& pane, const RowDone& rowDone) override;
};
