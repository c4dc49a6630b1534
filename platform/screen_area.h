// The part of the primary screen that windows may use, as every dialog that
// sizes itself to the screen reads it. A test sets a screen of its own
// choosing for a while with ScreenAreaOverride.
#pragma once

#include <QRect>

namespace zv {

// The primary screen's available geometry; 1024 × 768 at (0, 0) when there
// is no screen at all.
QRect AvailableScreenArea();

// While one lives, AvailableScreenArea answers its rectangle.
class ScreenAreaOverride {
 public:
  explicit ScreenAreaOverride(const QRect& area);
  ~ScreenAreaOverride();
  ScreenAreaOverride(const ScreenAreaOverride&) = delete;
  ScreenAreaOverride& operator=(const ScreenAreaOverride&) = delete;

 private:
  QRect previous_;
  bool hadPrevious_;
};

}  // namespace zv
