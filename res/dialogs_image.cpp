// Dialog templates of the picture layer: the save-option dialogs.
#include "res/dialog_templates.h"

namespace res {
namespace {

// Slider 1066 is paired with the read-only edit 1055 beside it, and the 高圧縮 and 高画質 labels flank
// the slider's two ends; the 1192 check then starts its own group.
constexpr ControlTemplate kJpegSave[] = {
    {Ctl::GroupBox, IDC_STATIC, "圧縮率の設定", 7, 7, 180, 53},
    {Ctl::Static, IDC_STATIC, "高圧縮", 18, 24, 22, 8},
    {Ctl::Static, IDC_STATIC, "高画質", 126, 24, 22, 8},
    {Ctl::Slider, 1066, nullptr, 34, 32, 97, 14, kTicksBoth | kGroup},
    {Ctl::Edit, 1055, nullptr, 153, 32, 23, 14, kReadOnly | kRight},
    {Ctl::Check, 1192, "プログレッシブ", 19, 68, 58, 10, kGroup},
    {Ctl::DefButton, 1, "OK", 80, 89, 50, 14, kGroup},
    {Ctl::Button, 2, "ｷｬﾝｾﾙ", 137, 89, 50, 14},
};

// 1059 opens the radio group with kGroup and the OK button's kGroup closes it, so the two
// compression radios form one choice.
constexpr ControlTemplate kTiffSave[] = {
    {Ctl::GroupBox, IDC_STATIC, "圧縮", 21, 15, 142, 40},
    {Ctl::Radio, 1059, "非圧縮", 37, 33, 37, 10, kGroup},
    {Ctl::Radio, 1060, "PACKBITS圧縮", 86, 33, 61, 10},
    {Ctl::DefButton, 1, "OK", 55, 68, 50, 14, kGroup},
    {Ctl::Button, 2, "ｷｬﾝｾﾙ", 112, 68, 50, 14},
};

constexpr ControlTemplate kPngSave[] = {
    {Ctl::Check, 1192, "インタレース", 19, 16, 51, 10, kGroup},
    {Ctl::DefButton, 1, "OK", 17, 40, 50, 14, kGroup},
    {Ctl::Button, 2, "ｷｬﾝｾﾙ", 74, 40, 50, 14},
};

// Ids 167 to 169, one per save format, each with its caption and its control array.
constexpr DialogTemplate kTemplates[] = {
    {167, "Jpeg形式で保存", 195, 110, 9, kJpegSave},
    {168, "TIFF形式で保存", 186, 89, 9, kTiffSave},
    {169, "PNG形式で保存", 134, 61, 9, kPngSave},
};

}  // namespace

std::span<const DialogTemplate> ImageDialogTemplates() { return kTemplates; }

}  // namespace res
