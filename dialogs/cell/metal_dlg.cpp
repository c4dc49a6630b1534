/*
 * Sets up the metal dialog's caption from m_mode and a 10..70 slider. The preview's strength is 80
 * minus the slider position, so 10 gives 70 and 70 gives 10.
 */
#include "dialogs/cell/metal_dlg.h"

#include "dialogs/cell/metal_preview.h"

CMetalDlg::CMetalDlg() : CEffectPreviewDlg(176, Variant::Region) { ExchangeSlider(1066, &m_gloss); }

bool CMetalDlg::OnInitDialog() {
  CEffectPreviewDlg::OnInitDialog();
  if (m_mode == 1) setWindowTitle(QString::fromUtf8("金属（グレー）"));
  if (m_mode == 0) setWindowTitle(QString::fromUtf8("金属（カラー）"));
  SetValueSlider(1066, 1055, 10, 70, 10, zv::FormatOffset);
  return true;
}

CMetalDlg::PreviewImage CMetalDlg::Preview(const PreviewImage& region, const RowDone&) {
  return zv::PreviewMetal(region, 80 - GetSliderPos(1066), m_mode == 1);
}
