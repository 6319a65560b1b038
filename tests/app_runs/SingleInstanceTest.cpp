// One running copy: the message a later start sends, and the program itself
// started twice (offscreen, in the test's program folder): the second copy
// hands its file over and ends, a copy without a file says so and ends, and
// a socket left by a killed copy does not stop the next start; and the
// running copy's socket in this process: who may reach it, what it leaves
// alone, and peers that send no proper message.
#include <fcntl.h>
#include <poll.h>
#include <gtest/gtest.h>
#include <linux/sockios.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <set>
#include <thread>

#include "HandOverKit.h"
#include "TestSupport.h"
#include "WindowKit.h"
#include "WindowRun.h"
#include "animation/AniFormat.h"
#include "app/Settings.h"
#include "app/SingleInstance.h"
#include "platform/AppFolder.h"
#include "platform/FileNames.h"
#include "platform/Prompter.h"
#include "platform/RuntimeFolder.h"

namespace gly {
namespace {

TEST(HandOverMessage, OnlyAWholeWellFormedMessageGivesAPath) {
  const QString path = QStringLiteral("/home/u/Icons/stern \u00e4.ico");
  const QByteArray msg = BuildHandOver(path);
  EXPECT_EQ(ParseHandOver(msg), std::optional<QString>(path));
  for (int cut : {0, 2, 4, 7, 8, static_cast<int>(msg.size()) - 1})
    EXPECT_EQ(ParseHandOver(msg.left(cut)), std::nullopt) << "cut at " << cut;

  auto withLength = [](quint32 len, const QByteArray& body) {
    QByteArray m("GLY1");
    m.append(static_cast<char>(len & 255)).append(static_cast<char>((len >> 8) & 255));
    m.append(static_cast<char>((len >> 16) & 255)).append(static_cast<char>(len >> 24));
    return m + body;
  };
  struct Case {
    const char* what;
    QByteArray bytes;
  };
  for (const Case& c : std::vector<Case>{
           {"other magic", QByteArray("XLY1") + msg.mid(4)},
           {"other magic, short", QByteArray("GX")},
           {"relative path", BuildHandOver(QStringLiteral("Icons/a.ico"))},
           {"a resource, not a file", BuildHandOver(QStringLiteral(":/icons/a.ico"))},
           {"NUL inside", withLength(6, QByteArray("/a\0.ic", 6))},
           {"bad UTF-8", withLength(4, QByteArray("/\xff\xfe" "a"))},
           {"empty", withLength(0, QByteArray())},
           {"too long", withLength(kMaxHandOverBytes + 1, QByteArray())},
           {"huge length", withLength(0xFFFFFFFFu, QByteArray())},
           {"bytes after it", msg + "x"},
       })
    EXPECT_EQ(ParseHandOver(c.bytes), std::optional<QString>(QString())) << c.what;
}

TEST(HandOverMessage, SocketIsTheUsersOwnPerProgramFolder) {
  const QString a = RunningCopySocketPath();
  EXPECT_TRUE(a.contains(QStringLiteral("glyphora-%1-").arg(::getuid())));
  EXPECT_LE(QFile::encodeName(a).size(), 100);
  const QByteArray home = qgetenv("GLYPHORA_HOME");
  const QString other = test::Home() + "/other";
  QDir().mkpath(other);
  qputenv("GLYPHORA_HOME", other.toLocal8Bit());
  const QString b = RunningCopySocketPath();
  qputenv("GLYPHORA_HOME", home);
  EXPECT_NE(a, b);
  EXPECT_EQ(RunningCopySocketPath(), a);
}

// ---- the running copy's socket, served by this process ----

std::set<int> OpenFds() {
  std::set<int> fds;
  const QDir dir(QStringLiteral("/proc/self/fd"));
  for (const QString& name : dir.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
    if (::fcntl(name.toInt(), F_GETFD) != -1) fds.insert(name.toInt());  // not the listing's own
  return fds;
}

sockaddr_un AddressOf(const QString& path) {
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  const QByteArray p = QFile::encodeName(path);
  std::memcpy(addr.sun_path, p.constData(), static_cast<size_t>(p.size()));
  return addr;
}

// A peer of the running copy: connects and sends bytes (-1 when it cannot).
int Peer(const QByteArray& bytes) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const sockaddr_un addr = AddressOf(RunningCopySocketPath());
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof(addr)) != 0 ||
      ::send(fd, bytes.constData(), static_cast<size_t>(bytes.size()), MSG_NOSIGNAL) != bytes.size()) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// What a peer hears while the running copy works, until it is closed on
// (or the wait's guard passed).
struct Heard {
  QByteArray answer;
  bool closed = false;
  bool operator==(const Heard&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Heard& h) {
  return os << '"' << h.answer.constData() << '"' << (h.closed ? " closed" : " open");
}
// Reads what the copy has sent so far; true once it closed the connection.
bool ReadClosed(int fd, QByteArray& answer) {
  char buf[64];
  ssize_t n;
  while ((n = ::recv(fd, buf, sizeof(buf), MSG_DONTWAIT)) > 0) answer.append(buf, n);
  return n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
}
Heard Hear(int fd) {
  Heard h;
  test::TurnUntil([&] { return h.closed = ReadClosed(fd, h.answer); });
  ::close(fd);
  return h;
}
// Bytes a peer sent that the copy has not read yet.
int Unread(int fd) {
  int n = -1;
  return ::ioctl(fd, SIOCOUTQ, &n) == 0 ? n : -1;
}
// The descriptors of this process that are open on the file at path.
std::vector<int> DescriptorsOn(const QString& path) {
  std::vector<int> fds;
  const QString target = QFileInfo(path).canonicalFilePath();
  for (int fd : OpenFds())
    if (QFileInfo(QStringLiteral("/proc/self/fd/%1").arg(fd)).symLinkTarget() == target) fds.push_back(fd);
  return fds;
}
int OpenOn(const QString& path) { return static_cast<int>(DescriptorsOn(path).size()); }

// Stops listening when a test ends, also one that failed half-way.
struct StopAtEnd {
  ~StopAtEnd() { StopListening(); }
};

// Only the user may reach the socket and no child process inherits it; what
// is not this copy's own stale socket is left where it is.
TEST(RunningCopySocket, ListensOwnerOnlyAndLeavesWhatIsNotItsOwn) {
  StopAtEnd stop;
  const QString path = RunningCopySocketPath();
  const QByteArray p = QFile::encodeName(path);
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("keep");
  }
  EXPECT_FALSE(StartListening({})) << "a file that is no socket";
  QFile kept(path);
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), "keep");
  kept.close();
  ASSERT_TRUE(QFile::remove(path));

  // Another copy listens there (this test stands in for it).
  const int other = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  const sockaddr_un addr = AddressOf(path);
  ASSERT_EQ(::bind(other, reinterpret_cast<const sockaddr*>(&addr), sizeof(addr)), 0);
  ASSERT_EQ(::listen(other, 4), 0);
  EXPECT_FALSE(StartListening({}));
  EXPECT_FALSE(IsListening());
  const int peer = Peer({});
  EXPECT_GE(peer, 0);
  int reached = 0;  // the probe of StartListening, then this peer
  for (int fd; (fd = ::accept4(other, nullptr, nullptr, SOCK_CLOEXEC)) >= 0; ++reached) ::close(fd);
  EXPECT_EQ(reached, 2) << "the other copy's socket stays";
  ::close(peer);
  ::close(other);  // now a socket nobody answers: it is replaced

  const std::set<int> before = OpenFds();
  ASSERT_TRUE(StartListening({}));
  struct stat now{};
  ASSERT_EQ(::lstat(p.constData(), &now), 0);
  EXPECT_TRUE(S_ISSOCK(now.st_mode));
  EXPECT_EQ(now.st_mode & 07777, 0700u);
  // A child the program starts (a browser, a help viewer) must not keep the
  // socket alive after this copy has gone.
  int added = 0;
  for (int fd : OpenFds())
    if (!before.count(fd)) {
      ++added;
      EXPECT_TRUE(::fcntl(fd, F_GETFD) & FD_CLOEXEC) << fd;
      EXPECT_TRUE(::fcntl(fd, F_GETFL) & O_NONBLOCK) << fd;
    }
  EXPECT_GE(added, 1) << "the listening socket";
  StopListening();
  EXPECT_FALSE(QFileInfo::exists(path));
  EXPECT_EQ(OpenFds(), before);
}

