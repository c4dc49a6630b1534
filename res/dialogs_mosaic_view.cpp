// Dialog templates of the finished mosaic's tools: the tile mask (215) and the
// viewing settings (216).
#include "res/dialog_templates.h"

namespace res {
namespace {

constexpr ControlTemplate kTileMask[] = {
    {Ctl::Static, IDC_STATIC, "マスクするコマ数", 7, 9, 100, 8},
    {Ctl::Slider, 1278, nullptr, 7, 21, 180, 15, kTicksBottom | kGroup},
    {Ctl::Edit, 1279, nullptr, 193, 21, 40, 14, kReadOnly | kRight | kGroup},
    {Ctl::GroupBox, IDC_STATIC, "マスクする場所", 7, 44, 226, 42},
    {Ctl::Radio, 1059, "細かい部分をマスクする", 17, 57, 200, 10, kGroup},
    {Ctl::Radio, 1060, "粗い部分をマスクする", 17, 71, 200, 10},
    {Ctl::DefButton, 1, "OK", 241, 7, 50, 14, kGroup},
    {Ctl::Button, 2, "ｷｬﾝｾﾙ", 241, 25, 50, 14},
};

// The count edit sits beside 回数指定 but comes after both radio buttons, so
// that it does not split their group.
constexpr ControlTemplate kViewingSettings[] = {
    {Ctl::GroupBox, IDC_STATIC, "繰り返し回数", 7, 7, 150, 46},
    {Ctl::Radio, 1059, "回数指定", 17, 21, 50, 10, kGroup},
    {Ctl::Radio, 1060, "無制限", 17, 36, 50, 10},
    {Ctl::Edit, 1055, nullptr, 72, 19, 40, 14, kNumber | kRight | kGroup},
    {Ctl::Static, IDC_STATIC, "回", 116, 22, 12, 8},
    {Ctl::GroupBox, IDC_STATIC, "停止時間", 7, 58, 150, 50},
    {Ctl::Static, IDC_STATIC, "配置後", 17, 73, 40, 8},
    {Ctl::Edit, 1056, nullptr, 62, 70, 40, 14, kRight | kGroup},
    {Ctl::Static, IDC_STATIC, "秒", 106, 73, 12, 8},
    {Ctl::Static, IDC_STATIC, "完成後", 17, 91, 40, 8},
    {Ctl::Edit, 1057, nullptr, 62, 88, 40, 14, kNumber | kRight | kGroup},
    {Ctl::Static, IDC_STATIC, "秒", 106, 91, 12, 8},
    {Ctl::GroupBox, IDC_STATIC, "背景画像", 7, 113, 150, 42},
    {Ctl::Radio, 1061, "背景画像を表示", 17, 126, 120, 10, kGroup},
    {Ctl::Radio, 1062, "背景画像を隠す", 17, 140, 120, 10},
    {Ctl::DefButton, 1, "OK", 165, 7, 50, 14, kGroup},
    {Ctl::Button, 2, "ｷｬﾝｾﾙ", 165, 25, 50, 14},
};

constexpr DialogTemplate kTemplates[] = {
    {215, "マスク", 298, 92, 9, kTileMask},
    {216, "観賞設定", 222, 162, 9, kViewingSettings},
};

}  // namespace

std::span<const DialogTemplate> MosaicViewDialogTemplates() { return kTemplates; }

}  // namespace res
