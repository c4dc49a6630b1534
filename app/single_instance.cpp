#include "app/single_instance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/work_folder.h"

namespace zv {
namespace {
constexpr int kConnectTimeoutMs = 1000;
const QByteArray kActivate = QByteArrayLiteral("activate\n");
// The longest path a local socket can have (sun_path less its terminator).
constexpr int kMaxSocketPath = 107;

// A folder that only this user can enter: a link or a shared folder would let
// another user bind the name first.
bool IsPrivateFolder(const QString& folder) {
  struct stat st {};
  return !folder.isEmpty() && QDir::isAbsolutePath(folder) && lstat(QFile::encodeName(folder).constData(), &st) == 0 &&
         S_ISDIR(st.st_mode) && st.st_uid == getuid() && (st.st_mode & 077) == 0;
}

// True when the other end of a connected local socket runs as this user.
bool PeerIsThisUser(const QLocalSocket& socket) {
  ucred peer {};
  socklen_t size = sizeof peer;
  const int fd = int(socket.socketDescriptor());
  return fd >= 0 && getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == getuid();
}

}  // namespace

SingleInstance::SingleInstance(QString name, QObject* parent) : QObject(parent), m_name(std::move(name)) {}

SingleInstance::~SingleInstance() {
  if (m_server) m_server->close();
}

QString SingleInstance::DefaultName() {
  const QString name = QStringLiteral("/zelvora-%1").arg(::getuid());
  for (const QString& folder : {qEnvironmentVariable("XDG_RUNTIME_DIR"), PrivateCacheFolder()}) {
    const QString path = QDir::cleanPath(folder) + name;
    if (IsPrivateFolder(folder) && QFile::encodeName(path).size() <= kMaxSocketPath) return path;
  }
  // Without a private folder the shared one serves; the peer check below
  // keeps another user's socket from silencing this start.
  return name.mid(1);
}

bool SingleInstance::Listen() {
  delete m_server;
  m_server = new QLocalServer(this);
  m_server->setSocketOptions(QLocalServer::UserAccessOption);
  if (!m_server->listen(m_name)) return false;
  connect(m_server, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
      if (!PeerIsThisUser(*socket)) {
        socket->abort();
        socket->deleteLater();
        continue;
      }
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
  if (socket.waitForConnected(kConnectTimeoutMs) && PeerIsThisUser(socket)) {
    socket.write(kActivate);
    socket.flush();
    socket.waitForBytesWritten(kConnectTimeoutMs);
    socket.disconnectFromServer();
    return false;
  }
  socket.abort();
  // Nobody of this user answers: a leftover socket of a crashed run is
  // replaced (another user's cannot be, and this start then runs unguarded).
  QLocalServer::removeServer(m_name);
  Listen();  // a program that cannot listen still runs, just without the guard
  return true;
}

}  // namespace zv
