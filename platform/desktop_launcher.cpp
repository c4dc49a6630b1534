#include "platform/desktop_launcher.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDesktopServices>
#include <QFile>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTimer>

#include <cerrno>

#include "platform/message_pump.h"

extern char** environ;

namespace zv {
namespace {

int g_watched = 0;

// How often a launcher's end is looked for where the system gives no
// descriptor for it, and how soon a report held back by a pump point is tried
// again.
constexpr int kPollMs = 500;
constexpr int kRetryMs = 100;

// xdg-open's statuses for "no tool to open this with" and "the tool failed".
constexpr int kNoTool = 3;
constexpr int kToolFailed = 4;

// Starts program with one argument, reading nothing (its input is /dev/null),
// writing where this program writes, in a session of its own (a hang-up or an
// interrupt meant for this program does not reach it or the browser it
// starts) and with every signal as a new program has it. 0 when it could not
// be started.
pid_t Spawn(const QString& program, const QByteArray& argument) {
  const QByteArray path = QFile::encodeName(program);
  char* argv[] = {const_cast<char*>(path.constData()), const_cast<char*>(argument.constData()), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none;
  sigemptyset(&none);
  sigset_t defaults;
  sigfillset(&defaults);
  sigdelset(&defaults, SIGKILL);
  sigdelset(&defaults, SIGSTOP);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  pid_t pid = 0;
  const int error = posix_spawn(&pid, path.constData(), &actions, &attributes, argv, environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  return error == 0 ? pid : 0;
}

// Watches one launcher until it ends: collects its status (so that it leaves
// no zombie) and reports a page it could not show. Destroyed with its
// context, it stops watching and leaves the launcher as it is.
class LauncherWatch : public QObject {
 public:
  LauncherWatch(pid_t pid, QObject& context, std::function<void()> notShown)
      : QObject(&context), pid_(pid), notShown_(std::move(notShown)) {
    ++g_watched;
    // A descriptor that turns readable when the child ends; without one (an
    // old kernel, no descriptors left) a timer looks.
    pidFd_ = int(::syscall(SYS_pidfd_open, pid, 0));
    if (pidFd_ >= 0) {
      notifier_ = new QSocketNotifier(pidFd_, QSocketNotifier::Read, this);
      connect(notifier_, &QSocketNotifier::activated, this, &LauncherWatch::Look);
    } else {
      poll_ = new QTimer(this);
      connect(poll_, &QTimer::timeout, this, &LauncherWatch::Look);
      poll_->start(kPollMs);
    }
  }
  ~LauncherWatch() override {
    delete notifier_;
    if (pidFd_ >= 0) ::close(pidFd_);
    Done();
  }
  LauncherWatch(const LauncherWatch&) = delete;
  LauncherWatch& operator=(const LauncherWatch&) = delete;

 private:
  void Look() {
    int status = 0;
    pid_t ended;
    do {
      ended = ::waitpid(pid_, &status, WNOHANG);
    } while (ended < 0 && errno == EINTR);
    if (ended == 0) return;  // still running
    if (notifier_) notifier_->setEnabled(false);
    if (poll_) poll_->stop();
    const bool notShown = ended == pid_ && WIFEXITED(status) &&
                          (WEXITSTATUS(status) == kNoTool || WEXITSTATUS(status) == kToolFailed);
    if (notShown && notShown_)
      Report();
    else
      Finish();
  }

  // A routine that pumps is in the middle of its work: the message waits
  // until it has ended.
  void Report() {
    if (InsidePumpPoint()) {
      QTimer::singleShot(kRetryMs, this, [this] { Report(); });
      return;
    }
    // The context may go while the message is shown: nothing of this object
    // is used after it.
    const std::function<void()> tell = std::move(notShown_);
    Finish();
    tell();
  }

  void Finish() {
    Done();
    deleteLater();
  }
  void Done() {
    if (counted_) --g_watched;
    counted_ = false;
  }

  pid_t pid_;
  int pidFd_ = -1;
  std::function<void()> notShown_;
  QSocketNotifier* notifier_ = nullptr;
  QTimer* poll_ = nullptr;
  bool counted_ = true;
};

}  // namespace

bool LaunchUrl(const QUrl& url, QObject& context, std::function<void()> notShown) {
  const QString launcher = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
  // Without it, Qt's own choice (a browser named by $BROWSER and the like),
  // which tells only whether something started.
  if (launcher.isEmpty()) return QDesktopServices::openUrl(url);
  const pid_t pid = Spawn(launcher, url.toEncoded());
  if (pid == 0) return false;
  new LauncherWatch(pid, context, std::move(notShown));
  return true;
}

int LaunchersWatched() { return g_watched; }

}  // namespace zv
