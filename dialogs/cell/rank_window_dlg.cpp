/*
 * Binds the radius and rank sliders. Radius 3 gives a 7×7 window, ranks 0..48 and median 24, the
 * initial values.
 */
#include "dialogs/cell/rank_window_dlg.h"

CRankWindowDlg::CRankWindowDlg(int templateId) : CEffectPreviewDlg(templateId, Variant::Region) {
  ExchangeSlider(1066, &m_radius);
  ExchangeSlider(1067, &m_rank);
}

void CRankWindowDlg::InitRankWindow() {
  SetValueSlider(1066, 1055, 1, 7, 3);
  SetValueSlider(1067, 1056, 0, 48, 24);
  OnSliderChanged(1066, [this](int r) {
    const int n = (2 * r + 1) * (2 * r + 1);
    SetSliderRange(1067, 0, n - 1);
    SetSliderPos(1067, n / 2);
  });
}
