// 綺麗に縮小: the reduced size of the picture and the colour the averages
// leave out. The picture is shown as a thumbnail with the region frame the
// user drags; the region is shown at 1:1 unprocessed, and a click into it
// picks the colour to leave out while 指定色を無視する is checked. OK is
// usable only while both sizes are below the picture's.
#pragma once

#include "dialogs/core/effect_preview_dlg.h"
#include "dialogs/tone/size_edits.h"

class QMouseEvent;

class CSmoothShrinkDlg : public CEffectPreviewDlg {
 public:
  static constexpr int IDD = 196;
  static constexpr int IDC_WIDTH = 1218;
  static constexpr int IDC_HEIGHT = 1219;
  static constexpr int IDC_KEEP_ASPECT = 1192;
  static constexpr int IDC_SWATCH = 1221;
  static constexpr int IDC_IGNORE = 1222;
  static constexpr int IDC_ADVICE = 1057;

  CSmoothShrinkDlg();

  COLORREF m_ignoreColor = RGB(255, 255, 255);
  int m_newHeight = 0;  // 1..30000
  int m_newWidth = 0;   // 1..30000
  int m_ignoring = 0;   // 指定色を無視する as it was on OK

  // What ShrinkSmooth leaves out: the colour while the box was checked on
  // OK, no colour otherwise.
  COLORREF IgnoredColor() const;

 protected:
  bool OnInitDialog() override;
  void OnOK() override;

 private:
  // The part of the 1:1 pane that shows picture pixels (pane coordinates).
  CRect PicturePart() const;
  void Pick(QMouseEvent& e);

  zv::SizeEdits m_sizes;
  bool m_picking = false;
};
