#include "platform/stored_colour.h"

#include "platform/profile.h"
#include "platform/ui_seam.h"

namespace zv {

bool ChooseStoredColor(const QString& entry, COLORREF defaultColor, COLORREF* color, QWidget* parent) {
  const QString section = QStringLiteral("color");
  // The stored colour is only where the chooser starts: another copy of the
  // program may have stored its own meanwhile, or this copy's last choice
  // may not have been stored at all, so it never replaces the colour shown.
  unsigned chosen = unsigned(GetProfileInt(section, entry, int(defaultColor))) & 0xFFFFFFu;
  if (!ChooseColor(&chosen, parent)) return false;
  *color = COLORREF(chosen & 0xFFFFFFu);
  WriteProfileInt(section, entry, int(*color));
  return true;
}

}  // namespace zv
