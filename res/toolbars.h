// Tool-bar resources as data: button ids in order, 0 for a separator.
#pragma once

#include <vector>

namespace res {

constexpr int IDR_MAIN_TOOLBAR = 213;  // the one tool bar the main window loads

struct ToolBar {
  int id = 0;
  int buttonWidth = 16;
  int buttonHeight = 15;
  std::vector<int> buttons;  // command ids; 0 = separator
};

// Tool bar id, or nullptr when there is none.
const ToolBar* LoadToolBar(int id);

}  // namespace res
