// The colour buttons of the dialogs that keep their colour in the profile
// (section "color"): the colour chooser opens at the colour stored under the
// button's entry (defaultColor while none is stored). A confirmed colour is
// written to the profile at once and becomes the dialog's colour; a
// cancelled chooser changes nothing, neither the dialog's colour nor the
// profile, whatever the profile holds by then.
#pragma once

#include <QString>

#include "platform/win_types.h"

class QWidget;

namespace zv {

// True and *color set to the chosen colour when one was confirmed; false
// leaves *color alone.
bool ChooseStoredColor(const QString& entry, COLORREF defaultColor, COLORREF* color, QWidget* parent = nullptr);

}  // namespace zv
