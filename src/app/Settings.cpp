#include "app/Settings.h"

#include <QFileInfo>
#include <exception>

#include "app/Background.h"
#include "app/ResumeNext.h"
#include "app/SettingsFile.h"
#include "app/SlotSwitch.h"
#include "app/Undo.h"
#include "iconfile/RecentFiles.h"
#include "platform/AppFolder.h"
#include "platform/Prompter.h"

namespace gly {

Checked<QString, kSlots> SlotListPath;
QString LastOpenFolder;
QString LastSaveFolder;

namespace {

// Offsets inside the view record.
constexpr int kBackPictureOnAt = 0;
constexpr int kBackColorOnAt = 2;
constexpr int kBackColorAt = 4;
constexpr int kBackPictureAt = 8;
constexpr int kBackPictureBytes = 50;
constexpr int kSkinEnabledAt = 58;
constexpr int kClosedProperlyAt = 118;
constexpr int kRunInProgressAt = 120;
constexpr int kSkinStatusAreaAt = 122;

// A menu entry lists at most this many characters of a path unshortened.
constexpr int kListedPathChars = 40;

QString DesignCaption(int n) {
  return QLatin1Char('&') + QString::number(n % 10) + QStringLiteral(" - Untitled");
}

Checked<SlotMenuEntry, kSlots> DesignSlotMenu() {
  Checked<SlotMenuEntry, kSlots> menu;
  for (int n = 1; n <= kSlots; ++n) menu[n - 1] = SlotMenuEntry{DesignCaption(n), false};
  return menu;
}

ViewSettings g_view;
Checked<SlotMenuEntry, kSlots> g_slotMenu = DesignSlotMenu();
std::function<void(int, const SlotMenuEntry&)> g_slotMenuHook;

void NotifySlotMenu(int n) {
  if (g_slotMenuHook) g_slotMenuHook(n, g_slotMenu[n - 1]);
}

int16_t Le16(const QByteArray& b, int at) {
  return static_cast<int16_t>(GetLE16(reinterpret_cast<const uint8_t*>(b.constData()) + at));
}

QString TrimmedFolder(QString folder) {
  while (folder.size() > 1 && folder.endsWith(QLatin1Char('/'))) folder.chop(1);
  return folder;
}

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

// ---- the view record ------------------------------------------------------

QByteArray ViewSettings::ToBytes() const {
  QByteArray b = Raw.leftJustified(kViewRecordBytes, '\0', true);
  PutLE16(b, kBackPictureOnAt, BackPictureOn);
  PutLE16(b, kBackColorOnAt, BackColorOn);
  PutLE32(b, kBackColorAt, BackColor);
  b.replace(kBackPictureAt, kBackPictureBytes, BackPicture.leftJustified(kBackPictureBytes, ' ', true));
  PutLE16(b, kSkinEnabledAt, SkinEnabled);
  PutLE16(b, kClosedProperlyAt, ClosedProperly);
  PutLE16(b, kRunInProgressAt, RunInProgress);
  PutLE16(b, kSkinStatusAreaAt, SkinStatusArea);
  return b;
}

ViewSettings ViewSettings::FromBytes(const QByteArray& bytes) {
  ViewSettings v;
  v.Raw = bytes.leftJustified(kViewRecordBytes, '\0', true);
  const QByteArray& b = v.Raw;
  v.BackPictureOn = Le16(b, kBackPictureOnAt);
  v.BackColorOn = Le16(b, kBackColorOnAt);
  v.BackColor = static_cast<Rgb>(GetLE32(reinterpret_cast<const uint8_t*>(b.constData()) + kBackColorAt));
  v.BackPicture = b.mid(kBackPictureAt, kBackPictureBytes);
  v.SkinEnabled = Le16(b, kSkinEnabledAt);
  v.ClosedProperly = Le16(b, kClosedProperlyAt);
  v.RunInProgress = Le16(b, kRunInProgressAt);
  v.SkinStatusArea = Le16(b, kSkinStatusAreaAt);
  return v;
}

std::optional<QString> ViewSettings::BackPicturePath() const { return TextBeforeMarker(BackPicture, kFieldMarker); }

void ViewSettings::SetBackPicturePath(const QString& path) { BackPicture = FixedAnsi(path + kFieldMarker, kBackPictureBytes); }

ViewSettings& ViewRecord() { return g_view; }

void ReadViewRecord() { g_view = ViewSettings::FromBytes(IconFileList().ReadBytes(kViewRecordPos, kViewRecordBytes)); }

void WriteViewRecord() { IconFileList().WriteBytes(kViewRecordPos, g_view.ToBytes()); }

// ---- slot entries and folders ----------------------------------------------

const SlotMenuEntry& SlotMenu(int n) { return g_slotMenu[n - 1]; }

void SetSlotMenuCaption(int n, const QString& caption) {
  g_slotMenu[n - 1].Caption = caption;
  NotifySlotMenu(n);
}

void SetSlotMenuChecked(int n, bool checked) {
  g_slotMenu[n - 1].Checked = checked;
  NotifySlotMenu(n);
}

void SetSlotMenuHook(std::function<void(int, const SlotMenuEntry&)> hook) { g_slotMenuHook = std::move(hook); }

void WriteLastOpenFolder(const QString& folder) {
  LastOpenFolder = folder;
  WriteMarkedField(kLastOpenFolderPos, kTextFieldBytes, TrimmedFolder(folder), kFieldMarker);
}

void WriteLastSaveFolder(const QString& folder) {
  LastSaveFolder = folder;
  WriteMarkedField(kLastSaveFolderPos, kTextFieldBytes, TrimmedFolder(folder), kFieldMarker);
}

void ResetSettingsState() {
  g_view = ViewSettings{};
  g_slotMenu = DesignSlotMenu();
  for (int n = 1; n <= kSlots; ++n) NotifySlotMenu(n);
  SlotListPath.fill(QString());
  LastOpenFolder.clear();
  LastSaveFolder.clear();
}

void CutPathFile(const QString& path, QString& folder, QString& name) {
  const qsizetype i = path.lastIndexOf(QLatin1Char('/'));
  if (i < 0) return;
  folder = path.left(i + 1);
  name = path.mid(i + 1);
}

void GetMenuAndList(const QString& path, int n, bool fromList) {
  if (n < 1 || n > kSlots) return;
  const bool privateCopy = path.startsWith(AppFolder() + QStringLiteral("/IconTempPriv"));
  if (!privateCopy) {
    SlotListPath[n - 1] = path;
    Step([&] { SetFileList(false, path, false); });
  }
  QString listed = path;
  if (path.size() > kListedPathChars) {
    QString folder, name = path;
    CutPathFile(path, folder, name);
    const qsizetype i = folder.indexOf(QLatin1Char('/'), 3);
    if (i >= 0) folder = folder.left(i + 1) + QStringLiteral(".../");
    listed = folder + name;
  }
  const QString number = n < 10 ? QString::number(n) : QStringLiteral("0");
  SetSlotMenuCaption(n, QLatin1Char('&') + number + QStringLiteral(" - ") + listed);
  if (!fromList && !privateCopy) {
    // A path that does not fit its entry blanks it: the entry must not go on
    // naming the file the slot held before.
    WriteMarkedField(SlotEntryPos(n), kTextFieldBytes, SlotListPath[n - 1], kFieldMarker);
    SetSlotMenuChecked(n, true);
  }
}

void GetIconFileList() {
  const bool existed = QFileInfo::exists(IconFileListPath());
  OpenIconFileList();
  for (int n = 1; n <= kSlots; ++n) {
    Step([&] {
      SlotListPath[n - 1] = SlotMenu(n).Caption.mid(4);
      const auto path = ReadMarkedField(SlotEntryPos(n), kTextFieldBytes, kFieldMarker);
      // "///" over the start of an entry marks it unusable from then on.
      if (!path || path->isEmpty() || path->startsWith(QStringLiteral("///"))) return;
      const QString ext = path->right(4).toUpper();
      if (ext != QLatin1String(".ICO") && ext != QLatin1String(".CUR") && ext != QLatin1String(".ANI"))
        IconFileList().WriteBytes(SlotEntryPos(n), QByteArrayLiteral("///"));
      if (QFileInfo(*path).isFile()) GetMenuAndList(*path, n, true);
    });
  }
  Step([] {
    if (const auto f = ReadMarkedField(kLastOpenFolderPos, kTextFieldBytes, kFieldMarker)) LastOpenFolder = *f;
    if (const auto f = ReadMarkedField(kLastSaveFolderPos, kTextFieldBytes, kFieldMarker)) LastSaveFolder = *f;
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
