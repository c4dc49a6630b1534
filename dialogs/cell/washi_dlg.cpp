#include "dialogs/cell/washi_dlg.h"

#include <algorithm>

#include "dialogs/cell/washi_preview.h"
#include "image/zv_image.h"

CWashiDlg::CWashiDlg() : CEffectPreviewDlg(181, Variant::Region) {
  ExchangeSlider(1066, &m_radius);
  ExchangeSlider(1067, &m_rank);
  ExchangeSlider(1068, &m_roughness);
}

bool CWashiDlg::OnInitDialog() {
  CEffectPreviewDlg::OnInitDialog();
  SetValueSlider(1066, 1055, 1, 7, 3);
  SetValueSlider(1067, 1056, 0, 48, 24);
  // The rank follows every change of the radius, however it is made.
  OnSliderChanged(1066, [this](int r) {
    const int n = (2 * r + 1) * (2 * r + 1);
    SetSliderRange(1067, 0, n - 1);
    SetSliderPos(1067, n / 2);
  });
  const CZvImage* picture = Picture();
  const int longer = picture ? std::max(picture->width, picture->height) : 0;
  // A picture whose longer side is under 20 still gets a range from 2.
  const int m = std::max(longer / 10, 2);
  SetValueSlider(1068, 1057, 2, m, m / 10);
  return true;
}

CWashiDlg::PreviewImage CWashiDlg::Preview(const PreviewImage& region, const RowDone&) {
  return zv::PreviewWashi(region, GetSliderPos(1066), GetSliderPos(1067), GetSliderPos(1068));
}
