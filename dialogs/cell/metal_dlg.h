// The metal dialog (176): 光沢 10..70 shown as 0..60; the command passes
// 80 − m_gloss as the strength. m_mode 0 colour, 1 grey.
#pragma once

#include "dialogs/core/effect_preview_dlg.h"

class CMetalDlg : public CEffectPreviewDlg {
 public:
  CMetalDlg();

  int m_mode = 0;
  int m_gloss = 0;  // slider 1066, after OK

 protected:
  bool OnInitDialog() override;
  PreviewImage Preview(const PreviewImage& region, const RowDone& rowDone) override;
};
