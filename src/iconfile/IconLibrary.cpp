/*
 * Builds an icon library from the listed slots one by one. SaveIconLibrary makes each slot current
 * and writes it as a temporary one-image icon. WriteIconLibraryEntry appends that icon to the
 * builder held by Library() and stores its offsets in the table file, and on icon n it reads the
 * table back for Finish. Any failure stops the walk before the target is written.
 */
#include "iconfile/IconLibrary.h"

#include <QFile>
#include <memory>

#include "colour/ShellServices.h"
#include "document/DocumentCalls.h"
#include "document/SharedProcs.h"
#include "document/Workspace.h"
#include "iconfile/IconLibraryFormat.h"
#include "iconfile/IconWriter.h"
#include "iconfile/SaveAll.h"
#include "platform/AppFolder.h"
#include "platform/Prompter.h"
#include "platform/RecordFile.h"
#include "platform/SafeFile.h"

namespace gly {

namespace {

constexpr int kTableEntryBytes = 16;

QString TablePath() { return AppFolder() + QStringLiteral("/IclTabTemp.dat"); }
QString TempIconPath() { return AppFolder() + QStringLiteral("/temp.ico"); }

// The library being saved: built in memory, written only when complete.
std::unique_ptr<IconLibraryBuilder>& Library() {
  // Null outside SaveIconLibrary, and WriteIconLibraryEntry then does nothing.
  static std::unique_ptr<IconLibraryBuilder> library;
  return library;
}

bool Listed(const Workspace& w, int k) {
  const OpenFileRecord& f = w.OpenFiles[k];
  return !(f.FileName == QLatin1String("Untitled") && !f.Changed);
}

bool WriteTableEntry(int i, const IclTableEntry& e) {
  QFile table(TablePath());
  // ReadWrite keeps the entries already written. Entry i lies at 16 × (i - 1), so entry 3 starts
  // at byte 32.
  if (!table.open(QIODevice::ReadWrite)) return false;
  QByteArray b(kTableEntryBytes, '\0');
  PutLE32(b, 0, e.groupOffset);
  PutLE32(b, 4, e.groupLength);
  PutLE32(b, 8, e.imageOffset);
  PutLE32(b, 12, e.imageLength);
  return table.seek(static_cast<qint64>(kTableEntryBytes) * (i - 1)) && table.write(b) == kTableEntryBytes;
}

std::optional<std::vector<IclTableEntry>> ReadTable(int n) {
  QByteArray b;
  if (!ReadWholeFile(TablePath(), b, static_cast<qint64>(kTableEntryBytes) * n) ||
      b.size() != static_cast<qsizetype>(kTableEntryBytes) * n)
    return std::nullopt;
  const auto* p = reinterpret_cast<const uint8_t*>(b.constData());
  std::vector<IclTableEntry> table(static_cast<size_t>(n));
  for (int k = 0; k < n; ++k) {
    const uint8_t* e = p + kTableEntryBytes * k;
    table[static_cast<size_t>(k)] = {GetLE32(e), GetLE32(e + 4), GetLE32(e + 8), GetLE32(e + 12)};
  }
  return table;
}

void SayTooLarge() {
  Shell().SetPic_EditP(false, true);
  MsgBox(IconLibraryTooLargeText(), MsgButtons::Ok, MsgIcon::Information);
  Shell().SetPic_EditP(false, false);
}

// The name a slot is listed under: its file name without a 3-letter
// extension, "Icon-<slot>" for an empty one.
QString SlotEntryName(const Workspace& w, int k) {
  QString name = w.OpenFiles[k].FileName;
  if (name.isEmpty()) name = QStringLiteral("Icon-") + QString::number(k);
  // The number is the 0-based slot index. "tool.ico" becomes "tool", while ".ico" alone stays, as
  // only names over 4 characters lose a suffix.
  if (name.size() > 4 && name.at(name.size() - 4) == QLatin1Char('.')) name.chop(4);
  return name;
}

}  // namespace

QString IconLibraryTooLargeText() {
  return QStringLiteral("Too many icons selected. The icon library can't be created.") + QChar(13) + QChar(13) +
         QStringLiteral("The size of the icon library can't be larger than 8 x 65536 bytes.");
}

void WriteIconLibraryEntry(int n, int i, const QString& iconPath, QString& name, bool& failed) {
  if (failed || !Library()) return;
  QByteArray icon;
  const bool read = ReadWholeFile(iconPath, icon, kIconLibraryLimit + 22);
  // The icon file is removed whether or not it could be read.
  QFile::remove(iconPath);
  // Append may shorten name, and the caller sees that through the reference.
  const std::optional<IclTableEntry> entry = read ? Library()->Append(i, icon, name) : std::nullopt;
  if (!entry || !WriteTableEntry(i, *entry)) {
    // The icon written a moment ago cannot be read back.
    MsgBox(SaveErrorMessage(0, false), MsgButtons::Ok, MsgIcon::Exclamation);
    failed = true;
    return;
  }
  // The size is checked after the icon is in, so the message comes with the entry that passes the
  // limit, and failed ends the walk.
  if (Library()->Bytes().size() > kIconLibraryLimit) {
    SayTooLarge();
    failed = true;
    return;
  }
  // Only the last icon reads the whole table back, so that Finish can rewrite the header and
  // entries with their final offsets.
  if (i != n) return;
  const auto table = ReadTable(n);
  if (!table || !Library()->Finish(*table)) {
    MsgBox(SaveErrorMessage(0, false), MsgButtons::Ok, MsgIcon::Exclamation);
    failed = true;
  }
}

bool SaveIconLibrary(const QString& folderIn, const QString& fileName) {
  Workspace& w = W();
  QString folder = folderIn;
  if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
  int n = 0;
  for (int k = 0; k < kSlots; ++k) n += Listed(w, k) ? 1 : 0;

  QFile::remove(TablePath());
  // With no listed slot the target becomes an empty file and no builder is made.
  if (n == 0) return ReportSaveResult(SafeWriteFile(folder + fileName, QByteArray()));
  {
    // The block closes the fresh, empty table file before WriteTableEntry reopens it for each
    // entry.
    QFile table(TablePath());
    if (!table.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
      MsgBox(SaveErrorMessage(0, false), MsgButtons::Ok, MsgIcon::Exclamation);
      return false;
    }
  }
  Library() = std::make_unique<IconLibraryBuilder>(n);

  // The current slot's latest pictures and alpha go to its stores first, so
  // that the walk writes them and brings them back.
  const int16_t remembered = w.CurIndex;
  KeepCurrentSlot();
  bool failed = false;
  int i = 0;
  for (int k = 0; k < kSlots && !failed; ++k) {
    if (!Listed(w, k)) continue;
    QFile::remove(TempIconPath());
    w.CurIndex = static_cast<int16_t>(k);
    DocCalls().ActivateIconSlot(false, QString());
    if (!SaveIconFile(TempIconPath())) {  // it has said why
      failed = true;
      break;
    }
    QString name = SlotEntryName(w, k);
    // i counts only listed slots, so it runs from 1 to n, matching the count above.
    ++i;
    WriteIconLibraryEntry(n, i, TempIconPath(), name, failed);
  }
  // Runs after a failure too, so the slot that was current before is current again.
  w.CurIndex = remembered;
  DocCalls().ActivateIconSlot(false, QString());

  bool written = false;
  if (!failed) written = ReportSaveResult(SafeWriteFile(folder + fileName, Library()->Bytes()));
  // The builder and both working files are removed whatever the outcome.
  Library().reset();
  QFile::remove(TablePath());
  QFile::remove(TempIconPath());
  return written;
}

}  // namespace gly
