// The button dialog (180): bevel width, side and top light, previewed on the
// whole picture scaled into the pane (the bevel scaled with it).
#pragma once

#include "dialogs/core/effect_preview_dlg.h"

class CButtonEffectDlg : public CEffectPreviewDlg {
 public:
  CButtonEffectDlg();

  int m_bevel = 0;      // slider 1066
  int m_sideLight = 0;  // slider 1067
  int m_topLight = 0;   // slider 1068

 protected:
  bool OnInitDialog() override;
  PreviewImage Preview(const PreviewImage& pane, const RowDone& rowDone) override;
};
