/*
 * Binds slider 1066 (−180..180, starting at 0) to m_hue and previews the whole picture, with a
 * margin of 30, through PreviewSingleHue at the live position.
 */
#include "dialogs/tone/hue_filter_dlg.h"

#include "dialogs/tone/hue_preview.h"

CHueFilterDlg::CHueFilterDlg() : CEffectPreviewDlg(188, Variant::WholePicture) {
  ExchangeSlider(1066, &m_hue);
  SetWholePictureMargin(30);
}

bool CHueFilterDlg::OnInitDialog() {
  CEffectPreviewDlg::OnInitDialog();
  SetValueSlider(1066, 1055, -180, 180, 0);
  return true;
}

CHueFilterDlg::PreviewImage CHueFilterDlg::Preview(const PreviewImage& picture, const RowDone&) {
  return zv::PreviewSingleHue(picture, GetSliderPos(1066));
}
