// iconpack OUT IN...: opens each IN (a one-image icon or cursor; at most ten)
// into its own slot through the program's own open path, then writes OUT
// through the program's own writers: a Multi-Format Icon when OUT ends in
// .ico (Save all as Multi-Format Icon, its Save dialog given OUT), an icon
// library when it ends in .icl (Save as in the Icon Library type).  Exit 0
// when every step succeeds; 2, with the program's message (or the reason)
// on standard error, when the program refuses an IN or the save.
#include <QFileInfo>
#include <QGuiApplication>
#include <cstdio>

#include "app/ConnectAreas.h"
#include "app/SlotSwitch.h"
#include "colour/Palettes.h"
#include "document/Workspace.h"
#include "iconfile/CursorFile.h"
#include "iconfile/IconReader.h"
#include "iconfile/SaveAll.h"
#include "iconfile/SaveAs.h"
#include "platform/AppFolder.h"
#include "platform/Dialogs.h"
#include "platform/Prompter.h"
#include "platform/RuntimeFolder.h"
#include "StderrPrompter.h"

namespace {

int Refuse(const QString& line) {
  std::fprintf(stderr, "iconpack: %s\n", line.toLocal8Bit().constData());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  gly::ConnectAreas();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  gly::EnsureRuntimeFolder();
  QGuiApplication app(argc, argv);
  if (argc < 3 || argc - 2 > gly::kSlots) return Refuse(QStringLiteral("usage: iconpack OUT IN... (one to ten IN)"));
  const QFileInfo out(QString::fromLocal8Bit(argv[1]));
  const QString type = out.suffix().toLower();
  if (type != QLatin1String("ico") && type != QLatin1String("icl"))
    return Refuse(QStringLiteral("OUT must end in .ico or .icl"));

  gly::StderrPrompter prompter;
  gly::Prompter::Install(&prompter);
  gly::AppFolder();
  gly::ResetWorkspace();
  gly::InitSlots();
  gly::InitDefaultPalettes();

  for (int k = 0; k < argc - 2; ++k) {
    const QFileInfo in(QString::fromLocal8Bit(argv[k + 2]));
    if (k > 0) gly::Pic_Icons_MouseDown(static_cast<int16_t>(k), 1, 0, 0, 0);
    uint8_t kind = 0;
    if (gly::W().CurIndex != k || !gly::NowOpenIconFile(in.absolutePath() + "/", in.fileName(), kind)) {
      // A file the reader refuses goes on to the import dialog, which does
      // not say why: name the reason.
      QString why;
      if (in.isFile() && !gly::ReadSingleImageIcon(in.absoluteFilePath(), &why))
        return Refuse(in.fileName() + QStringLiteral(" is not a one-image icon or cursor: ") + why);
      if (prompter.shown) return 2;
      return Refuse(in.fileName() + QStringLiteral(" was not opened"));
    }
  }

  gly::ScriptedDialogs dialogs;
  gly::DialogsScope scope(dialogs);
  const int shownBefore = prompter.shown;
  bool written = false;
  if (type == QLatin1String("ico")) {
    dialogs.files.push_back(gly::FileDialogResult{out.absoluteFilePath(), 1});
    gly::AllasMulti();
    written = prompter.shown == shownBefore && QFileInfo::exists(out.absoluteFilePath());
  } else {
    dialogs.files.push_back(gly::FileDialogResult{out.absoluteFilePath(), 3});
    int16_t mode = 3;
    written = gly::SaveIconAsType(mode) && prompter.shown == shownBefore;
  }
  if (!written) {
    if (prompter.shown == shownBefore) return Refuse(QStringLiteral("nothing was written"));
    return 2;
  }
  return 0;
}
