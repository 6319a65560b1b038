#include "TestSupport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>

#include <sys/stat.h>

#include "document/Undo.h"
#include "document/Workspace.h"
#include "colour/Palettes.h"
#include "platform/AppFolder.h"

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
  p.closeWriteChannel();
  if (!p.waitForFinished(timeoutMs)) {
    p.kill();
    p.waitForFinished();
    return -1;
  }
  if (out) *out = QString::fromLocal8Bit(p.readAll());
  return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

bool TurnUntil(const std::function<bool()>& done, int guardMs) {
  const QDeadlineTimer guard(guardMs);
  // The condition may be another process's or thread's doing, which sends
  // this one no event: the tick wakes the wait to look again.
  QTimer tick;
  tick.start(5);
  while (!done()) {
    if (guard.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  return true;
}

int ModeOf(const QString& path) {
  struct stat st {};
  if (::stat(QFile::encodeName(path).constData(), &st) != 0) return -1;
  return st.st_mode & 0777;
}

QString Python3() {
  const QString system = QStringLiteral("/usr/bin/python3");
  return QFileInfo::exists(system) ? system : QStringLiteral("python3");
}

}  // namespace gly::test