// Peers that send garbage, too much or a message in pieces are answered on
// their own; one that sends nothing is dropped after the receive time and
// holds up no one, the program's own later start included; nothing stays
// open.
// Two starts at once: the one that finds no running copy holds the start
// lock until it listens, which it does before its start goes on, and
// another start waits for it meanwhile.  The lock goes with its process:
// one that was killed holds nothing.
TEST(RunningCopySocket, TheStartLockIsHeldUntilTheCopyListensAndGoesWithItsProcess) {
  StopAtEnd stop;
  const QString lock = AppFolder() + QStringLiteral("/SingleInstance.lock");
  const auto othersMayTake = [&] { return test::RunProgram(QStringLiteral("flock"), {"-n", lock, "true"}) == 0; };

  // Another start holds it (a thread of this test stands in for it, through
  // a descriptor of its own): this one waits, with the lock file open, until
  // the other lets go, then takes it.
  StopListening();
  const int other = ::open(QFile::encodeName(lock).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_GE(other, 0);
  ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
  std::atomic<bool> returned = false, letGo = false;
  bool waited = false;
  QStringList none;
  std::thread holder([&] {
    const QDeadlineTimer guard(test::kWaitGuardMs);
    while (!returned && OpenOn(lock) < 2 && !guard.hasExpired()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    waited = !returned && OpenOn(lock) >= 2;
    letGo = true;
    ::close(other);
  });
  EXPECT_FALSE(HandToRunningCopy(none));  // nobody listens: this start goes on
  const bool afterLetGo = letGo;
  returned = true;
  holder.join();
  EXPECT_TRUE(waited) << "the start went on while another held the lock";
  EXPECT_TRUE(afterLetGo) << "the start went on before the other let go of the lock";
  EXPECT_TRUE(IsListening()) << "the running copy from its first moment";
  EXPECT_TRUE(othersMayTake());
  ASSERT_TRUE(StartListening({}));
  StopListening();

  // A start that was killed holding it leaves it free: the next takes it at
  // once instead of waiting out the five seconds a start waits for it.
  QProcess killed;
  killed.start(QStringLiteral("flock"), {"-o", lock, "cat"});  // the lock is the flock process's alone
  ASSERT_TRUE(killed.waitForStarted());
  ASSERT_TRUE(test::TurnUntil([&] { return !othersMayTake(); })) << "flock never took the lock";
  killed.kill();
  killed.waitForFinished();
  QElapsedTimer waiting;
  waiting.start();
  EXPECT_FALSE(HandToRunningCopy(none));
  EXPECT_LT(waiting.elapsed(), 5000) << "a wait for a lock nobody holds";
  EXPECT_TRUE(IsListening());
  StopListening();
}

TEST(RunningCopySocket, EachPeerIsAnsweredOrDroppedWithoutHoldingUpTheOthers) {
  StopAtEnd stop;
  test::StartRun();
  const std::set<int> before = OpenFds();
  int brought = 0;
  ASSERT_TRUE(StartListening([&brought] { ++brought; }));
  const std::set<int> listening = OpenFds();

  const QByteArray whole = BuildHandOver(test::Home() + "/a.ico");
  QByteArray tooMuch = BuildHandOver('/' + QString(kMaxHandOverBytes - 1, QLatin1Char('a')));
  tooMuch += QByteArray(100, 'a');
  const int silent = Peer({});
  const int garbage = Peer("HELLO, WORLD");
  const int excess = Peer(tooMuch);
  const int split = Peer(whole.left(6));
  ASSERT_TRUE(silent >= 0 && garbage >= 0 && excess >= 0 && split >= 0);
  // The copy has taken the first piece before the rest comes.
  ASSERT_TRUE(test::TurnUntil([&] { return Unread(split) == 0; }));
  const QByteArray rest = whole.mid(6);
  ASSERT_EQ(::send(split, rest.constData(), static_cast<size_t>(rest.size()), MSG_NOSIGNAL), rest.size());

  std::atomic<bool> done = false;
  bool mustEnd = false;
  std::thread later([&] {
    QStringList files{test::Home() + "/b.ico"};
    mustEnd = HandToRunningCopy(files);
    done = true;
  });
  test::TurnUntil([&] { return done.load(); });
  later.join();
  EXPECT_TRUE(mustEnd);
  QByteArray silentHeard;
  EXPECT_FALSE(ReadClosed(silent, silentHeard)) << "the later start waited until the silent peer was dropped";

  EXPECT_EQ(Hear(garbage), (Heard{"NO", true}));
  EXPECT_EQ(Hear(excess), (Heard{"NO", true}));
  EXPECT_EQ(Hear(split), (Heard{"OK", true}));
  EXPECT_EQ(Hear(silent), (Heard{"", true}));
  EXPECT_EQ(brought, 2) << "a.ico and b.ico";

  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(OpenFds(), listening);
  StopListening();
  EXPECT_EQ(OpenFds(), before);
}

// A running copy that takes connections and drops them unanswered, again
// and again: the later start does not wait for ever, and says that the file
// could not be handed over, naming it.
TEST(RunningCopySocket, AFileNoRunningCopyTakesIsNamedInAMessage) {
  const int other = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const sockaddr_un addr = AddressOf(RunningCopySocketPath());
  ASSERT_EQ(::bind(other, reinterpret_cast<const sockaddr*>(&addr), sizeof(addr)), 0);
  ASSERT_EQ(::listen(other, 4), 0);
  std::atomic<bool> done = false;
  std::atomic<int> dropped = 0;
  std::thread copy([&] {
    while (!done) {
      pollfd p{other, POLLIN, 0};
      if (::poll(&p, 1, 50) <= 0) continue;
      const int fd = ::accept4(other, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd < 0) continue;
      char buf[256];
      (void)::recv(fd, buf, sizeof(buf), 0);  // the message, then nothing
      ::close(fd);
      ++dropped;
    }
  });
  ScriptedPrompter prompter;
  PrompterScope scope(prompter);
  const QString file = test::Home() + "/b.ico";
  QStringList files{file};
  const bool mustEnd = HandToRunningCopy(files);
  done = true;
  copy.join();
  ::close(other);
  QFile::remove(RunningCopySocketPath());
  EXPECT_TRUE(mustEnd) << "another copy listens there";
  EXPECT_TRUE(files.isEmpty());
  EXPECT_FALSE(IsListening());
  EXPECT_GT(dropped, 1) << "it looked again";
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].text, kNotHandedOverMessage + QChar(13) + QChar(13) + file);
  EXPECT_EQ(prompter.shown[0].title, "Glyphora Editor");
}

