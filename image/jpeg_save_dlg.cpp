/*
 * Binds the quality slider and progressive check to their members and pairs the slider with its
 * edit. On opening, the slider gets range 0..100 and position 75.
 */
#include "image/jpeg_save_dlg.h"

CJpegSaveDlg::CJpegSaveDlg() : TemplateDialog(IDD) {
  ExchangeSlider(IDC_QUALITY_SLIDER, &m_quality);
  ExchangeCheck(IDC_PROGRESSIVE, &m_progressive);
  PairSliderEdit(IDC_QUALITY_SLIDER, IDC_QUALITY_EDIT);
}

bool CJpegSaveDlg::OnInitDialog() {
  TemplateDialog::OnInitDialog();
  SetSliderRange(IDC_QUALITY_SLIDER, 0, 100);
  SetSliderPos(IDC_QUALITY_SLIDER, 75);
  return true;
}
