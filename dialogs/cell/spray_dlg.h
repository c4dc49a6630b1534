// The spray dialog (175): one class for 29 filters picked by m_mode (0..28):
// sprays, glass, sand pictures, lines and random mosaics, oil painting,
// noise, edges and the soft filters. Slider 1 (1066) is m_value1; slider 2
// (1067) m_value2 where the mode has it; modes 19 to 21 draw in m_color.
#pragma once

#include "dialogs/core/effect_preview_dlg.h"

class CSprayDlg : public CEffectPreviewDlg {
 public:
  CSprayDlg();

  int m_mode = 0;
  int m_value1 = 0;
  int m_value2 = 0;

 protected:
  bool OnInitDialog() override;
  PreviewImage Preview(const PreviewImage& region, const RowDone& rowDone) override;
};
