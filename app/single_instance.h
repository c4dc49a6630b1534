// One running program per user: the first start listens on a per-user local
// socket; a later start asks it to come to the front and ends. Only a peer of
// the same user counts, on either side.
#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QLocalServer;

namespace zv {

class SingleInstance : public QObject {
  Q_OBJECT

 public:
  explicit SingleInstance(QString name, QObject* parent = nullptr);
  ~SingleInstance() override;

  // The socket of the current user, in $XDG_RUNTIME_DIR or the private cache
  // folder, whichever is private to the user.
  static QString DefaultName();

  // True when this process is the first one (it then listens for later
  // starts); false when another one runs and was asked to come forward.
  bool Claim();

  // Runs in the first process each time a later start knocks.
  std::function<void()> onActivate;

 private:
  bool Listen();

  QString m_name;
  QLocalServer* m_server = nullptr;
};

}  // namespace zv
