#include "app/SingleInstance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QObject>
#include <QSocketNotifier>
#include <QStringDecoder>
#include <QTimer>
#include <QtEndian>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "document/RunFlags.h"
#include "document/Workspace.h"
#include "iconfile/HandOver.h"
#include "platform/AppFolder.h"
#include "platform/Prompter.h"
#include "platform/RuntimeFolder.h"
#include "platform/SafeFile.h"

namespace gly {

namespace {

constexpr char kMagic[4] = {'G', 'L', 'Y', '1'};
constexpr int kHeaderBytes = 8;
constexpr int kConnectMs = 2000;
constexpr int kSendMs = 5000;
constexpr int kLockMs = 5000;
// How long a later start waits for the running copy's answer.  A copy that
// lives answers at once, also while a question or a window of it waits; one
// that is stopped or hangs does not, and the later start then says so.
constexpr int kAnswerMs = 8000;
// A connection that has not sent its whole message by then is dropped.
constexpr int kReceiveMs = 5000;
// While the program starts or a modal window shows, a handed-over path waits.
// Also the pause before accepting again when the process is out of file
// descriptors.
constexpr int kRetryMs = 250;
// While the running copy's queue of connections is full, a later start tries
// again after this pause.
constexpr int kQueueFullMs = 20;
// The pause between two tries of a start lock another start holds.
constexpr int kLockRetryMs = 20;
// How long a start looks again at a program folder's run lock another copy
// holds (one that ends lets go of it just after its socket).
constexpr int kRunLockMs = 1000;
// How often a later start looks again for a running copy when the one it
// handed a file to ended without taking it (a copy that ends drops its
// connections a moment before its socket).
constexpr int kHandOverRounds = 20;
constexpr int kBacklog = 50;
// Unix socket paths are limited to about 107 bytes.
constexpr int kMaxSocketPath = 100;

// ---- plain socket helpers -------------------------------------------------

void CloseFd(int& fd) {
  if (fd >= 0) ::close(fd);  // never retried: Linux closes the descriptor even when interrupted
  fd = -1;
}

bool SocketAddress(const QByteArray& path, sockaddr_un& addr) {
  addr = {};
  addr.sun_family = AF_UNIX;
  if (path.isEmpty() || path.size() >= static_cast<qsizetype>(sizeof(addr.sun_path))) return false;
  std::memcpy(addr.sun_path, path.constData(), static_cast<size_t>(path.size()));
  return true;
}

bool WouldBlock() { return errno == EAGAIN || errno == EWOULDBLOCK; }

// Waits until fd is ready for `events` (or hung up); false when the deadline
// (which may be QDeadlineTimer::Forever) passes first.
bool WaitFor(int fd, short events, const QDeadlineTimer& deadline) {
  pollfd p{fd, events, 0};
  for (;;) {
    const int ms = deadline.isForever() ? -1 : static_cast<int>(std::max<qint64>(0, deadline.remainingTime()));
    const int rc = ::poll(&p, 1, ms);
    if (rc > 0) return true;
    if (rc == 0 || errno != EINTR) return false;
  }
}

// A connection to the socket at path (non-blocking, closed on exec), or -1
// when nobody there takes it within ms.
int ConnectTo(const QString& path, int ms) {
  sockaddr_un addr;
  if (!SocketAddress(QFile::encodeName(path), addr)) return -1;
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return -1;
  const QDeadlineTimer deadline(ms);
  for (;;) {
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof(addr)) == 0 || errno == EISCONN) return fd;
    if (errno == EINTR) continue;
    if (errno == EINPROGRESS || errno == EALREADY) {
      int error = 0;
      socklen_t len = sizeof(error);
      if (WaitFor(fd, POLLOUT, deadline) && ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &len) == 0 && error == 0)
        return fd;
      break;
    }
    // The listener's queue is full: it may still take us before the deadline.
    if (!WouldBlock() || deadline.hasExpired()) break;
    ::poll(nullptr, 0, static_cast<int>(std::min<qint64>(kQueueFullMs, deadline.remainingTime())));
  }
  CloseFd(fd);
  return -1;
}

