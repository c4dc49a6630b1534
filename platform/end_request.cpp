#include "platform/end_request.h"

#include <QApplication>
#include <QDialog>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace zv {
namespace {

bool g_endRequested = false;
bool g_mainLoopRunning = false;
std::vector<QPointer<QWidget>> g_modalRuns;  // innermost last

// Closes a window as its Cancel, Escape or close box would; a dialog whose
// own cancel keeps it open (it would ask first) is closed all the same.
void CloseWindow(QWidget& window) {
  if (auto* dialog = qobject_cast<QDialog*>(&window)) {
    dialog->reject();
    if (dialog->isVisible()) dialog->QDialog::done(QDialog::Rejected);
    return;
  }
  window.close();
  window.hide();
}

void CloseModalWindows() {
  // The seam's own, innermost first: the loop of each ends once the ones
  // inside it have returned.
  const std::vector<QPointer<QWidget>> runs = g_modalRuns;
  for (auto it = runs.rbegin(); it != runs.rend(); ++it)
    if (*it) CloseWindow(**it);
  // Any other popup or modal window (none should be left); a window that
  // stays is not tried again.
  for (int tries = 0; tries < 32; ++tries) {
    QWidget* window = QApplication::activePopupWidget();
    if (!window) window = QApplication::activeModalWidget();
    if (!window) break;
    CloseWindow(*window);
    if (window == QApplication::activePopupWidget() || window == QApplication::activeModalWidget()) break;
  }
}

}  // namespace

void RequestEnd() {
  if (g_endRequested) return;
  g_endRequested = true;
  emit EndNotifier::Instance().EndAsked();
  CloseModalWindows();
  // Not quit(): that first closes the windows, and one that refuses (the
  // main frame while a command or capture runs) would keep the program.
  // exit() leaves the loop once the running command has returned to it.
  if (g_mainLoopRunning) QCoreApplication::exit(0);
}

bool EndRequested() { return g_endRequested; }

int RunMainLoop() {
  if (g_endRequested) return 0;
  g_mainLoopRunning = true;
  const int code = QCoreApplication::exec();
  g_mainLoopRunning = false;
  return g_endRequested ? 0 : code;
}

EndNotifier& EndNotifier::Instance() {
  static EndNotifier notifier;
  return notifier;
}

ModalRun::ModalRun(QWidget& window) : window_(&window) { g_modalRuns.push_back(window_); }

ModalRun::~ModalRun() {
  // Runs end in the reverse order of their start; a window already gone
  // leaves a null entry.
  const auto it = std::find(g_modalRuns.rbegin(), g_modalRuns.rend(), window_);
  if (it != g_modalRuns.rend()) g_modalRuns.erase(std::next(it).base());
}

void ForgetEndRequest() { g_endRequested = false; }

}  // namespace zv
