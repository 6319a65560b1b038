/*
 * Builds the title text from the version, and a slot's window title from that slot's open-file
 * record.
 */
#include "app/Caption.h"

#include "app/Workspace.h"

namespace gly {

QString& AppTitle() {
  static QString title = QStringLiteral("Glyphora Editor ") + kVersionText;
  return title;
}

QString CaptionFor(int slot) {
  const OpenFileRecord& f = W().OpenFiles[slot];
  const QString where = f.FileName == QLatin1String("Untitled") ? f.FileName : f.FilePath + f.FileName;
  // Slots count from 0, so slot 0 shows as 1.
  return AppTitle() + " : " + QString::number(slot + 1) + " - " + where;
}

}  // namespace gly
