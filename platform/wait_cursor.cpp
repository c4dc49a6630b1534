/*
 * Counts nested Begins: the first shows the wait cursor, and the last matching End restores it.
 * Without a GUI application, only the count changes.
 */
#include "platform/wait_cursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace zv {
namespace {
int g_count = 0;
}

void BeginWaitCursor() {
  if (g_count++ == 0 && qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void EndWaitCursor() {
  // An unmatched End is ignored, so the count stays at zero.
  if (g_count == 0) return;
  if (--g_count == 0 && qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    QGuiApplication::restoreOverrideCursor();
}

int WaitCursorCount() { return g_count; }

}  // namespace zv
