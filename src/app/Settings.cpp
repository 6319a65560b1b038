#include "app/Settings.h"

#include <QFileInfo>
#include <exception>

#include "commands/FileMenu.h"
#include "app/Background.h"
#include "document/ResumeNext.h"
#include "document/SettingsFile.h"
#include "app/SlotSwitch.h"
#include "document/Undo.h"
#include "commands/RecentFiles.h"
#include "platform/AppFolder.h"
#include "platform/Prompter.h"

namespace gly {

namespace {

// Undo to the slot's current level from the one below it: the store's Redo
// reads the level's pictures, size, depth, alpha and palette back.
void RestoreSlotLevel(int slot) {
  UndoStateRecord& st = UndoState[slot];
  const uint8_t level = st.CurLevel;
  st.CurLevel = static_cast<uint8_t>(level - 1);
  W().EditedSinceUndo[slot] = kFalse;
  SaveGetUndo(QStringLiteral("GET"), true, false);
  // A level that could not be read leaves the slot where it was.
  if (st.CurLevel != level) st.CurLevel = level;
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
    Step([] { ResetUndoLevels(true, true); });
  }
}

void RestoreAllIcons() {
  for (int s = kSlots - 1; s >= 0; --s) {
    const UndoStateRecord& st = UndoState[s];
    if (st.TopLevel == 0 || st.CurLevel == 0) continue;
    Step([&] {
      Pic_Icons_MouseDown(static_cast<int16_t>(s), 1, 0, 0, 0);
      RestoreSlotLevel(s);
    });
  }
  if (W().CurIndex != 0) Step([] { Pic_Icons_MouseDown(0, 1, 0, 0, 0); });
}

}  // namespace gly
