// A one-line label for texts of any length (file names, paths) in a bar.
// Its text never sets a width: it asks for no width of its own, so a layout
// hands it a share of the room by its stretch factor, and it takes no more
// than its whole text needs. Where its share is too narrow the text is
// drawn cut short with "…"; text() stays the whole text, and while the text
// is cut the whole of it is the label's tool tip.
//
// Set the text through ElidedLabel::setText (QLabel::setText is not
// virtual). Beside other such labels with equal stretch in one box layout,
// short texts keep their whole width and the long ones share the rest.
#pragma once

#include <QLabel>

namespace zv {

class ElidedLabel : public QLabel {
  Q_OBJECT

 public:
  explicit ElidedLabel(Qt::TextElideMode mode = Qt::ElideRight, QWidget* parent = nullptr);

  void setText(const QString& text);
  void clear();
  // The text as drawn: the whole text, or the text cut short to the width.
  QString ShownText() const;

  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  int TextRoom() const;
  // Caps the width at the whole text's and names the whole text in the tool
  // tip while it is cut.
  void Fit();

  Qt::TextElideMode m_mode;
};

}  // namespace zv
