/*
 * Reads and writes palette files: a fixed run of little-endian 32-bit entries with a colour count
 * at offset 1096 (written as 16 bits, read as 32 with missing bytes as zero). Saving encodes the
 * slot palette, or the default one, to a chosen file or to favocolor.pal once BackupFavoriteColors
 * has moved the old favourites aside. Getting decodes a whole file, applies it with
 * ApplyPaletteFile and, for 4- and 8-bit icons that are not an untouched untitled document,
 * repaints pixels of old entry k with new entry k. InitDefaultPalettes builds PaletteTable row 0
 * and copies it to slots 1 to 10.
 */
#include "colour/Palettes.h"

#include <QFile>
#include <QFileInfo>
#include <unordered_map>

#include "document/SharedProcs.h"
#include "document/Undo.h"
#include "colour/ColourPanel.h"
#include "colour/ShellServices.h"
#include "document/MenuState.h"
#include "iconfile/IconWriter.h"
#include "platform/AppFolder.h"
#include "platform/Dialogs.h"
#include "platform/Prompter.h"
#include "platform/RecordFile.h"

namespace gly {

namespace {

// Pairs of description and pattern separated by bars.
const QString kPaletteFilter = QStringLiteral("Color Palette(*.pal)|*.pal|All Files(*.*)|*.*");
// Overwrite prompt, no change of folder, help button, create prompt.
constexpr int kPaletteDialogFlags = 0x2 | 0x8 | 0x10 | 0x2000;

// A valid entry is either the empty marker kNoColour or a 24-bit colour from 0 to 0xFFFFFF.
bool IsColourValue(int32_t v) { return v == kNoColour || (v >= 0 && v <= 0xFFFFFF); }

// The colours a depth holds.
int DepthCapacity(int bitCount) {
  if (bitCount == 1) return 2;
  if (bitCount == 4) return 16;
  // Every other depth, 8, 24 and 32 bits among them, counts as 256.
  return 256;
}

// Asks for a palette file; an empty path when cancelled.
QString AskPaletteFile(bool save, const QString& title) {
  Shell().SetPic_EditP(true, false);
  FileDialogRequest r;
  r.save = save;
  r.title = title;
  r.filter = kPaletteFilter;
  r.initDir = AppFolder();
  r.flags = kPaletteDialogFlags;
  const auto chosen = Dialogs::Current().File(r);
  Shell().SetPic_EditP(false, false);
  if (!chosen) return QString();
  const QFileInfo info(chosen->path);
  // A path without a file name or a folder counts as cancelled.
  if (info.fileName().isEmpty() || info.path().isEmpty()) return QString();
  return chosen->path;
}

void RefusePaletteFile() {
  MsgBox(QStringLiteral("The file is not compatible with Glyphora Editor."), MsgButtons::Ok,
         MsgIcon::Exclamation);
}

void SavePalette(bool toFavorites) {
  Workspace& w = W();
  QString path;
  if (!toFavorites) {
    path = AskPaletteFile(true, QStringLiteral("Save Color Palette to file"));
  } else {
    // Saving to the favourites stops when the old favourites could not be moved aside.
    if (!BackupFavoriteColors()) return;
    path = FavoriteColorsPath();
  }
  if (path.isEmpty()) return;
  const IconRecord& ic = w.Icon();
  QByteArray bytes;
  // With no counted colours or a true-colour icon there is no slot palette to write, so row 0 is
  // saved.
  if (ic.ColorsUsed == 0 || ic.BitCount == 24 || ic.BitCount == 32) {
    // The default palette; its last colour is not counted.
    bytes = EncodePaletteFile(w.PaletteTable[0], 255);
  } else {
    bytes = EncodePaletteFile(w.Palette(), std::clamp<int32_t>(ic.ColorsUsed, 0, 256));
  }
  // Written as an icon is: the old file stays whole when the write fails,
  // and the failure is said.
  ReportSaveResult(SafeWriteFile(path, bytes));
}

void GetPalette() {
  Workspace& w = W();
  const QString path = AskPaletteFile(false, QStringLiteral("Get Color Palette from file"));
  if (path.isEmpty()) return;
  // The file is read and checked whole before anything changes.
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return;
  // The size is checked before reading, with the same window DecodePaletteFile applies.
  if (f.size() < kPaletteFileLength || f.size() > kPaletteFileLength + 2) {
    RefusePaletteFile();
    return;
  }
  const std::optional<PaletteFileData> file = DecodePaletteFile(f.readAll());
  f.close();
  if (!file) {
    RefusePaletteFile();
    return;
  }

  SetBusyPointer(true);
  IconRecord& ic = w.Icon();
  const bool remap = ic.BitCount == 4 || ic.BitCount == 8;
  // The undo snapshot is taken before the palette row changes.
  Shell().SaveGetUndo(QStringLiteral("SAVE"), false, false);
  PaletteRow& row = w.Palette();
  std::array<Rgb, 256> old{};
  // The old colours are kept for the pixel remap below.
  for (int k = 0; k < 256; ++k) old[static_cast<size_t>(k)] = row[kPaletteBase + k];
  ApplyPaletteFile(*file, row, ic.ColorsUsed, ic.BitCount);
  SetColorPalette(false, false);

  const bool untouchedNew = w.File().FileName == QLatin1String("Untitled") && !w.File().Changed;
  if (remap && !untouchedNew) {
    // Old colour k becomes new colour k, for k below the new count; the first
    // of equal old colours decides.
    std::unordered_map<Rgb, Rgb> to;
    // Read after ApplyPaletteFile, which can change ColorsUsed.
    const int used = std::clamp<int32_t>(ic.ColorsUsed, 0, 256);
    // emplace keeps the first mapping of a repeated old colour: if old entries 2 and 5 are both
    // red, red takes new entry 2's colour.
    for (int k = 0; k < used; ++k) to.emplace(old[static_cast<size_t>(k)], row[kPaletteBase + k]);
    const int iw = std::min(w.Pic_Image.Width(), w.Pic_Mask.Width());
    const int ih = std::min(w.Pic_Image.Height(), w.Pic_Mask.Height());
    for (int y = 0; y < ih; ++y) {
      uint32_t* img = w.Pic_Image.Row(y);
      const uint32_t* msk = w.Pic_Mask.Row(y);
      for (int x = 0; x < iw; ++x) {
        const Rgb c = FromQRgb(img[x]);
        // A black image pixel over a nonzero mask is transparent and keeps its black so it stays
        // transparent.
        if (c == 0 && (msk[x] & 0xFFFFFF) != 0) continue;  // transparent
        const auto it = to.find(c);
        if (it != to.end()) img[x] = ToQRgb(it->second);
      }
    }
    StoreWorkPictures(QStringLiteral("Pic_Icons"));
    // The whole icon is repainted since any pixel may have changed.
    Shell().RefreshRegion(0, 0, ic.Width - 1, ic.Height - 1);
  }
  MarkEditedSinceUndo();
  SetIconChanged(true);
  SetBusyPointer(false);
}

}  // namespace

void InitDefaultPalettes() {
  Workspace& w = W();
  PaletteRow& row0 = w.PaletteTable[0];
  // Entries 2 to 17 also get the standard colours, as well as the palette that starts at
  // kPaletteBase.
  for (int k = 0; k < 16; ++k) row0[2 + k] = kStandardColours[k];
  for (int e = kPaletteBase; e <= 273; ++e) row0[e] = kNoColour;
  for (int k = 0; k < 16; ++k) row0[kPaletteBase + k] = kStandardColours[k];
  // 240 colours of four bytes from 1-based position 3000.  Without the file
  // the entries stay empty; a colour that a short file does not give is
  // black, as a read past the end gives zeros.
  auto copyToSlots = [&] {
    for (int s = 1; s <= 10; ++s)
      for (int e = 2; e <= 273; ++e) w.PaletteTable[s][e] = row0[e];
  };
  QByteArray b;
  QFile f(SystemFolder() + "/Duzode.tab");
  if (!f.open(QIODevice::ReadOnly)) {
    copyToSlots();
    return;
  }
  if (f.seek(2999)) b = f.read(240 * 4);
  // Short or failed reads are padded with zeros, so all 240 values are read; with no seek every
  // one becomes black.
  b.append(QByteArray(240 * 4 - b.size(), '\0'));
  const auto* p = reinterpret_cast<const uint8_t*>(b.constData());
  for (int i = 0; i < 240; ++i) {
    const int32_t v = static_cast<int32_t>(GetLE32(p + 4 * i));
    // Stored from entry 34 on; a value that is empty or out of range becomes black.
    row0[34 + i] = IsColourValue(v) && v != kNoColour ? v : 0;
  }
  copyToSlots();
}

QString FavoriteColorsPath() { return AppFolder() + "/favocolor.pal"; }

void SaveGetColorPalette(const QString& mode, bool toFavorites) {
  if (mode == QLatin1String("SAVE")) SavePalette(toFavorites);
  else if (mode == QLatin1String("GET")) GetPalette();
}

bool BackupFavoriteColors() {
  const QString favourites = FavoriteColorsPath();
  if (!QFile::exists(favourites)) return true;
  Shell().SetPic_EditP(true, false);
  const MsgResult answer =
      MsgBox(QStringLiteral("Favorite Colors exist.\r\rDo you want to save the old Favorite Colors to a PAL file?"),
             MsgButtons::YesNo, MsgIcon::Question);
  bool kept = true;
  if (answer == MsgResult::Yes) {
    QString target;
    // The first free name is taken: with favocolor_001 and favocolor_002 present,
    // favocolor_003.pal.
    for (int n = 1; n <= 999 && target.isEmpty(); ++n) {
      const QString name = AppFolder() + QStringLiteral("/favocolor_%1.pal").arg(n, 3, 10, QLatin1Char('0'));
      if (!QFileInfo::exists(name)) target = name;
    }
    // QFile::rename never replaces an existing file.
    if (!target.isEmpty() && QFile::rename(favourites, target)) {
      MsgBox(QStringLiteral("Old Favorite Colors has been saved to ") + target, MsgButtons::Ok,
             MsgIcon::Information);
    } else {
      MsgBox(QStringLiteral("The old Favorite Colors could not be saved to a PAL file.\r\r"
                            "They have been kept and not replaced."),
             MsgButtons::Ok, MsgIcon::Exclamation);
      kept = false;
    }
  } else {
    // Answering No deletes the old favourites so the new ones can be written.
    QFile::remove(favourites);
  }
  Shell().SetPic_EditP(false, false);
  // False only when Yes was chosen and the move failed.
  return kept;
}

QByteArray EncodePaletteFile(const PaletteRow& row, int count) {
  count = std::clamp(count, 0, 256);
  QByteArray b(kPaletteFileLength, '\0');
  // Entries 0 to last come from the row and the rest are empty; with 16 colours last is 34.
  const int last = count + 18;  // one entry beyond the last colour
  // Two bytes longer when last reaches kPaletteFileEntries.
  if (last >= kPaletteFileEntries) b.resize(kPaletteFileLength + 2);
  for (int k = 0; k <= last; ++k) PutLE32(b, 4 * k, row[k]);
  for (int k = last + 1; k < kPaletteFileEntries; ++k) PutLE32(b, 4 * k, kNoColour);
  // The count takes bytes 1096 and 1097.
  PutLE16(b, 1096, count);
  return b;
}

std::optional<PaletteFileData> DecodePaletteFile(const QByteArray& bytes) {
  // A file outside the size window is refused before any entry is read.
  if (bytes.size() < kPaletteFileLength || bytes.size() > kPaletteFileLength + 2) return std::nullopt;
  const auto* p = reinterpret_cast<const uint8_t*>(bytes.constData());
  PaletteFileData d;
  for (int k = 0; k < kPaletteFileEntries; ++k) d.entries[static_cast<size_t>(k)] = static_cast<int32_t>(GetLE32(p + 4 * k));
  d.entriesRead = kPaletteFileEntries;
  // The scan stops at the first empty entry, and entriesRead counts it; any out-of-range value
  // before it refuses the file, while values after it are not checked.
  for (int k = 0; k < kPaletteFileEntries; ++k) {
    const int32_t v = d.entries[static_cast<size_t>(k)];
    if (!IsColourValue(v)) return std::nullopt;
    if (v == kNoColour) {
      d.entriesRead = k + 1;
      break;
    }
  }
  uint8_t countBytes[4] = {0, 0, 0, 0};
  // The count bytes beyond the file's end read as zero.
  for (int i = 0; i < 4 && 1096 + i < bytes.size(); ++i) countBytes[i] = p[1096 + i];
  d.count = static_cast<int32_t>(GetLE32(countBytes));
  return d;
}

void ApplyPaletteFile(const PaletteFileData& file, PaletteRow& row, int32_t& colorsUsed, int bitCount) {
  const int taken = std::clamp(file.entriesRead, 0, kPaletteFileEntries);
  // Entries are copied from index 0, the closing empty entry included.
  for (int k = 0; k < taken; ++k) row[k] = file.entries[static_cast<size_t>(k)];
  // A positive count is capped at the depth's capacity, so 256 in a 4-bit icon gives 16; a count
  // of zero or less keeps the current one.
  if (file.count > 0) colorsUsed = std::min<int32_t>(file.count, DepthCapacity(bitCount));
  // The counted colours never include an empty entry.
  const int used = std::clamp<int32_t>(colorsUsed, 0, 256);
  for (int k = 0; k < used; ++k) {
    // The first empty entry ends the count: with entry kPaletteBase + 5 empty, colorsUsed becomes
    // 5.
    if (row[kPaletteBase + k] == kNoColour) {
      colorsUsed = k;
      break;
    }
  }
}

}  // namespace gly
