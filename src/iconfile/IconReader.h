#pragma once
// Reading a Single-Image Icon into the current slot, and the converters of
// the open path and the import dialog.
#include <QImage>
#include <QString>
#include <optional>

#include "iconfile/IconFormat.h"

namespace gly {

// Reads the image's size, depth and colour table into the current slot's
// record and palette row.  notIcon: the file holds no one-image icon (the
// slot is then left as it was); png: the image is a PNG stream.
void LoadIconPalette(const QString& path, bool& notIcon, bool& png);
// Fills the record and palette row from an image already checked.
void ApplyIconPalette(const ParsedIcon& icon);
// How many entries of a 4- or 8-bit colour table are in use; the rest empty.
void FillPaletteRest();
// Applies the file's transparency to Pic_Image and Pic_Mask.
void LoadIconImageFile(const QString& path);
void ApplyIconTransparency(const ParsedIcon& icon);
// The colour picture of the file's image (Format_RGB32), as stored.
std::optional<QImage> LoadIconColourPicture(const QString& path);
// Copies the PNG stream of a 256 x 256 icon (bytes 22 to the end) to a file.
bool ExtractPngFromIco(const QString& iconPath, const QString& pngPath);
// Writes the icon's colour image as a .bmp file; is32 tells whether the icon
// was 32-bit.
void IcoToBmpFile(const QString& iconPath, const QString& bmpPath, bool& is32, bool alpha);

// Reads and checks a one-image icon file.
std::optional<ParsedIcon> ReadSingleImageIcon(const QString& path, QString* why = nullptr);

}  // namespace gly
