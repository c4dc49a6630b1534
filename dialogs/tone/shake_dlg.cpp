#include "dialogs/tone/shake_dlg.h"

#include "app/globals.h"
#include "app/pixmonde_doc.h"
#include "image/zv_image.h"

CShakeDlg::CShakeDlg(QWidget* parent) : TemplateDialog(IDD, parent) {
  ExchangeSlider(IDC_OFFSET_X, &m_offsetX);
  ExchangeSlider(IDC_OFFSET_Y, &m_offsetY);
  PairSliderEdit(IDC_OFFSET_X, IDC_OFFSET_X_EDIT);
  PairSliderEdit(IDC_OFFSET_Y, IDC_OFFSET_Y_EDIT);
}

bool CShakeDlg::OnInitDialog() {
  TemplateDialog::OnInitDialog();
  const CZvImage* picture = g_pDoc ? g_pDoc->m_pImage : nullptr;
  const int w = picture ? picture->width : 0, h = picture ? picture->height : 0;
  SetSliderRange(IDC_OFFSET_X, -(w / 2), w / 2);
  SetSliderRange(IDC_OFFSET_Y, -(h / 2), h / 2);
  SetSliderPos(IDC_OFFSET_X, w / 10);
  SetSliderPos(IDC_OFFSET_Y, h / 10);
  return true;
}
