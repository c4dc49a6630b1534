/*
 * Sets up the shared ink and sketch dialog from a per-mode table. The constructor binds every
 * control to a member, and OnInitDialog reads kModes[m_mode] once to fix the caption, slider
 * ranges, labels and which controls show. For this reason m_mode must be set before the dialog
 * opens. Preview gathers the live control positions into SketchValues for PreviewSketch, while
 * Values hands the exchanged members to the chains.
 */
#include "sketch/sketch_dlg.h"

#include "sketch/sketch_preview.h"

namespace {

// One slider's label, range and start position, as SetValueSlider takes them.
struct SliderSetUp {
  const char* label;  // nullptr: the template's text
  int minimum, maximum, start;
};

struct SketchMode {
  const char* caption;
  SliderSetUp texture, tone, crispness;  // crispness.maximum 0: hidden
  bool edgesOnly;                        // トレース: the three sliders hidden
};

// Indexed by m_mode. The empty トレース entry is never read, and the zero maximum of くっきり hides that
// slider in modes 4..9.
constexpr SketchMode kModes[10] = {
    {"カラーインク", {nullptr, 0, 5, 2}, {nullptr, 10, 70, 30}, {nullptr, 0, 100, 50}, false},
    {"水墨画", {nullptr, 0, 5, 2}, {nullptr, 10, 70, 30}, {nullptr, 0, 100, 50}, false},
    {"黒インク", {"曖昧さ", 0, 5, 2}, {"明るさ", 10, 70, 30}, {nullptr, 1, 254, 128}, false},
    {"トレース", {}, {}, {}, true},
    {"色鉛筆", {"筆圧", 1, 5, 5}, {"濃度", 0, 254, 200}, {}, false},
    {"鉛筆", {"筆圧", 1, 5, 5}, {"濃度", 0, 254, 200}, {}, false},
    {"ペン", {"筆圧", 1, 5, 5}, {"濃度", 0, 254, 250}, {}, false},
    {"パステル画", {"粗さ", 1, 15, 5}, {"濃度", 0, 254, 200}, {}, false},
    {"木炭画", {"粗さ", 1, 15, 5}, {"濃度", 0, 254, 200}, {}, false},
    {"コンテ画", {"粗さ", 1, 15, 5}, {"濃度", 0, 254, 250}, {}, false},
};

}  // namespace

namespace zv {

int CheckedDirection(const DialogControls& dialog) {
  // The radios are scanned in direction order, so the lowest checked index wins.
  for (int i = 0; i < int(kDirectionRadios.size()); ++i)
    if (dialog.IsDlgButtonChecked(kDirectionRadios[std::size_t(i)])) return i;
  return -1;
}

}  // namespace zv

CSketchDlg::CSketchDlg() : CEffectPreviewDlg(178, Variant::Region) {
  ExchangeRadio(zv::kDirectionRadios[0], &m_direction);
  ExchangeSlider(1066, &m_sensitivity);
  ExchangeSlider(1067, &m_strength);
  ExchangeSlider(1068, &m_texture);
  ExchangeSlider(1069, &m_tone);
  ExchangeSlider(1070, &m_crispness);
}

// The fields are listed in SketchValues' declaration order.
zv::SketchValues CSketchDlg::Values() const {
  return {m_mode, m_direction, m_sensitivity, m_strength, m_texture, m_tone, m_crispness};
}

bool CSketchDlg::OnInitDialog() {
  CEffectPreviewDlg::OnInitDialog();
  SetValueSlider(1066, 1055, 1, 5, 3);
  // Strength starts at 1..3 from 2, within the starting sensitivity of 3.
  SetValueSlider(1067, 1056, 1, 3, 2);
  OnSliderChanged(1066, [this](int pos) { SetSliderRange(1067, 1, pos); });
  // A mode outside 0..9 keeps the template's caption and controls as they stand.
  if (m_mode >= 0 && m_mode <= 9) {
    const SketchMode& mode = kModes[m_mode];
    setWindowTitle(QString::fromUtf8(mode.caption));
    if (mode.edgesOnly) {
      // Leaves only the edge sliders: the three value sliders, their value texts (1057, 1102,
      // 1103) and their labels (1208..1210) are hidden.
      for (int id : {1068, 1069, 1070, 1057, 1102, 1103, 1208, 1209, 1210}) ShowDlgItem(id, false);
    } else {
      // 明るさ reads 0..60 for the positions 10..70 in the ink modes.
      const zv::ValueFormat toneFormat = m_mode <= 2 ? zv::ValueFormat(zv::FormatOffset) : zv::FormatPlain;
      SetValueSlider(1068, 1057, mode.texture.minimum, mode.texture.maximum, mode.texture.start);
      SetValueSlider(1069, 1102, mode.tone.minimum, mode.tone.maximum, mode.tone.start, toneFormat);
      if (mode.texture.label) SetDlgItemText(1208, QString::fromUtf8(mode.texture.label));
      if (mode.tone.label) SetDlgItemText(1209, QString::fromUtf8(mode.tone.label));
      // Only the ink modes give くっきり a maximum above 0.
      if (mode.crispness.maximum > 0)
        SetValueSlider(1070, 1103, mode.crispness.minimum, mode.crispness.maximum, mode.crispness.start);
      else
        for (int id : {1070, 1103, 1210}) ShowDlgItem(id, false);
    }
  }
  RepaintOnClick({1059, 1060, 1061, 1062, 1187, 1188, 1193, 1194, 1195});
  // 左上 starts checked, so CheckedDirection gives 0 until another radio is picked.
  CheckDlgButton(zv::kDirectionRadios[0], 1);
  return true;
}

CSketchDlg::PreviewImage CSketchDlg::Preview(const PreviewImage& region, const RowDone&) {
  // Built from the controls' current positions, so the preview follows every move before OK.
  const zv::SketchValues v{m_mode,
                           zv::CheckedDirection(*this),
                           GetSliderPos(1066),
                           GetSliderPos(1067),
                           GetSliderPos(1068),
                           GetSliderPos(1069),
                           GetSliderPos(1070)};
  return zv::PreviewSketch(region, v);
}
