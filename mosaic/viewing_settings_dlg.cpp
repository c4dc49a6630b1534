/*
 * Binds the controls to the settings with their ranges, and enables the count edit only while 回数指定
 * is chosen.
 */
#include "mosaic/viewing_settings_dlg.h"

CViewingSettingsDlg::CViewingSettingsDlg(QWidget* parent) : TemplateDialog(216, parent) {
  Exchange(1055, &m_repeatCount, 1, 100);
  ExchangeRadio(1059, &m_repeatMode);
  Exchange(1056, &m_placeWait, 0.1, 1.0);
  Exchange(1057, &m_endWait, 0, 60);
  ExchangeRadio(1061, &m_backgroundMode);
  OnClicked(1059, [this] { OnCounted(); });
  OnClicked(1060, [this] { OnUnlimited(); });
}

bool CViewingSettingsDlg::OnInitDialog() {
  TemplateDialog::OnInitDialog();
  // Any other mode value leaves the edit unchanged.
  if (m_repeatMode == 0) EnableDlgItem(1055, true);
  if (m_repeatMode == 1) EnableDlgItem(1055, false);
  return true;
}