QByteArray FileBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
QString FileText(const QString& path) { return QString::fromUtf8(FileBytes(path)); }

bool Touch(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly);
}

class TwoCopies : public testing::Test {
 protected:
  void SetUp() override {
    program_ = QStringLiteral(GLYPHORA_BIN_DIR) + "/glyphora";
    ASSERT_TRUE(QFileInfo::exists(program_));
    report_ = test::Home() + "/report.txt";
    dir_ = test::Home() + "/icons/";
    QDir().mkpath(dir_);
    test::StartRun();
    for (int id = 1; id <= 3; ++id) test::WriteTestIcon(dir_ + QStringLiteral("x%1.ico").arg(id), id);
    env_ = QProcessEnvironment::systemEnvironment();
    env_.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env_.insert(QStringLiteral("GLYPHORA_HOME"), test::Home());
    env_.insert(QStringLiteral("GLYPHORA_TEST_REPORT"), report_);
  }
  void TearDown() override {
    if (first_.state() != QProcess::NotRunning) {
      first_.kill();
      first_.waitForFinished(5000);
    }
  }
  void StartFirst(const QStringList& args = {}, const QString& workDir = QString()) {
    first_.setProcessEnvironment(env_);
    first_.setProcessChannelMode(QProcess::MergedChannels);
    if (!workDir.isEmpty()) first_.setWorkingDirectory(workDir);
    first_.start(program_, args);
    ASSERT_TRUE(first_.waitForStarted(test::kWaitGuardMs));
    ASSERT_TRUE(Listening()) << first_.readAll().constData();
  }
  // Once the first copy answers on its socket (false when it ended first).
  bool Listening() {
    bool answers = false;
    test::TurnUntil([&] {
      QLocalSocket probe;
      probe.connectToServer(RunningCopySocketPath());
      answers = probe.waitForConnected(200);
      probe.abort();
      return answers || first_.state() == QProcess::NotRunning;
    });
    return answers;
  }
  // A later start with these arguments; its exit code and output.
  int Second(const QStringList& args, QString* out, const QString& workDir = QString()) {
    QProcess p;
    p.setProcessEnvironment(env_);
    p.setProcessChannelMode(QProcess::MergedChannels);
    if (!workDir.isEmpty()) p.setWorkingDirectory(workDir);
    p.start(program_, args);
    if (!p.waitForStarted(test::kWaitGuardMs) || !p.waitForFinished(test::kWaitGuardMs)) {
      p.kill();
      p.waitForFinished();
      return -1;
    }
    if (out) *out = QString::fromUtf8(p.readAll());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  }
  // The running copy's slot line for slot s once it names `name`.
  QString WaitForSlot(int s, const QString& name) {
    QString line;
    test::TurnUntil([&] {
      const QStringList lines = FileText(report_).split('\n');
      if (s < lines.size()) line = lines[s];
      return line.endsWith('\t' + name);
    });
    return line;
  }
  // Once the running copy's slots name every one of names (false when the
  // wait's guard passed first).
  bool WaitForNames(const QStringList& names) {
    return test::TurnUntil([&] {
      const QStringList lines = FileText(report_).split('\n');
      bool all = true;
      for (const QString& name : names) all = all && lines.filter(QRegularExpression("\t" + QRegularExpression::escape(name) + "$")).size() == 1;
      return all;
    });
  }
  QString program_, report_, dir_;
  QProcessEnvironment env_;
  QProcess first_;
};

