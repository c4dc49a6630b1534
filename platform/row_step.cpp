#include "platform/row_step.h"

#include "platform/main_window_input.h"
#include "platform/message_pump.h"
#include "platform/progress.h"
#include "platform/wait_cursor.h"

namespace zv {

void StepProgress(int delta) {
  if (!OnGuiThread()) return;
  ProgressSink& bar = Progress();
  bar.SetProgressPos(bar.GetProgressPos() + delta);
}

RowStep::RowStep(int pitch) {
  StepProgress(pitch);
  PumpMessages();
  DisableMainWindow();
  BeginWaitCursor();
  if (!Progress().IsProgressBarVisible()) Progress().ShowProgressBar();
}

RowStep::~RowStep() { EndWaitCursor(); }

PumpWithDisabledWindow::PumpWithDisabledWindow() {
  PumpMessages();
  DisableMainWindow();
  BeginWaitCursor();
}

PumpWithDisabledWindow::~PumpWithDisabledWindow() { EndWaitCursor(); }

void StepAndPump() {
  StepProgress(1);
  PumpMessages();
}

void PumpOnly() { PumpMessages(); }

}  // namespace zv
