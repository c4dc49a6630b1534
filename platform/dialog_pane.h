// A plain area of a dialog that the dialog class paints and handles the mouse
// in itself (previews, swatches). Created for template controls of kind Pane.
#pragma once

#include <QWidget>

#include <functional>

class QMouseEvent;
class QPainter;

namespace zv {

class DialogPane : public QWidget {
 public:
  explicit DialogPane(QWidget* parent = nullptr, bool border = false);

  // Paints the pane's contents (the pane's rect is rect()). Without it the
  // pane shows the window background.
  std::function<void(QPainter&)> onPaint;
  std::function<void(QMouseEvent&)> onMousePress;
  std::function<void(QMouseEvent&)> onMouseMove;  // tracked only while a button is down
  std::function<void(QMouseEvent&)> onMouseRelease;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool border_;
};

}  // namespace zv
