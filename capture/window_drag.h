// Moving a frameless or captionless capture window by pressing anywhere in
// it, the way a title bar moves a window.
#pragma once

#include <QPoint>

class QMouseEvent;
class QWidget;

namespace zv {

class WindowDrag {
 public:
  // Each returns true when it handled the event.
  bool Press(QWidget& window, const QMouseEvent& event);
  bool Move(QWidget& window, const QMouseEvent& event);
  bool Release(const QMouseEvent& event);

 private:
  bool dragging_ = false;
  QPoint offset_;  // press point relative to the window's top-left
};

}  // namespace zv
