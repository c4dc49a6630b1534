/*
 * Constructs dialog 218 and pairs radio control 1059 with m_rotation, which starts at -1.
 */
#include "mosaic/background_rotation_dlg.h"

CBackgroundRotationDlg::CBackgroundRotationDlg(QWidget* parent) : TemplateDialog(218, parent) {
  ExchangeRadio(1059, &m_rotation);
}
