#include "dialogs/tone/shake_dlg.h"

#include "app/globals.h"
#include "app/pixmonde_doc.h"
#include "image/zv_image.h"

// Dialog for the shake effect: two sliders whose ranges are set from the current picture's size,
// with no preview.
CShakeDlg::CShakeDlg() : CEffectPreviewDlg(IDD, Variant::NoPreview) {
  ExchangeSlider(IDC_OFFSET_X, &m_offsetX);
  ExchangeSlider(IDC_OFFSET_Y, &m_offsetY);
}

bool CShakeDlg::OnInitDialog() {
  CEffectPreviewDlg::OnInitDialog();
  const CZvImage* picture = g_pDoc ? g_pDoc->m_pImage : nullptr;
  const int w = picture ? picture->width : 0, h = picture ? picture->height : 0;
  // For w = 300 the range is −150..150 and it starts at 30. With no picture, both sliders are
  // 0..0.
  SetValueSlider(IDC_OFFSET_X, IDC_OFFSET_X_EDIT, -(w / 2), w / 2, w / 10);
  SetValueSlider(IDC_OFFSET_Y, IDC_OFFSET_Y_EDIT, -(h / 2), h / 2, h / 10);
  return true;
}
