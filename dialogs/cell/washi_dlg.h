// The washi dialog (181): 半径 (1..7), 粗さ and the hidden rank slider, which
// follows the radius at the median of its window.
#pragma once

#include "dialogs/cell/rank_window_dlg.h"

class CWashiDlg : public CRankWindowDlg {
 public:
  CWashiDlg();

  int m_roughness = 0;  // slider 1068 (the rank slider 1067 is hidden)

 protected:
  bool OnInitDialog() override;
  PreviewImage Preview(const PreviewImage& region, const RowDone& rowDone) override;
};
