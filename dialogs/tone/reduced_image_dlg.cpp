/*
 * Dialog for the reduced-image patterns: it only sets the divisor slider's range from the
 * picture's size and picks the caption by mode, without a preview.
 */
#include "dialogs/tone/reduced_image_dlg.h"

#include <algorithm>

#include "app/globals.h"
#include "app/pixmonde_doc.h"
#include "image/zv_image.h"

CReducedImageDlg::CReducedImageDlg() : CEffectPreviewDlg(IDD, Variant::NoPreview) {
  ExchangeSlider(IDC_DIVISOR, &m_divisor);
}

bool CReducedImageDlg::OnInitDialog() {
  CEffectPreviewDlg::OnInitDialog();
  // A copy reduced to (W / n) × (H / n) must keep at least one pixel a side.
  const CZvImage* picture = g_pDoc ? g_pDoc->m_pImage : nullptr;
  // For a 12 × 40 picture the top is min(30, 12, 40) = 12. A picture thinner than 2 still gets 2,
  // and with no picture the top is 30.
  const int most = picture ? std::max(2, std::min({30, picture->width, picture->height})) : 30;
  // The start is 10, or the top when the top is lower.
  SetValueSlider(IDC_DIVISOR, IDC_DIVISOR_EDIT, 2, most, std::min(10, most), zv::FormatFraction);
  if (m_mode == 1)
    setWindowTitle(QStringLiteral("縮小画像（織り込む）"));
  else if (m_mode == 2)
    setWindowTitle(QStringLiteral("縮小画像（半透明）"));
  else if (m_mode == 3)
    setWindowTitle(QStringLiteral("縮小画像（万華鏡）"));
  return true;
}
