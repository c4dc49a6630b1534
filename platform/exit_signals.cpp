#include "platform/exit_signals.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>

#include "platform/end_request.h"

namespace zv {
namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
// Made once and never closed: a handler may run on any thread at any time,
// the object's end included, and must always find the same open socket.
int g_pipe[2] = {-1, -1};
bool g_catching = false;  // an ExitSignals holds the three signals
struct sigaction g_previous[3];

// Only an async-signal-safe send: the number goes to the GUI thread. It never
// blocks nor raises SIGPIPE; a full socket already holds a signal that ends
// the program.
void OnSignal(int number) {
  const int saved = errno;
  const unsigned char byte = static_cast<unsigned char>(number);
  if (g_pipe[1] >= 0) ::send(g_pipe[1], &byte, 1, MSG_DONTWAIT | MSG_NOSIGNAL);
  errno = saved;
}

// Drops what handlers sent while no object read it.
void Drain() {
  unsigned char bytes[64];
  while (::read(g_pipe[0], bytes, sizeof bytes) > 0) {
  }
}

}  // namespace

ExitSignals::ExitSignals(std::function<void(int)> onSignal, QObject* parent)
    : QObject(parent), onSignal_(std::move(onSignal)) {
  if (g_catching) return;
  if (g_pipe[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_pipe) != 0) {
    g_pipe[0] = g_pipe[1] = -1;
    return;
  }
  g_catching = true;
  Drain();
  notifier_ = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, [this] {
    unsigned char byte = 0;
    while (::read(g_pipe[0], &byte, 1) == 1)
      if (onSignal_) onSignal_(byte);
  });
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int i = 0; i < 3; ++i) sigaction(kSignals[i], &action, &g_previous[i]);
}

ExitSignals::~ExitSignals() {
  if (!notifier_) return;
  // Once the end is asked, the rest of the exit (the application's own
  // teardown after this object) is not cut short by the signals that keep
  // coming: they are ignored from now on. Otherwise the handlers found come
  // back.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  const bool ending = EndRequested();
  for (int i = 0; i < 3; ++i) sigaction(kSignals[i], ending ? &ignore : &g_previous[i], nullptr);
  delete notifier_;
  g_catching = false;
}

}  // namespace zv
