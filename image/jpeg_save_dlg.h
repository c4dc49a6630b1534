// Options asked before a picture is saved as JPEG: quality on a slider whose
// value the edit beside it shows, and the progressive flag.
#pragma once

#include "platform/dialog.h"

class CJpegSaveDlg : public zv::TemplateDialog {
 public:
  static constexpr int IDD = 167;
  static constexpr int IDC_QUALITY_SLIDER = 1066;
  static constexpr int IDC_QUALITY_EDIT = 1055;
  static constexpr int IDC_PROGRESSIVE = 1192;

  CJpegSaveDlg();

  int m_quality = 0;      // slider position 0..100
  int m_progressive = 0;  // check state

 protected:
  bool OnInitDialog() override;
};
