// The editing commands that have an item in the image editor's menu.
#pragma once

#include <vector>

namespace res {

struct EditMenuItem {
  int id;
  const char* popup;  // "フィルタ > ぼかし": popups from the top, " > " between them
  const char* text;
};

// In menu order.
const std::vector<EditMenuItem>& EditMenuItems();

}  // namespace res
