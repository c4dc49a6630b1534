// 明るさの最大値 (mode 0) and 明るさの最小値 (mode 1): radius and one of nine
// neighbourhood shapes.
#pragma once

#include "dialogs/core/effect_preview_dlg.h"

class CMaxMinDlg : public CEffectPreviewDlg {
 public:
  CMaxMinDlg();

  int m_radius = 0;  // slider 1066, 1..20
  int m_shape = -1;  // radio group 1059: 0 円形 … 8 斜め十時
  int m_mode = 0;    // 0 maximum, 1 minimum; set by the command

 protected:
  bool OnInitDialog() override;
  PreviewImage Preview(const PreviewImage& region, const RowDone& rowDone) override;
};
