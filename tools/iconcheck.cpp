// iconcheck IN OUT: opens IN (.ico or .cur, one image) into slot 0 through the
// program's own open path and saves slot 0 as OUT through the program's own
// Save as, which chooses the writer by OUT's extension (every type the Save
// dialog offers: ico, cur, icl, gif, jpg, png, wbmp, bmp, tif, tga, wmf, emf).
// An .ani IN is read as an animated cursor (Save as then writes its frame 1);
// an .ani OUT is written from the slot's frames, an icon or cursor IN first
// becoming a one-frame animation.
// An existing OUT is replaced only by the program's own save.  Exit 0 when
// both succeed; 2, with the program's messages (or the reason) on standard
// error, when the program refuses IN, reports a failure or writes nothing.
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <cstdio>

#include "animation/AniFiles.h"
#include "animation/LoadAnimation.h"
#include "app/ConnectAreas.h"
#include "document/Workspace.h"
#include "colour/Palettes.h"
#include "iconfile/CursorFile.h"
#include "iconfile/IconReader.h"
#include "iconfile/SaveAs.h"
#include "platform/AppFolder.h"
#include "platform/Dialogs.h"
#include "platform/Prompter.h"
#include "platform/RuntimeFolder.h"
#include "StderrPrompter.h"

namespace {
QString Folder(const QFileInfo& fi) { return fi.absolutePath() + "/"; }

// The Save dialog's filter entry of an extension (13, All Files, for others).
int FilterIndexOf(const QString& suffix) {
  for (int k = 1; k <= 12; ++k)
    if (gly::SaveAsFilterExtension(k) == "." + suffix.toUpper()) return k;
  return 13;
}
}  // namespace

int main(int argc, char** argv) {
  gly::ConnectAreas();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  gly::EnsureRuntimeFolder();
  QGuiApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: iconcheck IN OUT\n");
    return 1;
  }
  gly::StderrPrompter prompter;
  gly::Prompter::Install(&prompter);
  gly::AppFolder();
  gly::ResetWorkspace();
  gly::InitSlots();
  gly::InitDefaultPalettes();

  const QFileInfo in(QString::fromLocal8Bit(argv[1]));
  const QFileInfo out(QString::fromLocal8Bit(argv[2]));
  const bool aniIn = in.suffix().compare("ani", Qt::CaseInsensitive) == 0;
  const bool aniOut = out.suffix().compare("ani", Qt::CaseInsensitive) == 0;
  if (aniIn) {
    bool loaded = false;
    gly::LoadAnimation(Folder(in), in.fileName(), loaded, true);
    if (!loaded) {
      if (!prompter.shown) std::fprintf(stderr, "iconcheck: %s was not opened\n", in.fileName().toLocal8Bit().constData());
      return 2;
    }
  }
  uint8_t kind = 0;
  if (!aniIn && !gly::NowOpenIconFile(Folder(in), in.fileName(), kind)) {
    // A file the reader refuses goes on to the import dialog, which does
    // not say why: name the reason.
    QString why;
    if (in.isFile() && !gly::ReadSingleImageIcon(in.absoluteFilePath(), &why))
      std::fprintf(stderr, "iconcheck: %s is not a one-image icon or cursor: %s\n",
                   in.fileName().toLocal8Bit().constData(), why.toLocal8Bit().constData());
    else if (!prompter.shown)
      std::fprintf(stderr, "iconcheck: %s was not opened\n", in.fileName().toLocal8Bit().constData());
    return 2;
  }

  if (aniOut) {
    if (gly::W().Icon().Kind != 2) {
      prompter.yes = true;
      gly::CreateAnimationFromIcon();
      prompter.yes = false;
      if (gly::W().Icon().Kind != 2) return 2;
    }
    return gly::SaveAniFile(out.absoluteFilePath()) ? 0 : 2;
  }

  gly::ScriptedDialogs dialogs;
  gly::DialogsScope scope(dialogs);
  dialogs.files.push_back(gly::FileDialogResult{out.absoluteFilePath(), FilterIndexOf(out.suffix())});
  const int shownBefore = prompter.shown;
  int16_t mode = 3;
  const bool written = gly::SaveIconAsType(mode);
  if (!written || prompter.shown != shownBefore) {
    if (prompter.shown == shownBefore)
      std::fprintf(stderr, "iconcheck: nothing was written for .%s\n", out.suffix().toLocal8Bit().constData());
    return 2;
  }
  return 0;
}
