// Labels that cut their text short instead of widening their window, side by
// side in one box layout as a bar holds them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QWidget>

#include "platform/elided_label.h"

namespace {

const QString kEllipsis = QStringLiteral("…");

class ElidedLabels : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* layout = new QHBoxLayout(&bar);
    layout->addWidget(left, 1);
    layout->addStretch(0);
    layout->addWidget(right, 1);
    bar.resize(400, 30);
    bar.show();
    Settle();
    barMinimum = bar.minimumSizeHint().width();
  }
  void Settle() {
    bar.layout()->activate();
    QApplication::processEvents();
  }
  // A text as long as a 250-byte file name in a long folder.
  static QString LongPath(const QString& end) { return QStringLiteral("/home/user/") + QString(240, u'x') + end; }

  QWidget bar;
  zv::ElidedLabel* left = new zv::ElidedLabel(Qt::ElideRight);
  zv::ElidedLabel* right = new zv::ElidedLabel(Qt::ElideMiddle);
  int barMinimum = 0;
};

// A long text is drawn cut short and named whole in the tool tip; the bar
// keeps its size and its minimum, and the short text beside it stays whole.
TEST_F(ElidedLabels, ALongTextIsCutShortAndTheBarKeepsItsSize) {
  const QString path = LongPath(QStringLiteral(".jpg”"));
  left->setText(QStringLiteral("完了"));
  right->setText(path);
  Settle();
  EXPECT_EQ(bar.width(), 400);
  EXPECT_EQ(bar.minimumSizeHint().width(), barMinimum);
  EXPECT_LE(bar.minimumWidth(), 400);

  EXPECT_EQ(left->ShownText(), QStringLiteral("完了"));
  EXPECT_TRUE(left->toolTip().isEmpty());
  EXPECT_EQ(right->text(), path);
  const QString shown = right->ShownText();
  EXPECT_TRUE(shown.contains(kEllipsis)) << shown.toStdString();
  EXPECT_TRUE(shown.startsWith(QStringLiteral("/home/"))) << shown.toStdString();
  EXPECT_TRUE(shown.endsWith(QStringLiteral("x.jpg”"))) << shown.toStdString();
  EXPECT_EQ(right->toolTip(), path);
  EXPECT_LT(left->geometry().right(), right->geometry().left());
  EXPECT_LE(right->geometry().right(), bar.width());
}

// Two long texts share the room; once the bar is wide enough each text is
// whole, takes no more than it needs, and drops its tool tip; a shorter text
// gives the room back.
TEST_F(ElidedLabels, LongTextsShareTheRoomAndTakeNoMoreThanTheyNeed) {
  left->setText(LongPath(QStringLiteral("a")));
  right->setText(LongPath(QStringLiteral("b")));
  Settle();
  EXPECT_EQ(bar.width(), 400);
  EXPECT_NEAR(left->width(), right->width(), 1);
  EXPECT_TRUE(left->ShownText().endsWith(kEllipsis));

  const int whole = left->fontMetrics().horizontalAdvance(left->text());
  bar.resize(2 * whole + 300, 30);
  Settle();
  for (zv::ElidedLabel* label : {left, right}) {
    EXPECT_EQ(label->ShownText(), label->text());
    EXPECT_TRUE(label->toolTip().isEmpty());
    EXPECT_LE(label->width(), whole + 2);
  }
  EXPECT_GT(right->geometry().left() - left->geometry().right(), 250);  // the rest stays between them

  right->setText(QStringLiteral("b"));
  Settle();
  EXPECT_LT(right->width(), right->fontMetrics().horizontalAdvance(QStringLiteral("bb")));
  EXPECT_EQ(bar.minimumSizeHint().width(), barMinimum);
}

}  // namespace
