/*
 * Holds the settings records in memory and moves them to and from IconFileList.src: the 124-byte
 * view record, the File-menu slot entries and the last Open and Save folders. The view record is
 * decoded at fixed offsets as little-endian fields, and its raw bytes are kept so that the
 * reserved parts survive a write. Slot entries live in g_slotMenu; a change to a caption or to the
 * listed flag reaches the main window's hook through NotifySlotMenu. Listing or unlisting an entry
 * also updates SlotListPath and, where asked, the entry's marked field in the file.
 */
#include "document/SettingsRecords.h"

#include "document/SettingsFile.h"
#include "platform/AppFolder.h"
#include "platform/RecordFile.h"
#include "platform/ShownText.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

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
// These three flags sit after the reserved bytes 60..117, at 118, 120 and 122.
constexpr int kClosedProperlyAt = 118;
constexpr int kRunInProgressAt = 120;
constexpr int kSkinStatusAreaAt = 122;

// A menu entry lists at most this many characters of a path unshortened.
constexpr int kListedPathChars = 40;

QString DesignCaption(int n) { return SlotEntryCaption(n, QStringLiteral("Untitled")); }

// Each entry starts with its design caption, no path and not listed.
Checked<SlotMenuEntry, kSlots> DesignSlotMenu() {
  Checked<SlotMenuEntry, kSlots> menu;
  for (int n = 1; n <= kSlots; ++n) menu[n - 1] = SlotMenuEntry{DesignCaption(n), QString(), false};
  return menu;
}

ViewSettings g_view;
Checked<SlotMenuEntry, kSlots> g_slotMenu = DesignSlotMenu();
std::function<void(int, const SlotMenuEntry&)> g_slotMenuHook;

void NotifySlotMenu(int n) {
  if (g_slotMenuHook) g_slotMenuHook(n, g_slotMenu[n - 1]);
}

// Reads a signed little-endian 16-bit value; callers pass offsets inside Raw, which FromBytes has
// already padded to 124 bytes.
int16_t Le16(const QByteArray& b, int at) {
  return static_cast<int16_t>(GetLE16(reinterpret_cast<const uint8_t*>(b.constData()) + at));
}

// Strips trailing slashes but keeps a lone root: "/a/b//" becomes "/a/b", and "/" stays "/".
QString TrimmedFolder(QString folder) {
  while (folder.size() > 1 && folder.endsWith(QLatin1Char('/'))) folder.chop(1);
  return folder;
}

}  // namespace


// ---- the view record ------------------------------------------------------

QByteArray ViewSettings::ToBytes() const {
  // Starting from Raw keeps the reserved bytes; padding with zeros and truncating gives exactly
  // 124 bytes before the fields are written over them.
  QByteArray b = Raw.leftJustified(kViewRecordBytes, '\0', true);
  PutLE16(b, kBackPictureOnAt, BackPictureOn);
  PutLE16(b, kBackColorOnAt, BackColorOn);
  PutLE32(b, kBackColorAt, BackColor);
  // The picture field is cut or space-padded to exactly 50 bytes, so the replace never shifts the
  // offsets after it.
  b.replace(kBackPictureAt, kBackPictureBytes, BackPicture.leftJustified(kBackPictureBytes, ' ', true));
  PutLE16(b, kSkinEnabledAt, SkinEnabled);
  PutLE16(b, kClosedProperlyAt, ClosedProperly);
  PutLE16(b, kRunInProgressAt, RunInProgress);
  PutLE16(b, kSkinStatusAreaAt, SkinStatusArea);
  return b;
}

