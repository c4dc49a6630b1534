// SIGTERM, SIGINT and SIGHUP turned into a call on the GUI thread, so that a
// program asked to end still goes through its normal exit (the document
// removes its work folder there).
#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

namespace zv {

class ExitSignals : public QObject {
  Q_OBJECT

 public:
  // Catches the three signals until the object goes; onSignal runs on the
  // thread that made the object, once per signal, with the signal number.
  explicit ExitSignals(std::function<void(int)> onSignal, QObject* parent = nullptr);
  ~ExitSignals() override;

 private:
  std::function<void(int)> onSignal_;
  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace zv
