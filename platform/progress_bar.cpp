#include "platform/progress_bar.h"

#include <QMetaObject>
#include <QProgressBar>

#include "platform/application.h"

namespace zv {
namespace {

// Runs change with the bar's own drawing held back while a paint is in
// progress; turning updates back on asks for an ordinary, later repaint.
template <class Change>
void Recorded(QProgressBar& bar, Change change) {
  if (!PaintInProgress() || !bar.updatesEnabled()) {
    change();
    return;
  }
  bar.setUpdatesEnabled(false);
  change();
  bar.setUpdatesEnabled(true);
}

}  // namespace

void SetBarRange(QProgressBar& bar, int minimum, int maximum) {
  Recorded(bar, [&] { bar.setRange(minimum, maximum); });
}

void SetBarValue(QProgressBar& bar, int value) {
  Recorded(bar, [&] { bar.setValue(value); });
}

void AfterPaint(QObject& context, std::function<void()> fn) {
  if (!PaintInProgress()) {
    fn();
    return;
  }
  QMetaObject::invokeMethod(&context, std::move(fn), Qt::QueuedConnection);
}

}  // namespace zv