TEST_F(TwoCopies, LaterStartsHandTheirFilesToTheRunningCopy) {
  StartFirst();
  QString out;
  EXPECT_EQ(Second({dir_ + "x1.ico"}, &out), 0) << out.toStdString();
  EXPECT_EQ(WaitForSlot(0, "x1.ico"), "0\t*\t1\t" + dir_ + "\tx1.ico") << "the first free untitled slot, changed";
  // A relative name is the later start's own: it is sent as a whole path.
  EXPECT_EQ(Second({"x2.ico"}, &out, dir_), 0) << out.toStdString();
  EXPECT_EQ(WaitForSlot(1, "x2.ico"), "1\t*\t1\t" + dir_ + "\tx2.ico");
  EXPECT_EQ(WaitForSlot(0, "x1.ico"), "0\t\t1\t" + dir_ + "\tx1.ico");

  // Without a file, or with a name that is no file: the message, and the end.
  for (const QStringList& args : {QStringList{}, QStringList{dir_ + "missing.ico"}, QStringList{dir_}}) {
    out.clear();
    EXPECT_EQ(Second(args, &out), 0);
    EXPECT_TRUE(out.contains(QStringLiteral("Glyphora Editor: This programme is running."))) << out.toStdString();
  }
  EXPECT_EQ(first_.state(), QProcess::Running);
}

// The files a user names on the command line, relative to the folder the
// program starts in: a name beginning with "v" opens like any other, several
// fill a slot each in their order, and a later start hands each of its own
// over.  The program runs with a home of its own.
TEST_F(TwoCopies, EveryFileOnTheCommandLineOpensInASlotOfItsOwn) {
  env_.insert(QStringLiteral("HOME"), test::Home());
  ASSERT_TRUE(QFile::copy(dir_ + "x1.ico", dir_ + "vacation.ico"));
  ASSERT_TRUE(QFile::copy(dir_ + "x2.ico", dir_ + "Vienna.ico"));
  StartFirst({"vacation.ico", "Vienna.ico"}, dir_);
  EXPECT_EQ(WaitForSlot(1, "Vienna.ico"), "1\t*\t1\t" + dir_ + "\tVienna.ico");
  EXPECT_EQ(WaitForSlot(0, "vacation.ico"), "0\t\t1\t" + dir_ + "\tvacation.ico");

  QString out;
  EXPECT_EQ(Second({"x3.ico", dir_ + "x1.ico"}, &out, dir_), 0) << out.toStdString();
  EXPECT_EQ(WaitForSlot(3, "x1.ico"), "3\t*\t1\t" + dir_ + "\tx1.ico");
  EXPECT_EQ(WaitForSlot(2, "x3.ico"), "2\t\t1\t" + dir_ + "\tx3.ico");
  EXPECT_EQ(first_.state(), QProcess::Running);
}

// A file named by bytes that are not text (\xff\xfe), as a user's shell
// passes it: the start names it in a message, its stray bytes written out,
// and opens the other files named with it; a later start says the same and
// hands over nothing.  In a UTF-8 locale and in the C locale alike.
TEST_F(TwoCopies, AFileWhoseNameIsNotTextIsNamedInAMessage) {
  const QByteArray odd = QFile::encodeName(dir_) + "bad\xff\xfe.ico";
  test::WriteTestIcon(dir_ + "odd.ico", 3);
  ASSERT_EQ(::rename(QFile::encodeName(dir_ + "odd.ico").constData(), odd.constData()), 0);
  const QString said = "Glyphora Editor: " + kNameNotTextMessage + "\r\r" + dir_ + "bad\\xff\\xfe.ico\n";
  // The shell makes the name's bytes: a QProcess argument is text.
  const QString program = program_;
  const QString script = QStringLiteral("exec \"$0\" \"$(printf 'bad\\377\\376.ico')\" \"$@\"");
  program_ = QStringLiteral("/bin/sh");
  StartFirst({"-c", script, program, "x1.ico"}, dir_);
  program_ = program;
  EXPECT_EQ(WaitForSlot(0, "x1.ico"), "0\t*\t1\t" + dir_ + "\tx1.ico") << "the other file opens";
  for (const char* locale : {"C.UTF-8", "C"}) {
    SCOPED_TRACE(locale);
    QProcessEnvironment env = env_;
    env.insert(QStringLiteral("LANG"), QString::fromLatin1(locale));
    env.insert(QStringLiteral("LC_ALL"), QString::fromLatin1(locale));
    QProcess later;
    later.setProcessEnvironment(env);
    later.setProcessChannelMode(QProcess::MergedChannels);
    later.setWorkingDirectory(dir_);
    later.start(QStringLiteral("/bin/sh"), {"-c", script, program});
    ASSERT_TRUE(later.waitForFinished(test::kWaitGuardMs));
    const QString out = QString::fromUtf8(later.readAll());
    EXPECT_EQ(later.exitCode(), 0);
    EXPECT_TRUE(out.contains(said)) << out.toStdString();
  }
  EXPECT_EQ(first_.state(), QProcess::Running);
  first_.kill();
  first_.waitForFinished(5000);
  const QString firstSaid = QString::fromUtf8(first_.readAll());
  EXPECT_TRUE(firstSaid.contains(said)) << firstSaid.toStdString();
  ::unlink(odd.constData());  // Qt could not remove it with the test's folder
}