// Sends all of bytes; false when the peer is gone or the deadline passes.
bool SendAll(int fd, const QByteArray& bytes, const QDeadlineTimer& deadline) {
  qsizetype sent = 0;
  while (sent < bytes.size()) {
    const ssize_t n =
        ::send(fd, bytes.constData() + sent, static_cast<size_t>(bytes.size() - sent), MSG_NOSIGNAL);
    if (n > 0) {
      sent += n;
      continue;
    }
    if (n < 0 && (errno == EINTR || (WouldBlock() && WaitFor(fd, POLLOUT, deadline)))) continue;
    return false;
  }
  return true;
}

enum class Reply { Taken, Refused, NotTaken, NoAnswer };

// Waits for the running copy's two-byte answer: "OK" once it holds the file
// (it opens it as soon as its start or a window of it lets it), "NO" for a
// message it cannot read.  A copy that ends first (or drops the connection)
// did not take the file; one that says nothing within the answer time (it
// is stopped or hangs) gave no answer.
Reply AwaitAnswer(int fd) {
  const QDeadlineTimer deadline(kAnswerMs);
  char answer[2];
  size_t have = 0;
  while (have < sizeof(answer)) {
    const ssize_t n = ::recv(fd, answer + have, sizeof(answer) - have, 0);
    if (n > 0) {
      have += static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && WouldBlock()) {
      if (WaitFor(fd, POLLIN, deadline)) continue;
      return Reply::NoAnswer;
    }
    return Reply::NotTaken;
  }
  if (std::memcmp(answer, "OK", 2) == 0) return Reply::Taken;
  return std::memcmp(answer, "NO", 2) == 0 ? Reply::Refused : Reply::NotTaken;
}

// One file handed over on a connection to the running copy.
Reply HandOver(int fd, const QString& file) {
  const QDeadlineTimer sending(kSendMs);
  if (SendAll(fd, BuildHandOver(QFileInfo(file).absoluteFilePath()), sending)) return AwaitAnswer(fd);
  return sending.hasExpired() ? Reply::NoAnswer : Reply::NotTaken;
}

void SayNotHandedOver(const QString& file) {
  MsgBox(kNotHandedOverMessage + QChar(13) + QChar(13) + file, MsgButtons::Ok, MsgIcon::Exclamation,
         QStringLiteral("Glyphora Editor"));
}

void SayNoAnswer(const QStringList& files) {
  MsgBox(kNoAnswerMessage + QChar(13) + QChar(13) + files.join(QChar(13)), MsgButtons::Ok, MsgIcon::Exclamation,
         QStringLiteral("Glyphora Editor"));
}

// ---- the running copy's side ----------------------------------------------

class Connection;

struct Listener {
  int fd = -1;
  // The socket file this copy made, so that the exit removes only that one.
  QString path;
  dev_t device = 0;
  ino_t inode = 0;
  std::unique_ptr<QSocketNotifier> notifier;
  std::vector<Connection*> connections;
  std::function<void()> bringForward;
  // The paths handed over and not opened yet, in their order; kept in the
  // queue file as well (QueueFile).
  std::vector<QString> pending;
  bool scheduled = false;
  // A path is being opened (a window of the open may turn the event loop).
  bool opening = false;
  // The start is done (StartListening): until then handed-over paths wait.
  bool started = false;
};

Listener& L() {
  static Listener listener;
  return listener;
}

// Held from a start that found no running copy until that copy listens, so
// that two copies started at once do not both become the running one.  A
// lock of the system's on a file in the program folder: it goes with the
// process, so a copy that crashed leaves nothing held, and taking it needs
// no write to the disk.
int& StartLock() {
  static int fd = -1;
  return fd;
}

void ReleaseStartLock() { CloseFd(StartLock()); }

// Waits up to ms for the start lock; false when it was not had (the start
// then goes on without it).
bool TakeStartLock(int ms) {
  ReleaseStartLock();
  const QByteArray path = QFile::encodeName(AppFolder() + QStringLiteral("/SingleInstance.lock"));
  int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return false;
  const QDeadlineTimer deadline(ms);
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      StartLock() = fd;
      return true;
    }
    if (errno != EWOULDBLOCK && errno != EINTR) break;
    if (deadline.hasExpired()) break;
    ::poll(nullptr, 0, static_cast<int>(std::min<qint64>(kLockRetryMs, deadline.remainingTime())));
  }
  CloseFd(fd);
  return false;
}

