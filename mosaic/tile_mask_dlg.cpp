#include "mosaic/tile_mask_dlg.h"

#include <QString>

CTileMaskDlg::CTileMaskDlg(QWidget* parent) : TemplateDialog(215, parent) {
  ExchangeSlider(1278, &m_count);
  ExchangeRadio(1059, &m_place);
  // The number beside the track bar follows it as it moves.
  PairSliderEdit(1278, 1279);
}

bool CTileMaskDlg::OnInitDialog() {
  TemplateDialog::OnInitDialog();
  SetSliderRange(1278, 0, m_maxCount);
  SetSliderPos(1278, m_initialCount);
  SetDlgItemInt(1279, GetSliderPos(1278));
  return true;
}
