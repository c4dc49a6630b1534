#include "app/view_support.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QMenu>
#include <QScrollBar>

#include <algorithm>

#include "platform/ui_seam.h"
#include "res/menus.h"

namespace zv {

void SetScrollRanges(QAbstractScrollArea& area, QSize total) {
  const QSize page = area.viewport()->size();
  QScrollBar* h = area.horizontalScrollBar();
  QScrollBar* v = area.verticalScrollBar();
  h->setPageStep(std::max(1, page.width()));
  v->setPageStep(std::max(1, page.height()));
  h->setSingleStep(std::max(1, page.width() / 10));
  v->setSingleStep(std::max(1, page.height() / 10));
  h->setRange(0, std::max(0, total.width() - page.width()));
  v->setRange(0, std::max(0, total.height() - page.height()));
}

void RunViewPopup(CommandTarget& view, const QPoint& globalPos, int menuId) {
  const std::vector<res::MenuItem>* resource = res::LoadMenu(menuId);
  if (!resource || resource->empty()) return;
  QMenu menu;
  for (const res::MenuItem& item : resource->front().items) {
    if (item.IsSeparator()) {
      menu.addSeparator();
      continue;
    }
    QAction* action = menu.addAction(QString::fromUtf8(item.text));
    action->setData(item.id);
    CmdUI ui;
    ui.id = item.id;
    view.UpdateCommand(ui);
    action->setCheckable(true);
    action->setChecked(ui.checked);
    action->setEnabled(ui.enabled);
  }
  const int chosen = TrackPopupMenu(menu, globalPos);
  if (chosen != 0) view.HandleCommand(chosen);
}

}  // namespace zv
