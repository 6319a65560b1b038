/*
 * Turns the current slot of W() into the bytes of a one-image icon file and writes them. A 256 x
 * 256 slot becomes a PNG stream after the file header. Any other size becomes a BMP image: a
 * 40-byte header, a colour table, bottom-up colour rows and an AND mask. BuildSavePalette fills
 * the table and the index map that 4- and 8-bit rows read. Writes go through SafeWriteFile. A
 * failure turns the busy pointer off and shows a message chosen by errno or the read-only flag.
 */
#include "iconfile/IconWriter.h"

#include <cerrno>
#include <climits>

#include "document/SharedProcs.h"
#include "document/Workspace.h"
#include "colour/ColourValues.h"
#include "iconfile/ColourCalls.h"
#include "iconfile/IconFormat.h"
#include "iconfile/PngGlue.h"
#include "platform/Prompter.h"
#include "platform/RecordFile.h"
#include "platform/SafeFile.h"

namespace gly {

namespace {

// Alpha of a pixel of a 32-bit slot: 255 minus the red of the alpha picture.
// When the alpha picture does not cover the icon, the mask decides.
inline int AlphaAt(const Workspace& w, int x, int y) {
  const Rgb a = w.Pic_TempXP.Point(x, y);
  // Red 0 in the alpha picture gives full opacity 255; a negative point means no alpha pixel
  // there.
  if (a >= 0) return 255 - RedOf(a);
  return IsWhite(w.Pic_Mask.Point(x, y)) ? 0 : 255;
}

QByteArray PngImageFileBytes() {
  IconFileHeader h;
  // An entry size of 0 stands for 256.
  h.Width = 0;
  h.Height = 0;
  h.ColorCount = 16;
  h.BitCount = 32;
  const QByteArray png = MakePNGIconData(false);
  h.BytesInRes = static_cast<uint32_t>(png.size());
  SetEntryColorCount(h);
  return h.Bytes() + png;
}

QByteArray BmpImageFileBytes() {
  Workspace& w = W();
  const IconRecord ic = w.Icon();
  const int bits = ic.BitCount, W_ = ic.Width, H = ic.Height;
  int32_t bytesInRes = 0, stride = 0, colourSize = 0, maskStride = 0, maskSize = 0, tableBytes = 0;
  // The height is doubled because an icon image counts its colour and mask rows together.
  GetIconImageSizes(W_, 2 * H, bits, bytesInRes, stride, colourSize, maskStride, maskSize, tableBytes);
  SetFirstBlackColor(false);
  SetBusyPointer(true);
  IconFileHeader h;
  h.Width = static_cast<uint8_t>(W_);
  h.Height = static_cast<uint8_t>(H);
  h.ColorCount = 16;
  h.BitCount = static_cast<uint16_t>(bits);
  h.BytesInRes = static_cast<uint32_t>(bytesInRes);
  std::vector<uint8_t> map;
  BuildSavePalette(map);
  SetEntryColorCount(h);

  QByteArray out = h.Bytes();
  QByteArray bih(40, '\0');
  int32_t sizeImage = 0;
  GetPixelDataSize(sizeImage, bytesInRes, bits, QStringLiteral("Icon"));
  PutLE32(bih, 0, 40);
  PutLE32(bih, 4, W_);
  PutLE32(bih, 8, 2 * H);
  PutLE16(bih, 12, 1);
  PutLE16(bih, 14, bits);
  PutLE32(bih, 20, sizeImage);
  out += bih;

  QByteArray table(tableBytes, '\0');
  if (bits == 1 || bits == 4 || bits == 8) {
    PaletteRow& row = w.Palette();
    for (int k = 0; k < (1 << bits); ++k) {
      // Empty entries are written as black and also turned black in the slot's row.
      if (row[kPaletteBase + k] == kNoColour) row[kPaletteBase + k] = 0;
      const Rgb c = row[kPaletteBase + k];
      table[4 * k] = static_cast<char>(BlueOf(c));
      table[4 * k + 1] = static_cast<char>(GreenOf(c));
      table[4 * k + 2] = static_cast<char>(RedOf(c));
    }
  }
  out += table;
  SetColorPalette(false, false);

  QByteArray colour(colourSize, '\0');
  auto* c = reinterpret_cast<uint8_t*>(colour.data());
  for (int r = 0; r < H; ++r) {
    const int y = H - 1 - r;  // file row r holds picture row H - 1 - r
    uint8_t* o = c + static_cast<size_t>(stride) * r;
    const uint32_t* img = w.Pic_Image.Row(y);
    for (int x = 0; x < W_; ++x) {
      const Rgb px = FromQRgb(img[x]);
      switch (bits) {
        case 1:
          // Any non-black pixel sets its bit, most significant first: x = 10 sets 0x20 of byte 1.
          if (px != 0) o[x >> 3] |= static_cast<uint8_t>(0x80 >> (x & 7));
          break;
        // Even x fills the high nibble. The map is indexed by file row r, the same order
        // BuildSavePalette fills it in.
        case 4: o[x >> 1] |= static_cast<uint8_t>((map[static_cast<size_t>(r) * W_ + x] & 0xF) << ((x & 1) ? 0 : 4)); break;
        case 8: o[x] = map[static_cast<size_t>(r) * W_ + x]; break;
        case 24:
          o[3 * x] = static_cast<uint8_t>(BlueOf(px));
          o[3 * x + 1] = static_cast<uint8_t>(GreenOf(px));
          o[3 * x + 2] = static_cast<uint8_t>(RedOf(px));
          break;
        case 32:
          o[4 * x] = static_cast<uint8_t>(BlueOf(px));
          o[4 * x + 1] = static_cast<uint8_t>(GreenOf(px));
          o[4 * x + 2] = static_cast<uint8_t>(RedOf(px));
          o[4 * x + 3] = static_cast<uint8_t>(AlphaAt(w, x, y));
          break;
        default: break;
      }
    }
  }
  out += colour;

  QByteArray mask(maskSize, '\0');
  auto* m = reinterpret_cast<uint8_t*>(mask.data());
  for (int r = 0; r < H; ++r) {
    const int y = H - 1 - r;
    uint8_t* o = m + static_cast<size_t>(maskStride) * r;
    for (int x = 0; x < W_; ++x)
      if (IsWhite(w.Pic_Mask.Point(x, y))) o[x >> 3] |= static_cast<uint8_t>(0x80 >> (x & 7));
  }
  out += mask;
  SetBusyPointer(false);
  return out;
}

}  // namespace

QString SaveErrorMessage(int error, bool readOnlyFile) {
  // The read-only flag outranks any errno.
  if (readOnlyFile) return QStringLiteral("The File is Read Only!");
  switch (error) {
    case EIO: return QStringLiteral("Device I/O Error!");
    case ENOSPC:
    case EDQUOT: return QStringLiteral("Disk Full!");
    case ENODEV:
    case ENXIO: return QStringLiteral("Device Unavailable!");
    // A read-only file system, or a folder this user may not write in.
    case EROFS:
    case EACCES:
    case EPERM: return QStringLiteral("Disk Write Protect!");
    case ENOMEDIUM: return QStringLiteral("Disk not Ready!");
    case EMEDIUMTYPE: return QStringLiteral("Disk Media Error!");
    // The folder named, or the one a link leads to, is not there.
    case ENOENT: return QStringLiteral("The Folder does not Exist!");
    case ENOTDIR: return QStringLiteral("A Part of the Path is not a Folder!");
    // A link that leads back to itself, or more links in a row than the
    // system follows.
    case ELOOP: return QStringLiteral("Too Many Links, or a Loop of Links!");
    case ENAMETOOLONG: return QStringLiteral("The File Name is too Long!");
    case EISDIR: return QStringLiteral("The Name is a Folder!");
    case EFBIG: return QStringLiteral("The File is too Large!");
    default: return QStringLiteral("Can't save the icon!");
  }
}

QString SaveErrorText(const SafeWriteResult& result) {
  const QString text = SaveErrorMessage(result.error, result.readOnly);
  // Two carriage returns put the path after a blank line.
  return result.path.isEmpty() ? text : text + QChar(13) + QChar(13) + result.path;
}

bool ReportSaveResult(const SafeWriteResult& result) {
  if (result.ok) return true;
  // The busy pointer goes off before the message box, so it does not stay up over it.
  SetBusyPointer(false);
  MsgBox(SaveErrorText(result), MsgButtons::Ok, MsgIcon::Exclamation);
  return false;
}

bool SaveFileWithMessage(const QString& path, const QByteArray& bytes) {
  return ReportSaveResult(SafeWriteFile(path, bytes));
}

QByteArray MakePNGIconData(bool adam7) {
  Workspace& w = W();
  const IconRecord& ic = w.Icon();
  QImage argb(ic.Width, ic.Height, QImage::Format_ARGB32);
  for (int y = 0; y < ic.Height; ++y) {
    auto* dst = reinterpret_cast<QRgb*>(argb.scanLine(y));
    const uint32_t* img = w.Pic_Image.Row(y);
    for (int x = 0; x < ic.Width; ++x) {
      // Without a 32-bit alpha, the mask alone decides: white mask gives alpha 0, else 255.
      const int a = ic.BitCount == 32 ? AlphaAt(w, x, y) : (IsWhite(w.Pic_Mask.Point(x, y)) ? 0 : 255);
      dst[x] = (static_cast<QRgb>(a) << 24) | (img[x] & 0x00FFFFFFu);
    }
  }
  return EncodeRgbaPngStream(argb, adam7);
}

void BuildSavePalette(std::vector<uint8_t>& map) {
  Workspace& w = W();
  IconRecord& ic = w.Icon();
  const int W_ = ic.Width, H = ic.Height;
  // Skipped pixels keep index 0, since the map starts zero-filled.
  map.assign(static_cast<size_t>(W_) * H, 0);
  CollectImageColors();
  PaletteRow& row = w.Palette();
  // A 1-bit save uses fixed black and white and leaves the map untouched.
  if (ic.BitCount == 1) {
    row[kPaletteBase] = 0;
    row[kPaletteBase + 1] = 0xFFFFFF;
    return;
  }
  if (ic.BitCount != 4 && ic.BitCount != 8) return;
  const int capacity = 1 << ic.BitCount;
  const int used = std::clamp<int>(ic.ColorsUsed, 0, capacity);
  // Walking y upward from the bottom makes r the file row.
  for (int y = H - 1; y >= 0; --y) {
    const int r = H - 1 - y;
    const uint32_t* img = w.Pic_Image.Row(y);
    for (int x = 0; x < W_; ++x) {
      const Rgb px = FromQRgb(img[x]);
      const Rgb mk = w.Pic_Mask.Point(x, y);
      // An inverted pixel is the table's white under a set mask bit; every
      // other pixel under a set mask bit is transparent (index 0, black).
      const bool inverted = IsWhite(mk) && px == 0xFFFFFF;
      // Transparent pixels, and black pixels under any non-black mask, stay at index 0.
      if ((IsWhite(mk) && !inverted) || (px == 0 && mk != 0)) continue;
      int index = -1, best = INT_MAX;
      for (int k = 0; k < used; ++k) {
        const Rgb t = row[kPaletteBase + k];
        if (t == px) { index = k; break; }
        // Empty entries are never chosen as nearest, and an inverted pixel accepts only an exact
        // match, so with no white in the table it stays at 0.
        if (t < 0 || inverted) continue;
        // A colour missing from the table takes the nearest table colour.
        const int d = ColorDistance(RedOf(px), GreenOf(px), BlueOf(px), RedOf(t), GreenOf(t), BlueOf(t));
        // Equal distances keep the earlier entry.
        if (d < best) { best = d; index = k; }
      }
      map[static_cast<size_t>(r) * W_ + x] = static_cast<uint8_t>(std::max(index, 0));
    }
  }
  // Entries past the used count are saved as black.
  for (int k = used; k < capacity; ++k) row[kPaletteBase + k] = 0;
}

QByteArray BuildIconFileBytes() {
  // The channel view is settled before the slot's size is read or any pixel is copied.
  SettleChannelView();
  const IconRecord& ic = W().Icon();
  if (ic.Width == 256 && ic.Height == 256) {
    SetBusyPointer(true);
    QByteArray b = PngImageFileBytes();
    SetBusyPointer(false);
    return b;
  }
  return BmpImageFileBytes();
}

bool SaveIconFile(const QString& path) {
  SettleChannelView();
  const IconRecord& ic = W().Icon();
  // Every size other than 256 x 256 takes the BMP path.
  if (!(ic.Width == 256 && ic.Height == 256)) return SaveIconBmpFile(path);
  SetBusyPointer(true);
  const bool ok = SaveFileWithMessage(path, PngImageFileBytes());
  SetBusyPointer(false);
  return ok;
}

bool SaveIconBmpFile(const QString& path) {
  const QByteArray bytes = BmpImageFileBytes();
  return SaveFileWithMessage(path, bytes);
}

}  // namespace gly
