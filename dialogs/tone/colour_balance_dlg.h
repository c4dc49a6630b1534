// The three-slider dialog of colour balance (mode 1), the cyan-magenta-
// yellow adjustment (2), hue-saturation-brightness (3), the average colour
// (4) and gamma (5): the region previewed with the three positions, which
// are the results m_value1, m_value2, m_value3 (sliders 1066, 1067, 1068).
#pragma once

#include "dialogs/core/effect_preview_dlg.h"
#include "dialogs/tone/colour_balance_previews.h"

class CColorBalanceDlg : public CEffectPreviewDlg {
 public:
  CColorBalanceDlg();

  int m_value1 = 0, m_value2 = 0, m_value3 = 0;  // after OK
  int m_mode = 0;                                  // 1 to 5, set by the command

  // リセット: the mode's ranges and start positions again.
  void OnReset();
  // Mode 4: the picture's mean colour, taken once when the dialog opens.
  const zv::MeanColor& Mean() const { return mean_; }

 protected:
  bool OnInitDialog() override;
  PreviewImage Preview(const PreviewImage& region, const RowDone& rowDone) override;

 private:
  void SetRanges();
  zv::MeanColor mean_;
};
