// The program as its main runs it, inside the test process: SIGTERM, SIGINT
// and SIGHUP caught and handed to CPixmondeApp::EndFromOutside, the start,
// the event loop unless the end came first, and the exit; its work folder in
// a private cache folder. No UiScript: its dialogs and message boxes are real
// windows (on the offscreen platform), so a test ends them with a signal.
#pragma once

#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>

#include "app/pixmonde_app.h"
#include "platform/exit_signals.h"
#include "support/test_helpers.h"

class QTimer;

namespace zvtest {

class ProgramRun {
 public:
  ProgramRun();
  ~ProgramRun();
  ProgramRun(const ProgramRun&) = delete;
  ProgramRun& operator=(const ProgramRun&) = delete;

  // InitInstance with the arguments after the program name; false also when
  // a window of the start stayed open up to the safety bound.
  bool Start(const QStringList& arguments = {});
  // Runs inLoop from inside the event loop, then the loop until it ends.
  // False when the program did not end: after a generous bound the test is
  // failed and the loop left, so that a broken end cannot hang the suite.
  bool RunUntilEnd(const std::function<void()>& inLoop = {});
  // ExitInstance, as the main calls it after the loop.
  void Exit();

  // The program's work folders in the private cache folder (one while it
  // runs, none once it ended).
  QStringList WorkFolders() const;
  // A private folder for the test's own files (the program writes nothing
  // there by itself).
  QString Folder() const { return root_.filePath(QStringLiteral("files")); }

 private:
  QTemporaryDir root_;
  ScopedEnv cacheHome_;

 public:
  CPixmondeApp app;

 private:
  zv::ExitSignals signals_;  // its handler calls app
};

// Raises `signal` once as soon as ready() holds, looked at while events are
// handled (the nested loop of a dialog included) for as long as it lives.
class RaiseWhen {
 public:
  RaiseWhen(int signal, std::function<bool()> ready);
  ~RaiseWhen();
  RaiseWhen(const RaiseWhen&) = delete;
  RaiseWhen& operator=(const RaiseWhen&) = delete;
  bool Raised() const { return raised_; }

 private:
  std::unique_ptr<QTimer> timer_;
  bool raised_ = false;
};

// A modal window or a popup menu is open.
bool ModalWindowOpen();

}  // namespace zvtest
