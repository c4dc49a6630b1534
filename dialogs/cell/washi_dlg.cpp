/*
 * Washi effect dialog: the rank-window dialog on template 181 plus a roughness slider whose range
 * follows the picture's size; the positions of sliders 1066, 1067 and 1068 are passed to
 * PreviewWashi as radius, rank and roughness.
 */
#include "dialogs/cell/washi_dlg.h"

#include <algorithm>

#include "dialogs/cell/washi_preview.h"
#include "image/zv_image.h"

CWashiDlg::CWashiDlg() : CRankWindowDlg(181) { ExchangeSlider(1068, &m_roughness); }

bool CWashiDlg::OnInitDialog() {
  CEffectPreviewDlg::OnInitDialog();
  InitRankWindow();
  const CZvImage* picture = Picture();
  const int longer = picture ? std::max(picture->width, picture->height) : 0;
  // A picture whose longer side is under 20 still gets a range from 2.
  const int m = std::max(longer / 10, 2);
  // A 1000-pixel longer side gives a range of 2 to 100 starting at 10, since the start is a tenth
  // of the maximum.
  SetValueSlider(1068, 1057, 2, m, m / 10);
  return true;
}

CWashiDlg::PreviewImage CWashiDlg::Preview(const PreviewImage& region, const RowDone&) {
  return zv::PreviewWashi(region, GetSliderPos(1066), GetSliderPos(1067), GetSliderPos(1068));
}
