/*
 * Dialog for two modes that share sliders 1066 and 1067. m_mode 4 is the unsharp mask, with radius
 * 1 to 5 and amount 1 to 40. m_mode 5 is the directional blur, with nine angle steps and strength
 * 1 to 5. The constructor binds both sliders to members and keeps m_amountFactor following the
 * second one. OnInitDialog sets the ranges and labels by mode, so m_mode must be set before it
 * runs. Preview then runs the matching kernel on the region.
 */
#include "dialogs/tone/unsharp_mask_dlg.h"

#include "dialogs/tone/blur_preview.h"
#include "effects/core/cone_kernels.h"

namespace {

constexpr int kFirst = 1066, kSecond = 1067, kFirstLabel = 1185, kSecondLabel = 1184;

}  // namespace

CUnsharpMaskDlg::CUnsharpMaskDlg() : CEffectPreviewDlg(138, Variant::Region) {
  ExchangeSlider(kFirst, &m_radiusOrAngle);
  ExchangeSlider(kSecond, &m_amountOrStrength);
  // For example, position 15 gives an amount of 1.5.
  OnSliderChanged(kSecond, [this](int pos) { m_amountFactor = float(pos) * 0.1f; });
}

bool CUnsharpMaskDlg::OnInitDialog() {
  CEffectPreviewDlg::OnInitDialog();
  if (m_mode == 4) {
    setWindowTitle(QStringLiteral("アンシャープマスク"));
    SetValueSlider(kFirst, 1055, 1, 5, 1);
    SetValueSlider(kSecond, 1056, 1, 40, 1, zv::FormatPercent);
    SetDlgItemText(kFirstLabel, QStringLiteral("半径"));
    SetDlgItemText(kSecondLabel, QStringLiteral("適用"));
  } else if (m_mode == 5) {
    setWindowTitle(QStringLiteral("流れるように"));
    SetValueSlider(kFirst, 1055, 1, 9, 1,
                   zv::TextFormat(1, {QStringLiteral("0°"), QStringLiteral("25°"), QStringLiteral("45°"),
                                      QStringLiteral("75°"), QStringLiteral("90°"), QStringLiteral("115°"),
                                      QStringLiteral("135°"), QStringLiteral("165°"), QStringLiteral("180°")}));
    SetValueSlider(kSecond, 1056, 1, 5, 1);
    SetDlgItemText(kFirstLabel, QStringLiteral("角度"));
    SetDlgItemText(kSecondLabel, QStringLiteral("強度"));
  }
  // Read again after the ranges are set, so the factor matches the slider's starting position.
  m_amountFactor = float(GetSliderPos(kSecond)) * 0.1f;
  return true;
}

void CUnsharpMaskDlg::OnOK() {
  // The amount is the one the edit shows, however the slider got there.
  m_amountFactor = float(GetSliderPos(kSecond)) * 0.1f;
  CEffectPreviewDlg::OnOK();
}

CUnsharpMaskDlg::PreviewImage CUnsharpMaskDlg::Preview(const PreviewImage& region, const RowDone& rowDone) {
  const int first = GetSliderPos(kFirst), second = GetSliderPos(kSecond);
  // The kernel is 2 × radius + 1 wide, so radius 3 gives a 7 × 7 cone. A position out of range
  // leaves the region unchanged.
  if (m_mode == 4 && first >= 1 && first <= 5)
    return zv::PreviewUnsharp(region, zv::fx::ConeKernel(first), 2 * first + 1, zv::fx::ConeDivisor(first),
                              float(second) * 0.1f, rowDone);
  if (m_mode == 5 && first >= 1 && first <= 9 && second >= 1 && second <= 5)
    return zv::PreviewConvolvePasses(region, zv::LineKernel(first), 11, zv::kLineDivisor, second + 1, rowDone);
  return region;
}
