// A small dialog template with one control of each kind for the dialog-layer tests.
#pragma once

#include "res/dialog_template.h"

namespace dialogtest {

using res::Ctl;

inline constexpr res::ControlTemplate kControls[] = {
    {Ctl::Edit, 1000, nullptr, 7, 7, 40, 14, res::kGroup},  // int 1..100
    {Ctl::Edit, 1001, nullptr, 50, 7, 40, 14},              // int 10..20
    {Ctl::Edit, 1002, nullptr, 93, 7, 40, 14},              // text, at most 5 characters
    {Ctl::Edit, 1003, nullptr, 136, 7, 40, 14},             // real 0.5..2
    {Ctl::Check, 1010, "確認", 7, 25, 40, 10, res::kGroup},
    // A radio group with a slider among its buttons: only radio buttons count.
    {Ctl::Radio, 1020, "A", 7, 40, 30, 10, res::kGroup},
    {Ctl::Radio, 1021, "B", 40, 40, 30, 10},
    {Ctl::Slider, 1030, nullptr, 73, 40, 40, 14},
    {Ctl::Radio, 1022, "C", 116, 40, 30, 10},
    {Ctl::Radio, 1040, "X", 7, 55, 30, 10, res::kGroup},
    {Ctl::Radio, 1041, "Y", 40, 55, 30, 10},
    {Ctl::Slider, 1050, nullptr, 7, 70, 80, 14, res::kGroup | res::kTicksBoth},
    {Ctl::Edit, 1051, nullptr, 90, 70, 25, 14, res::kReadOnly | res::kRight},
    {Ctl::Edit, 1060, nullptr, 7, 88, 40, 14, res::kNumber},
    {Ctl::Spin, 1061, nullptr, 0, 0, 10, 14, res::kBuddyRight},
    {Ctl::ListBox, 1070, nullptr, 7, 105, 60, 40, res::kGroup},
    {Ctl::ComboBox, 1071, nullptr, 70, 105, 60, 60},
    {Ctl::Pane, 1080, nullptr, 140, 105, 40, 40, res::kBorder},
    {Ctl::Static, 1090, "ラベル", 7, 150, 40, 8},
    {Ctl::GroupBox, res::IDC_STATIC, "枠", 2, 2, 190, 160},
    {Ctl::Progress, 1095, nullptr, 7, 165, 100, 8, res::kHidden},
    {Ctl::DefButton, 1, "OK", 80, 180, 50, 14, res::kGroup},
    {Ctl::Button, 2, "ｷｬﾝｾﾙ", 137, 180, 50, 14},
};

inline constexpr res::DialogTemplate kTemplate = {9000, "試験", 195, 200, 9, kControls};

}  // namespace dialogtest
