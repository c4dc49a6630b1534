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
// Processes pending events now, whatever the time since the last pump.
void PumpMessagesNow();

// True on the thread that owns the application (or with no application).
// Off it, PumpMessages() and the progress steps do nothing: the builds run
// picture routines on worker threads and replay their steps themselves.
bool OnGuiThread();

// Test seam: called at every pump point (before the events are processed).
// Returns the previous hook.
std::function<void()> SetPumpHook(std::function<void()> hook);

}  // namespace zv
