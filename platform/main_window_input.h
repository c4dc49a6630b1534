// "Disable the main window" without greying it: while disabled, an
// application event filter drops user input aimed at the main window and its
// children. Separate top-level windows (dialogs, message boxes, the progress
// window) stay live. QWidget::setEnabled(false) is never used for this: it
// would grey every child and disable the dialogs parented to the frame.
#pragma once

class QWidget;

namespace zv {

// Registers the main window (nullptr unregisters) and installs the filter.
void SetMainWindow(QWidget* window);
QWidget* MainWindow();

void DisableMainWindow();
void EnableMainWindow();
bool IsMainWindowEnabled();

// Held by a command for its whole run: the main window is enabled again when
// the command ends, whatever its routines disabled meanwhile.
class MainWindowDisabledScope {
 public:
  MainWindowDisabledScope();
  ~MainWindowDisabledScope();
  MainWindowDisabledScope(const MainWindowDisabledScope&) = delete;
  MainWindowDisabledScope& operator=(const MainWindowDisabledScope&) = delete;

 private:
  bool wasEnabled_;
};

// Held by a command whose routines may disable the main window on their own
// (the row step does and never enables it again) without the command
// disabling it itself: when the command ends, by whatever way out, the window
// is enabled again, unless an outer command had it disabled already.
class MainWindowEnabledAtEnd {
 public:
  MainWindowEnabledAtEnd();
  ~MainWindowEnabledAtEnd();
  MainWindowEnabledAtEnd(const MainWindowEnabledAtEnd&) = delete;
  MainWindowEnabledAtEnd& operator=(const MainWindowEnabledAtEnd&) = delete;

 private:
  bool wasEnabled_;
};

}  // namespace zv
