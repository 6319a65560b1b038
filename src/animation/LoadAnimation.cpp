#include "animation/LoadAnimation.h"

#include <QDir>
#include <QFile>

#include "animation/AniFiles.h"
#include "animation/AniFormat.h"
#include "animation/FrameStore.h"
#include "animation/RemoveAniTemp.h"
#include "document/AniEditState.h"
#include "document/AniFrameIds.h"
#include "document/MenuState.h"
#include "document/CanvasFreeze.h"
#include "document/Caption.h"
#include "document/DocumentCalls.h"
#include "document/SettingsRecords.h"
#include "document/ShownSlots.h"
#include "document/SlotRecord.h"
#include "document/Workspace.h"
#include "iconfile/IconWriter.h"
#include "platform/AppFolder.h"
#include "platform/Prompter.h"
#include "platform/RecordFile.h"
#include "platform/SafeFile.h"

namespace gly {

namespace {

void RemoveFolder(const QString& folder) {
  if (!QDir(folder).exists()) return;
  DeleteMatching(folder, QStringLiteral("*"));
  QDir().rmdir(folder);
}

bool WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.flush();
}

// The frames as 1.ico, 2.ico, ... and their delays as Delay.dat.
bool WriteFrameStore(const QString& folder, const AniContent& ani) {
  RemoveFolder(folder);
  if (!QDir().mkpath(folder)) return false;
  QByteArray delays(static_cast<qsizetype>(2 * ani.delays.size()), '\0');
  for (size_t i = 0; i < ani.delays.size(); ++i) PutLE16(delays, static_cast<int>(2 * i), ani.delays[i]);
  if (!WriteBytes(folder + QStringLiteral("/Delay.dat"), delays)) return false;
  for (size_t i = 0; i < ani.frames.size(); ++i)
    if (!WriteBytes(folder + QLatin1Char('/') + QString::number(i + 1) + QStringLiteral(".ico"), ani.frames[i]))
      return false;
  return true;
}

}  // namespace

QString& LastAnimationRequest() {
  static QString path;
  return path;
}

void LoadAnimation(const QString& folder, const QString& fileName, bool& loaded, bool noAsk) {
  LastAnimationRequest() = folder + fileName;
  Workspace& w = W();
  const QChar cr(13);
  if (w.Icon().Kind == 2 && !noAsk) {
    if (FrozenMsgBox(QStringLiteral("You are editing an animation cursor.") + cr + cr +
                         QStringLiteral("Do you want to open another one?"),
                     MsgButtons::YesNo, MsgIcon::Question) != MsgResult::Yes)
      return;
    if (w.File().Changed) SaveAnimation();
  }

  // The whole file is checked before anything of the slot changes.
  QByteArray bytes;
  std::optional<AniContent> ani;
  if (ReadWholeFile(folder + fileName, bytes)) ani = ParseAniFile(bytes);
  if (!ani) {
    FrozenMsgBox(QStringLiteral("This is an invalid ANI file."), MsgButtons::Ok, MsgIcon::Exclamation);
    return;
  }
  if (!DocCalls().ConfirmDiscardChanges()) return;

  // The frames go to a scratch folder first; the slot's own frame folder is
  // replaced only when frame 1 has opened.
  const QString scratch = AniTempFolder() + QStringLiteral("/scratch");
  if (!WriteFrameStore(scratch, *ani)) {
    RemoveFolder(scratch);
    ReportSaveResult(SafeWriteResult{});
    return;
  }
  // Frame 1 opens into the slot as it is, so that the open's undo level
  // keeps the file the slot's picture belonged to; the slot takes the
  // animation's name once the frame is in.
  SlotRecordKeeper keep;
  bool opened = false;
  AniFrameOpen = true;
  DocCalls().OpenIconFile(scratch + QLatin1Char('/'), QStringLiteral("1.ico"), opened);
  AniFrameOpen = false;
  if (!opened) {
    RemoveFolder(scratch);
    return;
  }
  keep.Keep();
  w.File().FileName = fileName;
  w.File().FilePath = folder;
  QString frames, file;
  GetAniFramePath(frames, file, 0);
  RemoveFolder(frames);
  QDir().rename(scratch, frames);

  AniStoreId[static_cast<size_t>(w.CurIndex)] = NewAniStoreId();
  IconRecord& ic = w.Icon();
  ic.Kind = 2;
  ic.AniFrames = static_cast<int16_t>(ani->frames.size());
  NewAniFrameIds(w.CurIndex, ic.AniFrames);
  ic.AniFrame = 1;
  ic.AniScroll = 1;
  ic.HotSpotX = ani->hotSpotX;
  ic.HotSpotY = ani->hotSpotY;
  SetIconChanged(false);
  DocCalls().GetMenuAndList(folder + fileName, w.CurIndex + 1, false);
  SetSlotMenuListed(w.CurIndex + 1, true);
  SetCaption();
  SlotDocumentBegins(w.CurIndex);
  // The slot shows the animation: a kill from now on, in the builder too,
  // gives it back with its frames.
  WriteShownSlots();
  RunAniBuilder();
  loaded = true;
}

}  // namespace gly
