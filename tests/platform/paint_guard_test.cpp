// What code reached from inside a widget's paint may do: step a progress bar
// (recorded at once, drawn at the next event-loop turn), ask for work after
// the paint, and nothing that pumps events.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QProgressBar>
#include <QTest>
#include <QWidget>

#include <functional>

#include "platform/application.h"
#include "platform/message_pump.h"
#include "platform/progress_bar.h"

namespace {

class Canvas : public QWidget {
 public:
  std::function<void()> onPaint;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::gray);
    if (onPaint) onPaint();
  }
};

// Counts the paints a widget receives.
class PaintCounter : public QObject {
 public:
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

TEST(PaintGuard, ABarSteppedInsideAPaintIsDrawnAfterIt) {
  QWidget window;
  auto* layout = new QHBoxLayout(&window);
  auto* canvas = new Canvas;
  canvas->setMinimumSize(100, 50);
  auto* bar = new QProgressBar;
  layout->addWidget(canvas);
  layout->addWidget(bar);
  bar->setTextVisible(false);
  zv::SetBarRange(*bar, 0, 10);
  window.resize(400, 100);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QCoreApplication::processEvents();
  PaintCounter barPaints;
  bar->installEventFilter(&barPaints);

  bool inPaint = false, after = false;
  int paintsDuringStep = -1, pumped = 0;
  const auto previousHook = zv::SetPumpHook([&] { ++pumped; });
  canvas->onPaint = [&] {
    inPaint = zv::PaintInProgress();
    const int before = barPaints.paints;
    zv::SetBarValue(*bar, 7);
    zv::SetBarRange(*bar, 0, 20);
    paintsDuringStep = barPaints.paints - before;
    zv::PumpMessages();
    zv::PumpMessagesNow();
    zv::AfterPaint(window, [&] { after = true; });
  };
  canvas->repaint();
  canvas->onPaint = nullptr;
  zv::SetPumpHook(previousHook);

  EXPECT_TRUE(inPaint);
  EXPECT_FALSE(zv::PaintInProgress());
  EXPECT_EQ(paintsDuringStep, 0);
  EXPECT_EQ(bar->value(), 7);  // recorded at once
  EXPECT_EQ(bar->maximum(), 20);
  EXPECT_EQ(pumped, 0);
  EXPECT_FALSE(after);
  QCoreApplication::processEvents();
  EXPECT_GT(barPaints.paints, 0);  // the next turn draws it
  EXPECT_TRUE(after);

  // Outside a paint the bar moves on the spot and the work runs at once.
  const int before = barPaints.paints;
  zv::SetBarValue(*bar, 19);
  EXPECT_GT(barPaints.paints, before);
  bool now = false;
  zv::AfterPaint(window, [&] { now = true; });
  EXPECT_TRUE(now);
}

}  // namespace
