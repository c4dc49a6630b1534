/*
 * Dialog for the brightness maximum (mode 0) and minimum (mode 1) filters: the constructor binds
 * the radius slider and the shape radio group, initialisation sets the caption and defaults, and
 * Preview passes the live slider and radio positions to the max/min preview.
 */
#include "dialogs/tone/max_min_dlg.h"

#include "dialogs/tone/blur_preview.h"

namespace {

constexpr int kRadius = 1066, kFirstShape = 1059;

}  // namespace

CMaxMinDlg::CMaxMinDlg() : CEffectPreviewDlg(147, Variant::Region) {
  ExchangeSlider(kRadius, &m_radius);
  ExchangeRadio(kFirstShape, &m_shape);
  RepaintOnClick({1059, 1060, 1061, 1062, 1187, 1188, 1193, 1194, 1195});
}

bool CMaxMinDlg::OnInitDialog() {
  CEffectPreviewDlg::OnInitDialog();
  if (m_mode == 0) setWindowTitle(QStringLiteral("明るさの最大値"));
  if (m_mode == 1) setWindowTitle(QStringLiteral("明るさの最小値"));
  // Radius runs 1..20 and starts at 10, with edit 1055 showing the value.
  SetValueSlider(kRadius, 1055, 1, 20, 10);
  SetRadioIndex(kFirstShape, 0);
  return true;
}

CMaxMinDlg::PreviewImage CMaxMinDlg::Preview(const PreviewImage& region, const RowDone&) {
  return zv::PreviewMaxMin(region, m_mode == 0, GetSliderPos(kRadius), GetRadioIndex(kFirstShape));
}
