/*
 * Reads a one-image icon file and carries it into the current slot of W(). ReadSingleImageIcon
 * loads the bytes, up to kMaxIconFileBytes, and parses them. ApplyIconPalette then fills the
 * slot's record and palette row, and ApplyIconTransparency paints Pic_Image and Pic_Mask.
 * FillPaletteRest trims a 4- or 8-bit table at its first long run of black or white. The
 * converters work on raw bytes after the 6-byte directory and 16-byte entry: ExtractPngFromIco
 * copies them out, and IcoToBmpFile puts a 54-byte BMP header before the image's table and pixels.
 */
#include "iconfile/IconReader.h"

#include <QFile>

#include "document/Workspace.h"
#include "colour/ColourValues.h"
#include "iconfile/ColourCalls.h"
#include "iconfile/PngGlue.h"
#include "platform/AppFolder.h"
#include "platform/BmpFile.h"
#include "platform/RecordFile.h"
#include "platform/SafeFile.h"

namespace gly {

std::optional<ParsedIcon> ReadSingleImageIcon(const QString& path, QString* why) {
  QByteArray bytes;
  if (!ReadWholeFile(path, bytes, kMaxIconFileBytes)) {
    // why is optional, so it is only written when the caller passed one.
    if (why) *why = QStringLiteral("cannot be read");
    return std::nullopt;
  }
  return ParseSingleImageIcon(bytes, why);
}

void ApplyIconPalette(const ParsedIcon& icon) {
  Workspace& w = W();
  IconRecord& ic = w.Icon();
  PaletteRow& row = w.Palette();
  ic.Width = static_cast<int16_t>(icon.width);
  ic.Height = static_cast<int16_t>(icon.height);
  ic.BitCount = static_cast<int16_t>(icon.bitCount);
  // Entries 2 to 17 always take the 16 standard colours; the icon's own table is cleared up to
  // entry 273 next, so a smaller table leaves no stale entries.
  for (int k = 0; k < 16; ++k) row[2 + k] = kStandardColours[k];
  for (int e = kPaletteBase; e <= 273; ++e) row[e] = kNoColour;
  switch (icon.bitCount) {
    // A monochrome slot always shows black and white, whatever the file's two entries hold.
    case 1:
      row[kPaletteBase] = 0;
      row[kPaletteBase + 1] = 0xFFFFFF;
      ic.ColorsUsed = 2;
      break;
    case 4:
    case 8:
      for (size_t k = 0; k < icon.table.size(); ++k) row[kPaletteBase + static_cast<int>(k)] = icon.table[k];
      FillPaletteRest();
      break;
    default:
      // Deeper images take row 0 of PaletteTable for the icon's table.
      for (int e = kPaletteBase; e <= 273; ++e) row[e] = w.PaletteTable[0][e];
      break;
  }
  SetColorPalette(false, false);
}

void LoadIconPalette(const QString& path, bool& notIcon, bool& png) {
  // Both flags are reset first, so a failed read never reports a value from an earlier call and
  // leaves the slot untouched.
  notIcon = false;
  png = false;
  const auto icon = ReadSingleImageIcon(path);
  if (!icon) {
    notIcon = true;
    return;
  }
  png = icon->kind == IconImageKind::Png;
  ApplyIconPalette(*icon);
}

void FillPaletteRest() {
  Workspace& w = W();
  IconRecord& ic = w.Icon();
  PaletteRow& row = w.Palette();
  // Depth is capped at 8, so only 4- and 8-bit slots are trimmed.
  const int bits = std::min<int>(ic.BitCount, 8);
  if (bits != 4 && bits != 8) return;
  const int n = 1 << bits;
  // Two runs, of black and of white entries; a fourth equal entry in a row
  // (a third from entry 200 on) ends the table at the run's start.
  int blackStart = -1, blackLen = 0, whiteStart = -1, whiteLen = 0;
  // No qualifying run keeps all n entries in use.
  int used = n;
  for (int k = 0; k < n; ++k) {
    const Rgb c = row[kPaletteBase + k];
    int stopAt = -1;
    auto step = [&](Rgb colour, int& start, int& len) {
      if (c == colour) {
        if (start < 0) { start = k; len = 0; }
        else {
          ++len;
          // A run starts with len 0, so len 3 is its fourth equal entry. Example: entries 10 to 13
          // black gives start 10, then len 1, 2, 3 at k 13, so stopAt 10 and used 11: one entry of
          // the run stays.
          if ((k < 200 && len == 3) || (k >= 200 && len == 2)) stopAt = start;
        }
      } else {
        // A differing entry restarts the run; black and white never match together, so each k
        // resets at least one run.
        start = -1;
        len = 0;
      }
    };
    step(0, blackStart, blackLen);
    step(0xFFFFFF, whiteStart, whiteLen);
    if (stopAt >= 0) {
      used = stopAt + 1;
      break;
    }
  }
  ic.ColorsUsed = used;
  for (int k = used; k < n; ++k) row[kPaletteBase + k] = kNoColour;
}

void ApplyIconTransparency(const ParsedIcon& icon) {
  Workspace& w = W();
  // Only the part covered by both the icon and the canvas is copied.
  const int iw = std::min(icon.width, w.Pic_Image.Width());
  const int ih = std::min(icon.height, w.Pic_Image.Height());
  // XOR white under a set AND bit inverts the screen (the I-beam cursor's
  // pixels): the canvas keeps it as white over a white mask where the
  // image can hold it.
  const bool inversion = icon.kind == IconImageKind::Bmp && ImageKeepsInversion(icon.width, icon.height, icon.bitCount);
  // A monochrome image holds only the program's black and white: each of
  // its two entries shows the nearer of them (entry 0 black and entry 1
  // white when both are nearer the same), so that its pixels show what its
  // file will hold.
  const bool mono = icon.kind == IconImageKind::Bmp && icon.bitCount == 1 && icon.table.size() == 2;
  Rgb monoColour[2] = {0, 0xFFFFFF};
  if (mono) {
    for (int k = 0; k < 2; ++k) {
      const Rgb t = icon.table[static_cast<size_t>(k)];
      const int toBlack = ColorDistance(RedOf(t), GreenOf(t), BlueOf(t), 0, 0, 0);
      const int toWhite = ColorDistance(RedOf(t), GreenOf(t), BlueOf(t), 255, 255, 255);
      // A tie goes to black, since white needs a strictly smaller distance.
      monoColour[k] = toWhite < toBlack ? 0xFFFFFF : 0;
    }
    if (monoColour[0] == monoColour[1]) {
      monoColour[0] = 0;
      monoColour[1] = 0xFFFFFF;
    }
  }
  auto xorColour = [&](QRgb c) -> Rgb {
    const Rgb rgb = FromQRgb(c);
    // In a mono image, a pixel equal to table entry 0 shows monoColour[0]; every other pixel shows
    // monoColour[1].
    return mono ? monoColour[rgb == icon.table[0] ? 0 : 1] : rgb;
  };
  for (int y = 0; y < ih && y < w.Pic_Mask.Height(); ++y) {
    const auto* colour = reinterpret_cast<const QRgb*>(icon.colour.constScanLine(y));
    for (int x = 0; x < iw && x < w.Pic_Mask.Width(); ++x) {
      // transparent is indexed by the icon's full width, not the clipped iw.
      if (icon.transparent[static_cast<size_t>(y) * icon.width + x]) {
        const bool inverted = inversion && xorColour(colour[x]) == 0xFFFFFF;
        w.Pic_Image.SetPixel(x, y, inverted ? 0xFFFFFF : 0);
        w.Pic_Mask.SetPixel(x, y, 0xFFFFFF);
      } else {
        // Opaque pixels of other images keep what Pic_Image already holds; only the mask changes.
        if (mono) w.Pic_Image.SetPixel(x, y, xorColour(colour[x]));
        w.Pic_Mask.SetPixel(x, y, 0);
      }
    }
  }
}

void LoadIconImageFile(const QString& path) {
  const auto icon = ReadSingleImageIcon(path);
  if (icon) ApplyIconTransparency(*icon);
}

std::optional<QImage> LoadIconColourPicture(const QString& path) {
  const auto icon = ReadSingleImageIcon(path);
  if (!icon) return std::nullopt;
  return icon->colour;
}

bool ExtractPngFromIco(const QString& iconPath, const QString& pngPath) {
  QByteArray bytes;
  // A file of 22 bytes or less holds nothing after the entry. The old PNG file is removed before
  // writing, and success needs every byte written.
  if (!ReadWholeFile(iconPath, bytes, kMaxIconFileBytes) || bytes.size() <= 22) return false;
  QFile::remove(pngPath);
  QFile out(pngPath);
  if (!out.open(QIODevice::WriteOnly)) return false;
  return out.write(bytes.mid(22)) == bytes.size() - 22;
}

void IcoToBmpFile(const QString& iconPath, const QString& bmpPath, bool& is32, bool alpha) {
  QByteArray bytes;
  if (!ReadWholeFile(iconPath, bytes, kMaxIconFileBytes) || bytes.size() < 22) return;
  const auto* p = reinterpret_cast<const uint8_t*>(bytes.constData());
  // Width and height bytes both 0 mean 256 x 256, handled as a PNG image.
  if (p[6] == 0 && p[7] == 0) {
    // A PNG image: through a PNG file and a picture conversion.
    const QString png = AppFolder() + "/Bmptemptemp.png";
    if (ExtractPngFromIco(iconPath, png)) {
      QByteArray stream;
      if (ReadWholeFile(png, stream)) {
        if (auto d = DecodePngStream(stream)) WriteBmp24(bmpPath, Picture(d->pixels.convertToFormat(QImage::Format_RGB32)));
      }
    }
    // The temporary PNG is removed whether or not the conversion succeeded.
    QFile::remove(png);
    return;
  }
  QString file = iconPath;
  is32 = false;
  // Offset 22 + 14 is the bit count of the image's 40-byte header.
  if (bytes.size() >= 62 && GetLE16(p + 22 + 14) == 32) {
    // The blended picture, without touching the current slot's alpha.
    (void)alpha;
    // The bytes read next come from Xptemp.ico in the app folder instead of iconPath, and is32
    // reports this path to the caller.
    MakeXpPreviewIcon(iconPath, true, true);
    file = AppFolder() + "/Xptemp.ico";
    is32 = true;
    if (!ReadWholeFile(file, bytes, kMaxIconFileBytes) || bytes.size() < 62) return;
    p = reinterpret_cast<const uint8_t*>(bytes.constData());
  }
  if (bytes.size() < 62) return;
  const int w = p[6] ? p[6] : 256, h = p[7] ? p[7] : 256;
  const int bits = GetLE16(p + 22 + 14);
  // The AND mask has 1 bit a pixel, rows padded to 32 bits: 32 x 32 gives 4 x 1 x 32 = 128 bytes.
  const int64_t maskSize = 4LL * ((w + 31) / 32) * h;
  // Everything after the 62 header bytes except the mask, so the colour table is included. Example
  // 32 x 32 at 4 bits: 64 + 512 = 576.
  const int64_t dataLen = bytes.size() - 62 - maskSize;
  if (dataLen <= 0) return;
  const int tableBytes = bits == 1 ? 8 : bits == 4 ? 64 : bits == 8 ? 1024 : 0;
  QByteArray hdr(54, '\0');
  hdr[0] = 'B';
  hdr[1] = 'M';
  PutLE32(hdr, 2, 54 + dataLen);
  // Pixels start after any colour table: 54 + 64 = 118 at 4 bits.
  PutLE32(hdr, 10, bits == 24 ? 54 : (bits <= 8 ? 54 + 4 * (1 << bits) : 54));
  PutLE32(hdr, 14, 40);
  PutLE32(hdr, 18, p[6]);
  // The entry's height, not the header's doubled one, so the BMP shows only the colour rows.
  PutLE32(hdr, 22, p[7]);
  PutLE16(hdr, 26, 1);
  PutLE16(hdr, 28, bits);
  // Table bytes excluded: 576 − 64 = 512 in the example above.
  PutLE32(hdr, 34, dataLen - tableBytes);
  PutLE32(hdr, 38, 2834);
  PutLE32(hdr, 42, 2834);
  QFile::remove(bmpPath);
  QFile out(bmpPath);
  if (!out.open(QIODevice::WriteOnly)) return;
  out.write(hdr);
  out.write(bytes.mid(62, static_cast<qsizetype>(dataLen)));
}

}  // namespace gly
