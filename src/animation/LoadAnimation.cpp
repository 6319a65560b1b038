#include "animation/LoadAnimation.h"

#include <QDir>
#include <cerrno>
#include <vector>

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
#include "document/WorkingWrites.h"
#include "document/Workspace.h"
#include "iconfile/IconWriter.h"
#include "platform/AppFolder.h"
#include "platform/Prompter.h"
#include "platform/RecordFile.h"
#include "platform/SafeFile.h"
#include "platform/WorkingFile.h"

namespace gly {

namespace {

void RemoveFolder(const QString& folder) {
  if (!QDir(folder).exists()) return;
  DeleteMatching(folder, QStringLiteral("*"));
  QDir().rmdir(folder);
}

// A whole frame store in a folder of its own: the frames as new files and
// Frames.dat naming them, as store `store`.  `failed` names what could not
// be written.
WorkingWriteResult WriteFrameStore(const QString& folder, const AniContent& ani, int64_t store,
                                   std::vector<AniFrameEntry>& frames, QString& failed) {
  RemoveFolder(folder);
  failed = folder + QLatin1Char('/');
  if (const WorkingWriteResult made = MakeScratchFolder(folder); !made) return made;
  frames.clear();
  for (size_t i = 0; i < ani.frames.size(); ++i) {
    AniFrameEntry e{NewAniStoreId(), AniFrameFileName(static_cast<uint32_t>(i + 1)),
                    i < ani.delays.size() ? ani.delays[i] : static_cast<int16_t>(kDefaultFrameDelay)};
    failed = folder + QLatin1Char('/') + e.file;
    if (const WorkingWriteResult written = WriteScratchFile(failed, ani.frames[i]); !written) return written;
    frames.push_back(std::move(e));
  }
  failed = folder + QStringLiteral("/Frames.dat");
  return WriteScratchFile(failed, EncodeAniFrames(store, static_cast<uint32_t>(frames.size() + 1), frames));
}

// The folder `fresh` takes the place of `folder` in one step; the old store
// is then in `fresh`.
WorkingWriteResult PutFolderInPlace(const QString& fresh, const QString& folder) {
  const WorkingWriteResult put = SwapScratchFolder(fresh, folder);
  if (put || put.error != EINVAL) return put;
  // A file system that cannot trade two folders.
  RemoveFolder(folder);
  return SwapScratchFolder(fresh, folder);
}

}  // namespace

QString& LastAnimationRequest() {
  static QString path;
  return path;
}

void LoadAnimation(const QString& folder, const QString& fileName, bool& loaded, bool noAsk, bool builder) {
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

  // The frames go to a scratch folder first, which then takes the place of
  // the slot's frame folder in one step; when frame 1 does not open from
  // it, the slot's own store comes back.  A store that cannot be written
  // leaves the slot as it was, and says why.
  const QString scratch = AniTempFolder() + QStringLiteral("/scratch");
  const QString own = AniFrameFolder(w.CurIndex);
  const int64_t store = NewAniStoreId();
  std::vector<AniFrameEntry> entries;
  QString failed;
  WorkingWriteResult put = WriteFrameStore(scratch, *ani, store, entries, failed);
  if (put) {
    failed = own + QLatin1Char('/');
    put = PutFolderInPlace(scratch, own);
  }
  if (!CheckCommandWrite(put, failed)) {
    RemoveFolder(scratch);
    return;
  }
  // Frame 1 opens into the slot as it is, so that the open's undo level
  // keeps the file the slot's picture belonged to; the slot takes the
  // animation's name once the frame is in.
  SlotRecordKeeper keep;
  bool opened = false;
  AniFrameOpen = true;
  DocCalls().OpenIconFile(own + QLatin1Char('/'), entries.front().file, opened);
  AniFrameOpen = false;
  if (!opened) {
    if (!QDir(scratch).exists()) RemoveFolder(own);
    else if (SwapScratchFolder(scratch, own)) RemoveFolder(scratch);
    return;
  }
  keep.Keep();
  w.File().FileName = fileName;
  w.File().FilePath = folder;
  RemoveFolder(scratch);

  AniStoreId[static_cast<size_t>(w.CurIndex)] = store;
  IconRecord& ic = w.Icon();
  ic.Kind = 2;
  ic.AniFrames = static_cast<int16_t>(ani->frames.size());
  const auto next = static_cast<uint32_t>(entries.size() + 1);
  AdoptAniFrames(w.CurIndex, std::move(entries), next);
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
  if (ani->severalImages) {
    // The frame store holds one picture a frame: the open says what it
    // keeps, before the builder shows the frames.
    QString text = QStringLiteral("The frames of ") + fileName +
                   QStringLiteral(" hold several images; only the first of each frame");
    if (!ani->pictureSize.isEmpty())
      text += QStringLiteral(", ") + QString::number(ani->pictureSize.width()) + QStringLiteral(" x ") +
              QString::number(ani->pictureSize.height()) + QStringLiteral(",");
    FrozenMsgBox(text + QStringLiteral(" is opened and saved."), MsgButtons::Ok, MsgIcon::Information);
  }
  if (builder) RunAniBuilder();
  loaded = true;
}

}  // namespace gly
