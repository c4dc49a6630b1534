/*
 * Keeps a QLabel's text whole while drawing it shortened to fit. Fit recomputes the width cap and
 * the tool tip after every change of text, size, font, style or contents rect. paintEvent draws
 * ShownText itself instead of QLabel's own text.
 */
#include "platform/elided_label.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>

#include <cmath>

namespace zv {

ElidedLabel::ElidedLabel(Qt::TextElideMode mode, QWidget* parent) : QLabel(parent), m_mode(mode) {
  setTextFormat(Qt::PlainText);
  // An Ignored horizontal policy keeps the size hint's width from holding the label open.
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  Fit();
}

void ElidedLabel::setText(const QString& text) {
  QLabel::setText(text);
  Fit();
}

void ElidedLabel::clear() { setText(QString()); }

int ElidedLabel::TextRoom() const { return contentsRect().width() - 2 * margin(); }

QString ElidedLabel::ShownText() const { return fontMetrics().elidedText(text(), m_mode, TextRoom()); }

QSize ElidedLabel::minimumSizeHint() const { return {0, QLabel::minimumSizeHint().height()}; }

void ElidedLabel::Fit() {
  const QMargins frame = contentsMargins();
  const int whole = int(std::ceil(QFontMetricsF(font()).horizontalAdvance(text())));
  // An empty text caps the width at 0, so it takes no room. Otherwise the cap is the text's
  // advance rounded up, plus the frame margins and margin() on both sides. For example, 80.3 px
  // with 1 px frame margins and margin 0 gives 83.
  setMaximumWidth(text().isEmpty() ? 0 : whole + frame.left() + frame.right() + 2 * margin());
  const QString tip = ShownText() == text() ? QString() : text();
  if (toolTip() != tip) setToolTip(tip);
}

void ElidedLabel::paintEvent(QPaintEvent* event) {
  // QFrame's paintEvent draws only the frame, so QLabel's unshortened text is never painted.
  QFrame::paintEvent(event);
  QPainter painter(this);
  const QRect room = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
  const Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), alignment());
  style()->drawItemText(&painter, room, int(align | Qt::TextSingleLine), palette(), isEnabled(), ShownText(),
                        foregroundRole());
}

void ElidedLabel::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  Fit();
}

void ElidedLabel::changeEvent(QEvent* event) {
  QLabel::changeEvent(event);
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange ||
      event->type() == QEvent::ContentsRectChange)
    Fit();
}

}  // namespace zv
