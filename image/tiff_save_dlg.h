// Options asked before a picture is saved as TIFF: no compression or
// PackBits. Neither button is selected when the dialog opens.
#pragma once

#include "platform/dialog.h"

class CTiffSaveDlg : public zv::TemplateDialog {
 public:
  static constexpr int IDD = 168;
  static constexpr int IDC_NONE = 1059;
  static constexpr int IDC_PACKBITS = 1060;

  CTiffSaveDlg();

  int m_compression = -1;  // radio index: 0 none, 1 PackBits, -1 neither chosen
};
