/*
 * Builds the button dialog. The constructor binds three sliders to the result members, and
 * OnInitDialog ranges them from the picture's size. Preview hands their live positions to the
 * bevel preview.
 */
#include "dialogs/cell/button_effect_dlg.h"

#include <algorithm>

#include "dialogs/cell/button_preview.h"
#include "image/zv_image.h"

CButtonEffectDlg::CButtonEffectDlg() : CEffectPreviewDlg(180, Variant::WholePicture) {
  SetWholePictureMargin(15);
  ExchangeSlider(1066, &m_bevel);
  ExchangeSlider(1067, &m_sideLight);
  ExchangeSlider(1068, &m_topLight);
}

bool CButtonEffectDlg::OnInitDialog() {
  CEffectPreviewDlg::OnInitDialog();
  const CZvImage* picture = Picture();
  // Without a picture the bevel range collapses to 0..0. A 200 × 120 picture gives 0..60, starting
  // at 6.
  const int shorter = picture ? std::min(picture->width, picture->height) : 0;
  SetValueSlider(1066, 1055, 0, shorter / 2, shorter / 20);
  SetValueSlider(1067, 1056, -255, 255, 128);
  SetValueSlider(1068, 1057, -255, 255, 128);
  return true;
}

CButtonEffectDlg::PreviewImage CButtonEffectDlg::Preview(const PreviewImage& pane, const RowDone&) {
  // The bevel is in picture pixels, so it is scaled to the pane; the lights are added as they
  // stand.
  return zv::PreviewButton(pane, int(GetSliderPos(1066) * PaneScale()), GetSliderPos(1067), GetSliderPos(1068));
}
