#include "platform/application.h"

#include <QEvent>

#include <atomic>

namespace zv {
namespace {
// Paint events being delivered, nested ones included. Only the GUI thread
// paints; worker threads may ask.
std::atomic<int> g_paintDepth{0};
}  // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
  if (event->type() != QEvent::Paint) return QApplication::notify(receiver, event);
  struct Depth {
    Depth() { ++g_paintDepth; }
    ~Depth() { --g_paintDepth; }
  } depth;
  return QApplication::notify(receiver, event);
}

bool PaintInProgress() { return g_paintDepth > 0; }

}  // namespace zv
