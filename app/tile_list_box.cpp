/*
 * Wraps a QListWidget so that the program's insertions, deletions, rewrites and selections run
 * with signals blocked, while the user's own selection changes and double clicks reach onSelChange
 * and onDblClk. SetCurSel only records the index in m_pendingSel and posts one show through the
 * pacing hooks. ShowPendingSelection makes it visible and stamps m_shownAt, which keeps later
 * shows at least kShowIntervalMs apart. While a show is pending, GetCurSel and GetSel answer from
 * m_pendingSel, and insertions and deletions show it first.
 */
#include "app/tile_list_box.h"

#include <QSignalBlocker>
#include <QTimer>

#include <algorithm>
#include <chrono>

namespace {

// The least gap between two shows of the program's selection: 100 ms allows ten a second.
constexpr qint64 kShowIntervalMs = 100;

}  // namespace

CTileListBox::CTileListBox(QWidget* parent) : QListWidget(parent) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSortingEnabled(false);
  setUniformItemSizes(true);
  connect(this, &QListWidget::itemSelectionChanged, this, [this] {
    // The user's own choice replaces a selection the program has not shown yet.
    m_pendingSel = kNone;
    if (onSelChange) onSelChange();
  });
  connect(this, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem*) {
    if (onDblClk) onDblClk();
  });
}

int CTileListBox::InsertString(int index, const QString& text) {
  // count() itself is a valid place to insert (the end); anything past it, or below -1, is
  // refused.
  if (index < -1 || index > count()) return -1;
  if (index == -1) index = count();
  ShowPendingSelection();  // the selected line moves with the lines
  // Blocked signals keep the insertion's selection shift from reaching onSelChange as if the user
  // had chosen.
  const QSignalBlocker quiet(this);
  insertItem(index, text);
  return index;
}

int CTileListBox::DeleteString(int index) {
  if (index < 0 || index >= count()) return -1;
  // The pending index names a line of the list as it stands now, so it is shown before the rows
  // shift; left pending, it would point at another line after the removal.
  ShowPendingSelection();
  const QSignalBlocker quiet(this);
  delete takeItem(index);
  return count();
}

bool CTileListBox::SetString(int index, const QString& text) {
  QListWidgetItem* line = item(index);
  if (!line) return false;
  const QSignalBlocker quiet(this);
  line->setText(text);
  return true;
}

int CTileListBox::SetCurSel(int index) {
  if (index < -1 || index >= count()) return -1;
  if (index == -1) {
    m_pendingSel = kNone;
    const QSignalBlocker quiet(this);
    clearSelection();
    setCurrentRow(-1);
    return -1;
  }
  m_pendingSel = index;
  // At most one show is posted at a time; calls before it runs only replace m_pendingSel, so
  // thousands of selections cost one show.
  if (!m_showQueued) {
    m_showQueued = true;
    // For example, last shown at 1000 and now 1030 gives a wait of 70; now 1200 gives max(0, -100)
    // = 0; never shown gives 0.
    const qint64 wait = m_shownAt < 0 ? 0 : std::max<qint64>(0, kShowIntervalMs - (Now() - m_shownAt));
    auto show = [this] {
      m_showQueued = false;
      ShowPendingSelection();
    };
    if (m_pacing.later) m_pacing.later(wait, show);
    else QTimer::singleShot(wait, this, show);
  }
  return index;
}

qint64 CTileListBox::Now() const {
  if (m_pacing.now) return m_pacing.now();
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

int CTileListBox::SetCurSelNow(int index) {
  // -1 and out-of-range indexes take SetCurSel's path: -1 clears, the rest change nothing.
  if (index < 0 || index >= count()) return SetCurSel(index);
  m_pendingSel = index;
  ShowPendingSelection();
  return index;
}

void CTileListBox::ShowPendingSelection() {
  const int index = m_pendingSel;
  m_pendingSel = kNone;
  // A posted show that finds nothing pending (already shown, cleared or reset) stops here.
  if (index < 0 || index >= count()) return;
  const QSignalBlocker quiet(this);
  setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
  scrollToItem(item(index));
  m_shownAt = Now();
}

int CTileListBox::GetCurSel() const {
  // A selection not shown yet is what the program last asked for, so it answers first.
  if (m_pendingSel != kNone) return m_pendingSel;
  const QList<QListWidgetItem*> selected = selectedItems();
  return selected.isEmpty() ? -1 : row(selected.front());
}

QString CTileListBox::GetText(int index) const {
  const QListWidgetItem* line = item(index);
  return line ? line->text() : QString();
}

bool CTileListBox::GetSel(int index) const {
  if (m_pendingSel != kNone) return index == m_pendingSel;
  const QListWidgetItem* line = item(index);
  return line && line->isSelected();
}

void CTileListBox::ResetContent() {
  m_pendingSel = kNone;
  const QSignalBlocker quiet(this);
  clear();
}
