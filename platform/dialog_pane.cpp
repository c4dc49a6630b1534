/*
 * A widget whose painting and mouse handling belong to callbacks set by its owner: each event goes
 * to the matching callback when one is set. With border on, a sunken one-pixel panel frame is
 * drawn over the contents.
 */
#include "platform/dialog_pane.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace zv {

DialogPane::DialogPane(QWidget* parent, bool border) : QWidget(parent), border_(border) {}

void DialogPane::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (onPaint) {
    // Saved and restored so that pen, brush or transform changes made by onPaint do not reach the
    // frame drawn next.
    painter.save();
    onPaint(painter);
    painter.restore();
  }
  if (border_) {
    QStyleOptionFrame frame;
    frame.initFrom(this);
    frame.frameShape = QFrame::Panel;
    frame.state |= QStyle::State_Sunken;
    frame.lineWidth = 1;
    style()->drawPrimitive(QStyle::PE_Frame, &frame, &painter, this);
  }
}

void DialogPane::mousePressEvent(QMouseEvent* event) {
  if (onMousePress) onMousePress(*event);
}
void DialogPane::mouseMoveEvent(QMouseEvent* event) {
  if (onMouseMove) onMouseMove(*event);
}
void DialogPane::mouseReleaseEvent(QMouseEvent* event) {
  if (onMouseRelease) onMouseRelease(*event);
}

}  // namespace zv