TEST_F(TwoCopies, SocketOfAKilledCopyDoesNotStopTheNextStart) {
  StartFirst();
  first_.kill();  // no exit: the socket stays behind
  first_.waitForFinished(5000);
  ASSERT_TRUE(QFileInfo::exists(RunningCopySocketPath()));
  StartFirst();
  QString out;
  EXPECT_EQ(Second({dir_ + "x3.ico"}, &out), 0) << out.toStdString();
  EXPECT_EQ(WaitForSlot(0, "x3.ico"), "0\t*\t1\t" + dir_ + "\tx3.ico");
}

// Whether the copy has ended, waiting for it within the guard (a copy that
// ended before the call counts: QProcess says false for it).
bool Ends(QProcess& p) {
  return p.state() == QProcess::NotRunning || p.waitForFinished(test::kWaitGuardMs) ||
         p.state() == QProcess::NotRunning;
}

// Reads a copy's output into `out` until `done` holds for it; false when the
// copy ended or the wait's guard passed first.
bool ReadUntil(QProcess& p, QString& out, const std::function<bool(const QString&)>& done) {
  QElapsedTimer t;
  t.start();
  for (;;) {
    out += QString::fromUtf8(p.readAll());
    if (done(out)) return true;
    if (p.state() != QProcess::Running || t.elapsed() > test::kWaitGuardMs) return false;
    p.waitForReadyRead(100);
  }
}
// Until the copy holds a modal window (GLYPHORA_TEST_HOLD).
bool UntilHeld(QProcess& p, QString& out, const char* held = "held: ") {
  return ReadUntil(p, out, [held](const QString& text) { return text.contains(QLatin1String(held)); });
}
// Until the running copy has every one of paths waiting to be opened.
bool UntilQueued(QProcess& p, QString& out, const QStringList& paths) {
  return ReadUntil(p, out, [&paths](const QString& text) {
    for (const QString& path : paths)
      if (!text.contains("queued: " + path + '\n')) return false;
    return true;
  });
}

// While the first copy's start waits on a window (the builder of the
// animated cursor it was started with, the restore question after a run
// that did not end properly), later starts hand their files over and end at
// once, however long the window stays; once the start is done the files
// open.
TEST_F(TwoCopies, LaterStartsDuringAStartWindowEndAtOnceAndTheirFilesOpenAfter) {
  const QString hold = test::Home() + "/answer-now";
  env_.insert(QStringLiteral("GLYPHORA_TEST_HOLD"), hold);
  {
    QFile ani(dir_ + "a.ani");
    ASSERT_TRUE(ani.open(QIODevice::WriteOnly));
    ani.write(BuildAniFile({FileBytes(dir_ + "x3.ico")}, {10}, 0, 0));
  }
  ASSERT_TRUE(QFile::copy(dir_ + "x1.ico", dir_ + "y1.ico"));
  struct Case {
    const char* what;
    QStringList args;
    const char* held;
    QStringList later;
  };
  // The builder's run ends with its copy killed: the next start asks the
  // restore question (and brings back the slots of that run).
  for (const Case& c : {Case{"the builder", {dir_ + "a.ani"}, "held: gly::FormAni", {"x1.ico", "x2.ico"}},
                        Case{"the restore question", {}, "held: QMessageBox", {"x3.ico", "y1.ico"}}}) {
    SCOPED_TRACE(c.what);
    QFile::remove(hold);
    QFile::remove(report_);
    first_.setProcessEnvironment(env_);
    first_.setProcessChannelMode(QProcess::MergedChannels);
    first_.start(program_, c.args);
    ASSERT_TRUE(first_.waitForStarted(test::kWaitGuardMs));
    QString firstOut;
    ASSERT_TRUE(UntilHeld(first_, firstOut, c.held)) << firstOut.toStdString();

    QProcess later[2];
    QStringList paths;
    for (int k = 0; k < 2; ++k) {
      paths << dir_ + c.later[k];
      later[k].setProcessEnvironment(env_);
      later[k].setProcessChannelMode(QProcess::MergedChannels);
      later[k].start(program_, {paths.back()});
      ASSERT_TRUE(later[k].waitForStarted(test::kWaitGuardMs));
    }
    ASSERT_TRUE(UntilQueued(first_, firstOut, paths)) << firstOut.toStdString();
    for (QProcess& p : later) {
      EXPECT_TRUE(Ends(p)) << "a later start waits while the window stays";
      EXPECT_EQ(p.exitCode(), 0) << p.readAll().constData();
    }
    EXPECT_EQ(first_.state(), QProcess::Running);
    ASSERT_TRUE(Touch(hold));
    EXPECT_TRUE(WaitForNames(c.later)) << FileText(report_).toStdString();
    first_.kill();
    first_.waitForFinished(5000);
  }
}

