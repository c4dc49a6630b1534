// 塗りつぶし: the colour of the fill command and of a new picture, and the
// new picture's size (edits the template keeps hidden). The document keeps
// one of these for its whole life, so the values stay between commands.
#pragma once

#include "platform/dialog.h"
#include "platform/win_types.h"

class CSolidFillDlg : public zv::TemplateDialog {
 public:
  static constexpr int IDD = 132;
  static constexpr int IDC_WIDTH = 1055;
  static constexpr int IDC_LENGTH = 1056;
  static constexpr int IDC_COLOR_BUTTON = 1057;
  static constexpr int IDC_SWATCH = 1058;

  explicit CSolidFillDlg(QWidget* parent = nullptr);
  ~CSolidFillDlg() override;

  int m_width = 100;   // a new picture's width, 1..30000
  int m_length = 100;  // a new picture's height, 1..30000
  COLORREF m_color = 0;

 protected:
  bool OnInitDialog() override;

 private:
  void OnColorButton();
};
