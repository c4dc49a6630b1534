/*
 * Drags a window by its frame. Press keeps the cursor's offset from the frame's top-left, each
 * Move puts the frame at the cursor minus that offset, and Release ends the drag.
 */
#include "capture/window_drag.h"

#include <QMouseEvent>
#include <QWidget>

namespace zv {

bool WindowDrag::Press(QWidget& window, const QMouseEvent& event) {
  if (event.button() != Qt::LeftButton) return false;
  dragging_ = true;
  // frameGeometry matches what move() positions, so the window keeps the point where it was
  // grabbed under the cursor.
  offset_ = event.globalPosition().toPoint() - window.frameGeometry().topLeft();
  return true;
}

bool WindowDrag::Move(QWidget& window, const QMouseEvent& event) {
  // A move without the left button held is left to the window.
  if (!dragging_ || !(event.buttons() & Qt::LeftButton)) return false;
  window.move(event.globalPosition().toPoint() - offset_);
  return true;
}

bool WindowDrag::Release(const QMouseEvent& event) {
  if (event.button() != Qt::LeftButton || !dragging_) return false;
  dragging_ = false;
  return true;
}

}  // namespace zv
