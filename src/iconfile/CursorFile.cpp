#include "iconfile/CursorFile.h"

#include <QFile>
#include <algorithm>

#include "animation/AniFiles.h"
#include "document/DocumentCalls.h"
#include "document/CanvasFreeze.h"
#include "document/EditorControls.h"
#include "document/ShownSlots.h"
#include "document/SlotRecord.h"
#include "document/Workspace.h"
#include "iconfile/FileCalls.h"
#include "iconfile/IconWriter.h"
#include "platform/AppFolder.h"
#include "platform/Prompter.h"
#include "platform/SafeFile.h"

namespace gly {

bool NowOpenIconFile(const QString& folder, const QString& fileName, uint8_t& slotKind) {
  const QString ext = fileName.right(4).toUpper();
  if (ext != QLatin1String(".ICO") && ext != QLatin1String(".CUR")) {
    MsgBox(QStringLiteral("This isn't an icon or cursor file, please use [Import from...] function. "),
           MsgButtons::Ok, MsgIcon::Exclamation);
    return false;
  }
  // A shown effects dialog keeps its effect on the icon it was previewed on,
  // before another icon takes the canvas (the slot is then changed, and the
  // open asks before it discards the effect).
  ConfirmEffectsDialogIfShown();
  Workspace& w = W();
  const uint8_t kind = ext == QLatin1String(".CUR") ? 1 : 0;
  if (slotKind == 2) {
    const QString text = QStringLiteral("You are editing an animation cursor.") + QChar(13) + QChar(13) +
                         QStringLiteral("Do you want to close it and open another ") +
                         (ext == QLatin1String(".CUR") ? QStringLiteral("cursor file?") : QStringLiteral("icon file?"));
    SetPic_EditP(false, true);
    const MsgResult answer = MsgBox(text, MsgButtons::YesNo, MsgIcon::Question);
    SetPic_EditP(false, false);
    // No: the animation stays open, and nothing of another file goes into
    // it.
    if (answer != MsgResult::Yes) return false;
    // Closing a changed animation offers to save it, the canvas's frame with
    // it.  The open below asks before it discards what is left unsaved; the
    // slot keeps the animation's name until then, so the question names it.
    if (w.File().Changed) SaveAnimation();
    slotKind = kind;
  }
  // An open that does not happen, for whatever reason, leaves the slot as
  // it is here: its kind, name, frames, hot spot and changed flag.
  SlotRecordKeeper keep;
  w.Icon().Kind = kind;
  bool opened = false;
  DocCalls().OpenIconFile(folder, fileName, opened);
  if (!opened) return false;
  keep.Keep();
  SliderControl& zoom = Ctl().Slider_Zoom;
  zoom.SmallChange = std::max(w.Icon().Width, w.Icon().Height);
  Hooks().ControlsChanged();
  Hooks().FocusCanvas();
  // The slot shows its file: a kill from now on gives it back.
  WriteShownSlots();
  return true;
}

bool ConvCurtoIco(const QString& path) {
  const QString temp = AppFolder() + "/CurtoIcontemp.ico";
  QFile::remove(temp);
  QByteArray bytes;
  if (!ReadWholeFile(path, bytes, 64 << 20) || bytes.size() < 22) return false;
  bytes[2] = 1;
  IconRecord& ic = W().Icon();
  ic.HotSpotX = static_cast<uint8_t>(bytes[10]);
  ic.HotSpotY = static_cast<uint8_t>(bytes[12]);
  QFile out(temp);
  if (!out.open(QIODevice::WriteOnly)) return false;
  return out.write(bytes) == bytes.size();
}

QByteArray BuildCursorFileBytes() {
  QByteArray b = BuildIconFileBytes();
  // A cursor's hot spot is never written outside its picture.
  IconRecord ic = W().Icon();
  ScaleHotSpot(ic, ic.Width, ic.Height);
  b[2] = 2;
  b[8] = static_cast<char>(ic.BitCount == 1 ? 2 : ic.BitCount == 4 ? 16 : 0);
  b[10] = static_cast<char>(ic.HotSpotX);
  b[11] = 0;
  b[12] = static_cast<char>(ic.HotSpotY);
  b[13] = 0;
  return b;
}

bool WriteCursor(const QString& folder, const QString& fileName) {
  QString dir = folder;
  if (!dir.isEmpty() && !dir.endsWith('/')) dir += '/';
  const QString path = dir + fileName.left(fileName.size() - 4) + ".cur";
  return SaveFileWithMessage(path, BuildCursorFileBytes());
}

}  // namespace gly
