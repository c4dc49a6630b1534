// One running program per user: the first start listens on a per-user local
// socket; a later start hands it the files it was given, asks it to come to
// the front, and ends. Only a peer of the same user counts, on either side.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QLocalServer;
class QLocalSocket;

namespace zv {

// What a later start asks of the running program: to come to the front and
// to open the files named on its command line.
struct StartRequest {
  bool editor = false;  // the later start was given --editor
  // In command-line order: absolute paths (zv::DecodePath), and an empty
  // name for each empty argument (a name that cannot be opened, told as
  // such by the running program, not a reason to drop the others).
  QStringList files;
  bool operator==(const StartRequest&) const = default;
};

// The bytes a later start sends: "activate\n", then "editor\n" when asked
// for, then each name's bytes (zv::EncodePath) ended by a NUL, an empty name
// as the NUL alone. Decoding refuses anything else (a relative path, a name
// not ended, unknown bytes).
QByteArray EncodeStartRequest(const StartRequest& request);
std::optional<StartRequest> DecodeStartRequest(const QByteArray& bytes);

class SingleInstance : public QObject {
  Q_OBJECT

 public:
  explicit SingleInstance(QString name, QObject* parent = nullptr);
  ~SingleInstance() override;

  // The socket of the current user, in $XDG_RUNTIME_DIR or the private cache
  // folder, whichever is private to the user.
  static QString DefaultName();

  // True when this process is the first one (it then listens for later
  // starts); false when another one runs and was handed request.
  bool Claim(const StartRequest& request = {});
  // After a Claim that found another instance: whether the whole request
  // was written to it. A request the first would refuse (a name that is
  // neither absolute nor empty) is not written: only the activation is.
  bool Delivered() const { return m_delivered; }

  // Runs in the first process for each later start, once its request has
  // come whole. The request comes from another process: its names are only
  // names, to be opened the way the program opens any file it is given.
  std::function<void(const StartRequest&)> onActivate;

 private:
  bool Listen();
  void Accept(QLocalSocket* socket);

  QString m_name;
  QLocalServer* m_server = nullptr;
  bool m_delivered = false;
};

}  // namespace zv
