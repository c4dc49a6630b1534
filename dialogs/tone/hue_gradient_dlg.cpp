/*
 * Runs the hue-gradient dialog for the seven modes, and m_mode must be set before OnInitDialog.
 * That method titles the window, hides the side controls except in mode 6, and narrows the
 * interval to 1..6 for modes 4 and 6. Preview multiplies the interval by 5 for those two modes. It
 * also passes the region's origin and the picture size, so the gradient shown in a region matches
 * its place in the whole picture.
 */
#include "dialogs/tone/hue_gradient_dlg.h"

#include "dialogs/tone/hue_preview.h"
#include "image/zv_image.h"

namespace {

constexpr int kBaseHue = 1066, kInterval = 1067, kSide = 1068, kSideEdit = 1057, kSideLabel = 1211;

constexpr const char* kCaptions[] = {"色相グラデーション（水平）",   "色相グラデーション（垂直）",
                                     "色相グラデーション（左斜め）", "色相グラデーション（同心円）",
                                     "色相グラデーション（回転）",   "色相グラデーション（右斜め）",
                                     "色相グラデーション（正六角形回転）"};

}  // namespace

CHueGradientDlg::CHueGradientDlg() : CEffectPreviewDlg(190, Variant::Region) {
  ExchangeSlider(kBaseHue, &m_baseHue);
  ExchangeSlider(kInterval, &m_interval);
  ExchangeSlider(kSide, &m_side);
  ShowWaitCursor(false);
}

bool CHueGradientDlg::OnInitDialog() {
  CEffectPreviewDlg::OnInitDialog();
  SetValueSlider(kBaseHue, 1055, -180, 180, 0);
  SetValueSlider(kInterval, 1056, 1, 30, 10);
  SetValueSlider(kSide, kSideEdit, 5, 100, 20);
  if (m_mode >= 0 && m_mode <= 6) {
    setWindowTitle(QString::fromUtf8(kCaptions[m_mode]));
    if (m_mode != 6) {
      ShowDlgItem(kSide, false);
      ShowDlgItem(kSideEdit, false);
      SetDlgItemText(kSideLabel, QString());
    }
    // This replaces the 1..30 range set above, and the start becomes 1.
    if (m_mode == 4 || m_mode == 6) SetValueSlider(kInterval, 1056, 1, 6, 1);
  }
  return true;
}

CHueGradientDlg::PreviewImage CHueGradientDlg::Preview(const PreviewImage& region, const RowDone&) {
  const CZvImage* picture = Picture();
  if (!picture) return region;
  const int baseHue = GetSliderPos(kBaseHue), interval = GetSliderPos(kInterval);
  // The side is read live from its slider, so hexagon size follows dragging.
  if (m_mode == 6) return zv::PreviewHexagonRotation(region, interval * 5, baseHue, GetSliderPos(kSide));
  const int turns = m_mode == 4 ? interval * 5 : interval;
  // The picture's size gives the centre that modes 3 and 4 measure from.
  return zv::PreviewHueGradient(region, m_mode, turns, baseHue, m_previewOrigin.x, m_previewOrigin.y,
                                picture->width, picture->height);
}
