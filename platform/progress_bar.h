// Range and value of a progress-bar widget, and work that must wait for the
// end of a paint. A QProgressBar draws itself on the spot when its value
// moves, so a routine stepping it from inside another widget's paint would
// start a second paint on the same window. While a paint is in progress the
// new values are only recorded and the bar is drawn at the next event-loop
// turn; outside a paint the bar moves at once, also during routines that
// step without pumping.
#pragma once

#include <functional>

class QObject;
class QProgressBar;

namespace zv {

void SetBarRange(QProgressBar& bar, int minimum, int maximum);
void SetBarValue(QProgressBar& bar, int value);

// Runs fn now, or, while a paint is in progress, at the next event-loop turn
// (dropped when context is gone by then).
void AfterPaint(QObject& context, std::function<void()> fn);

}  // namespace zv
