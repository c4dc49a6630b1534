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
  // One object at a time catches them; another made while it lives does
  // nothing. A handler never ends the process itself (no SIGPIPE either).
  explicit ExitSignals(std::function<void(int)> onSignal, QObject* parent = nullptr);
  // When the end was asked (zv::EndRequested), the three signals are ignored
  // from then on, so that any number of them cannot cut the rest of the exit
  // short; otherwise the handlers found at the start come back (a later
  // object may catch them again).
  ~ExitSignals() override;

 private:
  std::function<void(int)> onSignal_;
  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace zv
