#include "app/menu_builder.h"

#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include "app/command_target.h"
#include "app/toolbar_icons.h"
#include "res/accelerators.h"
#include "res/menus.h"
#include "res/strings.h"
#include "res/toolbars.h"

namespace zv {
namespace {
const char* const kCommandProperty = "zvCommandId";
}  // namespace

int CommandId(const QAction* action) {
  return action ? action->property(kCommandProperty).toInt() : 0;
}

QAction* MakeCommandAction(int id, const QString& text, QObject* parent) {
  auto* action = new QAction(text, parent);
  action->setProperty(kCommandProperty, id);
  QObject::connect(action, &QAction::triggered, action, [id] { CommandRouter::Dispatch(id); });
  return action;
}

void UpdateCommandActions(const QList<QAction*>& actions) {
  for (QAction* action : actions) {
    const int id = CommandId(action);
    if (!id) continue;
    const CmdUI ui = CommandRouter::Query(id);
    action->setEnabled(ui.enabled);
    // An action shows a check mark only once an update handler checked it.
    if (ui.checked && !action->isCheckable()) action->setCheckable(true);
    if (action->isCheckable()) action->setChecked(ui.checked);
  }
}

QList<QKeySequence> AcceleratorKeys(int tableId, int id) {
  QList<QKeySequence> keys;
  if (const std::vector<res::Accelerator>* table = res::LoadAccelerators(tableId))
    for (const res::Accelerator& accel : *table)
      if (accel.id == id)
        keys.push_back(QKeySequence(QKeyCombination(Qt::KeyboardModifiers(accel.modifiers), Qt::Key(accel.key))));
  return keys;
}

QAction* MakeMenuItemAction(const res::MenuItem& item, QWidget* menu) {
  QString text = QString::fromUtf8(item.text);
  // The item shows its first key where a menu shows a shortcut (after a tab);
  // the window's accelerator alone holds the key. A binding on the item as
  // well would count while the menu bar has the focus (a menu closed with
  // Esc leaves it there), and Qt runs neither of two bindings of one key.
  const QList<QKeySequence> keys = AcceleratorKeys(res::IDR_MAIN_ACCEL, item.id);
  if (!keys.isEmpty()) text += QLatin1Char('\t') + keys.front().toString(QKeySequence::NativeText);
  QAction* action = MakeCommandAction(item.id, text, menu);
  // A radio item shows its mark (set or not) from the start.
  if (item.radio) action->setCheckable(true);
  return action;
}

void AddMenuItems(QMenu* menu, const std::vector<res::MenuItem>& items) {
  QActionGroup* choice = nullptr;  // the items' radio items
  for (const res::MenuItem& item : items) {
    if (item.IsSeparator()) {
      menu->addSeparator();
    } else if (item.IsPopup()) {
      menu->addMenu(BuildPopupMenu(item, menu));
    } else {
      QAction* action = MakeMenuItemAction(item, menu);
      if (item.radio) {
        // The update handlers decide the marks; none may be set as well.
        if (!choice) {
          choice = new QActionGroup(menu);
          choice->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
        }
        choice->addAction(action);
      }
      menu->addAction(action);
    }
  }
}

QMenu* BuildPopupMenu(const res::MenuItem& popup, QWidget* parent) {
  auto* menu = new QMenu(QString::fromUtf8(popup.text), parent);
  AddMenuItems(menu, popup.items);
  QObject::connect(menu, &QMenu::aboutToShow, menu, [menu] { UpdateCommandActions(menu->actions()); });
  return menu;
}

QMenu* BuildContextMenu(int menuId, QWidget* parent) {
  const std::vector<res::MenuItem>* items = res::LoadMenu(menuId);
  if (!items || items->empty()) return nullptr;
  return BuildPopupMenu(items->front(), parent);
}

void BuildMenuBar(QMenuBar* bar, int menuId) {
  const std::vector<res::MenuItem>* items = res::LoadMenu(menuId);
  if (!items) return;
  for (const res::MenuItem& item : *items) bar->addMenu(BuildPopupMenu(item, bar));
}

void BuildToolBar(QToolBar* bar, int toolBarId) {
  const res::ToolBar* table = res::LoadToolBar(toolBarId);
  if (!table) return;
  for (int id : table->buttons) {
    if (id == 0) {
      bar->addSeparator();
      continue;
    }
    const QString tip = res::ToolTipText(id);
    QAction* action = MakeCommandAction(id, tip, bar);
    action->setIcon(ToolBarIcon(id));
    action->setToolTip(tip);  // empty: no tool tip
    bar->addAction(action);
  }
}

void BuildAccelerators(QWidget* window, int tableId) {
  const std::vector<res::Accelerator>* table = res::LoadAccelerators(tableId);
  if (!table) return;
  for (const res::Accelerator& accel : *table) {
    QAction* action = MakeCommandAction(accel.id, QString(), window);
    action->setShortcut(QKeySequence(QKeyCombination(Qt::KeyboardModifiers(accel.modifiers), Qt::Key(accel.key))));
    action->setShortcutContext(Qt::WindowShortcut);
    action->setProperty("zvAccelerator", true);
    window->addAction(action);
  }
}

}  // namespace zv
