// The list box of the frame's list bar (control 1199): a single-selection
// list whose lines are inserted by position and never sorted. Only the
// user's own selection changes and double clicks reach the handlers; the
// program's insertions, deletions and selections stay silent, as the
// program's callers rely on.
//
// A build selects a line for every tile and every cell, thousands of times a
// second: the program's selection is therefore taken at once (GetCurSel and
// GetSel answer with it) but shown when messages are next processed, once
// for all the selections made since, and at most ten times a second (each
// time the list scrolls and is drawn again whole).
#pragma once

#include <QListWidget>

#include <functional>

class CTileListBox : public QListWidget {
  Q_OBJECT

 public:
  explicit CTileListBox(QWidget* parent = nullptr);

  // Inserts text at index (-1 appends); returns the index, or -1.
  int InsertString(int index, const QString& text);
  // Removes the line; returns the number of lines left, or -1 for a bad index.
  int DeleteString(int index);
  // Rewrites the text of a line where it stands; false for a bad index.
  bool SetString(int index, const QString& text);
  // Selects index (-1 clears the selection); returns index, or -1 when
  // nothing is selected afterwards. An index outside the list changes nothing.
  int SetCurSel(int index);
  // Selects index and shows it at once, outside the pacing: for a selection
  // that answers the user's own (a choice refused and put back), which the
  // user's next click must find in place.
  int SetCurSelNow(int index);
  // The selected line, or -1.
  int GetCurSel() const;
  QString GetText(int index) const;
  int GetCount() const { return count(); }
  bool GetSel(int index) const;
  void ResetContent();

  // Called after the user changed the selection (click, keys).
  std::function<void()> onSelChange;
  // Called after the user double-clicked a line.
  std::function<void()> onDblClk;

  // The clock the pacing reads (milliseconds) and the way a show is put off
  // for a number of milliseconds; tests replace both to step time themselves.
  // Empty functions bring back the steady clock and Qt's timers.
  struct Pacing {
    std::function<qint64()> now;
    std::function<void(qint64 waitMs, std::function<void()> show)> later;
  };
  void SetPacing(Pacing pacing) { m_pacing = std::move(pacing); }

 private:
  static constexpr int kNone = -2;
  // Shows the selection the program asked for last, if it is not shown yet.
  void ShowPendingSelection();

  int m_pendingSel = kNone;     // the program's selection, not shown yet
  bool m_showQueued = false;    // a call of ShowPendingSelection is posted
  qint64 m_shownAt = -1;        // when the program's selection was last shown (-1 never)
  Pacing m_pacing;
  qint64 Now() const;
};
