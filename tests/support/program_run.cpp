/*
 * Runs the real application inside the test process: the constructor points XDG_CACHE_HOME into a
 * temporary folder and routes exit signals to EndFromOutside, Start and RunUntilEnd each run under
 * a SafetyNet, and RaiseWhen polls a condition from a timer to raise a signal once. When a
 * SafetyNet's timer fires it fails the test, closes any popup, rejects every visible dialog and
 * asks the event loop to exit, so a hung start or end returns.
 */
#include "support/program_run.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

#include "platform/end_request.h"

namespace zvtest {
namespace {

// Far beyond what ending takes: only a broken end reaches it.
constexpr int kSafetyBoundMs = 60000;
// How often RaiseWhen looks at ready().
constexpr int kLookEveryMs = 5;

QString CacheFolder(const QTemporaryDir& root) { return root.filePath(QStringLiteral("cache")); }

// While it lives: when the bound is reached, the test fails and whatever
// holds the program (an open modal window, the event loop) is let go.
class SafetyNet {
 public:
  explicit SafetyNet(const char* what) {
    timer_.setSingleShot(true);
    // The timeout only comes while events are handled, in the main loop or a dialog's nested loop.
    QObject::connect(&timer_, &QTimer::timeout, [this, what] {
      fired_ = true;
      ADD_FAILURE() << what;
      if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
      // done is called by its qualified name, so a subclass's override is passed over.
      for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QDialog*>(window); dialog && dialog->isVisible())
          dialog->QDialog::done(QDialog::Rejected);
      QCoreApplication::exit(1);
    });
    timer_.start(kSafetyBoundMs);
  }
  bool Fired() const { return fired_; }

 private:
  QTimer timer_;
  bool fired_ = false;
};

}  // namespace

// Members are built in declaration order: root_ first, so its path exists when cacheHome_ sets
// XDG_CACHE_HOME, then app, and signals_ last, so its handler only reaches a built app.
ProgramRun::ProgramRun()
    : cacheHome_("XDG_CACHE_HOME", CacheFolder(root_).toUtf8()),
      signals_([this](int) { app.EndFromOutside(); }) {
  QDir().mkpath(root_.filePath(QStringLiteral("files")));
}

ProgramRun::~ProgramRun() { zv::ForgetEndRequest(); }

bool ProgramRun::Start(const QStringList& arguments) {
  const QString instance =
      QStringLiteral("zelvora-test-%1-%2").arg(QCoreApplication::applicationPid()).arg(std::rand());
  const SafetyNet safety("a window of the start stayed open");
  // Checked after InitInstance returns: a start that came back only because the net closed its
  // window counts as failed.
  return app.InitInstance(QStringList{QStringLiteral("zelvora")} + arguments, instance) && !safety.Fired();
}

bool ProgramRun::RunUntilEnd(const std::function<void()>& inLoop) {
  const SafetyNet safety("the program did not end");
  // A zero-delay single shot runs inLoop once the loop is running.
  if (inLoop) QTimer::singleShot(0, inLoop);
  zv::RunMainLoop();
  return !safety.Fired();
}

void ProgramRun::Exit() { app.ExitInstance(); }

QStringList ProgramRun::WorkFolders() const {
  return QDir(CacheFolder(root_) + QStringLiteral("/Quelvarn"))
      .entryList({QStringLiteral("ZelvoraApp-*")}, QDir::Dirs | QDir::NoDotAndDotDot);
}

RaiseWhen::RaiseWhen(int signal, std::function<bool()> ready) : timer_(std::make_unique<QTimer>()) {
  QObject::connect(timer_.get(), &QTimer::timeout, [this, signal, ready = std::move(ready)] {
    // ready() is polled every 5 ms; after the single raise the timer stops and raised_ keeps any
    // later timeout from raising again.
    if (raised_ || !ready()) return;
    raised_ = true;
    timer_->stop();
    std::raise(signal);
  });
  timer_->start(kLookEveryMs);
}

// Defined here, where QTimer is complete, because the header only declares it.
RaiseWhen::~RaiseWhen() = default;

bool ModalWindowOpen() {
  return QApplication::activePopupWidget() != nullptr || QApplication::activeModalWidget() != nullptr;
}

}  // namespace zvtest
