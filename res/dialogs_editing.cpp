// Dialog templates of the editing commands: the fill dialog (132).
#include "res/dialog_templates.h"

namespace res {
namespace {

// 塗りつぶし: the colour, and the size of a new picture (kept hidden).
constexpr ControlTemplate kSolidFill[] = {
    {Ctl::Pane, 1058, nullptr, 14, 12, 40, 40, kBorder},
    {Ctl::Button, 1057, "カラー設定", 64, 25, 56, 14, kGroup},
    {Ctl::Static, IDC_STATIC, "Width", 14, 64, 26, 8, kHidden},
    {Ctl::Edit, 1055, nullptr, 42, 61, 40, 14, kNumber | kRight | kHidden | kGroup},
    {Ctl::Static, IDC_STATIC, "pixels", 86, 64, 26, 8, kHidden},
    {Ctl::Static, IDC_STATIC, "Length", 14, 82, 26, 8, kHidden},
    {Ctl::Edit, 1056, nullptr, 42, 79, 40, 14, kNumber | kRight | kHidden | kGroup},
    {Ctl::Static, IDC_STATIC, "pixels", 86, 82, 26, 8, kHidden},
    {Ctl::DefButton, 1, "OK", 14, 100, 50, 14, kGroup},
    {Ctl::Button, 2, "ｷｬﾝｾﾙ", 70, 100, 50, 14},
};

constexpr DialogTemplate kTemplates[] = {
    {132, "塗りつぶし", 134, 121, 9, kSolidFill},
};

}  // namespace

std::span<const DialogTemplate> EditingDialogTemplates() { return kTemplates; }

}  // namespace res
