/*
 * Builds the menu resources as trees of MenuItem and hands them out by resource id through
 * LoadMenu. Three menus are fixed tables; the image editor's menu is assembled on its first
 * request from a fixed 編集 head, the EditMenuItems rows placed under their popup paths by PopupAt,
 * and a closing 表示 popup. Popup texts made from paths are kept by Intern, so the raw text pointers
 * in MenuItem stay valid.
 */
#include "res/menus.h"

#include "res/command_ids.h"
#include "res/edit_menu_items.h"

#include <set>
#include <string>

namespace res {
namespace {

// A leaf with no sub-items, so IsPopup is false for it.
MenuItem Item(int id, const char* text) { return MenuItem{id, text, {}}; }
MenuItem Popup(const char* text, std::vector<MenuItem> items) { return MenuItem{0, text, std::move(items)}; }
// The default MenuItem: id 0 and a null text, which is what IsSeparator tests.
MenuItem Separator() { return MenuItem{}; }
MenuItem Radio(int id, const char* text) {
  MenuItem item = Item(id, text);
  item.radio = true;
  return item;
}

// A lasting copy of a popup's text.
const char* Intern(const std::string& text) {
  // Function-local, so it is built on the first call. std::set nodes never move on insert, so each
  // c_str stays valid while the set lives; a duplicate text returns the copy already stored.
  static std::set<std::string> texts;
  return texts.insert(text).first->c_str();
}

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

// The popup of path ("フィルタ > ぼかし") under items, made when missing.
MenuItem& PopupAt(std::vector<MenuItem>& items, const std::string& path) {
  // With no " > ", cut is npos and substr gives the whole path. For "フィルタ > ぼかし", head is "フィルタ"
  // and the rest is searched under it.
  const std::size_t cut = path.find(" > ");
  const std::string head = path.substr(0, cut);
  MenuItem* popup = nullptr;
  // Only items with sub-items are compared, so a separator's null text is never read; the last
  // match wins.
  for (MenuItem& item : items)
    if (item.IsPopup() && item.text == head) popup = &item;
  if (!popup) {
    // The text must outlive the table: it points at an interned copy.
    items.push_back(MenuItem{0, nullptr, {}});
    popup = &items.back();
    popup->text = Intern(head);
  }
  if (cut == std::string::npos) return *popup;
  // cut + 3 skips the three characters of " > ".
  return PopupAt(popup->items, path.substr(cut + 3));
}

// The image editor's menu: 編集 (元に戻す and やり直す, then the editing
// commands), 色補正, フィルタ, グラデーション, the file items and 合成 from
// the editor's command table, and 表示: the picture view's buffers (one
// choice) and the frame's display items.
std::vector<MenuItem> MakeEditMenu() {
  std::vector<MenuItem> menu;
  menu.push_back(Popup("編集", {Item(ID_UNDO, "元に戻す"), Item(ID_REDO, "やり直す"), Separator()}));
  // Rows are appended in table order, and a popup takes its place when its first row arrives. Rows
  // of "編集" follow the head pushed above; a row with null text becomes a separator.
  for (const EditMenuItem& row : EditMenuItems()) {
    MenuItem item = row.text ? Item(row.id, row.text) : Separator();
    item.radio = row.radio;
    PopupAt(menu, row.popup).items.push_back(std::move(item));
  }
  menu.push_back(Popup("表示", {
      Radio(ID_SHOW_SOURCE, "ソース"),
      Radio(ID_SHOW_OVERLAY, "オーバーレイ"),
      Radio(ID_SHOW_MASK, "マスク"),
      Radio(ID_SHOW_RESULT, "結果"),
      Separator(),
      Item(ID_FULL_SCREEN, "全画面表示"),
      Separator(),
      Item(ID_TOGGLE_TOOLBAR, "ツールバー"),
      Item(ID_TOGGLE_STATUSBAR, "ステータスバー"),
      Item(ID_TOGGLE_LISTBAR, "履歴リスト"),
  }));
  return menu;
}

}  // namespace

const std::vector<MenuItem>* LoadMenu(int id) {
  switch (id) {
    case IDR_MAINFRAME: return &kMainMenu;
    case IDR_VIEW_POPUP: return &kViewPopup;
    case IDR_EDIT_MENU: {
      // Built once on the first request; later calls return the same pointer.
      static const std::vector<MenuItem> editMenu = MakeEditMenu();
      return &editMenu;
    }
    case IDR_RQV_POPUP: return &kRqvPopup;
    // Unknown ids give nullptr.
    default: return nullptr;
  }
}

}  // namespace res
