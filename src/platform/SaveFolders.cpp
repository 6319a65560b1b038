#include "platform/SaveFolders.h"

#include <QFile>

#include "platform/AppFolder.h"
#include "platform/SafeFile.h"
#include "platform/WorkingFile.h"

namespace gly {

namespace {

QString ListPath() { return AppFolder() + QLatin1Char('/') + QLatin1String(kSaveFoldersFile); }

// The names as the file system spells them, each ended by a zero byte: no
// name of a folder holds one.
QList<QByteArray> ReadList() {
  QByteArray bytes;
  if (!ReadWholeFile(ListPath(), bytes, 1 << 20)) return {};
  QList<QByteArray> folders;
  for (const QByteArray& f : bytes.split('\0'))
    if (f.startsWith('/') && folders.size() < kKeptSaveFolders && !folders.contains(f)) folders << f;
  return folders;
}

}  // namespace

void NoteSaveFolder(const QString& folder) {
  const QByteArray name = QFile::encodeName(folder);
  if (!name.startsWith('/')) return;
  QList<QByteArray> folders = ReadList();
  if (!folders.isEmpty() && folders.front() == name) return;
  folders.removeAll(name);
  folders.prepend(name);
  while (folders.size() > kKeptSaveFolders) folders.removeLast();
  QByteArray bytes;
  for (const QByteArray& f : folders) bytes += f + '\0';
  WriteScratchFile(ListPath(), bytes);
}

QStringList SaveFolders() {
  QStringList folders;
  for (const QByteArray& f : ReadList()) folders << QFile::decodeName(f);
  return folders;
}

}  // namespace gly
