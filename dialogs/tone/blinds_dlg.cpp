/*
 * Dialog for the six blinds modes. It binds three sliders to the width and brightness members and,
 * at initialisation, sets their ranges and chooses the caption and labels by mode. Preview turns
 * the sliders' current positions into a stripe period and two amounts for PreviewBlinds.
 */
#include "dialogs/tone/blinds_dlg.h"

#include "dialogs/tone/blinds_preview.h"

namespace {

constexpr int kWidthSlider = 1066, kBrightness1 = 1067, kBrightness2 = 1068;
constexpr int kLabel1 = 1184, kLabel2 = 1204;

constexpr const char* kCaptions[] = {"ブラインド（横方向）", "ブラインド（縦方向）", "ブラインド（左斜め)",
                                     "ブラインド（右斜め)",  "ブラインド（縦横)",    "ブラインド（両斜め)"};

}  // namespace

CBlindsDlg::CBlindsDlg() : CEffectPreviewDlg(179, Variant::Region) {
  ExchangeSlider(kWidthSlider, &m_width);
  ExchangeSlider(kBrightness1, &m_brightness1);
  ExchangeSlider(kBrightness2, &m_brightness2);
  ShowWaitCursor(false);
}

bool CBlindsDlg::OnInitDialog() {
  CEffectPreviewDlg::OnInitDialog();
  SetValueSlider(kWidthSlider, 1055, 10, 150, 30);
  SetValueSlider(kBrightness1, 1056, -255, 255, 30);
  SetValueSlider(kBrightness2, 1057, -255, 255, 30);
  // Only modes 0 to 5 index kCaptions; any other mode keeps the default title and labels.
  if (m_mode >= 0 && m_mode <= 5) {
    setWindowTitle(QString::fromUtf8(kCaptions[m_mode]));
    if (m_mode <= 3) {
      // Modes 0 to 3 apply a single ramp, so the second brightness slider, item 1057 and the
      // second label are hidden.
      for (int id : {kBrightness2, 1057, kLabel2}) ShowDlgItem(id, false);
      SetDlgItemText(kLabel1, QStringLiteral("明暗"));
    } else {
      SetDlgItemText(kLabel1, QStringLiteral("明暗１"));
      SetDlgItemText(kLabel2, QStringLiteral("明暗２"));
    }
  }
  return true;
}

CBlindsDlg::PreviewImage CBlindsDlg::Preview(const PreviewImage& region, const RowDone&) {
  const int period = GetSliderPos(kWidthSlider);
  // The positions are tenths, so 30 becomes an amount of 3.0.
  const double amount1 = GetSliderPos(kBrightness1) * 0.1, amount2 = GetSliderPos(kBrightness2) * 0.1;
  return zv::PreviewBlinds(region, m_mode, period, amount1, amount2);
}
