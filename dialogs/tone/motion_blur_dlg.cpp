/*
 * Motion blur dialog: the direction radio group picks both the kernel and its divisor, and Preview
 * convolves the region with an 11-wide kernel, reporting rows through rowDone.
 */
#include "dialogs/tone/motion_blur_dlg.h"

#include "dialogs/tone/blur_preview.h"

CMotionBlurDlg::CMotionBlurDlg() : CEffectPreviewDlg(140, Variant::Region) {
  ExchangeRadio(1059, &m_direction);
  RepaintOnClick({1059, 1060, 1061, 1062, 1187, 1188});
  ShowWaitCursor(false);
}

bool CMotionBlurDlg::OnInitDialog() {
  CEffectPreviewDlg::OnInitDialog();
  SetRadioIndex(1059, 0);
  return true;
}

CMotionBlurDlg::PreviewImage CMotionBlurDlg::Preview(const PreviewImage& region, const RowDone& rowDone) {
  const int direction = GetRadioIndex(1059);
  // With no radio checked the index is negative, and the region is returned unprocessed instead of
  // building a kernel from it.
  if (direction < 0) return region;
  return zv::PreviewConvolve(region, zv::MotionBlurKernel(direction), 11, zv::MotionBlurDivisor(direction), rowDone);
}
