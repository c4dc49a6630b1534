// Dialog templates of the editor's size and copy dialogs: shake (146), resize
// (193), smooth shrink (196) and reduced image (199).
#include "res/dialog_templates.h"

namespace res {
namespace {

// ぶれ: horizontal and vertical shift.
constexpr ControlTemplate kShake[] = {
    {Ctl::GroupBox, IDC_STATIC, "ずらし量", 7, 7, 196, 74},
    {Ctl::Static, IDC_STATIC, "左", 15, 24, 12, 8},
    {Ctl::Slider, 1066, nullptr, 27, 20, 124, 16, kTicksBoth | kGroup},
    {Ctl::Static, IDC_STATIC, "右", 153, 24, 12, 8},
    {Ctl::Edit, 1055, nullptr, 168, 21, 28, 14, kReadOnly | kRight},
    {Ctl::Static, IDC_STATIC, "上", 15, 52, 12, 8},
    {Ctl::Slider, 1067, nullptr, 27, 48, 124, 16, kTicksBoth | kGroup},
    {Ctl::Static, IDC_STATIC, "下", 153, 52, 12, 8},
    {Ctl::Edit, 1056, nullptr, 168, 49, 28, 14, kReadOnly | kRight},
    {Ctl::Slider, 1196, "Slider1", 27, 64, 100, 12, kHidden},
    {Ctl::Slider, 1198, "Slider1", 27, 64, 100, 12, kHidden},
    {Ctl::DefButton, 1, "OK", 96, 89, 50, 14, kGroup},
    {Ctl::Button, 2, "ｷｬﾝｾﾙ", 153, 89, 50, 14},
};

// 拡大・縮小: the new size and the interpolation.
constexpr ControlTemplate kResize[] = {
    {Ctl::Static, IDC_STATIC, "幅（ピクセル数）", 14, 12, 70, 8},
    {Ctl::Edit, 1218, nullptr, 88, 9, 52, 14, kRight | kGroup},
    {Ctl::Static, IDC_STATIC, "高さ（ピクセル数）", 14, 32, 70, 8},
    {Ctl::Edit, 1219, nullptr, 88, 29, 52, 14, kRight | kGroup},
    {Ctl::Check, 1192, "アスペクト比を保つ", 14, 50, 100, 10, kGroup},
    {Ctl::Static, 1048, "補間アルゴリズム", 14, 70, 70, 8},
    {Ctl::ComboBox, 1214, nullptr, 88, 67, 90, 40, kGroup},
    {Ctl::Button, 1057, "アドバイス", 14, 92, 50, 14, kGroup},
    {Ctl::DefButton, 1, "OK", 72, 92, 50, 14, kGroup},
    {Ctl::Button, 2, "ｷｬﾝｾﾙ", 128, 92, 50, 14},
};

// 綺麗に縮小: the region at 1:1 (upper left), the thumbnail (right), the new
// size and the colour the averages leave out.
constexpr ControlTemplate kSmoothShrink[] = {
    {Ctl::Pane, 1063, nullptr, 7, 7, 135, 129},
    {Ctl::Pane, 1064, nullptr, 150, 7, 130, 129, kBorder},
    {Ctl::GroupBox, IDC_STATIC, "サイズ設定", 7, 142, 150, 70},
    {Ctl::Static, IDC_STATIC, "幅（ピクセル数）", 14, 157, 70, 8},
    {Ctl::Edit, 1218, nullptr, 88, 154, 52, 14, kRight | kGroup},
    {Ctl::Static, IDC_STATIC, "高さ（ピクセル数）", 14, 176, 70, 8},
    {Ctl::Edit, 1219, nullptr, 88, 173, 52, 14, kRight | kGroup},
    {Ctl::Check, 1192, "アスペクト比を保つ", 14, 194, 100, 10, kGroup},
    {Ctl::GroupBox, IDC_STATIC, "無視する色", 165, 142, 115, 70},
    {Ctl::Pane, 1221, nullptr, 175, 157, 20, 20, kBorder},
    {Ctl::Check, 1222, "指定色を無視する", 175, 186, 100, 10, kGroup},
    {Ctl::Button, 1057, "アドバイス", 7, 220, 50, 14, kGroup},
    {Ctl::DefButton, 1, "OK", 174, 220, 50, 14, kGroup},
    {Ctl::Button, 2, "ｷｬﾝｾﾙ", 230, 220, 50, 14},
};

// 縮小画像: the divisor.
constexpr ControlTemplate kReducedImage[] = {
    {Ctl::Static, IDC_STATIC, "何分の一に縮小しますか", 10, 10, 120, 8},
    {Ctl::Slider, 1066, nullptr, 7, 24, 124, 16, kTicksBoth | kGroup},
    {Ctl::Edit, 1055, nullptr, 136, 25, 50, 14, kReadOnly | kRight},
    {Ctl::DefButton, 1, "OK", 79, 50, 50, 14, kGroup},
    {Ctl::Button, 2, "ｷｬﾝｾﾙ", 136, 50, 50, 14},
};

// Ids 146, 193, 196 and 199, as the file's header names them. The numbers after each caption sit 7
// units past the farthest control. In 146, for example, Cancel ends at 153+50=203 and 89+14=103,
// against 210 and 110. Only 193's width leaves more room, 14 past its Cancel at 128+50=178. The
// resize and smooth-shrink arrays share ids 1218 and 1219 for width and height, 1192 for the
// aspect check and 1057 for the advice button. Both 146 and 199 pair slider 1066 with read-only
// edit 1055.
constexpr DialogTemplate kTemplates[] = {
    {146, "ぶれ", 210, 110, 9, kShake},
    {193, "拡大・縮小", 192, 113, 9, kResize},
    {196, "綺麗に縮小", 287, 241, 9, kSmoothShrink},
    {199, "縮小画像", 193, 71, 9, kReducedImage},
};

}  // namespace

// Returns a view over the four entries in table order; the array has static storage in an
// anonymous namespace, so the span stays valid for the whole run. Because 193 and 196 share
// control ids, code that reads 1218, 1219 and 1192 finds width, height and the aspect check in
// either dialog.
std::span<const DialogTemplate> SizeDialogTemplates() { return kTemplates; }

}  // namespace res
