// Dialog templates of the outline and sketch effects: 輪郭を描く (162) and the
// ink and sketch dialog (178), whose caption and slider labels follow its mode.
#include "res/dialog_templates.h"

namespace res {
namespace {

// Read-only, right-aligned and bordered. This is the style of every edit in this file that echoes
// a slider, seven in all: two in 162 and five in 178. Changing it restyles all seven together.
constexpr std::uint32_t kValueBox = kReadOnly | kRight | kBorder;

// 輪郭を描く: direction, sensitivity and strength, with the preview.
constexpr ControlTemplate kContour[] = {
    {Ctl::DefButton, 1, "OK", 163, 191, 50, 14, kGroup},
    {Ctl::Button, 2, "ｷｬﾝｾﾙ", 219, 191, 50, 14},
    {Ctl::Static, IDC_STATIC, "輪郭検出の感度", 143, 132, 49, 8},
    {Ctl::Pane, 1063, nullptr, 7, 7, 122, 105, kBorder},
    {Ctl::Pane, 1064, nullptr, 138, 7, 138, 106, kBorder},
    {Ctl::Edit, 1055, nullptr, 245, 132, 22, 14, kValueBox},
    {Ctl::Slider, 1066, nullptr, 196, 132, 45, 14, kTicksBoth},
    {Ctl::Static, IDC_STATIC, "輪郭検出の強度", 143, 153, 49, 8},
    {Ctl::Edit, 1057, nullptr, 245, 153, 22, 14, kValueBox},
    {Ctl::Slider, 1067, nullptr, 196, 153, 45, 14, kTicksBoth},
    {Ctl::GroupBox, IDC_STATIC, "輪郭検出の方向", 7, 124, 121, 73},
    {Ctl::Radio, 1059, "左上", 18, 142, 30, 10, kGroup},
    {Ctl::Radio, 1060, "上", 57, 142, 23, 10},
    {Ctl::Radio, 1061, "右上", 90, 142, 30, 10},
    {Ctl::Radio, 1062, "左", 18, 159, 23, 10},
    {Ctl::Radio, 1187, "中央", 57, 159, 30, 10, kHidden},
    {Ctl::Radio, 1188, "右", 90, 159, 23, 10},
    {Ctl::Radio, 1193, "左下", 18, 177, 30, 10},
    {Ctl::Radio, 1194, "下", 57, 177, 23, 10},
    {Ctl::Radio, 1195, "右下", 90, 177, 30, 10},
};

// The ink and sketch effects: the edge settings and three sliders by mode.
constexpr ControlTemplate kSketch[] = {
    {Ctl::DefButton, 1, "OK", 173, 251, 50, 14, kGroup},
    {Ctl::Button, 2, "ｷｬﾝｾﾙ", 232, 251, 50, 14},
    {Ctl::Pane, 1063, nullptr, 7, 7, 121, 137, kBorder},
    {Ctl::Pane, 1064, nullptr, 142, 7, 140, 106, kBorder},
    {Ctl::Static, 1207, "輪郭検出の感度", 141, 127, 56, 8},
    {Ctl::Slider, 1066, nullptr, 198, 127, 49, 14, kTicksBoth},
    {Ctl::Edit, 1055, nullptr, 249, 127, 22, 14, kValueBox},
    {Ctl::Static, 1206, "輪郭検出の強度", 141, 149, 56, 8},
    {Ctl::Slider, 1067, nullptr, 198, 149, 49, 14},
    {Ctl::Edit, 1056, nullptr, 249, 149, 22, 14, kValueBox},
    {Ctl::GroupBox, IDC_STATIC, "輪郭検出の方向", 7, 160, 121, 73},
    {Ctl::Radio, 1059, "左上", 18, 178, 30, 10, kGroup},
    {Ctl::Radio, 1060, "上", 57, 178, 23, 10},
    {Ctl::Radio, 1061, "右上", 90, 178, 30, 10},
    {Ctl::Radio, 1062, "左", 18, 195, 23, 10},
    {Ctl::Radio, 1187, "中央", 57, 195, 30, 10, kHidden},
    {Ctl::Radio, 1188, "右", 90, 195, 23, 10},
    {Ctl::Radio, 1193, "左下", 18, 213, 30, 10},
    {Ctl::Radio, 1194, "下", 57, 213, 23, 10},
    {Ctl::Radio, 1195, "右下", 90, 213, 30, 10},
    {Ctl::Static, 1208, "曖昧さ", 141, 172, 32, 8, kGroup},
    {Ctl::Slider, 1068, nullptr, 175, 172, 72, 14},
    {Ctl::Edit, 1057, nullptr, 249, 172, 22, 14, kValueBox},
    {Ctl::Static, 1209, "明るさ", 141, 194, 32, 8},
    {Ctl::Slider, 1069, nullptr, 175, 194, 72, 14},
    {Ctl::Edit, 1102, nullptr, 249, 194, 22, 14, kValueBox},
    {Ctl::Static, 1210, "くっきり", 141, 217, 32, 8},
    {Ctl::Slider, 1070, nullptr, 175, 217, 72, 14},
    {Ctl::Edit, 1103, nullptr, 249, 217, 22, 14, kValueBox},
};

// 162 and 178, as the header names them. In 162 the radio group opens at 1059 and no later control
// carries kGroup, so the group runs to the array's end; in 178 the static 1208 closes it. Both
// direction grids hide 中央 1187 in the middle of the three rows, leaving eight selectable
// directions. The labels of 178 carry ids 1206 to 1210 rather than IDC_STATIC, so they can be
// addressed when the mode changes their text, as the header describes.
constexpr DialogTemplate kTemplates[] = {
    {162, "輪郭を描く", 283, 212, 9, kContour},
    {178, "ﾀﾞｲｱﾛｸﾞ", 289, 272, 9, kSketch},
};

}  // namespace

// Returns a view over both entries, 162 then 178; the array has static storage, so the span stays
// valid for the whole run.
std::span<const DialogTemplate> SketchDialogTemplates() { return kTemplates; }

}  // namespace res
