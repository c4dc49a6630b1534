// The program's application object. Besides being the QApplication it
// counts the paint events being delivered, so that code reached from inside
// a widget's paint can tell: a paint must never pump events or draw another
// widget on the spot (two paints nested on one window corrupt its backing
// store).
#pragma once

#include <QApplication>

namespace zv {

class Application : public QApplication {
 public:
  Application(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};

// True while the GUI thread is inside a widget's paint event (delivered
// through a zv::Application).
bool PaintInProgress();

}  // namespace zv
