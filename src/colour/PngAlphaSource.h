#pragma once
// Where LoadPngAlpha takes the decoded pixels of an icon's PNG stream from.
//
// The program's own PNG reader (iconfile/Png.h) decodes the stream unless
// another decoder is put in its place here.
#include <QByteArray>
#include <QImage>
#include <cstdint>
#include <functional>
#include <optional>

namespace gly {

struct PngAlphaImage {
  int colorType = -1;  // the PNG colour type: 0, 2, 3, 4 or 6
  // The decoded pixels, Format_ARGB32 (not premultiplied), rows from the
  // top.  Needed only for colour types 4 and 6, whose alpha is read from it.
  QImage pixels;
};

// Decodes one PNG stream; nullopt when it does not decode.
using PngAlphaDecoder = std::function<std::optional<PngAlphaImage>(const QByteArray& stream)>;

// The decoder in use (replaceable); empty means the program's own PNG reader.
PngAlphaDecoder& PngAlphaSource();
// A decoder through Qt's PNG reader (libpng), which may be put in the place
// of the program's own (nothing does so by default): the colour type from
// IHDR and the pixels of a type 4 or 6 stream of at most 256 x 256.
std::optional<PngAlphaImage> DecodePngAlphaWithQt(const QByteArray& stream);

// The second half of LoadPngAlpha, on decoded pixels: sets bitCount from the
// colour type and, for types 4 and 6, draws the alpha into Pic_TempXP (or,
// in preview mode, white into the import preview where the alpha is 0) and,
// unless previewMode or noFile, keeps it in the alpha file and the copy.
void LoadPngAlphaPixels(const PngAlphaImage& image, bool previewMode, bool noFile, int16_t& bitCount);

}  // namespace gly
