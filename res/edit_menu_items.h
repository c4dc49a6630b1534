// The image editor's commands with their items in its menu: the editing
// commands, the editor's file commands, compose mode with its tools, mask
// and layer commands, the time-lapse capture and the tile mask.
#pragma once

#include <vector>

namespace res {

struct EditMenuItem {
  int id;
  const char* popup;  // "フィルタ > ぼかし": popups from the top, " > " between them
  const char* text;   // nullptr: a separator (id 0)
  bool radio = false; // one of the popup's radio items
};

// In menu order.
const std::vector<EditMenuItem>& EditMenuItems();

}  // namespace res
