// Dialog templates of the cell and texture dialogs: beads, crystal, twill,
// cylinder, chocolate bar, pyramid, patterns, polygon and random-polygon
// mosaics, circles, liquid, painting and glass. Every effect dialog has its
// preview pane 1063 and its thumbnail pane 1064.
#include "res/dialog_templates.h"

namespace res {
namespace {

// Beads sets the layout that most dialogs in this file follow. The bordered pane 1063 is on the
// left and pane 1064 is at the top right. Under 1064 are rows of label, slider and read-only value
// edit, 18 apart (sliders at y 130, 148, 166, 184, each label 3 lower). Sliders pair with edits by
// row: 1066 with 1055, 1067 with 1056, 1068 with 1057, 1069 with 1061. Radio 1059 opens a group
// and the next kGroup is on OK, so arrow keys move only between the two overlap radios.
constexpr ControlTemplate kBeads[] = {
    {Ctl::Pane, 1063, nullptr, 7, 7, 151, 165, kBorder},
    {Ctl::Pane, 1064, nullptr, 172, 7, 136, 115, kBorder},
    {Ctl::Static, IDC_STATIC, "半径", 174, 133, 30, 8},
    {Ctl::Slider, 1066, nullptr, 205, 130, 76, 14, kTicksBoth | kGroup},
    {Ctl::Edit, 1055, nullptr, 283, 130, 23, 14, kReadOnly | kRight},
    {Ctl::Static, IDC_STATIC, "光源", 174, 151, 30, 8},
    {Ctl::Slider, 1067, nullptr, 205, 148, 76, 14, kTicksBoth | kGroup},
    {Ctl::Edit, 1056, nullptr, 283, 148, 23, 14, kReadOnly | kRight},
    {Ctl::Static, IDC_STATIC, "陰影", 174, 169, 30, 8},
    {Ctl::Slider, 1068, nullptr, 205, 166, 76, 14, kTicksBoth | kGroup},
    {Ctl::Edit, 1057, nullptr, 283, 166, 23, 14, kReadOnly | kRight},
    {Ctl::Static, IDC_STATIC, "四角さ", 174, 187, 30, 8},
    {Ctl::Slider, 1069, nullptr, 205, 184, 76, 14, kTicksBoth | kGroup},
    {Ctl::Edit, 1061, nullptr, 283, 184, 23, 14, kReadOnly | kRight},
    {Ctl::GroupBox, IDC_STATIC, "重なり", 7, 178, 151, 26},
    {Ctl::Radio, 1059, "シングル", 14, 189, 46, 10, kGroup},
    {Ctl::Radio, 1060, "ダブル", 62, 189, 46, 10},
    {Ctl::DefButton, 1, "OK", 190, 212, 50, 14, kGroup},
    {Ctl::Button, 2, "ｷｬﾝｾﾙ", 251, 212, 50, 14},
};

// Circle mosaic has larger panes (174 by 199 and 154 by 138), so its rows sit at y 161 and 186 and
// end at x 347, the right edge of pane 1064 (193 + 154). The second row starts at x 239, so its
// slider is 58 wide against 114 for the radius; both value edits stay at x 324.
constexpr ControlTemplate kCircleMosaic[] = {
    {Ctl::Pane, 1063, nullptr, 7, 7, 174, 199, kBorder},
    {Ctl::Pane, 1064, nullptr, 193, 7, 154, 138, kBorder},
    {Ctl::Static, IDC_STATIC, "半径", 188, 161, 15, 8},
    {Ctl::Slider, 1066, nullptr, 206, 161, 114, 14, kTicksBoth | kGroup},
    {Ctl::Edit, 1055, nullptr, 324, 161, 23, 14, kReadOnly | kRight},
    {Ctl::Static, IDC_STATIC, "四角さ", 239, 186, 20, 8},
    {Ctl::Slider, 1067, nullptr, 262, 186, 58, 14, kTicksBoth | kGroup},
    {Ctl::Edit, 1056, nullptr, 324, 186, 23, 14, kReadOnly | kRight},
    {Ctl::DefButton, 1, "OK", 239, 225, 50, 14, kGroup},
    {Ctl::Button, 2, "ｷｬﾝｾﾙ", 297, 225, 50, 14},
};

// Chocolate has five value rows with sliders 62 wide and value edits 37 wide. Those edits start at
// x 269 and still end at x 306, like the 23-wide edits at x 283 in beads. The fifth pair is slider
// 1070 with edit 1062. The radio box reuses the fifth row's label 送り for the horizontal or
// vertical feed choice.
constexpr ControlTemplate kChocolate[] = {
    {Ctl::Pane, 1063, nullptr, 7, 7, 151, 165, kBorder},
    {Ctl::Pane, 1064, nullptr, 172, 7, 136, 115, kBorder},
    {Ctl::Static, IDC_STATIC, "幅", 174, 133, 30, 8},
    {Ctl::Slider, 1066, nullptr, 205, 130, 62, 14, kTicksBoth | kGroup},
    {Ctl::Edit, 1055, nullptr, 269, 130, 37, 14, kReadOnly | kRight},
    {Ctl::Static, IDC_STATIC, "長さ", 174, 151, 30, 8},
    {Ctl::Slider, 1067, nullptr, 205, 148, 62, 14, kTicksBoth | kGroup},
    {Ctl::Edit, 1056, nullptr, 269, 148, 37, 14, kReadOnly | kRight},
    {Ctl::Static, IDC_STATIC, "深さ", 174, 169, 30, 8},
    {Ctl::Slider, 1068, nullptr, 205, 166, 62, 14, kTicksBoth | kGroup},
    {Ctl::Edit, 1057, nullptr, 269, 166, 37, 14, kReadOnly | kRight},
    {Ctl::Static, IDC_STATIC, "陰陽", 174, 187, 30, 8},
    {Ctl::Slider, 1069, nullptr, 205, 184, 62, 14, kTicksBoth | kGroup},
    {Ctl::Edit, 1061, nullptr, 269, 184, 37, 14, kReadOnly | kRight},
    {Ctl::Static, IDC_STATIC, "送り", 174, 205, 30, 8},
    {Ctl::Slider, 1070, nullptr, 205, 202, 62, 14, kTicksBoth | kGroup},
    {Ctl::Edit, 1062, nullptr, 269, 202, 37, 14, kReadOnly | kRight},
    {Ctl::GroupBox, IDC_STATIC, "送り", 7, 178, 151, 26},
    {Ctl::Radio, 1059, "横送り", 14, 189, 46, 10, kGroup},
    {Ctl::Radio, 1060, "縦送り", 62, 189, 46, 10},
    {Ctl::DefButton, 1, "OK", 190, 224, 50, 14, kGroup},
    {Ctl::Button, 2, "ｷｬﾝｾﾙ", 251, 224, 50, 14},
};

// Cylinder repeats the chocolate layout with 光源 and 陰影 in place of 深さ and 陰陽, and adds a second
// radio box 30 below the first. Radio 1072 carries its own kGroup, so 1072 and 1073 form a set
// apart from 1059 and 1060. OK drops 18 to y 242, and the kTemplates entry grows by the same 18
// (263 against 245).
constexpr ControlTemplate kCylinder[] = {
    {Ctl::Pane, 1063, nullptr, 7, 7, 151, 165, kBorder},
    {Ctl::Pane, 1064, nullptr, 172, 7, 136, 115, kBorder},
    {Ctl::Static, IDC_STATIC, "幅", 174, 133, 30, 8},
    {Ctl::Slider, 1066, nullptr, 205, 130, 62, 14, kTicksBoth | kGroup},
    {Ctl::Edit, 1055, nullptr, 269, 130, 37, 14, kReadOnly | kRight},
    {Ctl::Static, IDC_STATIC, "長さ", 174, 151, 30, 8},
    {Ctl::Slider, 1067, nullptr, 205, 148, 62, 14, kTicksBoth | kGroup},
    {Ctl::Edit, 1056, nullptr, 269, 148, 37, 14, kReadOnly | kRight},
    {Ctl::Static, IDC_STATIC, "光源", 174, 169, 30, 8},
    {Ctl::Slider, 1068, nullptr, 205, 166, 62, 14, kTicksBoth | kGroup},
    {Ctl::Edit, 1057, nullptr, 269, 166, 37, 14, kReadOnly | kRight},
    {Ctl::Static, IDC_STATIC, "陰影", 174, 187, 30, 8},
    {Ctl::Slider, 1069, nullptr, 205, 184, 62, 14, kTicksBoth | kGroup},
    {Ctl::Edit, 1061, nullptr, 269, 184, 37, 14, kReadOnly | kRight},
    {Ctl::Static, IDC_STATIC, "送り", 174, 205, 30, 8},
    {Ctl::Slider, 1070, nullptr, 205, 202, 62, 14, kTicksBoth | kGroup},
    {Ctl::Edit, 1062, nullptr, 269, 202, 37, 14, kReadOnly | kRight},
    {Ctl::GroupBox, IDC_STATIC, "送り", 7, 178, 151, 26},
    {Ctl::Radio, 1059, "横送り", 14, 189, 46, 10, kGroup},
    {Ctl::Radio, 1060, "縦送り", 62, 189, 46, 10},
    {Ctl::GroupBox, IDC_STATIC, "丸みの方向", 7, 208, 151, 26},
    {Ctl::Radio, 1072, "縦", 14, 219, 46, 10, kGroup},
    {Ctl::Radio, 1073, "横", 62, 219, 46, 10},
    {Ctl::DefButton, 1, "OK", 190, 242, 50, 14, kGroup},
    {Ctl::Button, 2, "ｷｬﾝｾﾙ", 251, 242, 50, 14},
};

// Crystal keeps the first three beads rows, but its radios are 1060 and 1061. In beads, chocolate
// and others, 1061 is the fourth row's value edit, so IDs are unique only within one template, not
// across dialogs.
constexpr ControlTemplate kCrystal[] = {
    {Ctl::Pane, 1063, nullptr, 7, 7, 151, 165, kBorder},
    {Ctl::Pane, 1064, nullptr, 172, 7, 136, 115, kBorder},
    {Ctl::Static, IDC_STATIC, "半径", 174, 133, 30, 8},
    {Ctl::Slider, 1066, nullptr, 205, 130, 76, 14, kTicksBoth | kGroup},
    {Ctl::Edit, 1055, nullptr, 283, 130, 23, 14, kReadOnly | kRight},
    {Ctl::Static, IDC_STATIC, "光源", 174, 151, 30, 8},
    {Ctl::Slider, 1067, nullptr, 205, 148, 76, 14, kTicksBoth | kGroup},
    {Ctl::Edit, 1056, nullptr, 283, 148, 23, 14, kReadOnly | kRight},
    {Ctl::Static, IDC_STATIC, "陰影", 174, 169, 30, 8},
    {Ctl::Slider, 1068, nullptr, 205, 166, 76, 14, kTicksBoth | kGroup},
    {Ctl::Edit, 1057, nullptr, 283, 166, 23, 14, kReadOnly | kRight},
    {Ctl::GroupBox, IDC_STATIC, "タイプ", 7, 178, 151, 26},
    {Ctl::Radio, 1060, "上向き", 14, 189, 46, 10, kGroup},
    {Ctl::Radio, 1061, "下向き", 62, 189, 46, 10},
    {Ctl::DefButton, 1, "OK", 190, 212, 50, 14, kGroup},
    {Ctl::Button, 2, "ｷｬﾝｾﾙ", 251, 212, 50, 14},
};

// Twill's twelve radios form a 3 by 4 grid, with columns at x 14, 62 and 110 and rows 12 apart
// from y 189 to 225; that is why its box is 62 high against 26 elsewhere. Array order, and so
// arrow-key order in the one group, runs left to right then down. The IDs do not follow that
// order: the first radio is 1187, the fifth 1060, the ninth 1059.
constexpr ControlTemplate kTwill[] = {
    {Ctl::Pane, 1063, nullptr, 7, 7, 151, 165, kBorder},
    {Ctl::Pane, 1064, nullptr, 172, 7, 136, 115, kBorder},
    {Ctl::Static, IDC_STATIC, "半径", 174, 133, 30, 8},
    {Ctl::Slider, 1066, nullptr, 205, 130, 76, 14, kTicksBoth | kGroup},
    {Ctl::Edit, 1055, nullptr, 283, 130, 23, 14, kReadOnly | kRight},
    {Ctl::Static, IDC_STATIC, "光源", 174, 151, 30, 8},
    {Ctl::Slider, 1067, nullptr, 205, 148, 76, 14, kTicksBoth | kGroup},
    {Ctl::Edit, 1056, nullptr, 283, 148, 23, 14, kReadOnly | kRight},
    {Ctl::Static, IDC_STATIC, "陰影", 174, 169, 30, 8},
    {Ctl::Slider, 1068, nullptr, 205, 166, 76, 14, kTicksBoth | kGroup},
    {Ctl::Edit, 1057, nullptr, 283, 166, 23, 14, kReadOnly | kRight},
    {Ctl::GroupBox, IDC_STATIC, "タイプ", 7, 178, 151, 62},
    {Ctl::Radio, 1187, "右から", 14, 189, 46, 10, kGroup},
    {Ctl::Radio, 1062, "左から", 62, 189, 46, 10},
    {Ctl::Radio, 1195, "上から", 110, 189, 46, 10},
    {Ctl::Radio, 1072, "下から", 14, 201, 46, 10},
    {Ctl::Radio, 1060, "左右１", 62, 201, 46, 10},
    {Ctl::Radio, 1061, "左右２", 110, 201, 46, 10},
    {Ctl::Radio, 1193, "上下１", 14, 213, 46, 10},
    {Ctl::Radio, 1194, "上下２", 62, 213, 46, 10},
    {Ctl::Radio, 1059, "編目１", 110, 213, 46, 10},
    {Ctl::Radio, 1188, "編目２", 14, 225, 46, 10},
    {Ctl::Radio, 1073, "球面", 62, 225, 46, 10},
    {Ctl::Radio, 1075, "四角錘", 110, 225, 46, 10},
    {Ctl::DefButton, 1, "OK", 190, 248, 50, 14, kGroup},
    {Ctl::Button, 2, "ｷｬﾝｾﾙ", 251, 248, 50, 14},
};

// Painting keeps only two value rows, so OK and cancel rise 30, from beads' y 212 to 182, and its
// kTemplates entry drops by the same 30 (203 against 233).
constexpr ControlTemplate kPainting[] = {
    {Ctl::Pane, 1063, nullptr, 7, 7, 151, 165, kBorder},
    {Ctl::Pane, 1064, nullptr, 172, 7, 136, 115, kBorder},
    {Ctl::Static, IDC_STATIC, "半径", 174, 133, 30, 8},
    {Ctl::Slider, 1066, nullptr, 205, 130, 76, 14, kTicksBoth | kGroup},
    {Ctl::Edit, 1055, nullptr, 283, 130, 23, 14, kReadOnly | kRight},
    {Ctl::Static, IDC_STATIC, "明るさ", 174, 151, 30, 8},
    {Ctl::Slider, 1067, nullptr, 205, 148, 76, 14, kTicksBoth | kGroup},
    {Ctl::Edit, 1056, nullptr, 283, 148, 23, 14, kReadOnly | kRight},
    {Ctl::DefButton, 1, "OK", 190, 182, 50, 14, kGroup},
    {Ctl::Button, 2, "ｷｬﾝｾﾙ", 251, 182, 50, 14},
};

// Glass has two value rows and three shape radios. The third column at x 110 ends at 156, inside
// the box edge at 158 (7 + 151).
constexpr ControlTemplate kGlass[] = {
    {Ctl::Pane, 1063, nullptr, 7, 7, 151, 165, kBorder},
    {Ctl::Pane, 1064, nullptr, 172, 7, 136, 115, kBorder},
    {Ctl::Static, IDC_STATIC, "幅", 174, 133, 30, 8},
    {Ctl::Slider, 1066, nullptr, 205, 130, 76, 14, kTicksBoth | kGroup},
    {Ctl::Edit, 1055, nullptr, 283, 130, 23, 14, kReadOnly | kRight},
    {Ctl::Static, IDC_STATIC, "長さ", 174, 151, 30, 8},
    {Ctl::Slider, 1067, nullptr, 205, 148, 76, 14, kTicksBoth | kGroup},
    {Ctl::Edit, 1056, nullptr, 283, 148, 23, 14, kReadOnly | kRight},
    {Ctl::GroupBox, IDC_STATIC, "形状", 7, 178, 151, 26},
    {Ctl::Radio, 1059, "三角形", 14, 189, 46, 10, kGroup},
    {Ctl::Radio, 1060, "ひし形", 62, 189, 46, 10},
    {Ctl::Radio, 1061, "六角形", 110, 189, 46, 10},
    {Ctl::DefButton, 1, "OK", 190, 212, 50, 14, kGroup},
    {Ctl::Button, 2, "ｷｬﾝｾﾙ", 251, 212, 50, 14},
};

// Pyramid frames its rows with two group boxes. ブロックサイズ spans y 122 to 164 around the rows at 132
// and 148, and 中心点 spans 166 to 208 around 176 and 192. Rows are 16 apart within a box and 28
// apart across boxes. The boxes come after the sliders in the array and carry no kGroup, so tab
// and group order match the other templates.
constexpr ControlTemplate kPyramid[] = {
    {Ctl::Pane, 1063, nullptr, 7, 7, 151, 165, kBorder},
    {Ctl::Pane, 1064, nullptr, 172, 7, 136, 115, kBorder},
    {Ctl::Static, IDC_STATIC, "幅", 174, 135, 30, 8},
    {Ctl::Slider, 1066, nullptr, 205, 132, 76, 14, kTicksBoth | kGroup},
    {Ctl::Edit, 1055, nullptr, 283, 132, 23, 14, kReadOnly | kRight},
    {Ctl::Static, IDC_STATIC, "長さ", 174, 151, 30, 8},
    {Ctl::Slider, 1067, nullptr, 205, 148, 76, 14, kTicksBoth | kGroup},
    {Ctl::Edit, 1056, nullptr, 283, 148, 23, 14, kReadOnly | kRight},
    {Ctl::Static, IDC_STATIC, "左 右", 174, 179, 30, 8},
    {Ctl::Slider, 1068, nullptr, 205, 176, 76, 14, kTicksBoth | kGroup},
    {Ctl::Edit, 1057, nullptr, 283, 176, 23, 14, kReadOnly | kRight},
    {Ctl::Static, IDC_STATIC, "下 上", 174, 195, 30, 8},
    {Ctl::Slider, 1069, nullptr, 205, 192, 76, 14, kTicksBoth | kGroup},
    {Ctl::Edit, 1061, nullptr, 283, 192, 23, 14, kReadOnly | kRight},
    {Ctl::GroupBox, IDC_STATIC, "ブロックサイズ", 168, 122, 143, 42},
    {Ctl::GroupBox, IDC_STATIC, "中心点", 168, 166, 143, 42},
    {Ctl::DefButton, 1, "OK", 190, 214, 50, 14, kGroup},
    {Ctl::Button, 2, "ｷｬﾝｾﾙ", 251, 214, 50, 14},
};

// Liquid gives its labels IDs 1202 and 1203 instead of IDC_STATIC, so they can be reached by ID.
// The longer label やわらかさ takes 38 width, so each slider moves to x 213 and narrows to 68, which
// keeps the value edit at x 283.
constexpr ControlTemplate kLiquid[] = {
    {Ctl::Pane, 1063, nullptr, 7, 7, 151, 165, kBorder},
    {Ctl::Pane, 1064, nullptr, 172, 7, 136, 115, kBorder},
    {Ctl::Static, 1202, "やわらかさ", 174, 133, 38, 8},
    {Ctl::Slider, 1066, nullptr, 213, 130, 68, 14, kTicksBoth | kGroup},
    {Ctl::Edit, 1055, nullptr, 283, 130, 23, 14, kReadOnly | kRight},
    {Ctl::Static, 1203, "光沢", 174, 151, 38, 8},
    {Ctl::Slider, 1067, nullptr, 213, 148, 68, 14, kTicksBoth | kGroup},
    {Ctl::Edit, 1056, nullptr, 283, 148, 23, 14, kReadOnly | kRight},
    {Ctl::DefButton, 1, "OK", 190, 182, 50, 14, kGroup},
    {Ctl::Button, 2, "ｷｬﾝｾﾙ", 251, 182, 50, 14},
};

// Random triangles is the smallest template here. Its panes sit side by side at 106 and 139 wide,
// with one slider 168 wide below them. Its kTemplates entry of 263 matches pane 1064's right edge
// at 256 (117 + 139) plus the usual 7 margin.
constexpr ControlTemplate kRandomPolygon[] = {
    {Ctl::Pane, 1063, nullptr, 7, 7, 106, 117, kBorder},
    {Ctl::Pane, 1064, nullptr, 117, 7, 139, 118, kBorder},
    {Ctl::Static, IDC_STATIC, "細かさ", 18, 135, 20, 8},
    {Ctl::Slider, 1066, nullptr, 43, 135, 168, 14, kTicksBoth | kGroup},
    {Ctl::Edit, 1055, nullptr, 213, 135, 22, 14, kReadOnly | kRight},
    {Ctl::DefButton, 1, "OK", 127, 168, 50, 14, kGroup},
    {Ctl::Button, 2, "ｷｬﾝｾﾙ", 185, 168, 50, 14},
};

// Pattern gives every label an ID (1185, 1184, 1204, 1205, 1207) and its background box ID 1206,
// with 1048 as the colour swatch pane. Light source and roll reuse several of these IDs. Here 1059
// is the colour button, while most other templates use 1059 as a radio. Rows step about 24 instead
// of 18, and the fifth row's wider label pushes its slider to x 215.
constexpr ControlTemplate kPattern[] = {
    {Ctl::Pane, 1063, nullptr, 7, 7, 151, 165, kBorder},
    {Ctl::Pane, 1064, nullptr, 172, 7, 136, 115, kBorder},
    {Ctl::Static, 1185, "間隔", 174, 136, 15, 8},
    {Ctl::Slider, 1066, nullptr, 197, 136, 84, 14, kTicksBoth | kGroup},
    {Ctl::Edit, 1055, nullptr, 283, 136, 23, 14, kReadOnly | kRight},
    {Ctl::Static, 1184, "半径", 174, 160, 23, 8},
    {Ctl::Slider, 1067, nullptr, 197, 160, 84, 14, kTicksBoth | kGroup},
    {Ctl::Edit, 1056, nullptr, 283, 160, 23, 14, kReadOnly | kRight},
    {Ctl::Static, 1204, "明るさ", 174, 184, 23, 8},
    {Ctl::Slider, 1068, nullptr, 197, 184, 84, 14, kTicksBoth | kGroup},
    {Ctl::Edit, 1057, nullptr, 283, 184, 23, 14, kReadOnly | kRight},
    {Ctl::Static, 1205, "陰影", 174, 208, 23, 8},
    {Ctl::Slider, 1069, nullptr, 197, 208, 84, 14, kTicksBoth | kGroup},
    {Ctl::Edit, 1061, nullptr, 283, 208, 23, 14, kReadOnly | kRight},
    {Ctl::Static, 1207, "光源の位置", 174, 231, 38, 8},
    {Ctl::Slider, 1070, nullptr, 215, 231, 66, 14, kTicksBoth | kGroup},
    {Ctl::Edit, 1062, nullptr, 283, 231, 23, 14, kReadOnly | kRight},
    {Ctl::GroupBox, 1206, "背景色", 17, 190, 132, 64},
    {Ctl::Pane, 1048, nullptr, 33, 203, 38, 39, kBorder},
    {Ctl::Button, 1059, "カラー設定", 83, 217, 50, 14, kGroup},
    {Ctl::DefButton, 1, "OK", 181, 258, 50, 14, kGroup},
    {Ctl::Button, 2, "ｷｬﾝｾﾙ", 245, 258, 50, 14},
};

// Polygon has one value row, whose label keeps ID 1185 as in pattern. The buttons at y 172 start
// right where pane 1063 ends (7 + 165).
constexpr ControlTemplate kPolygon[] = {
    {Ctl::Pane, 1063, nullptr, 7, 7, 151, 165, kBorder},
    {Ctl::Pane, 1064, nullptr, 172, 7, 136, 115, kBorder},
    {Ctl::Static, 1185, "一辺の長さ", 174, 137, 34, 8},
    {Ctl::Slider, 1066, nullptr, 213, 137, 68, 14, kTicksBoth | kGroup},
    {Ctl::Edit, 1055, nullptr, 283, 137, 23, 14, kReadOnly | kRight},
    {Ctl::DefButton, 1, "OK", 190, 172, 50, 14, kGroup},
    {Ctl::Button, 2, "ｷｬﾝｾﾙ", 251, 172, 50, 14},
};

// Each entry ties a dialog ID to its title and control array, and entries run in ascending ID
// order. Templates with the same layout share the same numbers: beads, crystal and glass all have
// 315 and 233.
constexpr DialogTemplate kTemplates[] = {
    {148, "ビーズ", 315, 233, 9, kBeads},
    {149, "円形", 354, 246, 9, kCircleMosaic},
    {150, "板チョコ", 315, 245, 9, kChocolate},
    {151, "円筒", 315, 263, 9, kCylinder},
    {152, "結晶", 315, 233, 9, kCrystal},
    {154, "ツイル", 315, 269, 9, kTwill},
    {155, "絵画", 315, 203, 9, kPainting},
    {156, "ガラス効果", 315, 233, 9, kGlass},
    {161, "四角錘", 315, 235, 9, kPyramid},
    {177, "液体", 315, 203, 9, kLiquid},
    {182, "ランダムな三角形", 263, 189, 9, kRandomPolygon},
    {185, "ﾀﾞｲｱﾛｸﾞ", 315, 279, 9, kPattern},
    {186, "ﾀﾞｲｱﾛｸﾞ", 315, 193, 9, kPolygon},
};

}  // namespace

// The span views the file-local constexpr array, which has static storage, so it stays valid for
// the whole run and nothing is copied.
std::span<const DialogTemplate> CellMosaicDialogTemplates() { return kTemplates; }

}  // namespace res
