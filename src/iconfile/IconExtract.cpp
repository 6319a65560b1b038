/*
 * Finds the images in a file and lists them for the import dialog. A file named .ico or .cur is
 * split by its directory, any other file is read for resources, and a file with no resources is
 * scanned byte by byte. LoadIconsOfFile reads ImportPath, finds the images and writes them into
 * IconTempPriv as numbered files, along with ExtAddLong.dat. It then fills the shared import list,
 * the total text and the per-image flags. FoundIconSource later reads back one image's record from
 * that folder, so it depends on the last listing.
 */
#include "iconfile/IconExtract.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

#include "document/CanvasFreeze.h"
#include "document/SharedProcs.h"
#include "document/WorkingWrites.h"
#include "iconfile/IcoSplit.h"
#include "iconfile/IconScan.h"
#include "iconfile/Resources.h"
#include "import/ImportState.h"
#include "platform/AppFolder.h"
#include "platform/PictureControl.h"
#include "platform/PictureLimits.h"
#include "platform/Prompter.h"
#include "platform/SafeFile.h"
#include "platform/WorkingFile.h"

namespace gly {

namespace {

// pos1 is 1-based: a pos1 of 23 seeks to offset 22. A short read returns an empty array, so
// callers get either all len bytes or none.
QByteArray ReadAt(const QString& path, qint64 pos1, int len) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly) || !f.seek(pos1 - 1)) return {};
  const QByteArray b = f.read(len);
  return b.size() == len ? b : QByteArray();
}

// Any depth other than 1, 4, 8, 16 and 24, including 0, reads as 32bitColors.
QString DepthWord(int bits) {
  switch (bits) {
    case 1: return QStringLiteral("Mono");
    case 4: return QStringLiteral("16Colors");
    case 8: return QStringLiteral("256Colors");
    case 16: return QStringLiteral("16bitColors");
    case 24: return QStringLiteral("24bitColors");
    default: return QStringLiteral("32bitColors");
  }
}

// The work folder made when missing, with no file left in it.
WorkingWriteResult ClearFolder(const QString& folder) {
  // A refused step sets done to false, which ends the loop, and that refusal is what the caller
  // receives.
  WorkingWriteResult done = MakeScratchFolder(folder);
  const QDir dir(folder);
  for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
    if (!done) break;
    done = RemoveScratchFile(dir.filePath(name));
  }
  return done;
}

// The check is on the last four characters, ignoring case, so "A.ICO" counts and a bare "ico" does
// not.
bool IsIconFileName(const QString& path) {
  const QString ext = path.right(4).toLower();
  return ext == QLatin1String(".ico") || ext == QLatin1String(".cur");
}

// Larger files are not searched.
constexpr qint64 kMaxSourceBytes = qint64(512) << 20;

bool ReadSource(const QString& path, QByteArray& data) { return ReadWholeFile(path, data, kMaxSourceBytes); }

}  // namespace

std::vector<ImportListEntry>& ImportList() {
  static std::vector<ImportListEntry> list;
  return list;
}

QString& ImportTotalText() {
  static QString text;
  return text;
}

// Each pattern is four bytes: from the first byte of PNGhead.dat, and from byte 23 of Duzode.tab.
// A missing or shorter file gives an empty pattern.
QByteArray IconFilePattern() { return ReadAt(DataFolder() + QStringLiteral("/PNGhead.dat"), 1, 4); }
QByteArray IconScanPattern() { return ReadAt(SystemFolder() + QStringLiteral("/Duzode.tab"), 23, 4); }

QByteArray ShippedIconFilePattern() { return ReadAt(ShippedDataFolder() + QStringLiteral("/Data/PNGhead.dat"), 1, 4); }
QByteArray ShippedIconScanPattern() { return ReadAt(ShippedDataFolder() + QStringLiteral("/System/Duzode.tab"), 23, 4); }

std::vector<FoundImage> FindIconsInFile(const QString& path, const QByteArray& data) {
  return FindIconsInFile(path, data, IconFilePattern(), IconScanPattern());
}

