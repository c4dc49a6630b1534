// Tool-bar resources as data: button ids in order, 0 for a separator.
#pragma once

#include <vector>

namespace res {

constexpr int IDR_MAIN_TOOLBAR = 213;     // the main window's tool bar
constexpr int IDR_CAPTURE_TOOLBAR = 203;  // the time-lapse capture's, shown with the editing menu

struct ToolBar {
  int id = 0;
  int buttonWidth = 16;
  int buttonHeight = 15;
  std::vector<int> buttons;  // command ids; 0 = separator
};

// Tool bar id, or nullptr when there is none.
const ToolBar* LoadToolBar(int id);

}  // namespace res
