// Menus, tool bars and accelerators of the main window built from the
// resource tables as QActions that carry their command id. Triggering an
// action dispatches the id through the command router; the update handlers
// decide each action's enabled and checked state when its menu opens and at
// idle for the tool bar.
#pragma once

#include <QKeySequence>
#include <QList>

class QAction;
class QMenu;
class QMenuBar;
class QObject;
class QToolBar;
class QWidget;

namespace res {
struct MenuItem;
}

namespace zv {

// The command id of an action built here, 0 for any other action.
int CommandId(const QAction* action);

// An action that dispatches id when triggered.
QAction* MakeCommandAction(int id, const QString& text, QObject* parent);

// The keys that accelerator table tableId binds to command id, in its order.
QList<QKeySequence> AcceleratorKeys(int tableId, int id);
// The action of a menu item: its command, and the first key of the main
// accelerator table for that command shown beside its text ("元に戻す\tCtrl+Z").
// The item holds no shortcut of its own: the window's accelerator runs it.
QAction* MakeMenuItemAction(const res::MenuItem& item, QWidget* menu);

// Adds a menu table's items to menu: separators, submenus, and command
// items (radio items sharing one group).
void AddMenuItems(QMenu* menu, const std::vector<res::MenuItem>& items);
// A menu for a popup item of a menu table; its actions are updated each
// time it opens.
QMenu* BuildPopupMenu(const res::MenuItem& popup, QWidget* parent);
// The first popup of menu resource id (the views' context menus), or nullptr.
QMenu* BuildContextMenu(int menuId, QWidget* parent);
// Fills bar with the popups of menu resource id.
void BuildMenuBar(QMenuBar* bar, int menuId);
// Fills bar with the buttons of tool-bar resource id (icons and tool tips).
void BuildToolBar(QToolBar* bar, int toolBarId);
// Adds the keys of accelerator table id to window as always-enabled actions;
// a key reaches a command only while the command is enabled.
void BuildAccelerators(QWidget* window, int tableId);

// Runs the update handlers of the command actions among actions.
void UpdateCommandActions(const QList<QAction*>& actions);

}  // namespace zv
