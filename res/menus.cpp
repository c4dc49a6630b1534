#include "res/menus.h"

#include "res/command_ids.h"

namespace res {
namespace {

MenuItem Item(int id, const char* text) { return MenuItem{id, text, {}}; }
MenuItem Popup(const char* text, std::vector<MenuItem> items) { return MenuItem{0, text, std::move(items)}; }
MenuItem Separator() { return MenuItem{}; }

const std::vector<MenuItem> kMainMenu = {
    Popup("ファイル", {
        Item(ID_OPEN_BACKGROUND, "背景画像を開く..."),
        Item(ID_ADD_TILE_FOLDER, "コマ画像リストにフォルダを追加"),
        Item(ID_CLEAR_TILE_LIST, "コマ画像リストのクリア"),
        Separator(),
        Item(ID_SAVE_MOSAIC, "フォトモザイクを保存..."),
        Separator(),
        Item(ID_APP_EXIT, "終了"),
    }),
    Popup("フォトモザイク", {
        Item(ID_MOSAIC_BACK, "戻る"),
        Item(ID_MOSAIC_FORWARD, "進む"),
        Separator(),
        Item(ID_MOSAIC_SETTINGS, "設定..."),
        Separator(),
        Popup("作成", {
            Item(ID_CREATE_HIGH_QUALITY, "作成（高画質モード）"),
            Item(ID_CREATE_FAST, "作成（高速モード）"),
        }),
        Separator(),
        Popup("観賞", {
            Item(ID_VIEW_HIGH_QUALITY, "観賞（高画質モード）..."),
            Item(ID_VIEW_FAST, "観賞（高速モード）..."),
        }),
    }),
    Popup("ヘルプ", {
        Item(ID_APP_ABOUT, "バージョン情報..."),
        Separator(),
        Item(ID_HOW_TO_USE, "使い方"),
        Popup("オンライン解説", {
            Item(ID_ONLINE_VIDEO, "YouTube動画で解説"),
            Item(ID_FAQ, "よくある質問（フォトモザイクソフト全般に対する、よくある質問です。）"),
        }),
        Separator(),
        Item(ID_CONTACT, "お問い合わせ"),
    }),
};

const std::vector<MenuItem> kViewPopup = {
    Popup("View", {
        Item(ID_VIEW_FIT, "画面にフィット"),
        Item(ID_VIEW_ACTUAL_SIZE, "等倍で表示"),
    }),
};

const std::vector<MenuItem> kRqvPopup = {
    Popup("RQVVIEW", {
        Item(ID_RQV_FIT, "画面にフィット"),
        Item(ID_RQV_ACTUAL_SIZE, "等倍で表示"),
    }),
};

// The editor's menu. Nothing loads it; it keeps the display items of the
// frame here, and the editing families keep their commands reachable by id.
const std::vector<MenuItem> kEditMenu = {
    Popup("表示", {
        Item(ID_FULL_SCREEN, "全画面表示"),
        Separator(),
        Item(ID_TOGGLE_TOOLBAR, "ツールバー"),
        Item(ID_TOGGLE_STATUSBAR, "ステータスバー"),
        Item(ID_TOGGLE_LISTBAR, "履歴リスト"),
    }),
};

}  // namespace

const std::vector<MenuItem>* LoadMenu(int id) {
  switch (id) {
    case IDR_MAINFRAME: return &kMainMenu;
    case IDR_VIEW_POPUP: return &kViewPopup;
    case IDR_EDIT_MENU: return &kEditMenu;
    case IDR_RQV_POPUP: return &kRqvPopup;
    default: return nullptr;
  }
}

}  // namespace res
