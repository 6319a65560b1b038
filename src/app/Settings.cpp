#include "app/Settings.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <exception>

#include "commands/FileMenu.h"
#include "app/Background.h"
#include "animation/FrameStore.h"
#include "document/ResumeNext.h"
#include "document/ShownSlots.h"
#include "document/SlotRecord.h"
#include "document/UndoSource.h"
#include "platform/BmpFile.h"
#include "platform/SafeFile.h"
#include "document/SettingsFile.h"
#include "app/SlotSwitch.h"
#include "document/Undo.h"
#include "commands/RecentFiles.h"
#include "platform/AppFolder.h"
#include "platform/Prompter.h"

namespace gly {

namespace {

// Undo to `level` from the one below it: the store's Redo reads the level's
// pictures, size, depth, alpha and palette back.  False when the level could
// not be read; the slot is then where it was.
bool RestoreSlotLevel(int slot, int level) {
  UndoStateRecord& st = UndoState[slot];
  st.CurLevel = static_cast<uint8_t>(level - 1);
  W().EditedSinceUndo[slot] = kFalse;
  SaveGetUndo(QStringLiteral("GET"), true, false);
  if (st.CurLevel == level) return true;
  st.CurLevel = static_cast<uint8_t>(level);
  return false;
}

bool Untitled(const OpenFileRecord& f) { return f.FileName == QLatin1String("Untitled"); }

// The pictures the run kept of the slot are whole and of the slot's size.
bool ShownPicturesWhole(int slot, const ShownSlot& shown) {
  const QString base = ShownBase(slot);
  const QSize size(shown.Size.Width, shown.Size.Height);
  const auto image = ReadBmp(base + "-Img.bmp");
  const auto mask = ReadBmp(base + "-Msk.bmp");
  if (!image || !mask || image->size() != size || mask->size() != size) return false;
  if (shown.Size.BitCount != 32) return true;
  const auto alpha = ReadBmp(base + "-Alp.bmp");
  return alpha && alpha->size() == size;
}

// The pictures the run kept of the slot are those of its undo level.
bool SameAsLevel(int slot, int level) {
  if (level < 1) return false;
  const QString shown = ShownBase(slot), base = UndoBaseName(slot, level);
  const auto same = [&](const char* suffix) {
    QByteArray a, b;
    ReadWholeFile(shown + suffix, a, 1 << 20);
    ReadWholeFile(base + suffix, b, 1 << 20);
    return a == b;
  };
  return same("-Img.bmp") && same("-Msk.bmp") && same("-Alp.bmp") && same(".pal");
}

// The pictures the slot showed become its next undo level, the top one (at
// the limit they take the place of the last level).
int InstallShownLevel(int slot, const ShownSlot& shown) {
  UndoStateRecord& st = UndoState[slot];
  const int level = std::min(st.CurLevel + 1, kUndoLevels);
  const QString from = ShownBase(slot), to = UndoBaseName(slot, level);
  for (const char* suffix : {"-Img.bmp", "-Msk.bmp", "-Alp.bmp", ".pal"}) {
    QFile::remove(to + suffix);
    QFile::rename(from + suffix, to + suffix);
  }
  UndoSource source;
  source.File = shown.Record.File;
  source.Kind = shown.Record.Kind;
  source.HotSpotX = shown.Record.HotSpotX;
  source.HotSpotY = shown.Record.HotSpotY;
  source.Source = shown.Record.Source;
  source.AniStore = shown.Record.AniStore;
  WriteUndoSource(to + QStringLiteral("-Src.dat"), source);
  UndoLevel[level][slot] = shown.Size;
  st.TopLevel = static_cast<uint8_t>(level);
  return level;
}

// The slot's file as the run left it.  A file that is gone, or an animation
// whose frames are gone, leaves the pictures untitled; a file written since
// no longer holds them.
SlotRecord RecordToPutBack(const ShownSlot& shown) {
  SlotRecord r = shown.Record;
  QString frames, first;
  GetAniFramePath(frames, first, 1);
  const bool framesGone = r.Kind == 2 && !QFileInfo(first).isFile();
  if (!Untitled(r.File) && (!QFileInfo(r.File.FilePath + r.File.FileName).isFile() || framesGone)) {
    r.File.FileName = QStringLiteral("Untitled");
    r.File.Changed = kTrue;
    r.ListPath.clear();
    r.Listed = false;
    r.Source = IconSourceRecord{};
  } else if (!Untitled(r.File) && !r.File.Changed && !ShownFileUnchanged(shown)) {
    r.File.Changed = kTrue;
  }
  if (framesGone) {
    r.Kind = 0;
    r.AniFrame = r.AniFrames = r.AniScroll = 0;
    r.AniStore = 0;
  }
  return r;
}

// The slot as the run that ended left it: its pictures (those it showed
// when they were changed since its current level, else that level's), its
// file, kind, frames, hot spot, Changed flag and undo position.  A slot the
// run kept nothing of is left as the undo index has it.
void RestoreShownSlot(int slot) {
  const std::optional<ShownSlot> shown = ReadShownSlot(slot);
  if (!shown) return;
  UndoStateRecord& st = UndoState[slot];
  st = shown->Undo;
  if (st.TopLevel > kUndoLevels) st.TopLevel = kUndoLevels;
  if (st.CurLevel > st.TopLevel) st.CurLevel = st.TopLevel;
  if (!shown->Pictures) return;  // it showed nothing of the run
  Pic_Icons_MouseDown(static_cast<int16_t>(slot), 1, 0, 0, 0);
  const bool whole = ShownPicturesWhole(slot, *shown);
  bool back = false;
  if (!whole || SameAsLevel(slot, st.CurLevel)) back = st.CurLevel > 0 && RestoreSlotLevel(slot, st.CurLevel);
  if (!back && whole) back = RestoreSlotLevel(slot, InstallShownLevel(slot, *shown));
  if (!back) return;
  PutBackSlotRecord(slot, RecordToPutBack(*shown));
  W().EditedSinceUndo[slot] = kFalse;
}

}  // namespace

void GetIconFileList() {
  const bool existed = QFileInfo::exists(IconFileListPath());
  OpenIconFileList();
  for (int n = 1; n <= kSlots; ++n) {
    Step([&] {
      SlotListPath[n - 1] = SlotMenu(n).Caption.mid(4);
      const auto path = ReadStoredPath(SlotEntryPos(n));
      // "///" over the start of an entry marks it unusable from then on.
      if (!path || path->isEmpty() || path->startsWith(QStringLiteral("///"))) return;
      const QString ext = path->right(4).toUpper();
      if (ext != QLatin1String(".ICO") && ext != QLatin1String(".CUR") && ext != QLatin1String(".ANI"))
        IconFileList().WriteBytes(SlotEntryPos(n), QByteArrayLiteral("///"));
      // A file that is gone is not shown in the menu; Load All still knows
      // it was listed, to say that it did not find it.
      if (QFileInfo(*path).isFile()) GetMenuAndList(*path, n, true);
      else SlotListPath[n - 1] = *path;
    });
  }
  Step([] {
    if (const auto f = ReadStoredPath(kLastOpenFolderPos)) LastOpenFolder = *f;
    if (const auto f = ReadStoredPath(kLastSaveFolderPos)) LastSaveFolder = *f;
  });
  Step([] { UndoIndexFile(QStringLiteral("Get"), 0, 9); });
  if (!existed) Step([] { SetDefaultBackSkin(); });
  Step([] { SetBackSkin(true, QString()); });
  // From here on this run's slots are kept for a restore.
  Step([] { BeginShownSlots(); });
  Step([] { ResetUndoLevels(true, true); });
}

// ---- the restore -------------------------------------------------------------

void OfferRestore() {
  const ViewSettings& v = ViewRecord();
  if (ReadUndoMarker() == QByteArray("KILL") || v.ClosedProperly) return;
  if (!v.RunInProgress) return;
  if (MsgBox(kRestoreQuestion, MsgButtons::YesNo, MsgIcon::Question) == MsgResult::Yes) {
    RestoreAllIcons();
    Step([] { ResetUndoLevels(false, false); });
  } else {
    // Nothing of that run can be undone into a slot any more: its levels
    // and their index go.
    Step([] { UndoIndexFile(QStringLiteral("KILL"), 0, 9); });
    Step([] { KillOverUndoFile(); });
    Step([] { ResetUndoLevels(true, true); });
  }
}

void RestoreAllIcons() {
  for (int s = kSlots - 1; s >= 0; --s) Step([&] { RestoreShownSlot(s); });
  // The index holds the levels the restore took.
  Step([] { UndoIndexFile(QStringLiteral("SAVE"), 0, 9); });
  if (W().CurIndex != 0) Step([] { Pic_Icons_MouseDown(0, 1, 0, 0, 0); });
}

}  // namespace gly
