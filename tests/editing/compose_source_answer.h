// Answers the next 合成モード dialog: the history row given (0, the state
// before the current one) chosen, then OK.
#pragma once

#include <QDialog>

#include "editing/composite_source_dlg.h"
#include "platform/ui_seam.h"

namespace zvtest {

inline void AnswerComposeSource(zv::UiScript& ui, int row = 0) {
  ui.dialogHandlers.push_back([row](QDialog& d) {
    auto& dlg = dynamic_cast<CCompositeSourceDlg&>(d);
    dlg.SetCurSel(1199, row);
    dlg.OnSelChangeList();
    return int(zv::IDOK);
  });
}

}  // namespace zvtest
