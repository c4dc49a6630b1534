// The base of the dialogs with a rank filter window: 半径 (slider 1066,
// 1..7) and the rank (slider 1067), which every change of the radius (the
// keyboard included) re-ranges to the new window and sets to the median.
#pragma once

#include "dialogs/core/effect_preview_dlg.h"

class CRankWindowDlg : public CEffectPreviewDlg {
 public:
  explicit CRankWindowDlg(int templateId);

  int m_radius = 0;  // slider 1066
  int m_rank = 0;    // slider 1067

 protected:
  // Sets up the two sliders; called from OnInitDialog after the base's.
  void InitRankWindow();
};