// Held for the whole run by the copy that works on the program folder, so
// that a later start that does not find it through the socket (another
// runtime folder: another login, su, a shell without a session, another
// machine on a shared home) does not take the folder's undo store and
// settings from under it.  The kernel lets go when the process ends, also
// after a crash: the file stays, and only the lock on it tells that a copy
// lives.  A folder where no lock is to be had (a file system without
// locks, a read-only folder without the file) is used as if none were held.
struct RunLock {
  int fd = -1;
  QString path;
};

RunLock& HeldRunLock() {
  static RunLock lock;
  return lock;
}

void ReleaseRunLock() {
  RunLock& lock = HeldRunLock();
  CloseFd(lock.fd);
  lock.path.clear();
}

// The descriptor still locks the file that is at the path now.
bool LocksFileAt(int fd, const QByteArray& path) {
  struct stat held{}, now{};
  return ::fstat(fd, &held) == 0 && ::stat(path.constData(), &now) == 0 && held.st_dev == now.st_dev &&
         held.st_ino == now.st_ino;
}

enum class FolderLock { Taken, HeldByAnother, NoneToBeHad };

FolderLock TryRunLock(const QByteArray& path) {
  int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  // A read-only folder: the file an earlier run made can still be locked.
  if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM))
    fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return FolderLock::NoneToBeHad;
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      HeldRunLock().fd = fd;
      return FolderLock::Taken;
    }
    if (errno != EINTR) break;
  }
  // ENOLCK, EOPNOTSUPP, EBADF (a lock the file system only gives to a file
  // open for writing): no lock to be had.
  const bool held = errno == EWOULDBLOCK;
  CloseFd(fd);
  return held ? FolderLock::HeldByAnother : FolderLock::NoneToBeHad;
}

// Takes the program folder's run lock (this copy's own already held counts).
// A copy that has just closed its socket lets go of the lock a moment
// later: a lock held is looked at again for a short while.
FolderLock TakeRunLock() {
  RunLock& lock = HeldRunLock();
  const QString path = AppFolder() + QStringLiteral("/Running.lock");
  const QByteArray p = QFile::encodeName(path);
  if (lock.fd >= 0 && lock.path == path && LocksFileAt(lock.fd, p)) return FolderLock::Taken;
  ReleaseRunLock();
  const QDeadlineTimer deadline(kRunLockMs);
  for (;;) {
    const FolderLock got = TryRunLock(p);
    if (got == FolderLock::Taken) lock.path = path;
    if (got != FolderLock::HeldByAnother || deadline.hasExpired()) return got;
    ::poll(nullptr, 0, static_cast<int>(std::min<qint64>(kLockRetryMs, deadline.remainingTime())));
  }
}

// Another copy works on the program folder, out of reach of the hand-over.
void SayFolderInUse(const QStringList& files) {
  const QString twoCr = QString(QChar(13)) + QChar(13);
  QString text = kFolderInUseMessage + twoCr + QDir::toNativeSeparators(AppFolder());
  if (!files.isEmpty()) text += twoCr + kFilesNotOpenedMessage + QChar(13) + files.join(QChar(13));
  MsgBox(text, MsgButtons::Ok, MsgIcon::Exclamation, QStringLiteral("Glyphora Editor"));
}

enum class SocketFile { Missing, Ours, Foreign };

SocketFile CheckSocketFile(const QString& path) {
  struct stat st{};
  const QByteArray p = QFile::encodeName(path);
  if (::lstat(p.constData(), &st) != 0) return SocketFile::Missing;
  return S_ISSOCK(st.st_mode) && st.st_uid == ::getuid() ? SocketFile::Ours : SocketFile::Foreign;
}

// Only a peer of the same user is served.
bool PeerIsThisUser(int fd) {
  struct ucred cred{};
  socklen_t len = sizeof(cred);
  return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 && len == sizeof(cred) &&
         cred.uid == ::getuid();
}

