#include "document/Caption.h"

#include "document/DocumentCalls.h"
#include "document/Undo.h"
#include "document/Workspace.h"
#include "document/ShownSlots.h"

namespace gly {

QString BuildText() { return QStringLiteral("( Build ") + QString::number(kBuildNumber) + QStringLiteral(" )"); }

QString& AppTitle() {
  static QString title = QStringLiteral("Glyphora Editor ") + kVersionText;
  return title;
}

QString CaptionFor(int slot) {
  const OpenFileRecord& f = W().OpenFiles[slot];
  const QString where = f.FileName == QLatin1String("Untitled") ? f.FileName : f.FilePath + f.FileName;
  return AppTitle() + " : " + QString::number(slot + 1) + " - " + where;
}

void SetCaption() {
  AppTitle() = QStringLiteral("Glyphora Editor ") + kVersionText;
  // Only a loaded splash window shows the label: the caption never loads it
  // again (its load would mark a dialog as open).
  DocCalls().SetSplashVersionLabel(kVersionText);
  SetWindowCaption(CaptionFor(W().CurIndex));
  NoteSlotsShown();
}

}  // namespace gly