// The first copy's start waits on a question while a later start hands it
// b.ico (and ends at once), and then ends without opening it: the
// resolution question of a screen 799 pixels wide answered No, or the copy
// killed at its restore question.  The next start (without a file) becomes
// the running copy: its own start asks as well, and then it opens the file
// it was left.
TEST_F(TwoCopies, AFileHandedOverToAStartThatEndsIsOpenedByTheNextStart) {
  const QString screen = test::Home() + "/small-screen.json";
  {
    QFile f(screen);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(R"({"screens": [{"name": "small", "x": 0, "y": 0, "width": 799, "height": 600,)"
            R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
  }
  ASSERT_TRUE(QFile::copy(dir_ + "x2.ico", dir_ + "y1.ico"));
  const QString holdFirst = test::Home() + "/answer-first", holdLater = test::Home() + "/answer-later";
  struct Case {
    const char* what;
    bool smallScreen;  // else the first copy is killed at the restore question
    const char* file;  // the later start's file (the second case restores the first's)
  };
  for (const Case& c : {Case{"the resolution question answered No", true, "b.ico"},
                        Case{"killed at the restore question", false, "c.ico"}}) {
    SCOPED_TRACE(c.what);
    const QString b = dir_ + c.file;
    ASSERT_TRUE(QFile::copy(dir_ + "x1.ico", b));
    if (!c.smallScreen) {  // a run that did not end properly
      StartFirst({dir_ + "y1.ico"});
      ASSERT_TRUE(WaitForNames({"y1.ico"})) << FileText(report_).toStdString();
      first_.kill();
      first_.waitForFinished(5000);
    }
    QFile::remove(holdFirst);
    QFile::remove(holdLater);
    QFile::remove(report_);
    QProcessEnvironment env = env_;
    if (c.smallScreen) env.insert(QStringLiteral("QT_QPA_PLATFORM"), "offscreen:configfile=" + screen);
    env.insert(QStringLiteral("GLYPHORA_TEST_HOLD"), holdFirst);
    first_.setProcessEnvironment(env);
    first_.setProcessChannelMode(QProcess::MergedChannels);
    first_.start(program_, QStringList{});
    ASSERT_TRUE(first_.waitForStarted(test::kWaitGuardMs));
    QString firstOut;
    ASSERT_TRUE(UntilHeld(first_, firstOut, "held: QMessageBox")) << firstOut.toStdString();
    ASSERT_TRUE(firstOut.contains(c.smallScreen ? "continue anyway?" : "Restore all icons?")) << firstOut.toStdString();

    QProcess later;
    env.insert(QStringLiteral("GLYPHORA_TEST_HOLD"), holdLater);
    later.setProcessEnvironment(env);
    later.setProcessChannelMode(QProcess::MergedChannels);
    later.start(program_, {b});
    ASSERT_TRUE(later.waitForStarted(test::kWaitGuardMs));
    ASSERT_TRUE(UntilQueued(first_, firstOut, {b})) << firstOut.toStdString();
    EXPECT_TRUE(Ends(later)) << "the later start waits for the question";
    EXPECT_EQ(later.exitCode(), 0) << later.readAll().constData();
    if (c.smallScreen) {
      QFile answer(holdFirst);
      ASSERT_TRUE(answer.open(QIODevice::WriteOnly));
      answer.write("No");
      answer.close();
      EXPECT_TRUE(Ends(first_)) << "No ends the start";
    } else {
      first_.kill();
      first_.waitForFinished(5000);
    }

    QProcess next;
    next.setProcessEnvironment(env);
    next.setProcessChannelMode(QProcess::MergedChannels);
    next.start(program_, QStringList{});
    ASSERT_TRUE(next.waitForStarted(test::kWaitGuardMs));
    QString laterOut;
    ASSERT_TRUE(UntilHeld(next, laterOut, "held: QMessageBox")) << laterOut.toStdString();
    EXPECT_TRUE(laterOut.contains(c.smallScreen ? "continue anyway?" : "Restore all icons?")) << laterOut.toStdString();
    ASSERT_TRUE(Touch(holdLater));
    EXPECT_TRUE(WaitForNames({c.file})) << FileText(report_).toStdString();
    EXPECT_EQ(next.state(), QProcess::Running) << "the running copy now";
    next.kill();
    next.waitForFinished(5000);
  }
}

// Three starts at once after a run that did not end properly: one of them
// becomes the running copy and asks the restore question; the others hand
// their files over and end while the question waits; the files open once it
// is answered.
TEST_F(TwoCopies, ThreeStartsAtOnceAfterACrashAskTheRestoreQuestionOnce) {
  ASSERT_TRUE(QFile::copy(dir_ + "x1.ico", dir_ + "y1.ico"));
  StartFirst({dir_ + "y1.ico"});
  ASSERT_EQ(WaitForSlot(0, "y1.ico"), "0\t*\t1\t" + dir_ + "\ty1.ico") << "the start is done";
  first_.kill();  // no exit: the next start asks the restore question
  first_.waitForFinished(5000);
  const QString hold = test::Home() + "/answer-now";
  env_.insert(QStringLiteral("GLYPHORA_TEST_HOLD"), hold);
  QProcess starts[3];
  QStringList paths;
  for (int k = 0; k < 3; ++k) {
    starts[k].setProcessEnvironment(env_);
    starts[k].setProcessChannelMode(QProcess::MergedChannels);
    paths << dir_ + QStringLiteral("x%1.ico").arg(k + 1);
  }
  for (int k = 0; k < 3; ++k) starts[k].start(program_, {paths[k]});
  for (QProcess& p : starts) ASSERT_TRUE(p.waitForStarted(test::kWaitGuardMs));
  // The one that asks has the others' files waiting.
  QString out[3];
  int asking = -1;
  QElapsedTimer t;
  t.start();
  while (asking < 0 && t.elapsed() < test::kWaitGuardMs) {
    for (int k = 0; k < 3; ++k) {
      starts[k].waitForReadyRead(10);
      out[k] += QString::fromUtf8(starts[k].readAll());
      QStringList others = paths;
      others.removeAt(k);
      if (out[k].contains(QLatin1String("held: QMessageBox")) && out[k].contains("queued: " + others[0] + '\n') &&
          out[k].contains("queued: " + others[1] + '\n'))
        asking = k;
    }
  }
  ASSERT_GE(asking, 0) << out[0].toStdString() << out[1].toStdString() << out[2].toStdString();
  for (int k = 0; k < 3; ++k)
    if (k != asking) EXPECT_TRUE(Ends(starts[k])) << "a later start waits for the question";
  EXPECT_EQ(starts[asking].state(), QProcess::Running);
  ASSERT_TRUE(Touch(hold));
  EXPECT_TRUE(WaitForNames({"x1.ico", "x2.ico", "x3.ico"})) << FileText(report_).toStdString();
  QString all;
  for (int k = 0; k < 3; ++k) {
    if (k != asking) {
      EXPECT_TRUE(Ends(starts[k]));
      EXPECT_EQ(starts[k].exitCode(), 0);
    } else {
      starts[k].kill();
      starts[k].waitForFinished(5000);
    }
    all += out[k] + QString::fromUtf8(starts[k].readAll());
  }
  EXPECT_EQ(all.count(QStringLiteral("Restore all icons?")), 1) << all.toStdString();
}

// A running copy that is stopped (kill -STOP, as a hung one) does not answer:
// a later start ends within seconds with a message that names its files, and
// the copy, once it goes on, does not open what the later start gave up.  A
// file it took before a kill is opened by the next start.
TEST_F(TwoCopies, AStoppedRunningCopyKeepsNoLaterStartWaiting) {
  StartFirst();
  ASSERT_EQ(::kill(static_cast<pid_t>(first_.processId()), SIGSTOP), 0);
  QString out;
  const int rc = Second({dir_ + "x1.ico", dir_ + "x2.ico"}, &out);
  ::kill(static_cast<pid_t>(first_.processId()), SIGCONT);
  EXPECT_EQ(rc, 0) << "the later start waited for the stopped copy";
  EXPECT_TRUE(out.contains(kNoAnswerMessage)) << out.toStdString();
  EXPECT_TRUE(out.contains(dir_ + "x1.ico") && out.contains(dir_ + "x2.ico")) << out.toStdString();
  // Going on, the copy takes the next file, and only that one.
  EXPECT_EQ(Second({dir_ + "x3.ico"}, &out), 0) << out.toStdString();
  EXPECT_EQ(WaitForSlot(0, "x3.ico"), "0\t*\t1\t" + dir_ + "\tx3.ico");
  EXPECT_FALSE(FileText(report_).contains("x1.ico")) << FileText(report_).toStdString();

  // Killed after it took a file but before it opened it (a question of its
  // start holds it): the next start opens the file.
  first_.kill();
  first_.waitForFinished(5000);
  const QString hold = test::Home() + "/answer-now";
  env_.insert(QStringLiteral("GLYPHORA_TEST_HOLD"), hold);
  first_.setProcessEnvironment(env_);
  first_.setProcessChannelMode(QProcess::MergedChannels);
  first_.start(program_, QStringList{});  // after a kill: the restore question holds the start
  ASSERT_TRUE(first_.waitForStarted(test::kWaitGuardMs));
  QString firstOut;
  ASSERT_TRUE(UntilHeld(first_, firstOut, "held: QMessageBox")) << firstOut.toStdString();
  EXPECT_EQ(Second({dir_ + "x2.ico"}, &out), 0) << out.toStdString();
  ASSERT_TRUE(UntilQueued(first_, firstOut, {dir_ + "x2.ico"})) << firstOut.toStdString();
  first_.kill();
  first_.waitForFinished(5000);
  ASSERT_TRUE(Touch(hold));
  QFile::remove(report_);
  StartFirst();
  EXPECT_TRUE(WaitForNames({"x2.ico"})) << FileText(report_).toStdString();
}

// Without a login session each copy makes its runtime folder itself: both
// find the same one, meet there, and say nothing about it.
TEST_F(TwoCopies, WithoutARuntimeFolderBothCopiesMeetInTheSameOwnFolder) {
  // A short temporary folder, so that the socket's path fits in its runtime
  // folder: under a long one the copies meet in /tmp instead.
  QTemporaryDir shortTmp(QStringLiteral("/tmp/gly-tmp-XXXXXX"));
  ASSERT_TRUE(shortTmp.isValid());
  const QString tmp = shortTmp.path();
  const QString runtime = tmp + QStringLiteral("/runtime-%1").arg(::getuid());
  env_.remove(QStringLiteral("XDG_RUNTIME_DIR"));
  env_.insert(QStringLiteral("TMPDIR"), tmp);
  // This test looks for the socket where the copies will put it.
  const QByteArray where = QFile::encodeName(runtime);
  test::EnvScope look("XDG_RUNTIME_DIR", &where);
  StartFirst();
  EXPECT_TRUE(IsPrivateFolder(runtime));
  EXPECT_TRUE(RunningCopySocketPath().startsWith(runtime + "/")) << RunningCopySocketPath().toStdString();
  QString out;
  EXPECT_EQ(Second({dir_ + "x1.ico"}, &out), 0) << out.toStdString();
  EXPECT_EQ(WaitForSlot(0, "x1.ico"), "0\t*\t1\t" + dir_ + "\tx1.ico");
  EXPECT_FALSE(out.contains(QLatin1String("XDG_RUNTIME_DIR"))) << out.toStdString();
  const QString first = QString::fromUtf8(first_.readAll());
  EXPECT_FALSE(first.contains(QLatin1String("XDG_RUNTIME_DIR"))) << first.toStdString();
}

// ---- a copy that does not find the running one's socket ----

// Every file under folder (links not followed) with its bytes.
std::map<QString, QByteArray> FilesUnder(const QString& folder) {
  std::map<QString, QByteArray> files;
  for (const QFileInfo& fi :
       QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
    if (fi.isDir() && !fi.isSymLink()) {
      for (const auto& [name, bytes] : FilesUnder(fi.filePath())) files[fi.fileName() + "/" + name] = bytes;
      continue;
    }
    files[fi.fileName()] = FileBytes(fi.filePath());
  }
  return files;
}

// A later start whose runtime folder is not the running copy's (another
// login, su, a shell without a session, another machine on a shared home)
// finds no socket to hand over to, yet the program folder is worked on: it
// says so, naming the folder (and its files, unopened), and ends.  It asks
// no restore question and changes nothing in the folder (a question it asked
// would be answered No, which would take the running copy's undo levels
// and seen stores), and the running copy undoes as before.
class CopyOnAnotherRuntimeFolder : public test::MainWindowRuns {
 protected:
  static Rgb Pixel(int x, int y) { return W().Pic_Image.Point(x, y); }
  void Undo() {
    editor_->Action(QStringLiteral("Menu_EditSelection"), 0)->trigger();
    QApplication::processEvents();
  }
};

TEST_F(CopyOnAnotherRuntimeFolder, EndsWithAMessageAndLeavesTheRunningCopysStoreAlone) {
  const Rgb red = RGB(200, 30, 30), pen = RGB(0, 0, 160);
  const QString file = test::WriteOneColourIcon("a.ico", red);
  Start();
  Open(file);
  W().CurrentColors[0] = pen;
  test::PencilStroke(*editor_, 5);
  test::PencilStroke(*editor_, 9);
  ASSERT_EQ(Pixel(4, 9), pen);
  const QString home = test::Home();
  ASSERT_TRUE(QFileInfo::exists(home + "/UndoTemp/0-Seen.dat"));
  ASSERT_TRUE(QFileInfo::exists(home + "/UndoTemp/0-3-Img.bmp"));
  // The running copy holds the folder; no program it starts inherits that.
  const std::vector<int> lock = DescriptorsOn(home + "/Running.lock");
  EXPECT_EQ(lock.size(), 1u);
  for (int fd : lock) EXPECT_TRUE(::fcntl(fd, F_GETFD) & FD_CLOEXEC);
  const std::map<QString, QByteArray> before = FilesUnder(home);

  // The later start's own private runtime folder (short, so that its
  // socket's path fits there).
  QTemporaryDir elsewhere(QStringLiteral("/tmp/gly-rt-XXXXXX"));
  ASSERT_TRUE(elsewhere.isValid());
  ASSERT_TRUE(IsPrivateFolder(elsewhere.path()));
  const QString ours = RunningCopySocketPath();
  {
    const QByteArray runtime = QFile::encodeName(elsewhere.path());
    test::EnvScope look("XDG_RUNTIME_DIR", &runtime);
    ASSERT_NE(RunningCopySocketPath(), ours) << "both copies would meet on one socket";
  }
  QTemporaryDir scratch;
  ASSERT_TRUE(scratch.isValid());
  const QString hold = scratch.filePath("answer");
  test::WriteFileBytes(hold, "No");
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  env.insert(QStringLiteral("GLYPHORA_HOME"), home);
  env.insert(QStringLiteral("XDG_RUNTIME_DIR"), elsewhere.path());
  env.insert(QStringLiteral("GLYPHORA_TEST_REPORT"), scratch.filePath("report.txt"));
  env.insert(QStringLiteral("GLYPHORA_TEST_HOLD"), hold);
  env.insert(QStringLiteral("GLYPHORA_QUIT_AFTER_SHOW"), QStringLiteral("1"));  // a copy that goes on ends soon

  for (const QStringList& args : {QStringList{}, QStringList{file}}) {
    QProcess later;
    later.setProcessEnvironment(env);
    later.setProcessChannelMode(QProcess::MergedChannels);
    later.start(QStringLiteral(GLYPHORA_BIN_DIR) + "/glyphora", args);
    ASSERT_TRUE(later.waitForFinished(test::kWaitGuardMs)) << "the later start went on";
    const QString out = QString::fromUtf8(later.readAll());
    EXPECT_EQ(later.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(later.exitCode(), 0) << out.toStdString();
    EXPECT_FALSE(out.contains(kRestoreQuestion)) << out.toStdString();
    EXPECT_FALSE(out.contains(QLatin1String("first paint"))) << "the later start showed its window";
    EXPECT_EQ(out.count(kFolderInUseMessage), 1) << out.toStdString();
    EXPECT_TRUE(out.contains(home)) << out.toStdString();
    EXPECT_EQ(out.contains(kFilesNotOpenedMessage + QChar(13) + file), !args.isEmpty()) << out.toStdString();
    EXPECT_TRUE(FilesUnder(home) == before) << "the later start changed the program folder";
  }

  Undo();
  EXPECT_EQ(Pixel(4, 9), red) << "the running copy's Undo lost its level";
  EXPECT_EQ(Pixel(4, 5), pen);
  Undo();
  EXPECT_EQ(Pixel(4, 5), red);
  EXPECT_TRUE(prompter_.shown.empty()) << prompter_.shown[0].text.toStdString();
}

}  // namespace
}  // namespace gly
