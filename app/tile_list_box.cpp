#include "app/tile_list_box.h"

#include <QSignalBlocker>

CTileListBox::CTileListBox(QWidget* parent) : QListWidget(parent) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSortingEnabled(false);
  setUniformItemSizes(true);
  connect(this, &QListWidget::itemSelectionChanged, this, [this] {
    if (onSelChange) onSelChange();
  });
  connect(this, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem*) {
    if (onDblClk) onDblClk();
  });
}

int CTileListBox::InsertString(int index, const QString& text) {
  if (index < -1 || index > count()) return -1;
  if (index == -1) index = count();
  const QSignalBlocker quiet(this);
  insertItem(index, text);
  return index;
}

int CTileListBox::DeleteString(int index) {
  if (index < 0 || index >= count()) return -1;
  const QSignalBlocker quiet(this);
  delete takeItem(index);
  return count();
}

int CTileListBox::SetCurSel(int index) {
  if (index < -1 || index >= count()) return -1;
  const QSignalBlocker quiet(this);
  if (index == -1) {
    clearSelection();
    setCurrentRow(-1);
    return -1;
  }
  setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
  scrollToItem(item(index));
  return index;
}

int CTileListBox::GetCurSel() const {
  const QList<QListWidgetItem*> selected = selectedItems();
  return selected.isEmpty() ? -1 : row(selected.front());
}

QString CTileListBox::GetText(int index) const {
  const QListWidgetItem* line = item(index);
  return line ? line->text() : QString();
}

bool CTileListBox::GetSel(int index) const {
  const QListWidgetItem* line = item(index);
  return line && line->isSelected();
}

void CTileListBox::ResetContent() {
  const QSignalBlocker quiet(this);
  clear();
}
