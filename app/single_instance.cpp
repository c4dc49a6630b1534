#include "app/single_instance.h"

#include <QLocalServer>
#include <QLocalSocket>

#include <unistd.h>

namespace zv {
namespace {
constexpr int kConnectTimeoutMs = 1000;
const QByteArray kActivate = QByteArrayLiteral("activate\n");
}  // namespace

SingleInstance::SingleInstance(QString name, QObject* parent) : QObject(parent), m_name(std::move(name)) {}

SingleInstance::~SingleInstance() {
  if (m_server) m_server->close();
}

QString SingleInstance::DefaultName() { return QStringLiteral("zelvora-%1").arg(::getuid()); }

bool SingleInstance::Listen() {
  delete m_server;
  m_server = new QLocalServer(this);
  m_server->setSocketOptions(QLocalServer::UserAccessOption);
  if (!m_server->listen(m_name)) return false;
  connect(m_server, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
      connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
      connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
        if (socket->readAll().contains(kActivate.trimmed()) && onActivate) onActivate();
      });
      if (socket->bytesAvailable() > 0) emit socket->readyRead();
    }
  });
  return true;
}

bool SingleInstance::Claim() {
  // A running first instance answers on the name; then this start only asks
  // it to come forward.
  QLocalSocket socket;
  socket.connectToServer(m_name);
  if (socket.waitForConnected(kConnectTimeoutMs)) {
    socket.write(kActivate);
    socket.flush();
    socket.waitForBytesWritten(kConnectTimeoutMs);
    socket.disconnectFromServer();
    return false;
  }
  // Nobody answers: a leftover socket of a crashed run is replaced.
  QLocalServer::removeServer(m_name);
  Listen();  // a program that cannot listen still runs, just without the guard
  return true;
}

}  // namespace zv
