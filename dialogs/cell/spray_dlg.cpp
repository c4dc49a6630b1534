/*
 * Builds the spray dialog from a table of 29 modes, each giving the caption, the range and start
 * of slider 1, optionally slider 2, and the key of a colour choice. The constructor binds the two
 * sliders to m_value1 and m_value2. OnInitDialog reads the entry for m_mode, so m_mode must be set
 * before the dialog opens, and it shows slider 2 or the colour controls only where the entry has
 * them. Preview passes the live slider positions and m_color to PreviewSprayMode, which picks the
 * filter by the same mode index.
 */
#include "dialogs/cell/spray_dlg.h"

#include "dialogs/cell/spray_preview.h"

namespace {

constexpr int kSlider1 = 1066, kEdit1 = 1055, kLabel1 = 1217;
constexpr int kSlider2 = 1067, kEdit2 = 1056, kLabel2 = 1212;
constexpr int kColorGroup = 1226, kColorButton = 1225, kSwatch = 1224;

// One slider's setup: a null label keeps the template's text, and minimum, maximum and start go
// straight to SetValueSlider.
struct Slider {
  const char* label;  // nullptr: the template's "半径" stays
  int minimum, maximum, start;
};

struct SprayMode {
  const char* caption;
  Slider first;
  Slider second;      // minimum > maximum: no slider 2
  const char* entry;  // colour entry, or nullptr
};

constexpr Slider kRadius{nullptr, 2, 300, 10};
constexpr Slider kSand{nullptr, 2, 300, 100};
// Minimum 1 above maximum 0 is the marker OnInitDialog tests to leave slider 2 hidden.
constexpr Slider kNone{nullptr, 1, 0, 0};

// Indexed by m_mode, and the order must match the case numbers in PreviewSprayMode. Modes 8, 11,
// 12, 13, 18 and 26 have a second slider, and only 19 to 21 have a colour entry.
constexpr SprayMode kModes[] = {
    {"スプレー（均等）", kRadius, kNone, nullptr},
    {"カットガラス（縦横）", kRadius, kNone, nullptr},
    {"ブロックガラス", kRadius, kNone, nullptr},
    {"砂絵", kSand, kNone, nullptr},
    {"スプレー（水平）", kRadius, kNone, nullptr},
    {"スプレー（垂直）", kRadius, kNone, nullptr},
    {"スプレー（右上がり）", kRadius, kNone, nullptr},
    {"スプレー（左上がり）", kRadius, kNone, nullptr},
    {"スプレー（任意の角度）", kRadius, {nullptr, -90, 90, 0}, nullptr},
    {"ライン（水平）", kRadius, kNone, nullptr},
    {"ライン（垂直）", kRadius, kNone, nullptr},
    {"油絵", {"半径", 1, 5, 1}, {"粗さ", 1, 50, 10}, nullptr},
    {"ランダム（横）", {"幅", 2, 300, 10}, {"高さ", 1, 50, 10}, nullptr},
    {"ランダム（縦）", {"高さ", 2, 300, 10}, {"幅", 1, 50, 10}, nullptr},
    {"カットガラス（水平）", kRadius, kNone, nullptr},
    {"カットガラス（垂直）", kRadius, kNone, nullptr},
    {"ノイズ（全面カラー）", {"効果", 1, 255, 50}, kNone, nullptr},
    {"ノイズ（全面グレー）", {"効果", 1, 255, 50}, kNone, nullptr},
    {"エッジ（濃淡で描く）", {"閾値", 1, 254, 1}, {"濃淡", -255, 255, -50}, nullptr},
    {"エッジ（指定色で描く）", {"閾値", 1, 254, 1}, kNone, "edge_color"},
    {"砂絵（単一色・白ベース）", kSand, kNone, "sand2_color"},
    {"砂絵（単一色・黒ベース）", kSand, kNone, "sand3_color"},
    {"パール", kRadius, kNone, nullptr},
    {"もやをかける", kRadius, kNone, nullptr},
    {"くすませる", kRadius, kNone, nullptr},
    {"ほんのり光る", kRadius, kNone, nullptr},
    {"スプレー（輪郭）", kRadius, {"感度", 0, 50, 10}, nullptr},
    {"エッジ（カラーで描く）", {nullptr, 1, 255, 10}, kNone, nullptr},
    {"スプレー（白く）", kRadius, kNone, nullptr},
};

}  // namespace

CSprayDlg::CSprayDlg() : CEffectPreviewDlg(175, Variant::Region) {
  ExchangeSlider(kSlider1, &m_value1);
  ExchangeSlider(kSlider2, &m_value2);
}

bool CSprayDlg::OnInitDialog() {
  // The bounds cover the 29 table entries. A mode outside them gets only the default slider and
  // keeps the template's title.
  const bool known = m_mode >= 0 && m_mode <= 28;
  const SprayMode* mode = known ? &kModes[m_mode] : nullptr;
  // The colour choice is registered before the base OnInitDialog, which runs next, and only for
  // the modes that carry an entry.
  if (mode && mode->entry) UseColorChoice(kColorButton, kSwatch, mode->entry, 0xFFFFFF);
  CEffectPreviewDlg::OnInitDialog();
  // The 2..300 range starting at 10 is what an unknown mode keeps; a known mode replaces it a few
  // lines below.
  SetValueSlider(kSlider1, kEdit1, 2, 300, 10);
  if (!mode) return true;
  setWindowTitle(QString::fromUtf8(mode->caption));
  SetValueSlider(kSlider1, kEdit1, mode->first.minimum, mode->first.maximum, mode->first.start);
  if (mode->first.label) SetDlgItemText(kLabel1, QString::fromUtf8(mode->first.label));
  // For a mode without slider 2, its label, slider and edit are not shown here.
  if (mode->second.minimum <= mode->second.maximum) {
    for (int id : {kLabel2, kSlider2, kEdit2}) ShowDlgItem(id, true);
    // Only mode 8, the angle spray with its −90..90 range, formats the value as degrees.
    SetValueSlider(kSlider2, kEdit2, mode->second.minimum, mode->second.maximum, mode->second.start,
                   m_mode == 8 ? zv::ValueFormat(zv::FormatDegree) : zv::ValueFormat(zv::FormatPlain));
    if (mode->second.label) SetDlgItemText(kLabel2, QString::fromUtf8(mode->second.label));
  }
  if (mode->entry) {
    for (int id : {kColorGroup, kColorButton, kSwatch}) ShowDlgItem(id, true);
    SetDlgItemText(kColorGroup, QString::fromUtf8("描画色"));
  }
  return true;
}

// Uses the sliders' current positions. For a mode without slider 2, the hidden slider's position
// is passed along, but PreviewSprayMode does not read value2 for those modes. The row callback is
// unused.
CSprayDlg::PreviewImage CSprayDlg::Preview(const PreviewImage& region, const RowDone&) {
  return zv::PreviewSprayMode(m_mode, region, GetSliderPos(kSlider1), GetSliderPos(kSlider2), m_color);
}
