#include "animation/AniFiles.h"

#include <optional>
#include <vector>

#include "animation/AniFormat.h"
#include "animation/FrameStore.h"
#include "document/AniEditState.h"
#include "document/AniFrameIds.h"
#include "document/DocumentCalls.h"
#include "document/MenuState.h"
#include "document/CanvasFreeze.h"
#include "document/Caption.h"
#include "document/SettingsRecords.h"
#include "document/SharedProcs.h"
#include "document/SlotRecord.h"
#include "document/Undo.h"
#include "document/Workspace.h"
#include "iconfile/CommonDialogs.h"
#include "iconfile/IconFormat.h"
#include "iconfile/IconWriter.h"
#include "platform/AppFolder.h"
#include "platform/Prompter.h"
#include "platform/SafeFile.h"
#include "platform/WorkingFile.h"

namespace gly {

namespace {

// The frame whose file the folder could not take, with what the canvas
// shows in its place.
struct CanvasFrame {
  int16_t frame = 0;
  QByteArray bytes;
};

// The current slot's frames as an animated cursor file, the canvas standing
// in for its frame's file when given; nothing when a frame is missing or no
// icon (the file would not open anywhere).
std::optional<QByteArray> AniFileBytes(const std::optional<CanvasFrame>& canvas) {
  Workspace& w = W();
  std::vector<QByteArray> frames;
  std::vector<int16_t> delays;
  const int16_t n = w.Icon().AniFrames;
  for (int16_t k = 1; k <= n; ++k) {
    QString folder, file;
    GetAniFramePath(folder, file, k);
    QByteArray bytes;
    if (canvas && canvas->frame == k) bytes = canvas->bytes;
    else if (!ReadWholeFile(file, bytes, kMaxIconFileBytes) || bytes.size() < 22) return std::nullopt;
    frames.push_back(bytes);
    int16_t delay = 0;
    FrameDelay(QStringLiteral("Get"), delay, k);
    delays.push_back(delay);
  }
  const IconRecord& ic = w.Icon();
  return BuildAniFile(frames, delays, ic.HotSpotX, ic.HotSpotY);
}

// A missing frame refuses a save of `target` as a file that cannot be made
// (the general message: the folder of the target is there, so the system's
// reason for a missing name would mislead).
bool SayFrameMissing(const QString& target) {
  SafeWriteResult missing;
  missing.path = target;
  return ReportSaveResult(missing);
}

// SaveAniFile, the canvas standing in for its frame's file when given.
bool WriteAniFile(const QString& path, const std::optional<CanvasFrame>& canvas) {
  Workspace& w = W();
  QString target = path;
  const bool fromDialog = path.isEmpty();
  if (fromDialog) {
    QString mode = QStringLiteral("SAVEANI"), folder = w.File().FilePath, drive, rest;
    QString name = w.File().FileName == QLatin1String("Untitled") ? QString() : w.File().FileName;
    Commdial(mode, QStringLiteral("Save Animation Cursor..."), folder, drive, rest, name);
    if (name.isEmpty()) return false;
    target = name;
  }
  SetBusyPointer(true);
  const std::optional<QByteArray> bytes = AniFileBytes(canvas);
  if (!bytes) return SayFrameMissing(target);
  bool written = false;
  {
    // Only the slot's own save is bytes it has seen; a save of the builder
    // leaves a slot that names the file, this one too, asking.
    const SlotOwnSave own(fromDialog);
    written = SaveFileWithMessage(target, *bytes);
  }
  SetBusyPointer(false);
  if (!written) return false;
  if (fromDialog) {
    // The slot is the file written: its name, the slot list and the flag.
    const qsizetype cut = target.lastIndexOf(QLatin1Char('/'));
    SlotWroteOwnFile(target.left(cut + 1), target.mid(cut + 1));
    w.File().FilePath = target.left(cut + 1);
    w.File().FileName = target.mid(cut + 1);
    DocCalls().GetMenuAndList(target, w.CurIndex + 1, false);
    SetCaption();
    SetIconChanged(false);
  }
  return true;
}

}  // namespace

bool SaveAniFile(const QString& path) { return WriteAniFile(path, std::nullopt); }

std::optional<WorkingWriteResult> WriteAniWorkingFile(const QString& path) {
  SetBusyPointer(true);
  const std::optional<QByteArray> bytes = AniFileBytes(std::nullopt);
  if (!bytes) {
    SayFrameMissing(path);
    return std::nullopt;
  }
  const WorkingWriteResult written = WriteScratchFile(path, *bytes);
  SetBusyPointer(false);
  if (written) SlotsLoseFile(path, -1);
  return written;
}

bool SaveAnimation() {
  Workspace& w = W();
  const IconRecord& ic = w.Icon();
  std::optional<CanvasFrame> canvas;
  if (ic.AniFrames > 0 && ic.AniFrame >= 1 && ic.AniFrame <= ic.AniFrames) {
    // The canvas goes into its frame first.  A frame the program folder
    // cannot take loses nothing: the canvas stands in for its file, and the
    // animation written holds what the canvas shows.
    if (!WriteCanvasIntoFrame(ic.AniFrame)) canvas = CanvasFrame{ic.AniFrame, BuildIconFileBytes()};
  }
  return WriteAniFile(QString(), canvas);
}

void CreateAnimationFromIcon() {
  Workspace& w = W();
  IconRecord& ic = w.Icon();
  const QChar cr(13);
  const QString sizeText = QStringLiteral("Current icon size is ") + QString::number(ic.Width) + " x " +
                           QString::number(ic.Height) + "." + cr + cr +
                           QStringLiteral("Animation cursors can only be 32x32 in size.");
  const bool is32 = ic.Width == 32 && ic.Height == 32;
  bool writeFrame = true;
  if (ic.Kind == 2) {
    // Yes goes on as for 32 x 32: an edit of the frame goes into it (an .ani
    // frame may have any size), and a frame without one stays as it is.
    if (!is32 && FrozenMsgBox(sizeText + cr + cr + QStringLiteral("Continue anyway?"), MsgButtons::YesNo,
                              MsgIcon::Question) != MsgResult::Yes)
      return;
  } else {
    if (FrozenMsgBox(QStringLiteral("Do you want to create an animation cursor?"), MsgButtons::YesNo,
                     MsgIcon::Question) != MsgResult::Yes)
      return;
    if (!is32) {
      FrozenMsgBox(sizeText, MsgButtons::Ok, MsgIcon::Information);
      return;
    }
    const IconRecord was = ic;
    int64_t& store = AniStoreId[static_cast<size_t>(w.CurIndex)];
    const int64_t wasStore = store;
    ic.Kind = 2;
    store = NewAniStoreId();
    ic.AniFrames = 1;
    ic.AniFrame = 1;
    ic.AniScroll = 1;
    // The current picture as the one frame, in a store of its own: the
    // files of an earlier animation of the slot go once it is in place.  A
    // frame or store that cannot be written has said why and leaves the
    // slot as it was.
    const QString name = NewAniFrameFileName(w.CurIndex);
    // A folder that cannot be made is the first refusal.
    WorkingWriteResult written = MakeScratchFolder(AniFrameFolder(w.CurIndex));
    if (written) written = WriteScratchFile(AniFrameFolder(w.CurIndex) + QLatin1Char('/') + name, BuildIconFileBytes());
    if (written)
      written = WriteAniFrameList(w.CurIndex, {{NewAniStoreId(), name, static_cast<int16_t>(kDefaultFrameDelay)}});
    if (!written) {
      ic = was;
      store = wasStore;
      SayFrameRefusal(QStringLiteral("The animation was not made"), written);
      return;
    }
    CanvasShowsFrame(w.CurIndex, 1);
    // The picture is now a frame of the animation: the next edit's level
    // must be of that frame, not of the icon it was, or Undo would take the
    // animation away with the edit.
    MarkEditedSinceUndo();
    writeFrame = false;
    // No .ani file holds the new animation yet: it has no name and counts
    // as changed, so that Save and the exit question offer to keep it.  The
    // folder stays, for the Save dialog.
    w.File().FileName = QStringLiteral("Untitled");
    SetIconChanged(true);
    UnlistSlotEntry(w.CurIndex + 1);
    SetSlotMenuListed(w.CurIndex + 1, true);
    SetCaption();
  }
  // The builder shows the frames from their files: one that cannot take
  // the canvas's edit keeps the builder shut, and the edit on the canvas.
  if (writeFrame && !CanvasIntoCurrentFrame(QStringLiteral("The Animation Cursor Builder was not opened"))) return;
  RunAniBuilder();
}

}  // namespace gly
