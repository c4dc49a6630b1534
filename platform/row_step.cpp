/*
 * Runs the per-row block of long picture routines. Each class records in its constructor whether
 * it runs on the GUI thread and does the window work only there; its destructor ends the wait
 * cursor only if the constructor began it, so every begin has exactly one end.
 */
#include "platform/row_step.h"

#include "platform/main_window_input.h"
#include "platform/message_pump.h"
#include "platform/progress.h"
#include "platform/wait_cursor.h"

namespace zv {

void StepProgress(int delta) {
  // Worker threads leave the bar alone.
  if (!OnGuiThread()) return;
  ProgressSink& bar = Progress();
  bar.SetProgressPos(bar.GetProgressPos() + delta);
}

RowStep::RowStep(int pitch) : onGuiThread_(OnGuiThread()) {
  if (!onGuiThread_) return;
  StepProgress(pitch);
  PumpMessages();
  DisableMainWindow();
  BeginWaitCursor();
  if (!Progress().IsProgressBarVisible()) Progress().ShowProgressBar();
}

RowStep::~RowStep() {
  if (onGuiThread_) EndWaitCursor();
}

PumpWithDisabledWindow::PumpWithDisabledWindow() : onGuiThread_(OnGuiThread()) {
  if (!onGuiThread_) return;
  PumpMessages();
  DisableMainWindow();
  BeginWaitCursor();
}

PumpWithDisabledWindow::~PumpWithDisabledWindow() {
  if (onGuiThread_) EndWaitCursor();
}

void StepAndPump() {
  StepProgress(1);
  PumpMessages();
}

void PumpOnly() { PumpMessages(); }

}  // namespace zv
