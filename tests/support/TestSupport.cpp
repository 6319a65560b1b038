/*
 * Helpers the tests share: GoogleTest printers for Qt values, an empty run's set-up, pictures
 * written as rows of characters, outside programs and this test program run as children, a forked
 * child that reports back through a pipe, the fault preload's environment and controls, and a
 * guarded event-loop wait. Every printer goes through one quoted writer. The process helpers
 * report failure as -1 or as text starting "ERROR" rather than aborting, so the calling test
 * decides in its own check.
 */
#include "TestSupport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <ostream>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "document/Undo.h"
#include "document/Workspace.h"
#include "colour/Palettes.h"
#include "platform/AppFolder.h"

namespace {

// The bytes in quotes, with quotes, backslashes and control characters
// escaped, and the bytes above ASCII too where `ascii` is asked for.
void PrintQuoted(const QByteArray& bytes, bool ascii, std::ostream* os) {
  static const char kHex[] = "0123456789ABCDEF";
  *os << '"';
  for (const char c : bytes) {
    const auto u = static_cast<unsigned char>(c);
    switch (c) {
      case '"': *os << "\\\""; break;
      case '\\': *os << "\\\\"; break;
      case '\n': *os << "\\n"; break;
      case '\r': *os << "\\r"; break;
      case '\t': *os << "\\t"; break;
      default:
        // Example: byte 0x1B gives kHex[1] and kHex[11], printed as \x1B; for a QString (ascii
        // false) the UTF-8 bytes above 0x7F pass through, so non-ASCII text stays readable.
        if (u < 0x20 || u == 0x7F || (ascii && u > 0x7F)) *os << "\\x" << kHex[u >> 4] << kHex[u & 15];
        else *os << c;
    }
  }
  *os << '"';
}

}  // namespace

void PrintTo(const QString& text, std::ostream* os) { PrintQuoted(text.toUtf8(), false, os); }

// Unlike the QString printer, a byte array escapes every byte above 0x7F, since its bytes need not
// be text.
void PrintTo(const QByteArray& bytes, std::ostream* os) { PrintQuoted(bytes, true, os); }

void PrintTo(const QRect& rect, std::ostream* os) {
  *os << "QRect(" << rect.x() << ", " << rect.y() << ", " << rect.width() << " x " << rect.height() << ')';
}

void PrintTo(const QSize& size, std::ostream* os) { *os << "QSize(" << size.width() << " x " << size.height() << ')'; }

void PrintTo(const QPoint& point, std::ostream* os) { *os << "QPoint(" << point.x() << ", " << point.y() << ')'; }

