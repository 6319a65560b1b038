#include "animation/FrameStore.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <optional>
#include <vector>

#include "animation/AniFormat.h"
#include "animation/AniMenus.h"
#include "animation/FrameOps.h"
#include "animation/RemoveAniTemp.h"
#include "document/AniEditState.h"
#include "document/AniFrameIds.h"
#include "document/CanvasFreeze.h"
#include "document/DocumentCalls.h"
#include "document/MenuState.h"
#include "document/Undo.h"
#include "document/WorkingWrites.h"
#include "document/Workspace.h"
#include "iconfile/IconFormat.h"
#include "iconfile/IconWriter.h"
#include "platform/RecordFile.h"
#include "platform/SafeFile.h"

namespace gly {

void GetAniFramePath(QString& folder, QString& file, int16_t frame) {
  folder = AniFrameFolder(W().CurIndex);
  file = AniFrameFile(W().CurIndex, frame);
}

bool FrameDelay(const QString& mode, int16_t& delay, int16_t frame) {
  if (frame <= 0) return true;
  const int slot = W().CurIndex;
  if (mode.toUpper() != QLatin1String("SAVE")) {
    delay = AniFrameDelay(slot, frame);
    return true;
  }
  std::vector<AniFrameEntry> frames = AniFrameEntries(slot);
  // Only a frame the store has keeps a delay.
  if (frame > static_cast<int>(frames.size()) || frames[static_cast<size_t>(frame - 1)].delay == delay) return true;
  frames[static_cast<size_t>(frame - 1)].delay = delay;
  return CommitFrames(std::move(frames), QStringLiteral("The frame's delay was not changed"));
}

namespace {

QString Refusal(const QString& notDone, const QString& what, const WorkingWriteResult& why) {
  return WorkingRefusalText(notDone, what, AniFrameFolder(W().CurIndex), why);
}

}  // namespace

QString FrameRefusalText(const QString& notDone, const WorkingWriteResult& why) {
  return Refusal(notDone, QStringLiteral("the animation's frames cannot be written"), why);
}

void SayFrameRefusal(const QString& notDone, const WorkingWriteResult& why) {
  FrozenMsgBox(FrameRefusalText(notDone, why), MsgButtons::Ok, MsgIcon::Exclamation);
}

QString EditRefusalText(const QString& notDone, const WorkingWriteResult& why) {
  return Refusal(notDone, QStringLiteral("the frame you edited cannot be kept"), why) +
         QStringLiteral("\nYour edit stays in the window, and File > Save All writes it into the animation.");
}

bool CommitFrames(std::vector<AniFrameEntry> frames, const QString& notDone) {
  const WorkingWriteResult written = WriteAniFrameList(W().CurIndex, std::move(frames));
  if (!written) SayFrameRefusal(notDone, written);
  return static_cast<bool>(written);
}

WorkingWriteResult WriteIntoFrame(int16_t frame, const QByteArray& bytes) {
  const int slot = W().CurIndex;
  std::vector<AniFrameEntry> frames = AniFrameEntries(slot);
  if (frame < 1 || frame > static_cast<int>(frames.size())) return WorkingWriteResult::Failed(ENOENT);
  // A file of its own: the frame's old file stays whole until the store
  // names the new one.
  const QString name = NewAniFrameFileName(slot);
  const WorkingWriteResult written = WriteScratchFile(AniFrameFolder(slot) + QLatin1Char('/') + name, bytes);
  if (!written) return written;
  frames[static_cast<size_t>(frame - 1)].file = name;
  return WriteAniFrameList(slot, std::move(frames));
}

WorkingWriteResult WriteCanvasIntoFrame(int16_t frame) { return WriteIntoFrame(frame, BuildIconFileBytes()); }

namespace {

// Two icon files read as the same picture: size, depth, colours, mask and
// alpha, pixel for pixel.
bool SamePicture(const QByteArray& a, const QByteArray& b) {
  const std::optional<ParsedIcon> x = ParseSingleImageIcon(a), y = ParseSingleImageIcon(b);
  return x && y && x->width == y->width && x->height == y->height && x->bitCount == y->bitCount &&
         x->fittedFromWidth == y->fittedFromWidth && x->fittedFromHeight == y->fittedFromHeight &&
         x->colour == y->colour && x->transparent == y->transparent && x->alpha == y->alpha;
}

}  // namespace

bool FrameHoldsCanvas(int16_t frame) {
  const int slot = W().CurIndex;
  if (frame < 1 || frame > static_cast<int>(AniFrameEntries(slot).size())) return false;
  QByteArray bytes;
  if (!ReadWholeFile(AniFrameFile(slot, frame), bytes, kMaxIconFileBytes)) return false;
  // A frame another program wrote holds the canvas in bytes of its own.
  const QByteArray canvas = BuildIconFileBytes();
  return bytes == canvas || SamePicture(bytes, canvas);
}

bool CanvasIntoCurrentFrame(const QString& notDone) {
  const IconRecord& ic = W().Icon();
  if (ic.AniFrame < 1 || ic.AniFrame > ic.AniFrames || FrameHoldsCanvas(ic.AniFrame)) return true;
  const WorkingWriteResult written = WriteCanvasIntoFrame(ic.AniFrame);
  if (!written) FrozenMsgBox(EditRefusalText(notDone, written), MsgButtons::Ok, MsgIcon::Exclamation);
  return static_cast<bool>(written);
}

bool KeepCanvasInFrame() {
  Workspace& w = W();
  const int frame = AniFrameNumber(w.CurIndex, CanvasFrameId(w.CurIndex));
  // A frame whose file holds the canvas already needs no write.
  if (w.Icon().Kind != 2 || frame < 1 || FrameHoldsCanvas(static_cast<int16_t>(frame))) return true;
  const WorkingWriteResult written = WriteCanvasIntoFrame(static_cast<int16_t>(frame));
  if (!written)
    FrozenMsgBox(EditRefusalText(QStringLiteral("The picture of another frame was not brought back"), written),
                 MsgButtons::Ok, MsgIcon::Exclamation);
  return static_cast<bool>(written);
}

MsgResult FrozenMsgBox(const QString& text, MsgButtons buttons, MsgIcon icon) {
  SetPic_EditP(false, true);
  const MsgResult answer = MsgBox(text, buttons, icon);
  SetPic_EditP(false, false);
  return answer;
}

std::function<void()>& AniBuilderWindow() {
  static std::function<void()> window;
  return window;
}

namespace {

// A frame file of several images (an icon file inserted whole) as a file of
// its first image, the one the strip shows, beside the frames under a name
// the store never names (its next change removes it); empty for a frame of
// one image, or when that file cannot be written.
QString FirstImageOfFrame(const QString& frameFile) {
  QByteArray bytes;
  if (!ReadWholeFile(frameFile, bytes, kMaxIconFileBytes) || ParseSingleImageIcon(bytes)) return {};
  const std::optional<QByteArray> first = FirstIconImage(bytes);
  if (!first || !ParseSingleImageIcon(*first)) return {};
  const QString path = AniFrameFolder(W().CurIndex) + QLatin1Char('/') + NewAniFrameFileName(W().CurIndex);
  return WriteScratchFile(path, *first) ? path : QString();
}

}  // namespace

void CloseAniBuilder() {
  Workspace& w = W();
  const int16_t changed = w.File().Changed;
  // With every frame deleted there is no frame to open.
  if (w.Icon().AniFrames > 0) {
    // Another frame takes the canvas: a level keeps what the canvas shows,
    // with its frame, so that Undo can bring it back into that frame (the
    // builder itself takes no levels).
    const int64_t shown = CanvasFrameId(w.CurIndex);
    if (shown != 0 && AniFrameNumber(w.CurIndex, shown) != w.Icon().AniFrame) {
      AniEditing = false;
      SaveGetUndo(QStringLiteral("SAVE"), false, false);
      AniEditing = true;
    }
    // A frame of several images opens as its first image, as every frame of
    // an opened animation does, not through the import window, which makes
    // the slot another picture.
    const QString frameFile = AniFrameFile(w.CurIndex, w.Icon().AniFrame);
    const QString firstImage = FirstImageOfFrame(frameFile);
    const QFileInfo frame(firstImage.isEmpty() ? frameFile : firstImage);
    bool opened = false;
    AniFrameOpen = true;
    DocCalls().OpenIconFile(frame.path() + QLatin1Char('/'), frame.fileName(), opened);
    AniFrameOpen = false;
    if (!firstImage.isEmpty()) QFile::remove(firstImage);
    if (opened) {
      CanvasShowsFrame(w.CurIndex, w.Icon().AniFrame);
      // The canvas now shows another frame, even where its picture is the
      // same (a copy): the next edit's level must be of this frame, so that
      // Undo brings its picture back here and not into the frame before.
      if (CanvasFrameId(w.CurIndex) != shown) MarkEditedSinceUndo();
    } else if (const int kept = AniFrameNumber(w.CurIndex, shown); kept > 0) {
      // The frame did not open (its file is damaged): the canvas still shows
      // its own frame, which stays the current one, so that no later write
      // puts it into another.
      w.Icon().AniFrame = static_cast<int16_t>(kept);
    }
  }
  AniEditing = false;
  // The frame's open cleared the flag and the Save items with it; both
  // follow what the builder left.
  SetIconChanged(changed != 0);
}

void RunAniBuilder() {
  AniEditing = true;
  SetPic_EditP(false, true);
  if (AniBuilderWindow()) AniBuilderWindow()();
  else CloseAniBuilder();
  SetPic_EditP(false, false);
  EnableAniMenus();
}

}  // namespace gly
