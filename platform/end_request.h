// Ending the program from outside (SIGTERM, SIGINT, SIGHUP) whatever runs at
// that moment. Once the end is asked:
//  - the modal windows and popup menus that are open close as their Cancel
//    closes them, and the ui seam opens no new one: a question gets the
//    answer that acts on nothing (No, Cancel, or OK where it is the only
//    button), choosers choose nothing, dialogs are cancelled and waits return
//    at once;
//  - what runs on its own timer (a capture run) hears EndAsked() and stops;
//  - the main loop ends as soon as the command that runs has unwound (it
//    sees its own abort flags at its pump points); asked before the loop
//    started, the loop is not entered.
// Nothing of this saves or asks anything: the program then leaves through
// its normal exit, which removes its work folder.
#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace zv {

// Asks the end; call on the GUI thread. A second call does nothing more.
void RequestEnd();
bool EndRequested();

// Runs the application's event loop unless the end was asked first; returns
// the loop's exit code, 0 when the end was asked.
int RunMainLoop();

// Tells objects that run on their own that the end was asked.
class EndNotifier : public QObject {
  Q_OBJECT

 public:
  static EndNotifier& Instance();

 signals:
  void EndAsked();
};

// Marks a modal window (a dialog, message box or popup menu) as running in a
// nested loop of the ui seam while the object lives; an end asked meanwhile
// closes it, the innermost first.
class ModalRun {
 public:
  explicit ModalRun(QWidget& window);
  ~ModalRun();
  ModalRun(const ModalRun&) = delete;
  ModalRun& operator=(const ModalRun&) = delete;

 private:
  QPointer<QWidget> window_;
};

// Tests: forgets an end that was asked (one test program asks it many times).
void ForgetEndRequest();

}  // namespace zv
