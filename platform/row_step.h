// The per-row block that every long picture routine runs before each row's
// work: step the progress bar, pump, disable the main window, hold the wait
// cursor for the row and make sure the progress bar shows. A routine uses
// exactly one of the variants below per row.
//
//   for (int y = 0; y < height; ++y) {
//     zv::RowStep step;      // the full block; the wait cursor ends with the row
//     ...the row's work...
//   }
#pragma once

namespace zv {

// Step 1 alone: the bar's position + delta.
void StepProgress(int delta = 1);

// The full row step (1 to 7). A pitch other than 1 gives the cell effects'
// pitch step (one block per row of cells, the bar advanced by the pitch).
class RowStep {
 public:
  explicit RowStep(int pitch = 1);
  ~RowStep();
  RowStep(const RowStep&) = delete;
  RowStep& operator=(const RowStep&) = delete;

 private:
  bool onGuiThread_;  // a routine run on a worker thread touches no window state
};

// Pump, disable the main window, wait cursor for the work; no progress.
class PumpWithDisabledWindow {
 public:
  PumpWithDisabledWindow();
  ~PumpWithDisabledWindow();
  PumpWithDisabledWindow(const PumpWithDisabledWindow&) = delete;
  PumpWithDisabledWindow& operator=(const PumpWithDisabledWindow&) = delete;

 private:
  bool onGuiThread_;
};

inline void StepOnly() { StepProgress(1); }
void StepAndPump();
void PumpOnly();

}  // namespace zv
