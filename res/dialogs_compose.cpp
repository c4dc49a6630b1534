// Dialog templates of the editor's compose mode: the source picture (164)
// and the way an opened mask meets the current one (172).
#include "res/dialog_templates.h"

namespace res {
namespace {

// 合成画像の設定: the history states to blend in, with a preview of the chosen one.
constexpr ControlTemplate kCompositeSource[] = {
    {Ctl::Static, IDC_STATIC, "現在編集中の画像に合成する\n画像を選んでください。", 7, 7, 150, 18},
    {Ctl::ListBox, 1199, nullptr, 7, 30, 110, 150, kGroup},
    {Ctl::Pane, 1064, nullptr, 124, 30, 150, 150, kBorder},
    {Ctl::DefButton, 1, "OK", 164, 188, 50, 14, kGroup},
    {Ctl::Button, 2, "ｷｬﾝｾﾙ", 224, 188, 50, 14},
};

// マスクを開く: 新規に開く, 明るい方を採用 or 暗い方を採用.
constexpr ControlTemplate kMaskOpen[] = {
    {Ctl::GroupBox, IDC_STATIC, "現在のマスクとの合成方法", 7, 7, 130, 58},
    {Ctl::Radio, 1059, "新規に開く", 15, 20, 110, 10, kGroup},
    {Ctl::Radio, 1060, "明るい方を採用", 15, 34, 110, 10},
    {Ctl::Radio, 1061, "暗い方を採用", 15, 48, 110, 10},
    {Ctl::DefButton, 1, "OK", 145, 7, 50, 14, kGroup},
    {Ctl::Button, 2, "ｷｬﾝｾﾙ", 145, 25, 50, 14},
};

constexpr DialogTemplate kTemplates[] = {
    {164, "合成画像の設定", 281, 209, 9, kCompositeSource},
    {172, "マスクを開く", 202, 72, 9, kMaskOpen},
};

}  // namespace

std::span<const DialogTemplate> ComposeDialogTemplates() { return kTemplates; }

}  // namespace res