std::vector<FoundImage> FindIconsInFile(const QString& path, const QByteArray& data, const QByteArray& filePattern,
                                        const QByteArray& scanPattern) {
  std::vector<FoundImage> found;
  // A named icon file whose start matches neither pattern is still tried as resources and then
  // scanned.
  if (IsIconFileName(path) && SplitIconBytes(data, filePattern, found)) return found;
  if (ReadResourceIcons(data, found)) return found;
  return ScanBytesForIcons(data, scanPattern);
}

QString FoundIconPath(const QString& folder, int n) {
  const QString base = folder + QLatin1Char('/') + QString::number(n);
  // n.cur is chosen when it exists; otherwise the n.ico path is returned whether or not that file
  // exists.
  return QFile::exists(base + QStringLiteral(".cur")) ? base + QStringLiteral(".cur") : base + QStringLiteral(".ico");
}

WorkingWriteResult WriteFoundIcons(const std::vector<FoundImage>& found, const QString& folder) {
  WorkingWriteResult written = ClearFolder(folder);
  QByteArray places;
  // Image k (0-based) is written as file k + 1 and gets the 8 bytes at offset 8k of
  // ExtAddLong.dat: its position, then its length, both little-endian 32-bit words.
  for (size_t k = 0; k < found.size() && written; ++k) {
    const FoundImage& f = found[k];
    written = WriteScratchFile(
        folder + QLatin1Char('/') + QString::number(k + 1) + (f.cursor ? QStringLiteral(".cur") : QStringLiteral(".ico")),
        f.FileBytes());
    char rec[8];
    qToLittleEndian<uint32_t>(static_cast<uint32_t>(f.position), rec);
    qToLittleEndian<uint32_t>(static_cast<uint32_t>(f.image.size()), rec + 4);
    places.append(rec, 8);
  }
  // The place records are written only when every image file was written.
  if (written) written = WriteScratchFile(folder + QStringLiteral("/ExtAddLong.dat"), places);
  return written;
}

bool FoundIconSource(const QString& folder, int n, const QString& source, IconSourceRecord& record) {
  if (n < 1) return false;
  // Record n starts at 1-based byte 8(n-1)+1. For n = 3 that reads offset 16, the eight bytes
  // written for the third image.
  const QByteArray place = ReadAt(folder + QStringLiteral("/ExtAddLong.dat"), 8LL * (n - 1) + 1, 8);
  QByteArray icon;
  // The first 22 bytes of a written icon are its 6-byte header and its one 16-byte entry, so the
  // image starts at 22.
  if (place.size() != 8 || !ReadWholeFile(FoundIconPath(folder, n), icon) || icon.size() <= 22) return false;
  const ImageProbe probe = ProbeIconImage(icon, 22, icon.size() - 22);
  const uint32_t position = qFromLittleEndian<uint32_t>(place.constData());
  const uint32_t length = qFromLittleEndian<uint32_t>(place.constData() + 4);
  // The record's length must match the image length probed in the written file, which ties the
  // record to that file. Position 0 and positions above the 32-bit signed range are refused.
  if (!probe.ok || position < 1 || position > 0x7FFFFFFF || length != static_cast<uint32_t>(probe.length)) return false;
  record = {kTrue,
            source,
            static_cast<int32_t>(position),
            static_cast<int32_t>(length),
            static_cast<int16_t>(probe.width),
            static_cast<int16_t>(probe.height),
            static_cast<int16_t>(probe.bitCount)};
  return true;
}

namespace {

// Each flag is -1 for true and 0 for false. Entry k belongs to found image k + 1.
void SetFlags(const std::vector<FoundImage>& found) {
  ImportIsBig.clear();
  ImportIs32Bit.clear();
  ImportIs256.clear();
  ImportIsCursor.clear();
  for (const FoundImage& f : found) {
    const bool is256 = f.width == 256 && f.height == 256;
    ImportIsBig.push_back(IsBigImage(f.width, f.height) ? -1 : 0);
    // A 256 x 256 image is flagged as Is256 only, never as Is32Bit, whatever its depth.
    ImportIs32Bit.push_back(f.bitCount == 32 && !is256 ? -1 : 0);
    ImportIs256.push_back(is256 ? -1 : 0);
    ImportIsCursor.push_back(f.cursor ? -1 : 0);
  }
  ImportFoundCount = static_cast<int16_t>(found.size());
}

}  // namespace