ViewSettings ViewSettings::FromBytes(const QByteArray& bytes) {
  ViewSettings v;
  // A shorter array is padded with zeros to 124 bytes, so every offset read below lies inside the
  // buffer, and missing fields read as 0.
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

std::optional<QString> ViewSettings::BackPicturePath() const {
  auto path = TextBeforeMarker(BackPicture, kFieldMarker);
  if (path && path->contains(QChar(0))) return std::nullopt;  // names no file
  // A relative path, the form KeepBackPicture stores, is joined to the program folder; an empty
  // path stays empty.
  if (path && !path->isEmpty() && !path->startsWith(QLatin1Char('/'))) *path = AppFolder() + "/" + *path;
  return path;
}

QString KeepBackPicture(const QString& path) {
  constexpr int kRoom = kBackPictureBytes - 4;  // before "////"
  // The test uses the ANSI byte length, since bytes are what the field holds, not characters.
  if (ToAnsi(path).size() <= kRoom) return path;
  QFile source(path);
  if (!source.open(QIODevice::ReadOnly)) return QString();
  // The name is "picture/bg" plus the first 12 hex digits of the SHA-1 of the source path plus a
  // suffix of up to 4 characters, so at most 27 bytes, well under 46. The same path always gives
  // the same copy name.
  QCryptographicHash hash(QCryptographicHash::Sha1);
  hash.addData(path.toUtf8());
  QString suffix = QFileInfo(path).suffix().toLower().left(4);
  const QString name = QStringLiteral("picture/bg") + QString::fromLatin1(hash.result().toHex().left(12)) +
                       (suffix.isEmpty() ? QString() : "." + suffix);
  const QString target = AppFolder() + "/" + name;
  QDir().mkpath(AppFolder() + "/picture");
  // QFile::copy does not overwrite an existing file, so the old copy with this name is removed
  // first.
  QFile::remove(target);
  if (!QFile::copy(path, target)) return QString();
  return name;
}

void ViewSettings::SetBackPicturePath(const QString& path) { BackPicture = FixedAnsi(path + kFieldMarker, kBackPictureBytes); }

ViewSettings& ViewRecord() { return g_view; }

// Replaces the whole record in memory, Raw included, with what the file holds at 2401.
void ReadViewRecord() { g_view = ViewSettings::FromBytes(IconFileList().ReadBytes(kViewRecordPos, kViewRecordBytes)); }

bool WriteViewRecord() { return IconFileList().WriteSetting(kViewRecordPos, g_view.ToBytes()); }

// ---- slot entries and folders ----------------------------------------------

const SlotMenuEntry& SlotMenu(int n) { return g_slotMenu[n - 1]; }

void SetSlotMenuCaption(int n, const QString& caption) {
  g_slotMenu[n - 1].Caption = caption;
  NotifySlotMenu(n);
}

void SetSlotMenuListed(int n, bool listed) {
  g_slotMenu[n - 1].Listed = listed;
  NotifySlotMenu(n);
}

// (slot + 1) % 10: slot 0 gives "1", slot 8 gives "9", and slot 9 gives "0".
QString SlotMenuNumber(int slot) { return QString::number((slot + 1) % 10); }

QString SlotEntryCaption(int n, const QString& listed) {
  // The number is the entry's access key; the name reads as typed.
  return QLatin1Char('&') + SlotMenuNumber(n - 1) + QStringLiteral(" - ") + MenuText(listed);
}

QString ShownSlotCaption(const QString& caption) {
  const qsizetype slash = caption.lastIndexOf(QLatin1Char('/'));
  // A caption without '/', such as an untitled entry, comes back unchanged.
  if (slash < 0) return caption;
  // The name is shortened as it reads, so that no "&&" is cut in two.
  const QString name = MenuTextRead(caption.mid(slash + 1));
  if (name.size() <= kListedPathChars) return caption;
  const QString dots = QStringLiteral("...");
  // With 40 characters and a 3-character "...", end is 18 and begin is 19, so a long name shows
  // its first 19 and last 18 characters, less one at a surrogate boundary.
  qsizetype end = (kListedPathChars - dots.size()) / 2;
  qsizetype begin = kListedPathChars - dots.size() - end;
  // A character of two UTF-16 units stays whole.
  if (name.at(begin - 1).isHighSurrogate()) --begin;
  if (name.at(name.size() - end).isLowSurrogate()) --end;
  // The shortened name goes back through MenuText, the same step SlotEntryCaption applies to the
  // listed text.
  return caption.left(slash + 1) + MenuText(name.left(begin) + dots + name.right(end));
}

QString ListedPathText(const QString& path) {
  // The length is counted in UTF-16 units of the whole path.
  if (path.size() <= kListedPathChars) return path;
  QString folder, name = path;
  CutPathFile(path, folder, name);
  // The search starts at index 3, so the kept prefix ends at the first '/' from the fourth
  // character on: "/data/projects/icons/large/set/app/main.ico" becomes "/data/.../main.ico".
  // Without such a '/', the folder is kept whole.
  const qsizetype i = folder.indexOf(QLatin1Char('/'), 3);
  if (i >= 0) folder = folder.left(i + 1) + QStringLiteral(".../");
  return folder + name;
}

void ListSlotEntry(int n, const QString& path, bool record) {
  if (n < 1 || n > kSlots) return;
  g_slotMenu[n - 1].Path = path;
  // Copies in the program's IconTempPriv folder show in the menu but never become the listed path
  // and never reach the settings file.
  const bool privateCopy = path.startsWith(AppFolder() + QStringLiteral("/IconTempPriv"));
  if (!privateCopy) SlotListPath[n - 1] = path;
  SetSlotMenuCaption(n, SlotEntryCaption(n, ListedPathText(path)));
  if (record && !privateCopy) {
    // A path that does not fit its entry blanks it: the entry must not go on
    // naming the file the slot held before.
    WriteMarkedField(SlotEntryPos(n), kTextFieldBytes, SlotListPath[n - 1], kFieldMarker);
    // Listed is set whenever the entry is recorded, including when the field was blanked because
    // the path did not fit.
    SetSlotMenuListed(n, true);
  }
}

void UnlistSlotEntry(int n) {
  if (n < 1 || n > kSlots) return;
  SlotListPath[n - 1].clear();
  // An empty text stores only the marker, so readers get an empty path back.
  WriteMarkedField(SlotEntryPos(n), kTextFieldBytes, QString(), kFieldMarker);
  // Listed and Path are set directly, so the caption change below notifies the hook once, with the
  // final state.
  g_slotMenu[n - 1].Listed = false;
  g_slotMenu[n - 1].Path.clear();
  SetSlotMenuCaption(n, DesignCaption(n));
}

void SetSlotMenuHook(std::function<void(int, const SlotMenuEntry&)> hook) { g_slotMenuHook = std::move(hook); }

void WriteLastOpenFolder(const QString& folder) {
  LastOpenFolder = folder;
  // The folder in memory keeps any trailing '/'; only the stored copy is trimmed.
  WriteMarkedField(kLastOpenFolderPos, kTextFieldBytes, TrimmedFolder(folder), kFieldMarker);
}

void WriteLastSaveFolder(const QString& folder) {
  LastSaveFolder = folder;
  WriteMarkedField(kLastSaveFolderPos, kTextFieldBytes, TrimmedFolder(folder), kFieldMarker);
}

void ResetSettingsState() {
  g_view = ViewSettings{};
  g_slotMenu = DesignSlotMenu();
  // Each entry is announced so that the window drops the captions of the previous run.
  for (int n = 1; n <= kSlots; ++n) NotifySlotMenu(n);
  SlotListPath.fill(QString());
  LastOpenFolder.clear();
  LastSaveFolder.clear();
}

void CutPathFile(const QString& path, QString& folder, QString& name) {
  const qsizetype i = path.lastIndexOf(QLatin1Char('/'));
  // Without a '/', the caller's folder and name keep whatever values they already held.
  if (i < 0) return;
  folder = path.left(i + 1);
  name = path.mid(i + 1);
}

}  // namespace gly
