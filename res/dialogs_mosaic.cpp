// Dialog templates of the mosaic maker: the settings dialog (209) and the
// background rotation choice (218).
#include "res/dialog_templates.h"

namespace res {
namespace {

// フォトモザイク設定: three columns. Left: sizes, colour corrections and the
// cell counts; middle: the tile selection method; right: error diffusion and
// the settings-file buttons.
constexpr ControlTemplate kMosaicSettings[] = {
    // ---- 背景画像の設定 ---------------------------------------------------
    {Ctl::GroupBox, IDC_STATIC, "背景画像の設定", 7, 7, 283, 84},
    {Ctl::Static, IDC_STATIC, "幅（ピクセル）", 124, 20, 70, 8, kCenter},
    {Ctl::Static, IDC_STATIC, "高さ（ピクセル）", 204, 20, 74, 8, kCenter},
    {Ctl::Static, IDC_STATIC, "背景画像サイズ", 15, 34, 104, 8},
    {Ctl::Edit, 1055, nullptr, 129, 31, 60, 14, kReadOnly | kRight | kGroup},
    {Ctl::Static, IDC_STATIC, "×", 193, 34, 8, 8, kCenter},
    {Ctl::Edit, 1056, nullptr, 211, 31, 60, 14, kReadOnly | kRight},
    {Ctl::Static, IDC_STATIC, "フォトモザイク画像サイズ", 15, 55, 104, 8},
    {Ctl::Edit, 1057, nullptr, 129, 52, 60, 14, kNumber | kRight},
    {Ctl::Static, IDC_STATIC, "×", 193, 55, 8, 8, kCenter},
    {Ctl::Edit, 1058, nullptr, 211, 52, 60, 14, kNumber | kRight},
    {Ctl::Check, 1247, "縦横比を保つ", 129, 73, 80, 10, kGroup},

    // ---- コマ画像の設定 ---------------------------------------------------
    {Ctl::GroupBox, IDC_STATIC, "コマ画像の設定", 7, 96, 283, 84},
    {Ctl::Static, IDC_STATIC, "幅（ピクセル）", 124, 109, 70, 8, kCenter},
    {Ctl::Static, IDC_STATIC, "高さ（ピクセル）", 204, 109, 74, 8, kCenter},
    {Ctl::Static, IDC_STATIC, "コマ画像選択画像サイズ", 15, 123, 104, 8},
    {Ctl::Edit, 1059, nullptr, 129, 120, 60, 14, kReadOnly | kRight | kGroup},
    {Ctl::Static, IDC_STATIC, "×", 193, 123, 8, 8, kCenter},
    {Ctl::Edit, 1060, nullptr, 211, 120, 60, 14, kReadOnly | kRight},
    {Ctl::Static, IDC_STATIC, "一コマの画像サイズ", 15, 144, 104, 8},
    {Ctl::Edit, 1061, nullptr, 129, 141, 60, 14, kNumber | kRight},
    {Ctl::Static, IDC_STATIC, "×", 193, 144, 8, 8, kCenter},
    {Ctl::Edit, 1062, nullptr, 211, 141, 60, 14, kNumber | kRight},
    {Ctl::Check, 1248, "縦横比を保つ", 129, 162, 80, 10, kGroup},

    // ---- 色補正 -----------------------------------------------------------
    {Ctl::GroupBox, IDC_STATIC, "色補正", 7, 185, 283, 119},
    {Ctl::Check, 1249, "コマ画像を補正する", 15, 199, 120, 10, kGroup},
    {Ctl::Slider, 1251, nullptr, 15, 211, 222, 15, kTicksBottom | kGroup},
    {Ctl::Edit, 1256, nullptr, 243, 211, 34, 14, kReadOnly | kRight},
    {Ctl::Check, 1250, "背景画像を補正する", 15, 232, 120, 10, kGroup},
    {Ctl::Slider, 1252, nullptr, 15, 244, 222, 15, kTicksBottom | kGroup},
    {Ctl::Edit, 1257, nullptr, 243, 244, 34, 14, kReadOnly | kRight},
    {Ctl::Check, 1262, "背景画像を透過する", 15, 265, 120, 10, kGroup},
    {Ctl::Slider, 1263, nullptr, 15, 277, 222, 15, kTicksBottom | kGroup},
    {Ctl::Edit, 1264, nullptr, 243, 277, 34, 14, kReadOnly | kRight},

    // ---- 枚数の確認 -------------------------------------------------------
    {Ctl::GroupBox, IDC_STATIC, "枚数の確認", 7, 309, 283, 90},
    {Ctl::Static, IDC_STATIC, "幅方向のコマ数", 15, 323, 72, 8, kCenter},
    {Ctl::Static, IDC_STATIC, "高さ方向のコマ数", 101, 323, 76, 8, kCenter},
    {Ctl::Static, IDC_STATIC, "総コマ数", 195, 323, 80, 8, kCenter},
    {Ctl::Edit, 1066, nullptr, 21, 335, 60, 14, kReadOnly | kRight | kGroup},
    {Ctl::Static, IDC_STATIC, "×", 85, 338, 12, 8, kCenter},
    {Ctl::Edit, 1067, nullptr, 109, 335, 60, 14, kReadOnly | kRight},
    {Ctl::Static, IDC_STATIC, "＝", 173, 338, 16, 8, kCenter},
    {Ctl::Edit, 1064, nullptr, 201, 335, 70, 14, kReadOnly | kRight},
    {Ctl::Static, IDC_STATIC, "使用可能なコマ数", 109, 366, 86, 8, kRight},
    {Ctl::Edit, 1063, nullptr, 201, 363, 70, 14, kReadOnly | kRight},

    // ---- コマ画像選抜方法 -------------------------------------------------
    {Ctl::GroupBox, IDC_STATIC, "コマ画像選抜方法", 298, 7, 296, 392},
    {Ctl::Radio, 1194, "最適画像を選抜する", 308, 22, 120, 10, kGroup},
    {Ctl::Radio, 1195, "使用回数を制限する", 308, 37, 120, 10},
    {Ctl::Radio, 1072, "ドット絵タイプ", 308, 52, 120, 10},
    {Ctl::Static, IDC_STATIC, "バラバラ度１", 308, 72, 100, 8, kGroup},
    {Ctl::Slider, 1253, nullptr, 308, 83, 236, 15, kTicksBottom | kGroup},
    {Ctl::Edit, 1258, nullptr, 550, 83, 34, 14, kReadOnly | kRight},
    {Ctl::Static, IDC_STATIC, "バラバラ度２", 308, 104, 100, 8},
    {Ctl::Slider, 1275, nullptr, 308, 115, 236, 15, kTicksBottom | kGroup},
    {Ctl::Edit, 1276, nullptr, 550, 115, 34, 14, kReadOnly | kRight},
    {Ctl::Static, IDC_STATIC, "形状認識", 308, 136, 100, 8},
    {Ctl::Slider, 1273, nullptr, 308, 147, 236, 15, kTicksBottom | kGroup},
    {Ctl::Edit, 1274, nullptr, 550, 147, 34, 14, kReadOnly | kRight},

    {Ctl::GroupBox, IDC_STATIC, "最適画像選抜の計算方法", 306, 170, 280, 138},
    {Ctl::Radio, 1268, "赤、緑、青", 316, 185, 90, 10, kGroup},
    {Ctl::Radio, 1269, "色相、彩度、明るさ", 420, 185, 120, 10},
    {Ctl::Static, 1270, "赤を重視", 316, 205, 120, 8, kGroup},
    {Ctl::Slider, 1254, nullptr, 316, 216, 222, 15, kTicksBottom | kGroup},
    {Ctl::Edit, 1259, nullptr, 544, 216, 34, 14, kReadOnly | kRight},
    {Ctl::Static, 1271, "緑を重視", 316, 237, 120, 8},
    {Ctl::Slider, 1255, nullptr, 316, 248, 222, 15, kTicksBottom | kGroup},
    {Ctl::Edit, 1260, nullptr, 544, 248, 34, 14, kReadOnly | kRight},
    {Ctl::Static, 1272, "青を重視", 316, 269, 120, 8},
    {Ctl::Slider, 1071, nullptr, 316, 280, 222, 15, kTicksBottom | kGroup},
    {Ctl::Edit, 1261, nullptr, 544, 280, 34, 14, kReadOnly | kRight},

    {Ctl::Static, 1277, "制限回数（　総コマ数　÷　使用可能なコマ数　）", 308, 322, 276, 8},
    {Ctl::Edit, 1065, nullptr, 308, 334, 70, 14, kReadOnly | kRight | kGroup},

    // The template has always carried these three; nothing uses them.
    {Ctl::ListBox, 1199, nullptr, 400, 360, 40, 30, kHidden},
    {Ctl::Static, IDC_STATIC, "", 450, 360, 40, 8, kHidden},
    {Ctl::GroupBox, IDC_STATIC, "", 500, 356, 40, 30, kHidden},

    // ---- 誤差拡散の係数 ---------------------------------------------------
    {Ctl::GroupBox, IDC_STATIC, "誤差拡散の係数", 602, 7, 289, 166},
    {Ctl::Radio, 1280, "走査方向に偏重　（斜めのパターンが発生しやすい）", 612, 22, 272, 10, kGroup},
    {Ctl::Radio, 1281, "横、下、斜め下に均等　（縦横のパターンが発生しやすい）", 612, 37, 272, 10},
    {Ctl::Radio, 1284, "横と下に均等　（網目状のパターンが発生しやすい）", 612, 52, 272, 10},
    {Ctl::Radio, 1291, "横のみ　（波状のパターンが発生しやすい）", 612, 67, 272, 10},
    {Ctl::Radio, 1285, "任意設定　（微調整したい場合や実験したい場合）", 612, 82, 272, 10},
    {Ctl::Static, IDC_STATIC, "走査方向→", 662, 104, 60, 8, kGroup},
    {Ctl::Edit, 1290, "curr", 712, 118, 34, 14, kDisabled | kCenter | kGroup},
    {Ctl::Edit, 1286, nullptr, 750, 118, 34, 14, kNumber | kCenter},
    {Ctl::Edit, 1289, nullptr, 674, 136, 34, 14, kNumber | kCenter},
    {Ctl::Edit, 1288, nullptr, 712, 136, 34, 14, kNumber | kCenter},
    {Ctl::Edit, 1287, nullptr, 750, 136, 34, 14, kNumber | kCenter},

    // ---- 誤差拡散の効果 ---------------------------------------------------
    {Ctl::GroupBox, IDC_STATIC, "誤差拡散の効果", 602, 179, 289, 56},
    {Ctl::Static, IDC_STATIC, "誤差拡散しない", 612, 194, 80, 8},
    {Ctl::Static, IDC_STATIC, "誤差拡散する", 757, 194, 80, 8, kRight},
    {Ctl::Slider, 1278, nullptr, 612, 206, 228, 15, kTicksBottom | kGroup},
    {Ctl::Edit, 1279, nullptr, 846, 206, 34, 14, kReadOnly | kRight},

    // ---- buttons ----------------------------------------------------------
    {Ctl::Button, 1265, "設定を保存", 612, 247, 84, 14, kGroup},
    {Ctl::Button, 1266, "設定を開く", 704, 247, 84, 14},
    {Ctl::Button, 1267, "初期値に戻す", 796, 247, 84, 14},
    {Ctl::DefButton, 1, "OK", 742, 385, 66, 14, kGroup},
    {Ctl::Button, 2, "ｷｬﾝｾﾙ", 814, 385, 66, 14},
};

// Four radio buttons, 1059 to 1062, form a single choice: the group opens at 1059, which carries
// kGroup, and runs until the next kGroup control, the OK button, so a control inserted between
// them without kGroup would join the choice. The same ids 1059 to 1062 hold other choices in this
// folder's other dialogs, such as the mask merge, the tile mask and the viewing settings, so code
// reading them must know which dialog it handles. The group box runs from y 7 to 85, 8 units below
// the last radio, which ends at 77.
constexpr ControlTemplate kBackgroundRotation[] = {
    {Ctl::GroupBox, IDC_STATIC, "背景画像の回転", 7, 7, 120, 78},
    {Ctl::Radio, 1059, "そのまま", 17, 22, 100, 10, kGroup},
    {Ctl::Radio, 1060, "右へ90度回転", 17, 37, 100, 10},
    {Ctl::Radio, 1061, "左へ90度回転", 17, 52, 100, 10},
    {Ctl::Radio, 1062, "180度回転", 17, 67, 100, 10},
    {Ctl::DefButton, 1, "OK", 137, 7, 50, 14, kGroup},
    {Ctl::Button, 2, "ｷｬﾝｾﾙ", 137, 25, 50, 14},
};

// Each entry pairs a dialog id, the 209 and 218 named in the file's header, with a caption and a
// control array. The two numbers after the caption sit 7 units past the farthest control edges: in
// 209 the right-hand group boxes end at x 602+289=891 and y 7+392=399, against 898 and 406; in 218
// the OK button ends at x 137+50=187 and the group box at y 7+78=85, against 194 and 92. Controls
// also start 7 from the left and top, so moving a control outward means raising these numbers to
// keep that margin.
constexpr DialogTemplate kTemplates[] = {
    {209, "フォトモザイク設定", 898, 406, 9, kMosaicSettings},
    {218, "背景画像の回転設定", 194, 92, 9, kBackgroundRotation},
};

}  // namespace

// Returns a view over both entries, 209 then 218, held in static storage, so the span stays valid
// for the whole run. In 209 several read-only edits show derived values: label 1277 names the
// quotient 総コマ数 ÷ 使用可能なコマ数, whose operands sit in 1064 and 1063, with the result in 1065. In the
// error-diffusion grid the disabled edit 1290 marks the current pixel, 1286 lies to its right
// along the scan direction, and 1289, 1288 and 1287 fill the row below from left to right. Its
// radio groups end at the next kGroup control, a static or a slider.
std::span<const DialogTemplate> MosaicDialogTemplates() { return kTemplates; }

}  // namespace res
