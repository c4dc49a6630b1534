#include "app/single_instance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>

#include <sys/socket.h>
#include <unistd.h>

#include <memory>

#include "platform/native_path.h"
#include "platform/work_folder.h"

namespace zv {
namespace {
constexpr int kConnectTimeoutMs = 1000;
const QByteArray kActivate = QByteArrayLiteral("activate\n");
const QByteArray kEditor = QByteArrayLiteral("editor\n");
// Far more than any command line holds; a longer request is dropped unread.
constexpr qint64 kMaxRequestBytes = qint64(1) << 20;
// The longest path a local socket can have (sun_path less its terminator).
constexpr int kMaxSocketPath = 107;

// True when the other end of a connected local socket runs as this user.
bool PeerIsThisUser(const QLocalSocket& socket) {
  ucred peer {};
  socklen_t size = sizeof peer;
  const int fd = int(socket.socketDescriptor());
  return fd >= 0 && getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == getuid();
}

}  // namespace

QByteArray EncodeStartRequest(const StartRequest& request) {
  QByteArray bytes = kActivate;
  if (request.editor) bytes += kEditor;
  for (const QString& path : request.files) {
    bytes += EncodePath(path);
    bytes += '\0';
  }
  return bytes;
}

std::optional<StartRequest> DecodeStartRequest(const QByteArray& bytes) {
  if (!bytes.startsWith(kActivate)) return std::nullopt;
  StartRequest request;
  QByteArray rest = bytes.mid(kActivate.size());
  if (rest.startsWith(kEditor)) {
    request.editor = true;
    rest.remove(0, kEditor.size());
  }
  if (rest.isEmpty()) return request;
  if (!rest.endsWith('\0')) return std::nullopt;
  rest.chop(1);
  for (const QByteArray& name : rest.split('\0')) {
    // An empty argument stays an empty name: it opens nothing and is told as
    // any name that cannot be opened. A relative one would count from
    // wherever the first runs.
    const QString path = DecodePath(name);
    if (!path.isEmpty() && !path.startsWith(QLatin1Char('/'))) return std::nullopt;
    request.files.push_back(path);
  }
  return request;
}

SingleInstance::SingleInstance(QString name, QObject* parent) : QObject(parent), m_name(std::move(name)) {}

SingleInstance::~SingleInstance() {
  if (m_server) m_server->close();
}

QString SingleInstance::DefaultName() {
  const QString name = QStringLiteral("/zelvora-%1").arg(::getuid());
  // A link or a shared folder would let another user bind the name first.
  for (const QString& folder : PrivateFolders()) {
    const QString path = folder + name;
    if (QFile::encodeName(path).size() <= kMaxSocketPath) return path;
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
      Accept(socket);
    }
  });
  return true;
}

void SingleInstance::Accept(QLocalSocket* socket) {
  // The later start writes its request and goes: the request counts once it
  // has come whole, when the connection ends.
  struct Received {
    QByteArray bytes;
    bool tooLong = false;
    bool finished = false;
  };
  auto received = std::make_shared<Received>();
  const auto take = [socket, received] {
    if (received->tooLong) return;
    received->bytes += socket->readAll();
    if (received->bytes.size() > kMaxRequestBytes) {
      received->tooLong = true;
      received->bytes.clear();
      socket->abort();
    }
  };
  const auto finish = [this, socket, received, take] {
    if (received->finished) return;
    received->finished = true;
    take();
    socket->deleteLater();
    const std::optional<StartRequest> request = received->tooLong ? std::nullopt : DecodeStartRequest(received->bytes);
    if (request && onActivate) onActivate(*request);
  };
  connect(socket, &QLocalSocket::readyRead, this, take);
  connect(socket, &QLocalSocket::disconnected, this, finish);
  take();
  if (socket->state() == QLocalSocket::UnconnectedState) finish();
}

bool SingleInstance::Claim(const StartRequest& request) {
  // A running first instance answers on the name; then this start hands it
  // the request and ends.
  QLocalSocket socket;
  socket.connectToServer(m_name);
  if (socket.waitForConnected(kConnectTimeoutMs) && PeerIsThisUser(socket)) {
    // Names beyond what the first takes, or in a form it refuses (a name
    // left relative when this start's folder has no name any more), only
    // bring it forward.
    QByteArray bytes = EncodeStartRequest(request);
    const bool whole = bytes.size() <= kMaxRequestBytes && DecodeStartRequest(bytes).has_value();
    if (!whole) bytes = EncodeStartRequest({});
    bool written = socket.write(bytes) == bytes.size();
    while (written && socket.bytesToWrite() > 0) written = socket.waitForBytesWritten(kConnectTimeoutMs);
    socket.disconnectFromServer();
    m_delivered = written && whole;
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
