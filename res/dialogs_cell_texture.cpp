// Dialog templates of the light, button, metal, spray, washi, pile and roll
// dialogs: light diffusion 157-160, light source 174, spray 175, metal 176,
// button 180, washi 181, moving spray 191, pile 195, roll 198.
#include "res/dialog_templates.h"

namespace res {
namespace {

// This is the shared tail of the four light diffusion dialogs: borderless panes, preview check
// 1192, progress bar 1186, a two-line warning at y bottom, and OK and cancel at bottom + 22. It
// expands to a comma-separated list of initializers; with bottom 170 the buttons land at 192.
#define ZV_DIFFUSE_COMMON(bottom)                                                                          \
  {Ctl::Pane, 1063, nullptr, 7, 7, 158, 115}, {Ctl::Pane, 1064, nullptr, 177, 7, 130, 115},               \
      {Ctl::Check, 1192, "プレビュー", 177, 126, 50, 10, kGroup},                                        \
      {Ctl::Progress, 1186, nullptr, 177, 140, 130, 8},                                                     \
      {Ctl::Static, IDC_STATIC,                                                                             \
       "このフィルタは条件により処理時間が非常に長くかかる場合があります。\n"                             \
       "プレビューに要する時間から類推し、注意して実行してください。",                                    \
       7, bottom, 300, 18},                                                                                 \
      {Ctl::DefButton, 1, "OK", 183, bottom + 22, 50, 14, kGroup}, {                                        \
    Ctl::Button, 2, "ｷｬﾝｾﾙ", 245, bottom + 22, 50, 14                                                      \
  }

// Builds one label, slider and read-only value edit. The label sits at y + 3, which centres 8-high
// text on the 14-high slider ((14 - 8) / 2 = 3). Each slider has kGroup, so it starts its own tab
// group.
#define ZV_VALUE_ROW(label, slider, edit, y)                                          \
  {Ctl::Static, IDC_STATIC, label, 7, y + 3, 30, 8}, {Ctl::Slider, slider, nullptr, 38, y, 97, 14, kGroup}, { \
    Ctl::Edit, edit, nullptr, 141, y, 23, 14, kReadOnly | kRight                      \
  }

// Each diffusion dialog adds rows 18 apart from y 130 and sets bottom to the last row's y + 22.
// That gives 148 + 22 = 170 here, and 188, 206 and 224 for line, cross and snow. Their kTemplates
// entries grow by the same 18 each, from 234 to 288.
constexpr ControlTemplate kDiffuseCloud[] = {
    ZV_VALUE_ROW("半径", 1066, 1055, 130),
    ZV_VALUE_ROW("閾値", 1067, 1056, 148),
    ZV_DIFFUSE_COMMON(170),
};

// Line puts an angle row between radius and threshold, so the threshold moves to slider 1068 with
// edit 1057.
constexpr ControlTemplate kDiffuseLine[] = {
    ZV_VALUE_ROW("半径", 1066, 1055, 130),
    ZV_VALUE_ROW("角度", 1067, 1056, 148),
    ZV_VALUE_ROW("閾値", 1068, 1057, 166),
    ZV_DIFFUSE_COMMON(188),
};

// With four rows the threshold moves again, to slider 1069 and edit 1061, so the threshold's IDs
// differ in every diffusion dialog.
constexpr ControlTemplate kDiffuseCross[] = {
    ZV_VALUE_ROW("半径", 1066, 1055, 130),
    ZV_VALUE_ROW("角度１", 1067, 1056, 148),
    ZV_VALUE_ROW("角度２", 1068, 1057, 166),
    ZV_VALUE_ROW("閾値", 1069, 1061, 184),
    ZV_DIFFUSE_COMMON(206),
};

// Snow's five rows reach slider 1070 with edit 1062, the last slider and edit pair used in these
// templates.
constexpr ControlTemplate kDiffuseSnow[] = {
    ZV_VALUE_ROW("半径", 1066, 1055, 130),
    ZV_VALUE_ROW("角度１", 1067, 1056, 148),
    ZV_VALUE_ROW("角度２", 1068, 1057, 166),
    ZV_VALUE_ROW("角度３", 1069, 1061, 184),
    ZV_VALUE_ROW("閾値", 1070, 1062, 202),
    ZV_DIFFUSE_COMMON(224),
};

// Light source has only pane 1064, at 200 by 150, with its controls in a column to the right, 30
// apart. Colour box 1204 holds swatch 1048 and button 1057, so here 1057 is a button rather than a
// value edit.
constexpr ControlTemplate kLightSource[] = {
    {Ctl::Pane, 1064, nullptr, 7, 7, 200, 150},
    {Ctl::Static, 1185, "光源の大きさ", 215, 10, 80, 8},
    {Ctl::Slider, 1066, nullptr, 215, 20, 80, 14, kGroup},
    {Ctl::Edit, 1055, nullptr, 297, 20, 26, 14, kReadOnly | kRight},
    {Ctl::Static, 1184, "拡散範囲", 215, 40, 80, 8},
    {Ctl::Slider, 1067, nullptr, 215, 50, 80, 14, kGroup},
    {Ctl::Edit, 1056, nullptr, 297, 50, 26, 14, kReadOnly | kRight},
    {Ctl::GroupBox, 1204, "光源の色", 215, 72, 108, 40},
    {Ctl::Pane, 1048, nullptr, 223, 86, 38, 18},
    {Ctl::Button, 1057, "カラー設定", 267, 88, 50, 14},
    {Ctl::DefButton, 1, "OK", 215, 124, 50, 14, kGroup},
    {Ctl::Button, 2, "ｷｬﾝｾﾙ", 273, 124, 50, 14},
};

// Spray opens with only the radius row visible. The angle row (1212, 1067, 1056) and the colour
// box 1226 with button 1225 and swatch 1224 start hidden, and they carry their own IDs so they can
// be found by ID.
constexpr ControlTemplate kSpray[] = {
    {Ctl::Pane, 1063, nullptr, 7, 7, 158, 115},
    {Ctl::Pane, 1064, nullptr, 177, 7, 130, 115},
    {Ctl::Static, 1217, "半径", 7, 135, 15, 8},
    {Ctl::Slider, 1066, nullptr, 28, 135, 107, 14, kGroup},
    {Ctl::Edit, 1055, nullptr, 141, 135, 23, 14, kReadOnly | kRight},
    {Ctl::Static, 1212, "角度", 7, 157, 15, 8, kHidden},
    {Ctl::Slider, 1067, nullptr, 28, 157, 107, 14, kGroup | kHidden},
    {Ctl::Edit, 1056, nullptr, 141, 157, 23, 14, kReadOnly | kRight | kHidden},
    {Ctl::GroupBox, 1226, "Static", 173, 133, 135, 40, kHidden},
    {Ctl::Button, 1225, "カラー設定", 242, 148, 50, 14, kHidden},
    {Ctl::Pane, 1224, nullptr, 192, 146, 38, 18, kHidden},
    {Ctl::DefButton, 1, "OK", 183, 190, 50, 14, kGroup},
    {Ctl::Button, 2, "ｷｬﾝｾﾙ", 245, 190, 50, 14},
};

// Metal's single row runs from x 7 to 164 and the buttons start at x 183, so both share y 132
// without overlapping.
constexpr ControlTemplate kMetal[] = {
    {Ctl::Pane, 1063, nullptr, 7, 7, 158, 115},
    {Ctl::Pane, 1064, nullptr, 177, 7, 130, 115},
    ZV_VALUE_ROW("光沢", 1066, 1055, 132),
    {Ctl::DefButton, 1, "OK", 183, 132, 50, 14, kGroup},
    {Ctl::Button, 2, "ｷｬﾝｾﾙ", 245, 132, 50, 14},
};

// Button reuses the light source frame: pane 1064 at 200 by 150, and rows with labels at y 10, 40
// and 70, each slider 10 below its label.
constexpr ControlTemplate kButton[] = {
    {Ctl::Pane, 1064, nullptr, 7, 7, 200, 150},
    {Ctl::Static, IDC_STATIC, "ボタンの高さ", 215, 10, 80, 8},
    {Ctl::Slider, 1066, nullptr, 215, 20, 80, 14, kGroup},
    {Ctl::Edit, 1055, nullptr, 297, 20, 26, 14, kReadOnly | kRight},
    {Ctl::Static, IDC_STATIC, "左右の明るさ", 215, 40, 80, 8},
    {Ctl::Slider, 1067, nullptr, 215, 50, 80, 14, kGroup},
    {Ctl::Edit, 1056, nullptr, 297, 50, 26, 14, kReadOnly | kRight},
    {Ctl::Static, IDC_STATIC, "上下の明るさ", 215, 70, 80, 8},
    {Ctl::Slider, 1068, nullptr, 215, 80, 80, 14, kGroup},
    {Ctl::Edit, 1057, nullptr, 297, 80, 26, 14, kReadOnly | kRight},
    {Ctl::DefButton, 1, "OK", 215, 124, 50, 14, kGroup},
    {Ctl::Button, 2, "ｷｬﾝｾﾙ", 273, 124, 50, 14},
};

// Washi's visible rows use sliders 1066 and 1068 with edits 1055 and 1057. The hidden brightness
// row 1067 sits under pane 1064 at x 153, so the left column leaves no gap for it.
constexpr ControlTemplate kWashi[] = {
    {Ctl::Pane, 1063, nullptr, 7, 7, 131, 93},
    {Ctl::Pane, 1064, nullptr, 154, 7, 130, 115},
    {Ctl::Static, IDC_STATIC, "半径", 7, 112, 22, 8},
    {Ctl::Slider, 1066, nullptr, 31, 112, 84, 14, kGroup},
    {Ctl::Edit, 1055, nullptr, 115, 112, 23, 14, kReadOnly | kRight},
    {Ctl::Static, IDC_STATIC, "明るさ", 153, 131, 24, 8, kHidden},
    {Ctl::Slider, 1067, nullptr, 177, 131, 84, 14, kGroup | kHidden},
    {Ctl::Edit, 1056, nullptr, 261, 131, 23, 14, kReadOnly | kRight | kHidden},
    {Ctl::Static, IDC_STATIC, "粗さ", 7, 134, 22, 8},
    {Ctl::Slider, 1068, nullptr, 31, 134, 84, 14, kGroup},
    {Ctl::Edit, 1057, nullptr, 115, 134, 23, 14, kReadOnly | kRight},
    {Ctl::DefButton, 1, "OK", 167, 142, 50, 14, kGroup},
    {Ctl::Button, 2, "ｷｬﾝｾﾙ", 225, 142, 50, 14},
};

// Moving spray has one pane and pairs radius slider 1066 and edit 1055 with the direction combo
// box 1214. Its labels carry IDs 1213 and 1215.
constexpr ControlTemplate kSprayMove[] = {
    {Ctl::Pane, 1064, nullptr, 7, 7, 194, 107},
    {Ctl::Slider, 1066, nullptr, 85, 204, 107, 14, kGroup},
    {Ctl::Edit, 1055, nullptr, 201, 204, 23, 14, kReadOnly | kRight},
    {Ctl::Static, 1213, "半径", 65, 210, 15, 8},
    {Ctl::ComboBox, 1214, nullptr, 77, 170, 96, 14, kGroup},
    {Ctl::Static, 1215, "方向", 107, 133, 15, 8},
    {Ctl::DefButton, 1, "OK", 219, 65, 50, 14, kGroup},
    {Ctl::Button, 2, "ｷｬﾝｾﾙ", 218, 100, 50, 14},
};

// Pile gives its row labels IDs 1185, 1184 and 1204, like light source. Its gloss radios 1059 and
// 1060 form one group, which OK's kGroup closes.
constexpr ControlTemplate kPile[] = {
    {Ctl::Pane, 1063, nullptr, 7, 7, 158, 115},
    {Ctl::Pane, 1064, nullptr, 177, 7, 130, 115},
    {Ctl::Static, 1185, "長さ", 7, 133, 30, 8},
    {Ctl::Slider, 1066, nullptr, 38, 130, 97, 14, kGroup},
    {Ctl::Edit, 1055, nullptr, 141, 130, 23, 14, kReadOnly | kRight},
    {Ctl::Static, 1184, "明暗", 7, 151, 30, 8},
    {Ctl::Slider, 1067, nullptr, 38, 148, 97, 14, kGroup},
    {Ctl::Edit, 1056, nullptr, 141, 148, 23, 14, kReadOnly | kRight},
    {Ctl::Static, 1204, "太さ", 7, 169, 30, 8},
    {Ctl::Slider, 1068, nullptr, 38, 166, 97, 14, kGroup},
    {Ctl::Edit, 1057, nullptr, 141, 166, 23, 14, kReadOnly | kRight},
    {Ctl::GroupBox, IDC_STATIC, "光沢", 177, 128, 130, 28},
    {Ctl::Radio, 1059, "光沢あり", 185, 140, 50, 10, kGroup},
    {Ctl::Radio, 1060, "光沢なし", 245, 140, 50, 10},
    {Ctl::DefButton, 1, "OK", 183, 190, 50, 14, kGroup},
    {Ctl::Button, 2, "ｷｬﾝｾﾙ", 245, 190, 50, 14},
};

// Roll narrows the angle edit to 20 so the unit label 度 fits at x 319 (297 + 20 + 2). Background
// box 1206, swatch 1048 and button 1059 start hidden.
constexpr ControlTemplate kRoll[] = {
    {Ctl::Pane, 1064, nullptr, 7, 7, 200, 150},
    {Ctl::Static, IDC_STATIC, "陰影", 215, 10, 80, 8},
    {Ctl::Slider, 1066, nullptr, 215, 20, 80, 14, kGroup},
    {Ctl::Edit, 1055, nullptr, 297, 20, 26, 14, kReadOnly | kRight},
    {Ctl::Static, IDC_STATIC, "角度", 215, 40, 80, 8},
    {Ctl::Slider, 1067, nullptr, 215, 50, 80, 14, kGroup},
    {Ctl::Edit, 1056, nullptr, 297, 50, 20, 14, kReadOnly | kRight},
    {Ctl::Static, IDC_STATIC, "度", 319, 53, 10, 8},
    {Ctl::GroupBox, 1206, "背景色", 215, 72, 108, 40, kHidden},
    {Ctl::Pane, 1048, nullptr, 223, 86, 38, 18, kHidden},
    {Ctl::Button, 1059, "カラー設定", 267, 88, 50, 14, kHidden},
    {Ctl::DefButton, 1, "OK", 215, 124, 50, 14, kGroup},
    {Ctl::Button, 2, "ｷｬﾝｾﾙ", 273, 124, 50, 14},
};

#undef ZV_VALUE_ROW
#undef ZV_DIFFUSE_COMMON

// Entries run in ascending dialog ID. Light source, button and roll share 331 and 164, matching
// their shared 200 by 150 pane layout.
constexpr DialogTemplate kTemplates[] = {
    {157, "ライン", 315, 252, 9, kDiffuseLine},
    {158, "クロス", 315, 270, 9, kDiffuseCross},
    {159, "スノー", 315, 288, 9, kDiffuseSnow},
    {160, "クラウド", 315, 234, 9, kDiffuseCloud},
    {174, "光源", 331, 164, 9, kLightSource},
    {175, "スプレー", 315, 211, 9, kSpray},
    {176, "金属化", 315, 153, 9, kMetal},
    {180, "ボタン", 331, 164, 9, kButton},
    {181, "和紙", 291, 163, 9, kWashi},
    {191, "スプレー（移動）", 363, 225, 9, kSprayMove},
    {195, "ﾀﾞｲｱﾛｸﾞ", 315, 211, 9, kPile},
    {198, "ﾀﾞｲｱﾛｸﾞ", 331, 164, 9, kRoll},
};

}  // namespace

// Returns a view of the static array; nothing is copied and the span stays valid for the whole
// run.
std::span<const DialogTemplate> CellTextureDialogTemplates() { return kTemplates; }

}  // namespace res
