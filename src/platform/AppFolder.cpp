/*
 * Finds and prepares the program's per-user folder. AppFolder takes $GLYPHORA_HOME, else
 * $XDG_DATA_HOME/glyphora (with ~/.local/share standing in for an unset XDG_DATA_HOME), and caches
 * the result against both variables. It creates the folder and copies in any shipped data it
 * lacks. DataFolder and SystemFolder create and return subfolders of it, and DeleteMatching
 * removes files in a folder by wildcard.
 */
#include "platform/AppFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QSet>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <functional>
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
      // The folder beside the executable counts only if it holds System/Duzode.tab; otherwise the
      // build-time path is used, or an empty string when there is none.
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
  // Folder by folder: what the program folder has is listed once, rather
  // than each shipped file looked for on its own (every start does this).
  std::function<void(const QString&)> copyFolder = [&](const QString& rel) {
    const QDir src(rel.isEmpty() ? from : from + "/" + rel);
    const QString dst = rel.isEmpty() ? appFolder : appFolder + "/" + rel;
    const QStringList have = QDir(dst).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    const QSet<QString> present(have.begin(), have.end());
    for (const QString& name : src.entryList(QDir::Files)) {
      // Any existing entry of that name, file or folder, skips the copy, so a file already in the
      // user's folder is left as it is.
      if (present.contains(name)) continue;
      QDir().mkpath(dst);
      QFile::copy(src.filePath(name), dst + "/" + name);
      QFile::setPermissions(dst + "/" + name, QFile::ReadOwner | QFile::WriteOwner);
    }
    // Symlinked folders are not descended into, and each subfolder is handled by the same lambda
    // recursively.
    for (const QString& sub : src.entryList(QDir::Dirs | QDir::NoSymLinks | QDir::NoDotAndDotDot))
      copyFolder(rel.isEmpty() ? sub : rel + "/" + sub);
  };
  copyFolder(QString());
}

QString AppFolder() {
  // Both variables are joined as the cache key, so a change to either one resolves the folder
  // again and copies again. So does a cached folder that no longer exists.
  const QString want = qEnvironmentVariable("GLYPHORA_HOME") + "|" + qEnvironmentVariable("XDG_DATA_HOME");
  if (want == g_resolvedFor && !g_folder.isEmpty() && QFileInfo(g_folder).isDir()) return g_folder;
  g_resolvedFor = want;
  g_folder = ResolveFolder();
  const bool existed = QFileInfo(g_folder).isDir();
  QDir().mkpath(g_folder);
  // Only a folder this call created is set to 0700; a folder that already existed keeps its mode.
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
  // The wildcard must match the whole name, ignoring case: "*.TMP" removes "a.tmp" but not
  // "a.tmp.bak". The count is of files actually removed, and subfolders are never touched.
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
