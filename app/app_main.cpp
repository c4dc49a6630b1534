#include "app/app_main.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "app/main_frame.h"
#include "app/pixmonde_app.h"
#include "platform/application.h"
#include "platform/end_request.h"
#include "platform/exit_signals.h"
#include "platform/native_path.h"

namespace zv {

int RunApplication(int argc, char** argv) {
  Application app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Zelvora"));
  // The program speaks Japanese: the standard dialogs (file choosers, print
  // dialogs) use Qt's own Japanese texts when they are installed.
  QTranslator qtTexts;
  if (qtTexts.load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"), QStringLiteral("_"),
                   QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QApplication::installTranslator(&qtTexts);
  CPixmondeApp theApp;
  // SIGTERM, SIGINT and SIGHUP end the program through its normal exit.
  ExitSignals exitSignals([&theApp](int) { theApp.EndFromOutside(); });
  // A later start hands its files to the running one and ends; it fails
  // only when they could not be handed over. The names are taken from argv's
  // bytes (Qt has removed its own options there): a file name need not be
  // UTF-8.
  if (!theApp.InitInstance(DecodeArguments(argc, argv))) return theApp.HandedOver() ? 0 : 1;
  QObject::connect(theApp.Frame(), &CMainFrame::frameClosed, &app, &QCoreApplication::quit, Qt::QueuedConnection);
  // A signal during the start ends the program without entering the loop.
  const int code = RunMainLoop();
  const int exitCode = theApp.ExitInstance();
  return code ? code : exitCode;
}

}  // namespace zv
