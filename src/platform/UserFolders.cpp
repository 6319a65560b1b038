/*
 * Answers the folder questions from QStandardPaths and the home folder, unless OverrideUserFolders
 * has stored a desktop or root of its own in the two file-wide strings; an empty string in either
 * falls back to the system's answer.
 */
#include "platform/UserFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace gly {

namespace {
QString g_desktop, g_root;
}

QString DesktopFolder() {
  QString d = g_desktop.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::DesktopLocation) : g_desktop;
  while (d.size() > 1 && d.endsWith(QLatin1Char('/'))) d.chop(1);
  return d;
}

QString UserStartFolder() {
  const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
  if (!pictures.isEmpty() && QFileInfo(pictures).isDir()) return pictures;
  return QDir::homePath();
}

QStringList UserPlaces() {
  QStringList places;
  for (const QString& folder :
       {QDir::homePath(), DesktopFolder(), QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)}) {
    const QString clean = QDir::cleanPath(folder);
    // Compares cleaned paths, so "/home/u/" and "/home/u" count once, and a desktop equal to home
    // is listed once.
    if (!folder.isEmpty() && QFileInfo(clean).isDir() && !places.contains(clean)) places << clean;
  }
  return places;
}

QString RootFolder() { return g_root.isEmpty() ? QStringLiteral("/") : g_root; }

void OverrideUserFolders(const QString& desktop, const QString& root) {
  g_desktop = desktop;
  g_root = root;
}

}  // namespace gly