// The program is not ready to open a file: its start, a modal window, its
// exit (which may end the program with the file unopened).
bool Busy() { return W().IsLoading || Exiting || QGuiApplication::modalWindow() != nullptr; }

void ProcessPending();

// The paths the running copy holds and has not opened yet, as hand-over
// messages one after the other: a copy that ends before it opens them (its
// start refused, its exit, a kill) leaves them to the next start, which
// opens them once its own start is done.
QString QueueFile() { return AppFolder() + QStringLiteral("/HandOver.queue"); }

// Writes the pending paths (the file goes when none is left); only the
// listening copy owns the file.
void SaveQueue() {
  Listener& l = L();
  if (l.fd < 0) return;
  if (l.pending.empty()) {
    QFile::remove(QueueFile());
    return;
  }
  QByteArray bytes;
  for (const QString& path : l.pending) bytes += BuildHandOver(path);
  WriteScratchFile(QueueFile(), bytes);
}

// The paths a copy that ended left in the queue file; a message that cannot
// be read ends the list.
std::vector<QString> ReadQueue() {
  std::vector<QString> paths;
  QByteArray bytes;
  if (!ReadWholeFile(QueueFile(), bytes, 64 << 20)) return paths;
  qsizetype at = 0;
  while (bytes.size() - at >= kHeaderBytes) {
    const quint32 len = qFromLittleEndian<quint32>(bytes.constData() + at + 4);
    if (len > static_cast<quint32>(kMaxHandOverBytes) || bytes.size() - at - kHeaderBytes < static_cast<qsizetype>(len))
      break;
    const qsizetype total = kHeaderBytes + static_cast<qsizetype>(len);
    const std::optional<QString> path = ParseHandOver(bytes.mid(at, total));
    if (!path || path->isEmpty()) break;
    paths.push_back(*path);
    at += total;
  }
  return paths;
}

// Under a test ($GLYPHORA_TEST_REPORT), each path that waits to be opened is
// written to the standard output, so that the test knows it arrived.
void ReportQueued(const QString& path) {
  if (qEnvironmentVariableIsEmpty("GLYPHORA_TEST_REPORT")) return;
  std::printf("queued: %s\n", path.toUtf8().constData());
  std::fflush(stdout);
}

void Schedule() {
  Listener& l = L();
  if (l.scheduled) return;
  l.scheduled = true;
  QTimer::singleShot(0, [] { ProcessPending(); });
}

// One connection the running copy took: it gathers the message, puts the
// path into the queue (the file first) and answers "OK" at once; the path
// opens as soon as the copy is ready.  A peer that is gone by then (it gave
// up waiting for the answer) takes its path with it.  A malformed message
// is answered "NO".  A peer that closes first, or has not sent a whole
// message within the receive time, is dropped without an answer; so is
// every one when the copy stops listening (its start refused, its exit), so
// that the later start knows the file was not taken.
class Connection : public QObject {
 public:
  explicit Connection(int fd) : fd_(fd), notifier_(fd, QSocketNotifier::Read) {
    QObject::connect(&notifier_, &QSocketNotifier::activated, this, [this] { Receive(); });
    receiving_.setSingleShot(true);
    QObject::connect(&receiving_, &QTimer::timeout, this, [this] { End(); });
    receiving_.start(kReceiveMs);
  }
  ~Connection() override { Close(); }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

