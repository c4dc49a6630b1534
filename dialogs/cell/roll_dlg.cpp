/*
 * Previews the roll on the whole picture. It copies the scaled picture from the pane, turns the
 * sliders into a shade and a line offset, and runs the horizontal or vertical roll. The result is
 * pasted at the pane's top-left over black. With no picture, or a mode other than 1 or 2, the pane
 * is shown unchanged.
 */
#include "dialogs/cell/roll_dlg.h"

#include "dialogs/cell/roll_preview.h"
#include "image/zv_image.h"

CRollDlg::CRollDlg() : CEffectPreviewDlg(198, Variant::WholePicture) {
  SetWholePictureMargin(12);
  ExchangeSlider(1066, &m_shading);
  ExchangeSlider(1067, &m_angle);
}

bool CRollDlg::OnInitDialog() {
  CEffectPreviewDlg::OnInitDialog();
  if (m_mode == 1) setWindowTitle(QString::fromUtf8("ロール（水平）"));
  if (m_mode == 2) setWindowTitle(QString::fromUtf8("ロール（垂直）"));
  SetValueSlider(1066, 1055, -100, 100, 0);
  SetValueSlider(1067, 1056, 0, 360, 0);
  for (int id : {1059, 1206, 1048}) ShowDlgItem(id, false);
  return true;
}

CRollDlg::PreviewImage CRollDlg::Preview(const PreviewImage& pane, const RowDone&) {
  const CZvImage* picture = Picture();
  const float s = PaneScale();
  if (!picture || (m_mode != 1 && m_mode != 2)) return pane;
  // The scaled picture alone (the pane may be wider or higher).
  const int w = std::min(int(picture->width * s), pane.width), h = std::min(int(picture->height * s), pane.height);
  PreviewImage scaled(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) scaled.pixels[std::size_t(y) * w + x] = pane.At(x, y);
  const int p = GetSliderPos(1066), a = GetSliderPos(1067);
  const int size = m_mode == 1 ? picture->width : picture->height;
  // Shading p becomes −p × 30 / size: p 50 on a picture 300 wide gives −5.
  const double shade = (double(-p) / size) * 30;
  // Angle in degrees becomes a line offset: 90 on 300 lines gives 75.
  const int offset = (a * size) / 360;
  const PreviewImage roll = m_mode == 1 ? zv::PreviewRollHorizontal(scaled, s, shade, offset)
                                        : zv::PreviewRollVertical(scaled, s, shade, offset);
  // The rest of the pane stays black.
  PreviewImage out(pane.width, pane.height);
  for (int y = 0; y < roll.height && y < out.height; ++y)
    for (int x = 0; x < roll.width && x < out.width; ++x) out.pixels[std::size_t(y) * out.width + x] = roll.At(x, y);
  return out;
}
