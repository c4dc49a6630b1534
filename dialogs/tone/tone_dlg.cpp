/*
 * One-slider tone dialog: the mode picks the slider's range, start, caption and label from a
 * table, and Preview applies the matching tone preview with the slider's current position.
 */
#include "dialogs/tone/tone_dlg.h"

#include "dialogs/tone/tone_previews.h"

namespace {

constexpr int kValueSlider = 1066;
constexpr int kValueEdit = 1055;
constexpr int kSliderLabel = 1190;

// The slider's range and start value, the window caption, and the text of label 1190.
struct ToneMode {
  int minimum, maximum, start;
  const char* caption;
  const char* label;
};

// By m_mode − 1.
constexpr ToneMode kModes[] = {
    {-100, 100, 0, "コントラスト", ""},
    {-100, 100, 0, "明るさ", ""},
    {2, 10, 4, "ポスタリゼーション", "階調数"},
    {0, 255, 128, "二階調", "閾値"},
};

}  // namespace

CToneDlg::CToneDlg() : CEffectPreviewDlg(143, Variant::Region) { ExchangeSlider(kValueSlider, &m_value); }

bool CToneDlg::OnInitDialog() {
  CEffectPreviewDlg::OnInitDialog();
  // A mode outside 1..4 leaves the slider, caption and label as the template has them.
  if (m_mode >= 1 && m_mode <= 4) {
    const ToneMode& mode = kModes[m_mode - 1];
    SetValueSlider(kValueSlider, kValueEdit, mode.minimum, mode.maximum, mode.start);
    setWindowTitle(QString::fromUtf8(mode.caption));
    // Contrast and brightness set an empty label.
    SetDlgItemText(kSliderLabel, QString::fromUtf8(mode.label));
  }
  return true;
}

CToneDlg::PreviewImage CToneDlg::Preview(const PreviewImage& region, const RowDone&) {
  // The preview reads the slider on each call, while m_value is filled only by the exchange.
  const int v = GetSliderPos(kValueSlider);
  switch (m_mode) {
    case 1: return zv::PreviewContrast(region, v);
    case 2: return zv::PreviewBrightness(region, v);
    case 3: return zv::PreviewPosterize(region, v);
    case 4: return zv::PreviewTwoLevels(region, v);
    // Any other mode shows the region unprocessed.
    default: return region;
  }
}
