// Menu resources as data: a menu is a list of items; an item with sub-items
// is a popup, an item with id 0 and no text is a separator. The radio items
// of one popup are one choice: their check marks show which one holds.
#pragma once

#include <vector>

namespace res {

struct MenuItem {
  int id = 0;
  const char* text = nullptr;  // UTF-8; nullptr for a separator
  std::vector<MenuItem> items;
  bool radio = false;
  bool IsSeparator() const { return text == nullptr; }
  bool IsPopup() const { return !items.empty(); }
};

constexpr int IDR_MAINFRAME = 128;  // main menu
constexpr int IDR_VIEW_POPUP = 170;  // the picture view's context menu
constexpr int IDR_EDIT_MENU = 206;  // the image editor's menu (attached with --editor)
constexpr int IDR_RQV_POPUP = 207;  // the mosaic view's context menu

// The editing menu's file popup: its items join the main menu's ファイル.
inline constexpr const char* kEditorFilePopup = "ﾌｧｲﾙ(&F)";

// The top-level items of menu id (popups), or nullptr when there is none.
const std::vector<MenuItem>* LoadMenu(int id);

}  // namespace res
