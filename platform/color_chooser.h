// The system colour dialog, opened fully with a start colour. A test installs
// a ColorScript to answer it without a window and to see what it was shown.
#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "platform/win_types.h"

class QWidget;

namespace zv {

// colour is the start colour and, on OK, the chosen one; false on Cancel
// (colour unchanged).
bool ChooseColor(COLORREF& colour, QWidget* parent = nullptr);

class ColorScript {
 public:
  ColorScript();
  ~ColorScript();
  ColorScript(const ColorScript&) = delete;
  ColorScript& operator=(const ColorScript&) = delete;
  static ColorScript* Current();

  std::deque<std::optional<COLORREF>> answers;  // nullopt or an empty queue: Cancel
  std::vector<COLORREF> startColors;           // the start colour of every dialog shown

 private:
  ColorScript* previous_;
};

}  // namespace zv
