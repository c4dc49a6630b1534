/*
 * Builds dialog 172, binds its radio group to m_combine, and starts with the first radio checked.
 */
#include "editing/mask_open_dlg.h"

CMaskOpenDlg::CMaskOpenDlg(QWidget* parent) : TemplateDialog(172, parent) { ExchangeRadio(1059, &m_combine); }

bool CMaskOpenDlg::OnInitDialog() {
  TemplateDialog::OnInitDialog();
  CheckRadioButton(1059, 1061, 1059);  // 新規に開く
  return true;
}