 private:
  void Receive() {
    char chunk[4096];
    for (;;) {
      const ssize_t n = ::read(fd_, chunk, sizeof(chunk));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && WouldBlock()) return;  // more to come
      if (n <= 0) break;                  // closed or failed before a whole message
      // ParseHandOver decides as soon as the bytes are too many, so what is
      // kept stays below a message's size and a chunk.
      received_.append(chunk, n);
      const std::optional<QString> path = ParseHandOver(received_);
      if (!path) continue;
      if (path->isEmpty()) {
        Answer("NO");
        break;
      }
      // A whole message: the path is kept (on the disk before the answer,
      // so that a kill from now on does not lose it), then answered.
      std::vector<QString>& pending = L().pending;
      pending.push_back(*path);
      SaveQueue();
      if (Answer("OK")) {
        ReportQueued(*path);
        Schedule();
      } else {
        pending.pop_back();
        SaveQueue();
      }
      break;
    }
    End();
  }

  // Two bytes into a fresh connection's empty buffer: false when the peer
  // is gone (or even they do not fit).
  bool Answer(const char* text) {
    for (;;) {
      if (::send(fd_, text, 2, MSG_NOSIGNAL) == 2) return true;
      if (errno != EINTR) return false;
    }
  }
  void Close() {
    notifier_.setEnabled(false);  // before the descriptor goes
    CloseFd(fd_);
  }
  // Closes now; the object goes once the handler that ended it returns.
  void End() {
    Close();
    std::vector<Connection*>& list = L().connections;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    deleteLater();
  }

  int fd_;
  QSocketNotifier notifier_;
  QTimer receiving_;
  QByteArray received_;
};

void ProcessPending() {
  Listener& l = L();
  l.scheduled = false;
  // An open under way goes on with the rest itself.
  if (l.pending.empty() || !l.started || l.opening) return;
  if (Busy()) {
    l.scheduled = true;
    QTimer::singleShot(kRetryMs, [] { ProcessPending(); });
    return;
  }
  // Each path leaves the queue once it is open: a kill during the open
  // leaves it to the next start.  A copy that stops listening meanwhile (its
  // exit) leaves the rest there too.
  l.opening = true;
  while (!l.pending.empty() && l.started) {
    const QString next = l.pending.front();
    try {
      if (l.bringForward) l.bringForward();
      ReceiveHandedOverPath(next);
    } catch (const std::exception&) {
    }
    if (!l.started || l.pending.empty()) break;
    l.pending.erase(l.pending.begin());
    SaveQueue();
  }
  l.opening = false;
}

void AcceptPending() {
  Listener& l = L();
  for (;;) {
    int fd = ::accept4(l.fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0) {
      if (errno == EINTR || errno == ECONNABORTED) continue;
      if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
        // The connection stays queued; accepting again at once would only
        // spin, so the listener rests a moment.
        QSocketNotifier* n = l.notifier.get();
        n->setEnabled(false);
        QTimer::singleShot(kRetryMs, n, [n] { n->setEnabled(true); });
      }
      return;
    }
    if (!PeerIsThisUser(fd)) {
      CloseFd(fd);
      continue;
    }
    l.connections.push_back(new Connection(fd));
  }
}

// A listening socket at path that only this user can reach (non-blocking,
// closed on exec), or -1.  st receives the socket file's identity.
int Listen(const QString& path, struct stat& st) {
  const QByteArray p = QFile::encodeName(path);
  sockaddr_un addr;
  if (!SocketAddress(p, addr)) return -1;
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return -1;
  // The socket file is born without any permission for group and others, so
  // that no other user can connect even before the chmod.  The mask is the
  // whole process's: it is put back at once.
  const mode_t mask = ::umask(077);
  const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof(addr)) == 0;
  ::umask(mask);
  if (bound && ::chmod(p.constData(), S_IRWXU) == 0 && ::lstat(p.constData(), &st) == 0 &&
      ::listen(fd, kBacklog) == 0)
    return fd;
  if (bound) ::unlink(p.constData());
  CloseFd(fd);
  return -1;
}

void RemoveSocketFile(const QString& path) { ::unlink(QFile::encodeName(path).constData()); }

