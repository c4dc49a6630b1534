/*
 * Opens the stored-colour chooser under m_entry, white by default, and keeps the confirmed colour
 * in m_color.
 */
#include "editing/profile_colour_dlg.h"

#include "platform/stored_colour.h"
#include "platform/ui_seam.h"

int CProfileColorDlg::DoModal() {
  COLORREF color = 0;
  if (!zv::ChooseStoredColor(QString::fromUtf8(m_entry), 0xFFFFFF, &color)) return zv::IDCANCEL;
  m_color = color;
  return zv::IDOK;
}
