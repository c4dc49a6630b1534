/*
 * Builds the contour dialog on template 162. The constructor binds the direction radios and two
 * sliders to the members. OnInitDialog sets the slider ranges and ties strength's top end to
 * sensitivity. Preview draws the edge kernel on the region from the live control positions.
 */
#include "sketch/contour_dlg.h"

#include "sketch/sketch_dlg.h"
#include "sketch/sketch_preview.h"

CContourDlg::CContourDlg() : CEffectPreviewDlg(162, Variant::Region) {
  ExchangeRadio(zv::kDirectionRadios[0], &m_direction);
  ExchangeSlider(1066, &m_sensitivity);
  ExchangeSlider(1067, &m_strength);
}

bool CContourDlg::OnInitDialog() {
  CEffectPreviewDlg::OnInitDialog();
  // Sensitivity runs 1..5 from 3 and strength 1..3 from 2, so the starting strength already stays
  // within the starting sensitivity.
  SetValueSlider(1066, 1055, 1, 5, 3);
  SetValueSlider(1067, 1057, 1, 3, 2);
  // Keeps t ≤ s: moving sensitivity to 2 sets strength's range to 1..2.
  OnSliderChanged(1066, [this](int pos) { SetSliderRange(1067, 1, pos); });
  RepaintOnClick({1059, 1060, 1061, 1062, 1187, 1188, 1193, 1194, 1195});
  CheckDlgButton(zv::kDirectionRadios[0], 1);
  return true;
}

// With no radio checked (−1) or 中央 checked there is no kernel, and the region comes back
// unchanged.
CContourDlg::PreviewImage CContourDlg::Preview(const PreviewImage& region, const RowDone&) {
  return zv::PreviewContour(region, zv::CheckedDirection(*this), GetSliderPos(1066), GetSliderPos(1067));
}
