/*
 * Noise dialog: the size and roughness edits are bound with their ranges, the colour choice is
 * stored under "Noise", and Preview reads the edits and the uniform button directly on each
 * repaint.
 */
#include "dialogs/tone/noise_dlg.h"

#include "dialogs/tone/noise_preview.h"

namespace {

constexpr int kSizeEdit = 1055, kRoughnessEdit = 1056;
constexpr int kSizeSpin = 1189, kRoughnessSpin = 1191;
constexpr int kUniform = 1059, kRandom = 1060, kRefresh = 1072;

}  // namespace

CNoiseDlg::CNoiseDlg() : CEffectPreviewDlg(144, Variant::Region) {
  Exchange(kSizeEdit, &m_size, 1, 10);
  Exchange(kRoughnessEdit, &m_roughness, 10, 10000);
  ExchangeRadio(kUniform, &m_noiseType);
  UseColorChoice(1057, 1048, "Noise", 0xFFFFFF);
  RepaintOnClick({kRefresh, kUniform, kRandom});
}

bool CNoiseDlg::OnInitDialog() {
  CEffectPreviewDlg::OnInitDialog();
  SetSpinRange(kSizeSpin, 1, 10);
  SetSpinRange(kRoughnessSpin, 10, 10000);
  // The spin and its edit are both set to 100 so the arrows and the typed value agree from the
  // start.
  SetSpinPos(kRoughnessSpin, 100);
  SetDlgItemInt(kRoughnessEdit, 100);
  CheckRadioButton(kUniform, kRandom, kUniform);
  return true;
}

CNoiseDlg::PreviewImage CNoiseDlg::Preview(const PreviewImage& region, const RowDone&) {
  // The numbers as typed; the preview keeps them within the edits' ranges.
  const int size = GetDlgItemInt(kSizeEdit), roughness = GetDlgItemInt(kRoughnessEdit);
  // Uniform is taken from the 均等 button itself, so an unchecked button means ランダム.
  return zv::PreviewNoise(region, size, roughness, IsDlgButtonChecked(kUniform) != 0, m_color);
}
