#include "platform/AppFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <sys/stat.h>

namespace gly {

namespace {
QString g_resolvedFor;  // the $GLYPHORA_HOME value the cached folder belongs to
QString g_folder;

QString ResolveFolder() {
  const QString home = qEnvironmentVariable("GLYPHORA_HOME");
  if (!home.isEmpty()) return QDir::cleanPath(home);
  QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
  if (xdg.isEmpty()) xdg = QDir::homePath() + "/.local/share";
  return QDir::cleanPath(xdg + "/glyphora");
}
}  // namespace

QString ShippedDataFolder() {
  if (QCoreApplication::instance()) {
    // Looked for once per program folder: every picture read asks.
    static QString checkedFor;
    static bool found = false;
    const QString beside = QCoreApplication::applicationDirPath() + "/data";
    if (beside != checkedFor) {
      checkedFor = beside;
      found = QFileInfo::exists(beside + "/System/Duzode.tab");
    }
    if (found) return beside;
  }
#ifdef GLYPHORA_BUILD_DATA
  return QStringLiteral(GLYPHORA_BUILD_DATA);
#else
  return QString();
#endif
}

void CopyShippedData(const QString& appFolder) {
  const QString from = ShippedDataFolder();
  if (from.isEmpty() || !QFileInfo(from).isDir()) return;
  const QDir root(from);
  QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString src = it.next();
    const QString rel = root.relativeFilePath(src);
    const QString dst = appFolder + "/" + rel;
    if (QFileInfo::exists(dst)) continue;
    QDir().mkpath(QFileInfo(dst).absolutePath());
    QFile::copy(src, dst);
    QFile::setPermissions(dst, QFile::ReadOwner | QFile::WriteOwner);
  }
}

QString AppFolder() {
  const QString want = qEnvironmentVariable("GLYPHORA_HOME") + "|" + qEnvironmentVariable("XDG_DATA_HOME");
  if (want == g_resolvedFor && !g_folder.isEmpty() && QFileInfo(g_folder).isDir()) return g_folder;
  g_resolvedFor = want;
  g_folder = ResolveFolder();
  const bool existed = QFileInfo(g_folder).isDir();
  QDir().mkpath(g_folder);
  if (!existed) ::chmod(QFile::encodeName(g_folder).constData(), 0700);
  CopyShippedData(g_folder);
  return g_folder;
}

QString DataFolder() {
  const QString d = AppFolder() + "/Data";
  QDir().mkpath(d);
  return d;
}

QString SystemFolder() {
  const QString d = AppFolder() + "/System";
  QDir().mkpath(d);
  return d;
}

int DeleteMatching(const QString& folder, const QString& pattern) {
  const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(pattern),
                              QRegularExpression::CaseInsensitiveOption);
  int n = 0;
  const QDir dir(folder);
  for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
    if (re.match(name).hasMatch() && QFile::remove(dir.filePath(name))) ++n;
  }
  return n;
}

}  // namespace gly
