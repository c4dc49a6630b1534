// カラーフィルタ（単一色相）: one hue for the whole picture, previewed on the
// whole picture.
#pragma once

#include "dialogs/core/effect_preview_dlg.h"

class CHueFilterDlg : public CEffectPreviewDlg {
 public:
  CHueFilterDlg();

  int m_hue = 0;  // slider 1066, −180..180

 protected:
  bool OnInitDialog() override;
  PreviewImage Preview(const PreviewImage& picture, const RowDone& rowDone) override;
};
