/*
 * Runs the JPEG, PNG and TIFF option dialogs modally and copies their choices out only when the
 * user confirms with OK. Cancelling returns false and leaves the reference arguments untouched.
 */
#include "image/save_option_dialogs.h"

#include "image/jpeg_save_dlg.h"
#include "image/png_save_dlg.h"
#include "image/tiff_save_dlg.h"

namespace zv {

bool AskJpegOptions(int& quality, int& progressive) {
  CJpegSaveDlg dlg;
  if (dlg.DoModal() != IDOK) return false;
  quality = dlg.m_quality;
  // Any radio value but 1, including none chosen, gives 0.
  progressive = dlg.m_progressive == 1 ? 1 : 0;
  return true;
}

bool AskPngOptions(int& interlace) {
  CPngSaveDlg dlg;
  if (dlg.DoModal() != IDOK) return false;
  interlace = dlg.m_interlace == 1 ? 1 : 0;
  return true;
}

bool AskTiffOptions(int& compression) {
  CTiffSaveDlg dlg;
  if (dlg.DoModal() != IDOK) return false;
  // Confirmed with neither button selected: saved without compression.
  compression = dlg.m_compression == 1 ? 5 : 0;
  return true;
}

}  // namespace zv
