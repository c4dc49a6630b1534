// Dialog templates of the blur and sharpen family: blur 137, unsharp mask
// 138, custom filter 139, motion blur 140, brightness maximum and minimum 147.
#include <array>

#include "res/dialog_templates.h"

namespace res {
namespace {

// The read-only edit 1055 beside slider 1066 only shows a value that the code writes. Slider 1196
// and progress bar 1186 start hidden and share the row at y 150.
constexpr ControlTemplate kBlur[] = {
    {Ctl::Pane, 1063, nullptr, 7, 7, 176, 187},
    {Ctl::Pane, 1064, nullptr, 190, 7, 111, 106},
    {Ctl::Static, IDC_STATIC, "強度", 190, 120, 40, 8},
    {Ctl::Slider, 1066, "Slider1", 190, 130, 80, 15, kGroup},
    {Ctl::Edit, 1055, nullptr, 272, 130, 29, 14, kReadOnly | kRight},
    {Ctl::Slider, 1196, "Slider1", 190, 150, 80, 15, kHidden},
    {Ctl::Progress, 1186, "Progress1", 190, 150, 111, 8, kHidden},
    {Ctl::DefButton, 1, "OK", 190, 180, 53, 14, kGroup},
    {Ctl::Button, 2, "ｷｬﾝｾﾙ", 248, 180, 53, 14},
};

// Hidden sliders 1196 and 1198 lie exactly over the visible sliders 1066 and 1067, with the same
// x, y and size.
constexpr ControlTemplate kUnsharp[] = {
    {Ctl::Pane, 1063, nullptr, 7, 7, 140, 114},
    {Ctl::Pane, 1064, nullptr, 154, 7, 147, 141},
    {Ctl::Static, 1185, "半径", 7, 128, 40, 8},
    {Ctl::Slider, 1066, "Slider1", 7, 138, 105, 15, kGroup},
    {Ctl::Edit, 1055, nullptr, 114, 138, 33, 14, kReadOnly | kRight},
    {Ctl::Static, 1184, "明るさ", 7, 156, 40, 8},
    {Ctl::Slider, 1067, "Slider1", 7, 166, 105, 15, kGroup},
    {Ctl::Edit, 1056, nullptr, 114, 166, 33, 14, kReadOnly | kRight},
    {Ctl::Slider, 1196, "Slider1", 7, 138, 105, 15, kHidden},
    {Ctl::Slider, 1198, "Slider1", 7, 166, 105, 15, kHidden},
    {Ctl::Progress, 1186, "Progress1", 154, 152, 147, 8, kHidden},
    {Ctl::DefButton, 1, "OK", 190, 167, 53, 14, kGroup},
    {Ctl::Button, 2, "ｷｬﾝｾﾙ", 248, 167, 53, 14},
};

// The 121 coefficient edits, row by row from the top: 1055 to 1057, 1061 to
// 1068, 1070 to 1176, 1179 to 1181.
constexpr int CoefficientId(int i) {
  // Maps the row-major cell index to an id in four runs. For example, i = 2 gives 1057, i = 3
  // gives 1061, i = 12 gives 1071 and i = 120 gives 1181. The runs skip 1177 and 1178, which the
  // two panes below use.
  if (i < 3) return 1055 + i;
  if (i < 11) return 1061 + (i - 3);
  if (i < 118) return 1070 + (i - 11);
  return 1179 + (i - 118);
}

// Must equal the length of others below, whose entries fill the tail of the array.
constexpr int kCustomOthers = 9;
constexpr std::array<ControlTemplate, 121 + kCustomOthers> MakeCustomFilter() {
  std::array<ControlTemplate, 121 + kCustomOthers> controls{};
  // Cell i sits at column i % 11 and row i / 11, 25 units across and 20 down. For example, i = 120
  // lands at x 270, y 222 and ends at x 291, left of the panes at x 300. Only cell 0 starts a
  // group.
  for (int i = 0; i < 121; ++i)
    controls[std::size_t(i)] = {Ctl::Edit, CoefficientId(i), nullptr, 20 + 25 * (i % 11), 22 + 20 * (i / 11), 21, 14,
                                kRight | (i == 0 ? kGroup : 0u)};
  const ControlTemplate others[kCustomOthers] = {
      {Ctl::Pane, 1177, nullptr, 300, 7, 118, 116},
      {Ctl::Pane, 1178, nullptr, 300, 128, 117, 95},
      {Ctl::Static, IDC_STATIC, "重み係数", 20, 248, 40, 8},
      {Ctl::Edit, 1182, nullptr, 62, 246, 30, 14, kRight | kGroup},
      {Ctl::Button, 1183, "リセット", 100, 246, 50, 14, kGroup},
      {Ctl::Check, 1192, "プレビュー", 300, 228, 60, 10, kGroup},
      {Ctl::Progress, 1186, "Progress1", 300, 240, 117, 8, kHidden},
      {Ctl::DefButton, 1, "OK", 300, 252, 55, 14, kGroup},
      {Ctl::Button, 2, "ｷｬﾝｾﾙ", 362, 252, 55, 14},
  };
  // The other controls take indices 121 to 129, after the grid.
  for (int i = 0; i < kCustomOthers; ++i) controls[std::size_t(121 + i)] = others[i];
  return controls;
}

// Evaluated at compile time, so an out-of-range index in MakeCustomFilter stops compilation.
constexpr auto kCustomFilter = MakeCustomFilter();

// The six direction radios form one group from 1059, which ends at the OK button, the next control
// with kGroup.
constexpr ControlTemplate kMotionBlur[] = {
    {Ctl::Pane, 1063, nullptr, 7, 7, 150, 150},
    {Ctl::Pane, 1064, nullptr, 165, 7, 120, 96},
    {Ctl::GroupBox, IDC_STATIC, "方向", 165, 108, 120, 52},
    {Ctl::Radio, 1059, "水平", 172, 119, 54, 10, kGroup},
    {Ctl::Radio, 1060, "垂直", 228, 119, 54, 10},
    {Ctl::Radio, 1061, "右斜め", 172, 132, 54, 10},
    {Ctl::Radio, 1062, "左斜め", 228, 132, 54, 10},
    {Ctl::Radio, 1187, "縦横四方", 172, 145, 54, 10},
    {Ctl::Radio, 1188, "斜め四方", 228, 145, 54, 10},
    {Ctl::Progress, 1186, "Progress1", 165, 163, 120, 8, kHidden},
    {Ctl::DefButton, 1, "OK", 165, 174, 56, 14, kGroup},
    {Ctl::Button, 2, "ｷｬﾝｾﾙ", 229, 174, 56, 14},
};

// The nine shape radios form one group from 1059 to 1195. The hidden slider 1196 lies exactly over
// the radius slider 1066.
constexpr ControlTemplate kMaxMin[] = {
    {Ctl::Pane, 1063, nullptr, 7, 7, 150, 150},
    {Ctl::Pane, 1064, nullptr, 165, 7, 120, 96},
    {Ctl::Static, IDC_STATIC, "半径", 165, 108, 40, 8},
    {Ctl::Slider, 1066, "Slider1", 165, 118, 90, 15, kGroup},
    {Ctl::Edit, 1055, nullptr, 257, 118, 28, 14, kReadOnly | kRight},
    {Ctl::Slider, 1196, "Slider1", 165, 118, 90, 15, kHidden},
    {Ctl::GroupBox, IDC_STATIC, "形状", 7, 162, 278, 52},
    {Ctl::Radio, 1059, "円形", 14, 174, 40, 10, kGroup},
    {Ctl::Radio, 1060, "矩形", 56, 174, 40, 10},
    {Ctl::Radio, 1061, "ひし形", 98, 174, 40, 10},
    {Ctl::Radio, 1062, "水平", 140, 174, 40, 10},
    {Ctl::Radio, 1187, "垂直", 182, 174, 40, 10},
    {Ctl::Radio, 1188, "右斜め", 224, 174, 40, 10},
    {Ctl::Radio, 1193, "左斜め", 14, 192, 40, 10},
    {Ctl::Radio, 1194, "十字", 56, 192, 40, 10},
    {Ctl::Radio, 1195, "斜め十時", 98, 192, 44, 10},
    {Ctl::DefButton, 1, "OK", 165, 220, 56, 14, kGroup},
    {Ctl::Button, 2, "ｷｬﾝｾﾙ", 229, 220, 56, 14},
};

// Controls stay inside each client size. For example, the blur Cancel button ends at 248 + 53 =
// 301 of width 308 and at 180 + 14 = 194 of height 201.
constexpr DialogTemplate kTemplates[] = {
    {137, "ぼかし", 308, 201, 9, kBlur},
    {138, "アンシャープマスク", 308, 188, 9, kUnsharp},
    {139, "カスタムフィルタ", 424, 273, 9, kCustomFilter},
    {140, "ぶれ", 292, 195, 9, kMotionBlur},
    {147, "ﾀﾞｲｱﾛｸﾞ", 292, 241, 9, kMaxMin},
};

}  // namespace

// The span covers a static array, so both the span and the pointers that AllDialogTemplates keeps
// into it stay valid for the whole run.
std::span<const DialogTemplate> BlurFilterDialogTemplates() { return kTemplates; }

}  // namespace res
