#include "dialogs/tone/reduced_image_dlg.h"

#include <algorithm>

#include "app/globals.h"
#include "app/pixmonde_doc.h"
#include "image/zv_image.h"

CReducedImageDlg::CReducedImageDlg(QWidget* parent) : TemplateDialog(IDD, parent) {
  ExchangeSlider(IDC_DIVISOR, &m_divisor);
  PairSliderEdit(IDC_DIVISOR, IDC_DIVISOR_EDIT,
                 [](int pos) { return QString::number(pos) + QStringLiteral("分の１"); });
}

bool CReducedImageDlg::OnInitDialog() {
  TemplateDialog::OnInitDialog();
  // A copy reduced to (W / n) × (H / n) must keep at least one pixel a side.
  const CZvImage* picture = g_pDoc ? g_pDoc->m_pImage : nullptr;
  const int most = picture ? std::max(2, std::min({30, picture->width, picture->height})) : 30;
  SetSliderRange(IDC_DIVISOR, 2, most);
  SetSliderPos(IDC_DIVISOR, std::min(10, most));
  if (m_mode == 1)
    setWindowTitle(QStringLiteral("縮小画像（織り込む）"));
  else if (m_mode == 2)
    setWindowTitle(QStringLiteral("縮小画像（半透明）"));
  else if (m_mode == 3)
    setWindowTitle(QStringLiteral("縮小画像（万華鏡）"));
  return true;
}
