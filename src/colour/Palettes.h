#pragma once
// Default palettes and palette files.
//
// Row 0 of PaletteTable holds the default palette, built at start-up; the
// slot rows start as copies of it.  A palette file (.pal) holds the 274
// entries 0..273 of a row as signed 32-bit values at offsets 4k (-1 for an
// empty entry; entry 18 + k is colour k) and the colour count as a signed
// 16-bit value at offset 1096: 1098 bytes.  A file of 256 colours also
// carries the upper half of entry 274 and is 1100 bytes long; the count is
// read as 32 bits, missing bytes counting as zero, so both read alike.  The
// favourite colours are such a file, "favocolor.pal" in the program folder.
#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

#include "document/Workspace.h"

namespace gly {

// Row 0: the sixteen standard colours at entries 2..17 and again at 18..33,
// then the 240 colours of "Duzode.tab" (position 3000) at 34..273 (black
// where the file gives none); then every slot row takes entries 2..273.
void InitDefaultPalettes();

// "SAVE" writes the current slot's palette (or, for a 24- or 32-bit slot or
// an empty palette, the default palette with the count 255) to a file the
// user chooses, or with toFavorites to the favourite colours.  "GET" loads a
// palette file into the current slot as one undoable edit; the pixels of a
// 4- or 8-bit icon follow the new colours.  Other modes do nothing.
void SaveGetColorPalette(const QString& mode, bool toFavorites);

// Before favocolor.pal is replaced: offers to keep it under the first free
// name favocolor_001.pal .. favocolor_999.pal (No deletes it).  False when
// the old favourites could not be kept (every name taken, or the rename
// failed): they are then left in place and must not be replaced.
bool BackupFavoriteColors();

// The path of the favourite colours file.
QString FavoriteColorsPath();

// ---- the file layout, in memory ----

constexpr int kPaletteFileEntries = 274;  // entries 0..273
constexpr int kPaletteFileLength = 1098;  // 1100 for 256 colours

struct PaletteFileData {
  std::array<int32_t, kPaletteFileEntries> entries{};
  // The entries a reader takes: up to and including the first -1.
  int entriesRead = 0;
  int32_t count = 0;  // the count field, read as 32 bits
};

// The bytes of a palette file for `count` colours of a row: entries 0 to
// count + 18, -1 for the rest up to 273, the count at 1096.  count is
// limited to 0..256.
QByteArray EncodePaletteFile(const PaletteRow& row, int count);
// Reads palette file bytes; nullopt for a file that is not one (a length
// other than 1098 to 1100 bytes, or an entry that is neither -1 nor a
// colour).
std::optional<PaletteFileData> DecodePaletteFile(const QByteArray& bytes);
// Puts a read palette into a row: the entries taken replace the row's, a
// positive count becomes colorsUsed, limited to what the depth holds (2, 16
// or 256 colours) and to the colours before an empty entry.
void ApplyPaletteFile(const PaletteFileData& file, PaletteRow& row, int32_t& colorsUsed, int bitCount);

}  // namespace gly
