#include "app/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QPointer>
#include <QStringDecoder>
#include <QTimer>
#include <QtEndian>
#include <exception>
#include <memory>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include "document/Workspace.h"
#include "iconfile/HandOver.h"
#include "platform/AppFolder.h"
#include "platform/Prompter.h"
#include "platform/RuntimeFolder.h"

namespace gly {

namespace {

constexpr char kMagic[4] = {'G', 'L', 'Y', '1'};
constexpr int kHeaderBytes = 8;
constexpr int kConnectMs = 2000;
constexpr int kAnswerMs = 5000;
constexpr int kLockMs = 5000;
// A connection that has not sent its whole message by then is dropped.
constexpr int kReceiveMs = 5000;
// While the program starts or a modal window shows, a handed-over path waits.
constexpr int kRetryMs = 250;
// Unix socket paths are limited to about 107 bytes.
constexpr int kMaxSocketPath = 100;

struct Listener {
  std::unique_ptr<QLocalServer> server;
  std::function<void()> bringForward;
  QStringList pending;
  bool scheduled = false;
};

Listener& L() {
  static Listener listener;
  return listener;
}

// Held from a start that found no running copy until that copy listens, so
// that two copies started at once do not both become the running one.
std::unique_ptr<QLockFile>& StartLock() {
  static std::unique_ptr<QLockFile> lock;
  return lock;
}

void ReleaseStartLock() { StartLock().reset(); }

enum class SocketFile { Missing, Ours, Foreign };

SocketFile CheckSocketFile(const QString& path) {
  struct stat st{};
  const QByteArray p = QFile::encodeName(path);
  if (::lstat(p.constData(), &st) != 0) return SocketFile::Missing;
  return S_ISSOCK(st.st_mode) && st.st_uid == ::getuid() ? SocketFile::Ours : SocketFile::Foreign;
}

// Only a peer of the same user is served.
bool PeerIsThisUser(const QLocalSocket* socket) {
#ifdef SO_PEERCRED
  struct ucred cred{};
  socklen_t len = sizeof(cred);
  const int fd = static_cast<int>(socket->socketDescriptor());
  if (fd < 0 || ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0) return false;
  return cred.uid == ::getuid();
#else
  Q_UNUSED(socket);
  return true;
#endif
}

bool Busy() { return W().IsLoading || QGuiApplication::modalWindow() != nullptr; }

void ProcessPending() {
  Listener& l = L();
  l.scheduled = false;
  if (l.pending.isEmpty()) return;
  if (Busy()) {
    l.scheduled = true;
    QTimer::singleShot(kRetryMs, [] { ProcessPending(); });
    return;
  }
  while (!l.pending.isEmpty()) {
    const QString path = l.pending.takeFirst();
    try {
      if (l.bringForward) l.bringForward();
      ReceiveHandedOverPath(path);
    } catch (const std::exception&) {
    }
  }
}

void Schedule() {
  Listener& l = L();
  if (l.scheduled) return;
  l.scheduled = true;
  QTimer::singleShot(0, [] { ProcessPending(); });
}

void Serve(QLocalSocket* socket) {
  if (!PeerIsThisUser(socket)) {
    socket->abort();
    socket->deleteLater();
    return;
  }
  auto buffer = std::make_shared<QByteArray>();
  auto done = std::make_shared<bool>(false);
  QPointer<QLocalSocket> guard(socket);
  QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
  QTimer::singleShot(kReceiveMs, socket, [guard] {
    if (guard) guard->abort();
  });
  QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket, buffer, done] {
    if (*done) {
      socket->readAll();
      return;
    }
    *buffer += socket->readAll();
    const std::optional<QString> path = ParseHandOver(*buffer);
    if (!path) return;  // more to come
    *done = true;
    if (path->isEmpty()) {
      socket->write("NO");
    } else {
      L().pending << *path;
      Schedule();
      socket->write("OK");
    }
    socket->flush();
    socket->disconnectFromServer();
  });
}

}  // namespace

QString RunningCopySocketPath() {
  const QString folder = QDir(AppFolder()).canonicalPath();
  const QString digest = QString::fromLatin1(
      QCryptographicHash::hash((folder.isEmpty() ? AppFolder() : folder).toUtf8(), QCryptographicHash::Sha256)
          .toHex()
          .left(16));
  const QString name = QStringLiteral("glyphora-%1-%2").arg(::getuid()).arg(digest);
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  QString dir = IsPrivateFolder(runtime) ? runtime : QDir::tempPath();
  if (QFile::encodeName(dir + QLatin1Char('/') + name).size() > kMaxSocketPath) dir = QStringLiteral("/tmp");
  return dir + QLatin1Char('/') + name;
}

