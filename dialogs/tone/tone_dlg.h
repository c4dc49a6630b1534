// The one-slider dialog of contrast (mode 1), brightness (2), posterization
// (3) and two levels (4): the region previewed with the slider's value,
// which is the result m_value.
#pragma once

#include "dialogs/core/effect_preview_dlg.h"

class CToneDlg : public CEffectPreviewDlg {
 public:
  CToneDlg();

  int m_value = 0;  // slider 1066, after OK
  int m_mode = 0;   // 1 to 4, set by the command

 protected:
  bool OnInitDialog() override;
  PreviewImage Preview(const PreviewImage& region, const RowDone& rowDone) override;
};
