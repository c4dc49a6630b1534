#include "platform/main_window_input.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QPointer>
#include <QShortcut>
#include <QWidget>

namespace zv {
namespace {

bool g_enabled = true;
QPointer<QWidget> g_mainWindow;

// A close request is not among them: it always reaches the frame, whose own
// guard refuses it while a command runs (swallowed here it would stay
// accepted, and the frame would close without asking its guard).
bool IsUserInput(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
      return true;
    default:
      return false;
  }
}

// True when object is a widget of the main window's own top-level, or an
// action or shortcut that lives there (directly, or in a menu opened from it).
bool BelongsToMainWindow(const QObject* object, int depth = 0) {
  if (!object || depth > 8) return false;
  if (object->isWidgetType()) {
    const auto* widget = static_cast<const QWidget*>(object);
    if (const auto* menu = qobject_cast<const QMenu*>(widget)) {
      const QWidget* parent = menu->parentWidget();
      return (parent && BelongsToMainWindow(parent, depth + 1)) || BelongsToMainWindow(menu->menuAction(), depth + 1);
    }
    return widget->window() == g_mainWindow.data();
  }
  if (const auto* action = qobject_cast<const QAction*>(object)) {
    for (const QObject* user : action->associatedObjects())
      if (BelongsToMainWindow(user, depth + 1)) return true;
    return false;
  }
  if (const auto* shortcut = qobject_cast<const QShortcut*>(object)) return BelongsToMainWindow(shortcut->parent(), depth + 1);
  return false;
}

class InputBlocker : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (g_enabled || g_mainWindow.isNull() || !IsUserInput(event->type())) return false;
    // Accelerators arrive at their action or shortcut object, not at a widget.
    if (!watched->isWidgetType()) return event->type() == QEvent::Shortcut && BelongsToMainWindow(watched);
    auto* widget = static_cast<QWidget*>(watched);
    // Only the frame itself and widgets inside its own top-level window; a
    // dialog parented to the frame is a window of its own and stays live.
    return widget->window() == g_mainWindow.data();
  }
};

InputBlocker* g_blocker = nullptr;

}  // namespace

void SetMainWindow(QWidget* window) {
  // A new main window starts enabled.
  if (window != g_mainWindow.data()) g_enabled = true;
  g_mainWindow = window;
  if (window && !g_blocker && qApp) {
    g_blocker = new InputBlocker(qApp);
    qApp->installEventFilter(g_blocker);
  }
}

QWidget* MainWindow() { return g_mainWindow.data(); }

void DisableMainWindow() { g_enabled = false; }
void EnableMainWindow() { g_enabled = true; }
bool IsMainWindowEnabled() { return g_enabled; }

MainWindowDisabledScope::MainWindowDisabledScope() : wasEnabled_(g_enabled) { DisableMainWindow(); }

MainWindowDisabledScope::~MainWindowDisabledScope() {
  if (wasEnabled_) EnableMainWindow();
}

MainWindowEnabledAtEnd::MainWindowEnabledAtEnd() : wasEnabled_(g_enabled) {}

MainWindowEnabledAtEnd::~MainWindowEnabledAtEnd() {
  if (wasEnabled_) EnableMainWindow();
}

}  // namespace zv