QByteArray BuildHandOver(const QString& path) {
  const QByteArray utf8 = path.toUtf8();
  QByteArray msg(kMagic, 4);
  char len[4];
  qToLittleEndian<quint32>(static_cast<quint32>(utf8.size()), len);
  msg.append(len, 4);
  msg += utf8;
  return msg;
}

std::optional<QString> ParseHandOver(const QByteArray& bytes) {
  const int have = static_cast<int>(std::min<qsizetype>(bytes.size(), 4));
  if (bytes.left(have) != QByteArray(kMagic, have)) return QString();
  if (bytes.size() < kHeaderBytes) return std::nullopt;
  const quint32 len = qFromLittleEndian<quint32>(bytes.constData() + 4);
  if (len == 0 || len > static_cast<quint32>(kMaxHandOverBytes)) return QString();
  const qsizetype total = kHeaderBytes + static_cast<qsizetype>(len);
  if (bytes.size() < total) return std::nullopt;
  if (bytes.size() > total) return QString();
  QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString path = decode(bytes.mid(kHeaderBytes));
  // A file-system path from the root ("/..."); Qt would also take ":..." for
  // one of its resources.
  if (decode.hasError() || path.contains(QChar(0)) || !path.startsWith(QLatin1Char('/'))) return QString();
  return path;
}

bool HandToRunningCopy(const QStringList& files) {
  auto& lock = StartLock();
  lock = std::make_unique<QLockFile>(AppFolder() + QStringLiteral("/SingleInstance.lock"));
  if (!lock->tryLock(kLockMs)) lock.reset();  // go on without it

  const QString path = RunningCopySocketPath();
  if (CheckSocketFile(path) != SocketFile::Ours) return false;
  QLocalSocket socket;
  socket.connectToServer(path);
  if (!socket.waitForConnected(kConnectMs)) return false;  // a socket left by a copy that is gone
  ReleaseStartLock();

  if (files.isEmpty()) {
    socket.abort();
    MsgBox(kRunningMessage, MsgButtons::Ok, MsgIcon::Information, QStringLiteral("Glyphora Editor"));
    return true;
  }
  // One file a connection; the running copy answers each before the next.
  for (int i = 0; i < files.size(); ++i) {
    if (i > 0) {
      socket.connectToServer(path);
      if (!socket.waitForConnected(kConnectMs)) break;
    }
    socket.write(BuildHandOver(QFileInfo(files[i]).absoluteFilePath()));
    socket.waitForBytesWritten(kAnswerMs);
    while (socket.bytesAvailable() < 2 && socket.waitForReadyRead(kAnswerMs)) {
    }
    socket.readAll();
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(kAnswerMs);
  }
  return true;
}

bool StartListening(std::function<void()> bringForward) {
  Listener& l = L();
  l.bringForward = std::move(bringForward);
  if (l.server && l.server->isListening()) {
    ReleaseStartLock();
    return true;
  }
  const QString path = RunningCopySocketPath();
  auto server = std::make_unique<QLocalServer>();
  server->setSocketOptions(QLocalServer::UserAccessOption);
  // A socket of this user that nobody answers was left by a copy that ended
  // without its exit.
  if (CheckSocketFile(path) == SocketFile::Ours) {
    QLocalSocket probe;
    probe.connectToServer(path);
    if (probe.waitForConnected(kConnectMs)) {  // another copy listens there
      probe.abort();
      ReleaseStartLock();
      return false;
    }
    QLocalServer::removeServer(path);
  }
  bool ok = server->listen(path);
  if (!ok && CheckSocketFile(path) == SocketFile::Ours) {
    QLocalServer::removeServer(path);
    ok = server->listen(path);
  }
  ReleaseStartLock();
  if (!ok) return false;
  QLocalServer* s = server.get();
  QObject::connect(s, &QLocalServer::newConnection, s, [s] {
    while (QLocalSocket* socket = s->nextPendingConnection()) Serve(socket);
  });
  l.server = std::move(server);
  return true;
}

void StopListening() {
  Listener& l = L();
  if (l.server) {
    l.server->close();
    l.server.reset();
  }
  l.pending.clear();
  l.bringForward = nullptr;
  ReleaseStartLock();
}

bool IsListening() { return L().server && L().server->isListening(); }

bool SecondCopyMustEnd(const QStringList& files) { return HandToRunningCopy(files); }

}  // namespace gly
