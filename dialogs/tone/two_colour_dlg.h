// The dialog of the two-colour operations, by m_mode: 1 the two-colour
// filter, 2 to 15 the gradients, 16 to 18 the two-colour prints, 19 to 23
// the fade-outs. Two colours kept in the profile (section "color"), a base
// (白ベース or 黒ベース) and a bias slider, previewed on the whole picture.
#pragma once

#include "dialogs/core/effect_preview_dlg.h"

class CTwoColorDlg : public CEffectPreviewDlg {
 public:
  CTwoColorDlg();

  double m_bias = 0.0;  // slider position × 0.01
  int m_mode = 0;       // 1 to 23, set by the command
  COLORREF m_color1 = 0, m_color2 = 0;
  BYTE m_red1 = 0, m_green1 = 0, m_blue1 = 0;
  BYTE m_red2 = 0, m_green2 = 0, m_blue2 = 0;
  int m_base = -1;    // 0 白ベース, 1 黒ベース
  int m_biasPos = 0;  // slider 1066

  // The note the prints show under the preview (label 1229): their preview
  // is the filter's.
  static constexpr int kPrintNote = 1229;
  bool ShowsPrintWarning() const { return m_mode >= 16 && m_mode <= 18; }

  // The colour buttons 1057 and 1072.
  void OnColor1();
  void OnColor2();

 protected:
  bool OnInitDialog() override;
  PreviewImage Preview(const PreviewImage& picture, const RowDone& rowDone) override;

 private:
  QString Entry(int which) const;
  COLORREF DefaultColor(int which) const;
  void SetColor(int which, COLORREF color);
  void ChooseColor(int which);
  void CloseUpWithoutSlider();
};
