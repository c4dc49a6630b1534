// The colour chooser of the commands that take one colour kept in the
// profile: it opens at the colour stored under its entry of section "color"
// (white when there is none) and, when a colour is confirmed, writes it
// back there before the command goes on.
#pragma once

#include "platform/win_types.h"

class CProfileColorDlg {
 public:
  const char* m_entry = nullptr;  // set by the command
  COLORREF m_color = 0;           // the chosen colour after IDOK

  int DoModal();
};
