// One running copy: the message a later start sends, and the program itself
// started twice (offscreen, in the test's program folder): the second copy
// hands its file over and ends, a copy without a file says so and ends, and
// a socket left by a killed copy does not stop the next start.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QThread>

#include "HandOverKit.h"
#include "TestSupport.h"
#include "app/SingleInstance.h"
#include "platform/AppFolder.h"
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
    ASSERT_TRUE(first_.waitForStarted(10000));
    ASSERT_TRUE(Listening(20000)) << first_.readAll().constData();
  }
  bool Listening(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms && first_.state() == QProcess::Running) {
      QLocalSocket probe;
      probe.connectToServer(RunningCopySocketPath());
      if (probe.waitForConnected(200)) {
        probe.abort();
        return true;
      }
      QThread::msleep(50);
    }
    return false;
  }
  // A later start with these arguments; its exit code and output.
  int Second(const QStringList& args, QString* out, const QString& workDir = QString()) {
    QProcess p;
    p.setProcessEnvironment(env_);
    p.setProcessChannelMode(QProcess::MergedChannels);
    if (!workDir.isEmpty()) p.setWorkingDirectory(workDir);
    p.start(program_, args);
    if (!p.waitForStarted(10000) || !p.waitForFinished(20000)) {
      p.kill();
      p.waitForFinished();
      return -1;
    }
    if (out) *out = QString::fromUtf8(p.readAll());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  }
  // The running copy's slot line for slot s once it names `name`.
  QString WaitForSlot(int s, const QString& name) {
    QElapsedTimer t;
    t.start();
    QString line;
    while (t.elapsed() < 15000) {
      QFile f(report_);
      if (f.open(QIODevice::ReadOnly)) {
        const QStringList lines = QString::fromUtf8(f.readAll()).split('\n');
        if (s < lines.size()) line = lines[s];
        if (line.endsWith('\t' + name)) return line;
      }
      QThread::msleep(50);
    }
    return line;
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

// Without a login session each copy makes its runtime folder itself: both
// find the same one, meet there, and say nothing about it.
TEST_F(TwoCopies, WithoutARuntimeFolderBothCopiesMeetInTheSameOwnFolder) {
  const QString tmp = test::Home() + "/tmp";
  ASSERT_TRUE(QDir().mkpath(tmp));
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

}  // namespace
}  // namespace gly