namespace gly::test {

QString Home() { return qEnvironmentVariable("GLYPHORA_HOME"); }

void StartRun() {
  ResetWorkspace();
  ResetUndoStore();
  AppFolder();
  InitSlots();
  InitDefaultPalettes();
}

Picture FromRows(const std::vector<std::string>& rows, const std::vector<std::pair<char, Rgb>>& legend) {
  const int h = static_cast<int>(rows.size());
  // An empty row list gives a 0x0 picture without reading rows[0]; every row is read as wide as
  // the first.
  const int w = h ? static_cast<int>(rows[0].size()) : 0;
  Picture p(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (const auto& [c, rgb] : legend)
        if (rows[y][x] == c) p.PSet(x, y, rgb);
  return p;
}

std::vector<std::string> ToRows(const Picture& pic, const std::vector<std::pair<char, Rgb>>& legend) {
  std::vector<std::string> rows;
  for (int y = 0; y < pic.Height(); ++y) {
    std::string r;
    for (int x = 0; x < pic.Width(); ++x) {
      char ch = '?';
      for (const auto& [c, rgb] : legend)
        if (pic.Point(x, y) == rgb) ch = c;
      r += ch;
    }
    rows.push_back(r);
  }
  return rows;
}

int RunProgram(const QString& program, const QStringList& args, QString* out, int timeoutMs) {
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(program, args);
  if (!p.waitForStarted(10000)) return -1;
  // Closing standard input lets a program that reads it see end-of-file instead of waiting until
  // the timeout.
  p.closeWriteChannel();
  // A program still running at the timeout is killed and reports -1, leaving `out` untouched.
  if (!p.waitForFinished(timeoutMs)) {
    p.kill();
    p.waitForFinished();
    return -1;
  }
  if (out) *out = QString::fromLocal8Bit(p.readAll());
  // A program that crashed or was killed gives -1 even though QProcess has an exit code.
  return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

int RunThisTestAgain(const QProcessEnvironment& env, QString& out, const QStringList& wrapper, bool* passed) {
  const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
  // Example: test Undo.Redo in suite Undo runs as --gtest_filter=Undo.Redo.
  const QString filter = QStringLiteral("--gtest_filter=%1.%2").arg(info->test_suite_name(), info->name());
  QStringList args = wrapper;
  args << QCoreApplication::applicationFilePath() << filter;
  QProcess p;
  p.setProcessEnvironment(env);
  p.setProcessChannelMode(QProcess::MergedChannels);
  // With wrapper {"unshare", "-r"}, unshare is started with this test program as its argument; an
  // empty wrapper starts the test program itself.
  p.start(args.takeFirst(), args);
  out.clear();
  if (passed) *passed = false;
  if (!p.waitForStarted(10000)) return -1;
  const bool ended = p.waitForFinished(100000);
  if (!ended) p.kill(), p.waitForFinished();
  out = QString::fromLocal8Bit(p.readAll());
  // The child's GoogleTest summary line is the only sign that the one test ran and passed; an exit
  // code of 0 alone would also hold when the filter matched nothing.
  if (passed) *passed = out.contains(QStringLiteral("[  PASSED  ] 1 test"));
  return ended && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

QProcessEnvironment FaultPreloadEnvironment(const QString& folder, const QString& sticky) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(GLYPHORA_BIN_DIR) + QStringLiteral("/fsfault.so"));
  env.insert(QStringLiteral("FSFAULT_DIR"), folder);
  env.insert(QStringLiteral("FSFAULT_MODE"), QStringLiteral("fail"));
  env.insert(QStringLiteral("FSFAULT_N"), QStringLiteral("1"));
  env.insert(QStringLiteral("FSFAULT_ERRNO"), QStringLiteral("ENOSPC"));
  env.insert(QStringLiteral("FSFAULT_STICKY"), sticky);
  return env;
}

FaultPreload LoadedFaultPreload() {
  FaultPreload f;
  // RTLD_DEFAULT finds these symbols only when fsfault.so is loaded in this process; otherwise
  // they stay null and loaded() is false.
  f.pause = reinterpret_cast<void (*)(int)>(dlsym(RTLD_DEFAULT, "fsfault_pause"));
  f.setErrno = reinterpret_cast<void (*)(int)>(dlsym(RTLD_DEFAULT, "fsfault_set_errno"));
  f.setCoarse = reinterpret_cast<void (*)(const char*, long)>(dlsym(RTLD_DEFAULT, "fsfault_set_coarse"));
  return f;
}

bool TurnUntil(const std::function<bool()>& done, int guardMs) {
  const QDeadlineTimer guard(guardMs);
  // The condition may be another process's or thread's doing, which sends
  // this one no event: the tick wakes the wait to look again.
  QTimer tick;
  tick.start(5);
  while (!done()) {
    if (guard.hasExpired()) return false;
    // WaitForMoreEvents blocks until an event arrives; the 5 ms tick guarantees one, so `done` is
    // looked at again without spinning.
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  return true;
}

std::string RunInChild(const std::function<std::string()>& body) {
  int fds[2];
  if (::pipe(fds) != 0) return std::string("ERROR pipe: ") + std::strerror(errno);
  const pid_t pid = ::fork();
  if (pid < 0) return std::string("ERROR fork: ") + std::strerror(errno);
  if (pid == 0) {
    ::close(fds[0]);
    const std::string report = body();
    const char* p = report.data();
    size_t left = report.size();
    while (left > 0) {
      const ssize_t n = ::write(fds[1], p, left);
      if (n <= 0) break;
      p += n;
      left -= static_cast<size_t>(n);
    }
    ::_exit(0);
  }
  ::close(fds[1]);
  std::string out;
  char buf[4096];
  for (;;) {
    pollfd pfd{fds[0], POLLIN, 0};
    // Sixty seconds without data or end of file counts as a hung child.
    if (::poll(&pfd, 1, 60000) <= 0) {
      ::kill(pid, SIGKILL);
      out += "\nERROR the child did not finish";
      break;
    }
    const ssize_t n = ::read(fds[0], buf, sizeof buf);
    if (n <= 0) break;
    out.append(buf, static_cast<size_t>(n));
  }
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return out;
}

int ModeOf(const QString& path) {
  struct stat st {};
  if (::stat(QFile::encodeName(path).constData(), &st) != 0) return -1;
  // Example: a folder with st_mode 040755 gives 0755.
  return st.st_mode & 0777;
}

QString Python3() {
  const QString system = QStringLiteral("/usr/bin/python3");
  // Falls back to the first python3 on the PATH only when the system one is absent.
  return QFileInfo::exists(system) ? system : QStringLiteral("python3");
}

}  // namespace gly::test
