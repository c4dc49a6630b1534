// Options asked before a picture is saved as PNG: interlacing.
#pragma once

#include "platform/dialog.h"

class CPngSaveDlg : public zv::TemplateDialog {
 public:
  static constexpr int IDD = 169;
  static constexpr int IDC_INTERLACE = 1192;

  CPngSaveDlg();

  int m_interlace = 0;  // check state
};
