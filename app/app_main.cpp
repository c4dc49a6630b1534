#include "app/app_main.h"

#include <QApplication>
#include <QMainWindow>

#include "platform/main_window_input.h"

namespace zv {

int RunApplication(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Zelvora"));
  QMainWindow frame;
  frame.setWindowTitle(QStringLiteral("Zelvora"));
  SetMainWindow(&frame);
  frame.showMaximized();
  return app.exec();
}

}  // namespace zv
