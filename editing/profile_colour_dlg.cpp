#include "editing/profile_colour_dlg.h"

#include "platform/profile.h"
#include "platform/ui_seam.h"

int CProfileColorDlg::DoModal() {
  const QString section = QStringLiteral("color"), entry = QString::fromUtf8(m_entry);
  unsigned color = unsigned(zv::GetProfileInt(section, entry, 0xFFFFFF));
  if (!zv::ChooseColor(&color)) return zv::IDCANCEL;
  m_color = color;
  zv::WriteProfileInt(section, entry, int(m_color));
  return zv::IDOK;
}
