#include "app/app_main.h"

#include <QApplication>

#include "app/main_frame.h"
#include "app/pixmonde_app.h"

namespace zv {

int RunApplication(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Zelvora"));
  CPixmondeApp theApp;
  // A later start only asks the running one to come forward.
  if (!theApp.InitInstance(QApplication::arguments())) return 0;
  QObject::connect(theApp.Frame(), &CMainFrame::frameClosed, &app, &QCoreApplication::quit, Qt::QueuedConnection);
  const int code = app.exec();
  const int exitCode = theApp.ExitInstance();
  return code ? code : exitCode;
}

}  // namespace zv
