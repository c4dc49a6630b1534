// Dialog templates of the screen capture: the capture frame window (165), the
// capture range window (200) and the capture settings dialog (202).
#include "res/dialog_templates.h"

namespace res {
namespace {

// The capture frame window: a frameless window the user drags over the part
// of the screen to grab. Compose mode uses it as its tool window: it then
// shows the hint (1228), 確定 and ｷｬﾝｾﾙ in place of the capture controls
// (capture/capture_frame_dlg.cpp). No two controls share a place, so either
// set can show.
constexpr ControlTemplate kCaptureFrame[] = {
    {Ctl::DefButton, 1, "確定", 7, 141, 50, 14, kHidden | kGroup},
    {Ctl::Button, 2, "ｷｬﾝｾﾙ", 7, 122, 50, 14, kHidden},
    {Ctl::Static, 1227, "このウィンドウをコマドリしたい部分に移動して、\nコマドリスタートボタンを押してください。", 7, 40,
     163, 20},
    {Ctl::Static, 1228, "合成ツールでマスクを描き、確定で保存します", 7, 26, 163, 8, kHidden},
    {Ctl::Button, 1229, "コマドリスタート", 7, 7, 66, 14, kGroup},
    {Ctl::Button, 1231, "試し撮り", 71, 113, 50, 14},
};

// The capture range window: two buttons in its top-left corner; the rest of
// the window is the area that is grabbed.
constexpr ControlTemplate kCaptureRange[] = {
    {Ctl::DefButton, 1, "OK", 146, 111, 50, 14, kHidden | kGroup},
    {Ctl::Button, 2, "ｷｬﾝｾﾙ", 0, 111, 50, 14, kHidden},
    {Ctl::Button, 1230, "試し撮り", 9, 0, 42, 14, kGroup},
    {Ctl::Button, 1232, "範囲設定", 9, 14, 42, 14},
};

// コマ撮り設定: conditions, stop conditions, the folder of the frames.
constexpr ControlTemplate kCaptureSettings[] = {
    // ---- コマ撮り条件 -----------------------------------------------------
    {Ctl::GroupBox, IDC_STATIC, "コマ撮り条件", 7, 7, 313, 92},
    {Ctl::Static, IDC_STATIC, "保存ファイル名", 17, 21, 120, 8},
    {Ctl::Edit, 1246, nullptr, 17, 32, 120, 14, kGroup},
    {Ctl::Static, IDC_STATIC, "コマ撮り時間の間隔（ミリ秒）", 17, 52, 160, 8},
    {Ctl::Edit, 1233, nullptr, 17, 63, 80, 14, kNumber | kRight | kGroup},
    {Ctl::Static, IDC_STATIC, "例えば、1秒間隔でコマ撮りしたい場合は1000に設定してください。", 17, 82, 296, 8},

    // ---- コマ撮り停止の条件 -----------------------------------------------
    {Ctl::GroupBox, IDC_STATIC, "コマ撮り停止の条件", 7, 105, 313, 114},
    {Ctl::Check, 1240, "指定枚数に達したら停止する。（1枚～20000枚）", 17, 119, 240, 10, kGroup},
    {Ctl::Edit, 1237, nullptr, 29, 133, 60, 14, kNumber | kRight | kGroup},
    {Ctl::Static, IDC_STATIC, "枚", 93, 136, 20, 8},
    {Ctl::Check, 1241, "指定時間に達したら停止する。（1分～180分）", 17, 153, 240, 10, kGroup},
    {Ctl::Edit, 1238, nullptr, 29, 167, 60, 14, kNumber | kRight | kGroup},
    {Ctl::Static, IDC_STATIC, "分", 93, 170, 20, 8},
    {Ctl::Check, 1234, nullptr, 17, 187, 10, 10, kDisabled | kGroup},
    {Ctl::Static, IDC_STATIC, "ハードディスクの残存容量が少なくなると停止する。", 29, 188, 240, 8},
    {Ctl::Edit, 1239, nullptr, 29, 200, 60, 14, kNumber | kRight | kGroup},
    {Ctl::Static, IDC_STATIC, "GB", 93, 203, 20, 8},
    {Ctl::Static, IDC_STATIC, "（1GB～100GB）", 117, 203, 80, 8},

    // ---- コマ画像保存用フォルダの設定 -------------------------------------
    {Ctl::GroupBox, IDC_STATIC, "コマ画像保存用フォルダの設定", 7, 225, 313, 78},
    {Ctl::Edit, 1236, nullptr, 17, 240, 240, 14, kReadOnly | kGroup},
    {Ctl::Button, 1235, "参照", 263, 240, 50, 14, kGroup},
    {Ctl::Static, 1245, "ディスクドライブの空き容量・・・＞", 17, 264, 296, 8},

    {Ctl::DefButton, 1, "OK", 199, 311, 56, 14, kGroup},
    {Ctl::Button, 2, "ｷｬﾝｾﾙ", 264, 311, 56, 14},
};

constexpr DialogTemplate kTemplates[] = {
    {165, "", 177, 162, 9, kCaptureFrame},
    {200, "", 196, 125, 9, kCaptureRange},
    {202, "コマ撮り設定", 327, 332, 9, kCaptureSettings},
};

}  // namespace

std::span<const DialogTemplate> CaptureDialogTemplates() { return kTemplates; }

}  // namespace res
