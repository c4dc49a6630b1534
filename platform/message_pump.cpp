#include "platform/message_pump.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <algorithm>

#include "platform/application.h"

namespace zv {
namespace {
std::function<void()> g_hook;
QElapsedTimer g_sinceLastPump;
constexpr qint64 kMinPumpIntervalMs = 8;
qint64 g_pumpIntervalMs = kMinPumpIntervalMs;
thread_local int t_pumpDepth = 0;

// Marks the running pump point (pump points nest when an event handled at
// one starts a routine that pumps).
class InsidePump {
 public:
  InsidePump() { ++t_pumpDepth; }
  ~InsidePump() { --t_pumpDepth; }
  InsidePump(const InsidePump&) = delete;
  InsidePump& operator=(const InsidePump&) = delete;
};
}  // namespace

bool InsidePumpPoint() { return t_pumpDepth > 0; }

PumpIntervalScope::PumpIntervalScope(int ms) : previous_(g_pumpIntervalMs) {
  g_pumpIntervalMs = std::max<qint64>(g_pumpIntervalMs, ms);
}

PumpIntervalScope::~PumpIntervalScope() { g_pumpIntervalMs = previous_; }

void PumpMessagesNow() {
  // A paint never pumps: the events it would handle could paint again, or
  // change the picture it is drawing, in the middle of it.
  if (PaintInProgress()) return;
  const InsidePump inside;
  if (g_hook) g_hook();
  if (QCoreApplication::instance() == nullptr) return;
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  g_sinceLastPump.start();
}

bool OnGuiThread() {
  const QCoreApplication* app = QCoreApplication::instance();
  return app == nullptr || QThread::currentThread() == app->thread();
}

bool PumpDue() {
  return OnGuiThread() && !PaintInProgress() &&
         !(g_sinceLastPump.isValid() && g_sinceLastPump.elapsed() < g_pumpIntervalMs);
}

void PumpPoint(bool due) {
  // A picture routine run on a worker thread has no messages to handle.
  if (!OnGuiThread() || PaintInProgress()) return;
  if (!due) {
    const InsidePump inside;
    if (g_hook) g_hook();
    return;
  }
  PumpMessagesNow();
}

void PumpMessages() { PumpPoint(PumpDue()); }

std::function<void()> SetPumpHook(std::function<void()> hook) {
  std::function<void()> previous = std::move(g_hook);
  g_hook = std::move(hook);
  return previous;
}

}  // namespace zv
