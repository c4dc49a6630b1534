/*
 * Runs the three-slider dialog for the five colour adjustments that m_mode picks (1 balance, 2
 * CMY, 3 hue-saturation-luma, 4 average colour, 5 gamma). The constructor binds the sliders to
 * m_value1..m_value3 and the reset button. OnInitDialog takes the labels, caption, slider ranges
 * and start positions from kModes, so m_mode must be set before it runs. Preview reads the three
 * live positions and sends them to the mode's preview function. A mode outside 1..5 keeps the
 * default labels and shows the region unprocessed.
 */
#include "dialogs/tone/colour_balance_dlg.h"

#include "image/zv_image.h"

namespace {

constexpr int kSliders[3] = {1066, 1067, 1068};
constexpr int kEdits[3] = {1055, 1056, 1057};
constexpr int kLabels[3] = {1069, 1070, 1071};
constexpr int kRangeTexts[3] = {1079, 1080, 1081};
constexpr int kResetButton = 1072;
constexpr int kWidenButtons[3] = {1076, 1077, 1078};

// The first slider has its own range, while the other two share minimum..maximum, and all three
// start at start; for example, mode 3 gives hue −180..180 and saturation and luma −255..255.
struct BalanceMode {
  int firstMinimum, firstMaximum;  // slider 1066
  int minimum, maximum;            // sliders 1067 and 1068
  int start;
  const char* labels[3];
  const char* caption;
};

// By m_mode − 1.
constexpr BalanceMode kModes[] = {
    {-255, 255, -255, 255, 0, {"シアン～赤", "マゼンダ～緑", "黄色～青"}, "カラーバランス"},
    {-100, 100, -100, 100, 0, {"   C", "   M", "   Y"}, "シアン・マゼンダ・イエロー　カラー調整"},
    {-180, 180, -255, 255, 0, {"色相", "彩度", "輝度"}, "色相・彩度・輝度"},
    {0, 255, 0, 255, 128, {"   R", "   G", "   B"}, "平均色調整"},
    {5, 50, 5, 50, 10, {"   R", "   G", "   B"}, "ガンマ補正"},
};

}  // namespace

CColorBalanceDlg::CColorBalanceDlg() : CEffectPreviewDlg(136, Variant::Region) {
  ExchangeSlider(kSliders[0], &m_value1);
  ExchangeSlider(kSliders[1], &m_value2);
  ExchangeSlider(kSliders[2], &m_value3);
  OnClicked(kResetButton, [this] { OnReset(); });
}

bool CColorBalanceDlg::OnInitDialog() {
  CEffectPreviewDlg::OnInitDialog();
  // The guard keeps the kModes index within 0..4.
  if (m_mode >= 1 && m_mode <= 5) {
    const BalanceMode& mode = kModes[m_mode - 1];
    for (int i = 0; i < 3; ++i) SetDlgItemText(kLabels[i], QString::fromUtf8(mode.labels[i]));
    setWindowTitle(QString::fromUtf8(mode.caption));
  }
  SetRanges();
  for (int id : kWidenButtons) EnableDlgItem(id, false);
  // The mean colour does not change while the dialog is open: once, over
  // the picture the dialog shows.
  if (m_mode == 4)
    if (const CZvImage* picture = Picture()) mean_ = zv::MeanResultColor(*picture);
  return true;
}

void CColorBalanceDlg::SetRanges() {
  if (m_mode >= 1 && m_mode <= 5) {
    const BalanceMode& mode = kModes[m_mode - 1];
    // Gamma positions 5..50 are shown in tenths, so the start of 10 reads as 1.0, which
    // PreviewGamma treats as no change.
    const zv::ValueFormat format = m_mode == 5 ? zv::ValueFormat(zv::FormatTenths) : zv::ValueFormat(zv::FormatPlain);
    for (int i = 0; i < 3; ++i)
      SetValueSlider(kSliders[i], kEdits[i], i == 0 ? mode.firstMinimum : mode.minimum,
                     i == 0 ? mode.firstMaximum : mode.maximum, mode.start, format);
  }
  // The (never shown) range texts of the three sliders.
  for (int i = 0; i < 3; ++i) {
    // The range texts are read back from the slider widgets, so they match whatever range the
    // slider holds, even for a mode outside 1..5.
    const auto* slider = GetDlgItem(kSliders[i]);
    if (!slider) continue;
    const int lo = slider->property("minimum").toInt(), hi = slider->property("maximum").toInt();
    SetDlgItemText(kRangeTexts[i], QStringLiteral("( 入力範囲 %1～%2 )").arg(lo).arg(hi));
  }
}

// SetRanges also moves each slider back to its start position; Repaint then refreshes the preview
// with those positions.
void CColorBalanceDlg::OnReset() {
  SetRanges();
  Repaint();
}

// rowDone goes unused: these per-pixel maps report no row progress.
CColorBalanceDlg::PreviewImage CColorBalanceDlg::Preview(const PreviewImage& region, const RowDone&) {
  const int s1 = GetSliderPos(kSliders[0]), s2 = GetSliderPos(kSliders[1]), s3 = GetSliderPos(kSliders[2]);
  switch (m_mode) {
    case 1: return zv::PreviewColorBalance(region, s1, s2, s3);
    case 2: return zv::PreviewCmy(region, s1, s2, s3);
    case 3: return zv::PreviewHueSaturation(region, s1, s2, s3);
    // mean_ is taken only in OnInitDialog. Without a picture it stays black, so the positions are
    // added to each channel as they are.
    case 4: return zv::PreviewAverageColor(region, s1, s2, s3, mean_);
    case 5: return zv::PreviewGamma(region, s1, s2, s3);
    default: return region;
  }
}
