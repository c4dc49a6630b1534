// Dialog templates of the tone and colour dialogs: tone 143, colour
// balance 136, histogram 141.
#include "res/dialog_templates.h"

namespace res {
namespace {

// Slider 1066 with read-only edit 1055 is the visible value row. The static 1190 above it has its
// own id, and the slider 1196 and spin 1189 below it start hidden.
constexpr ControlTemplate kTone[] = {
    {Ctl::Pane, 1064, nullptr, 7, 7, 120, 96},
    {Ctl::Pane, 1063, nullptr, 135, 7, 150, 150},
    {Ctl::Static, 1190, "Static", 7, 112, 60, 8},
    {Ctl::Slider, 1066, nullptr, 7, 122, 92, 15, kGroup},
    {Ctl::Edit, 1055, nullptr, 101, 122, 26, 14, kReadOnly | kRight},
    {Ctl::Slider, 1196, "Slider1", 7, 140, 92, 15, kHidden},
    {Ctl::Spin, 1189, "Spin1", 101, 140, 10, 14, kHidden},
    {Ctl::DefButton, 1, "OK", 7, 163, 58, 14, kGroup},
    {Ctl::Button, 2, "ｷｬﾝｾﾙ", 69, 163, 58, 14},
};

// Three rows at y 119, 146 and 173, each with a label (1069 to 1071), a slider (1066 to 1068) and
// a value edit (1055 to 1057). The hidden sliders 1196 to 1198 occupy exactly the visible sliders'
// rectangles. The hidden 詳細 buttons 1073 to 1075 and 拡張 buttons 1076 to 1078 share one spot per
// row, and the hidden statics 1079 to 1081 overlay the labels, so showing both controls of a pair
// stacks them.
constexpr ControlTemplate kColorBalance[] = {
    {Ctl::Pane, 1064, nullptr, 7, 7, 120, 96},
    {Ctl::Pane, 1063, nullptr, 135, 7, 150, 150},
    {Ctl::Static, 1069, "1234", 7, 110, 120, 8, kCenter},
    {Ctl::Slider, 1066, nullptr, 7, 119, 92, 15, kGroup},
    {Ctl::Edit, 1055, nullptr, 101, 119, 26, 14, kReadOnly | kRight},
    {Ctl::Static, 1070, "1234", 7, 137, 120, 8, kCenter},
    {Ctl::Slider, 1067, nullptr, 7, 146, 92, 15, kGroup},
    {Ctl::Edit, 1056, nullptr, 101, 146, 26, 14, kReadOnly | kRight},
    {Ctl::Static, 1071, "1234", 7, 164, 120, 8, kCenter},
    {Ctl::Slider, 1068, nullptr, 7, 173, 92, 15, kGroup},
    {Ctl::Edit, 1057, nullptr, 101, 173, 26, 14, kReadOnly | kRight},
    {Ctl::Slider, 1196, "Slider1", 7, 119, 92, 15, kHidden},
    {Ctl::Slider, 1197, "Slider1", 7, 146, 92, 15, kHidden},
    {Ctl::Slider, 1198, "Slider1", 7, 173, 92, 15, kHidden},
    {Ctl::Button, 1073, "詳細", 101, 105, 26, 12, kHidden},
    {Ctl::Button, 1074, "詳細", 101, 132, 26, 12, kHidden},
    {Ctl::Button, 1075, "詳細", 101, 159, 26, 12, kHidden},
    {Ctl::Button, 1076, "拡張", 101, 105, 26, 12, kHidden},
    {Ctl::Button, 1077, "拡張", 101, 132, 26, 12, kHidden},
    {Ctl::Button, 1078, "拡張", 101, 159, 26, 12, kHidden},
    {Ctl::Static, 1079, "Static", 7, 110, 90, 8, kHidden},
    {Ctl::Static, 1080, "Static", 7, 137, 90, 8, kHidden},
    {Ctl::Static, 1081, "Static", 7, 164, 90, 8, kHidden},
    {Ctl::Button, 1072, "リセット", 135, 174, 50, 14, kGroup},
    {Ctl::DefButton, 1, "OK", 189, 174, 46, 14, kGroup},
    {Ctl::Button, 2, "ｷｬﾝｾﾙ", 239, 174, 46, 14},
};

// The RGB, R, G and B radios form one choice, opened by 1059's kGroup and closed by the kGroup on
// slider 1066. The 最小値 and 最大値 sliders echo into 1055 and 1056.
constexpr ControlTemplate kHistogram[] = {
    {Ctl::Pane, 1188, nullptr, 7, 7, 150, 70},
    {Ctl::Radio, 1059, "RGB", 7, 83, 30, 10, kGroup},
    {Ctl::Radio, 1060, "R", 41, 83, 22, 10},
    {Ctl::Radio, 1061, "G", 67, 83, 22, 10},
    {Ctl::Radio, 1062, "B", 93, 83, 22, 10},
    {Ctl::Static, 1185, "最小値", 7, 100, 28, 8},
    {Ctl::Slider, 1066, nullptr, 35, 97, 92, 15, kGroup},
    {Ctl::Edit, 1055, nullptr, 129, 97, 28, 14, kReadOnly | kRight},
    {Ctl::Static, 1184, "最大値", 7, 119, 28, 8},
    {Ctl::Slider, 1067, nullptr, 35, 116, 92, 15, kGroup},
    {Ctl::Edit, 1056, nullptr, 129, 116, 28, 14, kReadOnly | kRight},
    {Ctl::Pane, 1064, nullptr, 7, 137, 150, 80},
    {Ctl::Pane, 1063, nullptr, 165, 7, 150, 150},
    {Ctl::DefButton, 1, "OK", 165, 203, 73, 14, kGroup},
    {Ctl::Button, 2, "ｷｬﾝｾﾙ", 242, 203, 73, 14},
};

// The entries are not sorted by id (143, 136, 141), and callers receive them in this order.
constexpr DialogTemplate kTemplates[] = {
    {143, "W", 292, 184, 9, kTone},
    {136, "ﾀﾞｲｱﾛｸﾞ", 292, 195, 9, kColorBalance},
    {141, "ヒストグラム補正", 322, 224, 9, kHistogram},
};

}  // namespace

std::span<const DialogTemplate> ToneDialogTemplates() { return kTemplates; }

}  // namespace res
