// The palette file (.pal) reader: decoding any bytes and putting the result
// into a palette row must never read past the data, and the counted colours
// must always lie in the table without an empty entry.  The favourites
// strip reads the same files by its own rule: only colours, grey elsewhere.
#include <cstddef>
#include <cstdint>

#include "colour/FavouriteColours.h"
#include "colour/Palettes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  for (bool secondPage : {false, true})
    for (gly::Rgb c : gly::FavouriteCells(bytes, secondPage))
      if (c < 0 || c > 0xFFFFFF) __builtin_trap();
  const std::optional<gly::PaletteFileData> file = gly::DecodePaletteFile(bytes);
  if (!file) return 0;
  if (file->entriesRead < 1 || file->entriesRead > gly::kPaletteFileEntries) __builtin_trap();
  for (int bits : {1, 4, 8, 24, 32}) {
    gly::PaletteRow row{};
    for (int k = 0; k < gly::kPaletteEntries; ++k) row[k] = k % 3 == 0 ? gly::kNoColour : k;
    int32_t used = static_cast<int32_t>(size % 300);
    gly::ApplyPaletteFile(*file, row, used, bits);
    const int capacity = bits == 1 ? 2 : bits == 4 ? 16 : 256;
    if (file->count > 0 && (used < 0 || used > capacity)) __builtin_trap();
    for (int k = 0; k < std::min<int32_t>(used, 256); ++k)
      if (row[gly::kPaletteBase + k] == gly::kNoColour) __builtin_trap();
    // What is written back reads the same.
    const int count = std::clamp<int32_t>(used, 0, 256);
    const std::optional<gly::PaletteFileData> again = gly::DecodePaletteFile(gly::EncodePaletteFile(row, count));
    if (!again || again->count != count) __builtin_trap();
  }
  return 0;
}