// This copy listens at path, in place of a socket file of this user that
// nobody answers (left by a copy that ended without its exit).  Connections
// are taken from now on; their paths wait until the start is done.
void ListenAt(const QString& path) {
  Listener& l = L();
  if (CheckSocketFile(path) == SocketFile::Ours) RemoveSocketFile(path);
  struct stat st{};
  int fd = Listen(path, st);
  if (fd < 0 && CheckSocketFile(path) == SocketFile::Ours) {
    RemoveSocketFile(path);
    fd = Listen(path, st);
  }
  if (fd < 0) return;
  l.fd = fd;
  l.path = path;
  l.device = st.st_dev;
  l.inode = st.st_ino;
  l.notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
  QObject::connect(l.notifier.get(), &QSocketNotifier::activated, [] { AcceptPending(); });
  // What a copy that ended left unopened comes first.
  for (const QString& path : ReadQueue()) {
    l.pending.push_back(path);
    ReportQueued(path);
  }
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

bool HandToRunningCopy(QStringList& files) {
  for (int round = 1;; ++round) {
    TakeStartLock(kLockMs);  // without it the start goes on

    const QString path = RunningCopySocketPath();
    int fd = CheckSocketFile(path) == SocketFile::Ours ? ConnectTo(path, kConnectMs) : -1;
    if (fd < 0) {
      // No copy answers on the socket, yet one may work on the program
      // folder all the same: then this one ends, before it reads or touches
      // anything of the folder's store.
      if (TakeRunLock() == FolderLock::HeldByAnother) {
        ReleaseStartLock();
        SayFolderInUse(files);
        files.clear();
        return true;
      }
      // Else this one is the running copy from now on, with the files no
      // copy took.  It listens at once, still under the lock, so that a
      // later start hands over to it even while its own start waits on a
      // question or a window.
      if (L().fd < 0) ListenAt(path);
      ReleaseStartLock();
      return false;
    }
    ReleaseStartLock();

    if (files.isEmpty()) {
      CloseFd(fd);
      MsgBox(kRunningMessage, MsgButtons::Ok, MsgIcon::Information, QStringLiteral("Glyphora Editor"));
      return true;
    }
    // One file a connection, answered as soon as the running copy holds
    // it.  A copy that ends first (its start refused, killed, its exit) did
    // not take the file: the check begins again, and this start may be the
    // running copy now.  A copy that does not answer (stopped, hung) gets
    // no more files: they are named in a message.
    while (!files.isEmpty()) {
      if (fd < 0) fd = ConnectTo(path, kConnectMs);
      const Reply answer = fd < 0 ? Reply::NotTaken : HandOver(fd, files.first());
      CloseFd(fd);
      if (answer == Reply::NoAnswer) {
        SayNoAnswer(files);
        files.clear();
        return true;
      }
      if (answer == Reply::NotTaken) break;
      const QString file = files.takeFirst();
      if (answer == Reply::Refused) SayNotHandedOver(file);
    }
    if (files.isEmpty()) return true;
    if (round == kHandOverRounds) {
      for (const QString& file : files) SayNotHandedOver(file);
      files.clear();
      return true;
    }
  }
}

bool StartListening(std::function<void()> bringForward) {
  Listener& l = L();
  l.bringForward = std::move(bringForward);
  if (l.fd < 0) {
    const QString path = RunningCopySocketPath();
    // A socket of this user that nobody answers was left by a copy that
    // ended without its exit.
    int probe = CheckSocketFile(path) == SocketFile::Ours ? ConnectTo(path, kConnectMs) : -1;
    if (probe >= 0) {  // another copy listens there
      CloseFd(probe);
      ReleaseStartLock();
      return false;
    }
    ListenAt(path);
  }
  ReleaseStartLock();
  if (l.fd < 0) return false;
  // The start is done: what later starts handed over meanwhile opens now,
  // in its order.
  l.started = true;
  Schedule();
  return true;
}

void StopListening() {
  Listener& l = L();
  for (Connection* c : std::exchange(l.connections, {})) delete c;
  if (l.fd >= 0) {
    l.notifier.reset();  // before the descriptor goes
    CloseFd(l.fd);
    // Only the socket file this copy made: another may have taken the path.
    const QByteArray p = QFile::encodeName(l.path);
    struct stat st{};
    if (::lstat(p.constData(), &st) == 0 && S_ISSOCK(st.st_mode) && st.st_dev == l.device && st.st_ino == l.inode)
      ::unlink(p.constData());
  }
  l.pending.clear();
  l.bringForward = nullptr;
  l.started = false;
  ReleaseStartLock();
  ReleaseRunLock();
}

bool IsListening() { return L().fd >= 0; }

bool SecondCopyMustEnd(QStringList& files) { return HandToRunningCopy(files); }

}  // namespace gly
