// ぶれ: the direction of the shake, each pixel the average of the two or
// four pixels 5 away along it.
#pragma once

#include "dialogs/core/effect_preview_dlg.h"

class CMotionBlurDlg : public CEffectPreviewDlg {
 public:
  CMotionBlurDlg();

  int m_direction = -1;  // radio group 1059: 0 水平 … 5 斜め四方

 protected:
  bool OnInitDialog() override;
  PreviewImage Preview(const PreviewImage& region, const RowDone& rowDone) override;
};