bool SplitIcoFile(const QString& path, int16_t& count, const QString& folder) {
  count = 0;
  QByteArray data;
  std::vector<FoundImage> found;
  if (!IsIconFileName(path) || !ReadSource(path, data) || !SplitIconBytes(data, IconFilePattern(), found)) return false;
  WriteFoundIcons(found, AppFolder() + QLatin1Char('/') + folder);
  // The count is the number found, capped at kMaxFoundIcons.
  count = static_cast<int16_t>(std::min<size_t>(found.size(), kMaxFoundIcons));
  return true;
}

void ScanFileForIcons(const QString& path, int16_t& count, const QString& folder) {
  count = 0;
  QByteArray data;
  // A file that cannot be read is scanned as no bytes at all, and the work folder is still
  // cleared.
  if (!ReadSource(path, data)) data.clear();
  const std::vector<FoundImage> found = ScanBytesForIcons(data, IconScanPattern());
  WriteFoundIcons(found, AppFolder() + QLatin1Char('/') + folder);
  count = static_cast<int16_t>(std::min<size_t>(found.size(), kMaxFoundIcons));
}

void FillImportList(const std::vector<FoundImage>& found, const QString& folder) {
  SetBusyPointer(true);
  ImportList().clear();
  for (size_t k = 0; k < found.size(); ++k) {
    const FoundImage& f = found[k];
    // The text ends as "Total: " and the number of images. An empty list leaves the previous text
    // in place.
    ImportTotalText() = QStringLiteral("Total: ") + QString::number(k + 1);
    ImportList().push_back({QString::number(f.width) + QStringLiteral(" x ") + QString::number(f.height),
                            FoundIconPath(folder, static_cast<int>(k + 1)), DepthWord(f.bitCount)});
  }
  SetBusyPointer(false);
}

IconListing LoadIconsOfFile(int16_t, bool refusalWaits) {
  if (ImportPath.isEmpty()) return IconListing::NoIconFound;
  SetBusyPointer(true);
  const QString folder = AppFolder() + QStringLiteral("/IconTempPriv");
  QByteArray data;
  std::vector<FoundImage> found;
  if (ReadSource(ImportPath, data)) found = FindIconsInFile(ImportPath, data);
  // The folder is touched only when something was found; otherwise the default result stands and
  // is never shown.
  const WorkingWriteResult written = found.empty() ? WorkingWriteResult{} : WriteFoundIcons(found, folder);
  if (!found.empty() && written) {
    FillImportList(found, folder);
    SetFlags(found);
    SetBusyPointer(false);
    return IconListing::Listed;
  }
  SetBusyPointer(false);
  ImportPath.clear();
  // With refusalWaits, a refused folder returns FolderRefused with no message, after ImportPath
  // has already been cleared.
  if (!found.empty() && refusalWaits) return IconListing::FolderRefused;
  // The message box is bracketed by SetPic_EditP(false, true) before it and SetPic_EditP(false,
  // false) after it.
  SetPic_EditP(false, true);
  // Icons the program folder cannot take are the folder's fault, not the
  // file's.
  if (found.empty())
    MsgBox(QStringLiteral("No icon found in this file."), MsgButtons::Ok, MsgIcon::Information);
  else
    MsgBox(FoundIconsRefusalText(folder, written), MsgButtons::Ok, MsgIcon::Exclamation);
  SetPic_EditP(false, false);
  return found.empty() ? IconListing::NoIconFound : IconListing::FolderRefused;
}

QString FoundIconsRefusalText(const QString& folder, const WorkingWriteResult& why) {
  return WorkingRefusalText(QStringLiteral("The icons found in this file were not listed"),
                            QStringLiteral("their files cannot be written"), folder, why);
}

bool ConvertWithPictureControl(const QString& source, const QString& target) {
  PictureControl control;
  // SaveBmp runs only when Load succeeds; either failure gives false.
  return control.Load(source) && control.SaveBmp(target).ok;
}

}  // namespace gly
