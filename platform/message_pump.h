// Keeping the window alive inside long operations. The program runs on one
// thread; a long routine calls PumpMessages() at its pump points so the views
// repaint and the progress window's 中止 button is answered. Callers check
// their own busy/abort flags right after each pump. Inside a widget's paint
// the pumps do nothing.
#pragma once

#include <functional>

namespace zv {

// Processes pending events. When the previous real pump was less than a few
// milliseconds ago the call returns at once (a pump per row of a small picture
// would otherwise cost more than the work); the pump hook still runs.
void PumpMessages();
// Whether the next PumpMessages() handles events rather than returning at
// once: a run that gathers its invalidations hands them in just before.
bool PumpDue();
// A pump point whose answer to PumpDue() the caller took beforehand (and
// prepared the window for): runs the hook, and handles events only when due.
// PumpMessages() is PumpPoint(PumpDue()).
void PumpPoint(bool due);
// Processes pending events now, whatever the time since the last pump.
void PumpMessagesNow();

// While one lives, PumpMessages() handles events at most once every `ms`
// milliseconds (never more often than without it); the hook still runs at
// every call. A long run whose window only has to follow its work uses it:
// what the run invalidates in between is repainted in one go. Scopes nest;
// PumpMessagesNow() is not affected.
class PumpIntervalScope {
 public:
  explicit PumpIntervalScope(int ms);
  ~PumpIntervalScope();
  PumpIntervalScope(const PumpIntervalScope&) = delete;
  PumpIntervalScope& operator=(const PumpIntervalScope&) = delete;

 private:
  long long previous_;
};

// True while a pump point runs on this thread: its hook, or the events it
// handles. A routine that pumps is in the middle of its work then, so a
// click that arrives this way must not take away what the routine uses.
bool InsidePumpPoint();

// True on the thread that owns the application (or with no application).
// Off it, PumpMessages() and the progress steps do nothing: the builds run
// picture routines on worker threads and replay their steps themselves.
bool OnGuiThread();

// Test seam: called at every pump point (before the events are processed).
// Returns the previous hook.
std::function<void()> SetPumpHook(std::function<void()> hook);

}  // namespace zv
