// Dialog templates of the colour filters: noise 144, blinds 179, two colours
// 187, single hue 188, hue gradients 190.
#include "res/dialog_templates.h"

namespace res {
namespace {

// Here pane 1064 is the small left one (120 by 96) and 1063 the large one (150 by 150), the
// reverse of the mosaic layout. The two value edits accept typed input. Each spin follows its edit
// in the array and starts where the edit ends (68 + 30 = 98, 180 + 36 = 216). The ranges in the
// labels are text only; nothing in the template enforces them.
constexpr ControlTemplate kNoise[] = {
    {Ctl::Pane, 1064, nullptr, 7, 7, 120, 96},
    {Ctl::Pane, 1063, nullptr, 135, 7, 150, 150},
    {Ctl::GroupBox, IDC_STATIC, "ノイズの色", 7, 108, 60, 49},
    {Ctl::Pane, 1048, nullptr, 14, 120, 20, 20},
    {Ctl::Button, 1057, "カラー設定", 14, 142, 48, 12, kGroup},
    {Ctl::GroupBox, IDC_STATIC, "ノイズタイプ", 71, 108, 56, 49},
    {Ctl::Radio, 1059, "均等", 78, 122, 44, 10, kGroup},
    {Ctl::Radio, 1060, "ランダム", 78, 137, 44, 10},
    {Ctl::GroupBox, IDC_STATIC, "詳細", 7, 160, 278, 34},
    {Ctl::Static, IDC_STATIC, "大きさ(1～10)", 14, 175, 52, 8},
    {Ctl::Edit, 1055, nullptr, 68, 173, 30, 14, kRight | kGroup},
    {Ctl::Spin, 1189, "Spin1", 98, 173, 10, 14, kBuddyRight},
    {Ctl::Static, IDC_STATIC, "粗さ(10～10000)", 116, 175, 62, 8},
    {Ctl::Edit, 1056, nullptr, 180, 173, 36, 14, kRight | kGroup},
    {Ctl::Spin, 1191, "Spin2", 216, 173, 10, 14, kBuddyRight},
    {Ctl::Button, 1072, "表示の更新", 232, 173, 48, 14, kGroup},
    {Ctl::DefButton, 1, "OK", 135, 200, 72, 14, kGroup},
    {Ctl::Button, 2, "ｷｬﾝｾﾙ", 213, 200, 72, 14},
};

// Blinds puts each label above its slider, with rows 27 apart (labels at y 110, 137, 164) under
// the small pane. The labels carry IDs 1185, 1184 and 1204.
constexpr ControlTemplate kBlinds[] = {
    {Ctl::Pane, 1064, nullptr, 7, 7, 120, 96},
    {Ctl::Pane, 1063, nullptr, 135, 7, 150, 150},
    {Ctl::Static, 1185, "幅", 7, 110, 60, 8},
    {Ctl::Slider, 1066, nullptr, 7, 119, 92, 15, kGroup},
    {Ctl::Edit, 1055, nullptr, 101, 119, 26, 14, kReadOnly | kRight},
    {Ctl::Static, 1184, "明暗", 7, 137, 60, 8},
    {Ctl::Slider, 1067, nullptr, 7, 146, 92, 15, kGroup},
    {Ctl::Edit, 1056, nullptr, 101, 146, 26, 14, kReadOnly | kRight},
    {Ctl::Static, 1204, "明暗", 7, 164, 60, 8},
    {Ctl::Slider, 1068, nullptr, 7, 173, 92, 15, kGroup},
    {Ctl::Edit, 1057, nullptr, 101, 173, 26, 14, kReadOnly | kRight},
    {Ctl::DefButton, 1, "OK", 151, 174, 64, 14, kGroup},
    {Ctl::Button, 2, "ｷｬﾝｾﾙ", 221, 174, 64, 14},
};

// Two-colour uses 1063 as the second colour swatch, 38 by 39 like swatch 1048, rather than as a
// preview pane. Each swatch has its own colour button, 1057 and 1072.
constexpr ControlTemplate kTwoColor[] = {
    {Ctl::Pane, 1064, nullptr, 14, 14, 180, 180},
    {Ctl::GroupBox, 1228, nullptr, 205, 7, 127, 52},
    {Ctl::Pane, 1048, nullptr, 214, 16, 38, 39},
    {Ctl::Button, 1057, "カラー設定", 262, 28, 60, 14, kGroup},
    {Ctl::GroupBox, IDC_STATIC, nullptr, 205, 62, 127, 52},
    {Ctl::Pane, 1063, nullptr, 214, 71, 38, 39},
    {Ctl::Button, 1072, "カラー設定", 262, 83, 60, 14, kGroup},
    {Ctl::GroupBox, 1227, "ベース設定", 205, 118, 127, 30},
    {Ctl::Radio, 1059, "白ベース", 214, 131, 50, 10, kGroup},
    {Ctl::Radio, 1060, "黒ベース", 270, 131, 50, 10},
    {Ctl::Static, 1185, "色の片寄り", 205, 156, 80, 8},
    {Ctl::Slider, 1066, nullptr, 205, 166, 95, 15, kGroup},
    {Ctl::Edit, 1055, nullptr, 302, 166, 30, 14, kReadOnly | kRight},
    {Ctl::DefButton, 1, "OK", 205, 222, 60, 14, kGroup},
    {Ctl::Button, 2, "ｷｬﾝｾﾙ", 272, 222, 60, 14},
    // The prints' note, placed under the preview when shown.
    {Ctl::Static, 1229, "実際はプレビューより粗い画像になります", 14, 200, 180, 8, kHidden},
};

// Single hue has only pane 1064 and one hue slider, and every control fits in one column from x 18
// to 160.
constexpr ControlTemplate kSingleHue[] = {
    {Ctl::Pane, 1064, nullptr, 18, 18, 142, 168},
    {Ctl::Static, IDC_STATIC, "色相", 18, 200, 30, 8},
    {Ctl::Slider, 1066, nullptr, 18, 210, 110, 15, kGroup},
    {Ctl::Edit, 1055, nullptr, 130, 210, 30, 14, kReadOnly | kRight},
    {Ctl::DefButton, 1, "OK", 18, 242, 68, 14, kGroup},
    {Ctl::Button, 2, "ｷｬﾝｾﾙ", 92, 242, 68, 14},
};

// Three full-width rows sit 28 apart. The sliders end at x 217, and the edits end at 256, the
// right edge of pane 1064 (126 + 130).
constexpr ControlTemplate kHueGradient[] = {
    {Ctl::Pane, 1063, nullptr, 7, 7, 107, 115},
    {Ctl::Pane, 1064, nullptr, 126, 7, 130, 115},
    {Ctl::Static, IDC_STATIC, "基準色相", 7, 132, 60, 8},
    {Ctl::Slider, 1066, nullptr, 7, 142, 210, 15, kGroup},
    {Ctl::Edit, 1055, nullptr, 221, 142, 35, 14, kReadOnly | kRight},
    {Ctl::Static, IDC_STATIC, "間隔", 7, 160, 60, 8},
    {Ctl::Slider, 1067, nullptr, 7, 170, 210, 15, kGroup},
    {Ctl::Edit, 1056, nullptr, 221, 170, 35, 14, kReadOnly | kRight},
    {Ctl::Static, 1211, "一辺の長さ", 7, 188, 60, 8},
    {Ctl::Slider, 1068, nullptr, 7, 198, 210, 15, kGroup},
    {Ctl::Edit, 1057, nullptr, 221, 198, 35, 14, kReadOnly | kRight},
    {Ctl::DefButton, 1, "OK", 136, 214, 58, 14, kGroup},
    {Ctl::Button, 2, "ｷｬﾝｾﾙ", 198, 214, 58, 14},
};

// Entries run in ascending dialog ID, as in the other template tables.
constexpr DialogTemplate kTemplates[] = {
    {144, "ノイズを加える", 292, 221, 9, kNoise},
    {179, "ﾀﾞｲｱﾛｸﾞ", 292, 195, 9, kBlinds},
    {187, "カラーフィルタ（２色指定）", 339, 243, 9, kTwoColor},
    {188, "カラーフィルタ（単一色相）", 179, 267, 9, kSingleHue},
    {190, "色相グラデーション", 263, 231, 9, kHueGradient},
};

}  // namespace

// Like the other getters, this returns a view of static data that stays valid for the whole run.
std::span<const DialogTemplate> ColourFilterDialogTemplates() { return kTemplates; }

}  // namespace res
