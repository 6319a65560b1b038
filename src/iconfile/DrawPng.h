#pragma once
// Painting decoded PNG images pixel by pixel: the colours of the PNG image
// inside a one-image 256x256 icon file blended over a background colour, and
// the transparency mask of a .png file.
#include <QString>
#include <cstdint>

#include "iconfile/Memory.h"
#include "iconfile/Png.h"
#include "platform/Picture.h"

namespace gly {

// Paints the PNG stream stored from offset 22 of the one-image icon file at
// (0, 0) of `dc`, blended over `background`.  A file that holds no valid
// stream paints nothing.
void DrawIcoPng(const QString& iconPath, Picture& dc, Rgb background);
// Paints the transparency mask of the .png file at (0, 0) of `dc`: white
// where a pixel is fully transparent, black elsewhere.  `background` has no
// effect on the mask.
void DrawPngFile(const QString& pngPath, Picture& dc, Rgb background);

// The painters.  palette and pixels are the outputs of PNG::LoadPNGData,
// alpha is PaintedAlpha of its alpha output; trnsLength is
// PNG::TRNSLength() (0 when the stream had no tRNS chunk): a palette index
// below it takes its alpha from the table, any other index is opaque.
// Types 0 and 2 take the colour key's alpha, one byte a pixel, when alpha
// holds one for every pixel, and are opaque otherwise.  Pixels outside
// `dc` are not painted; arrays too short for the image paint nothing.
//
// Colour: each pixel blended over (bgRed, bgGreen, bgBlue) with f = a/255 in
// single precision; a grey or RGB pixel that matches the key is the
// background, any other is painted as it is.
void PaintPngPixelsIco(Picture& dc, const ByteArray& palette, const ByteArray& pixels, const ByteArray& alpha,
                       int64_t trnsLength, int32_t colorType, int32_t width, int32_t height, bool useAlpha,
                       int bgRed, int bgGreen, int bgBlue);
// Mask: white where the pixel's alpha is 0 (a keyed pixel too), black
// elsewhere (all black when useAlpha is false).  The background components have no effect.
void PaintPngPixels(Picture& dc, const ByteArray& palette, const ByteArray& pixels, const ByteArray& alpha,
                    int64_t trnsLength, int32_t colorType, int32_t width, int32_t height, bool useAlpha,
                    int bgRed, int bgGreen, int bgBlue);

// The alpha the painters take after a load: PNG::KeyAlpha() for grey and RGB
// images (empty without a key: a key out of range for the depth matches no
// pixel), the decoded alpha for the other types.
const ByteArray& PaintedAlpha(const PNG& png, const ByteArray& alpha);

// One channel of a pixel with alpha a blended over the background channel:
// f = a/255 and g = 1 - f held in single precision, f*c + g*b rounded with
// halves to even.
int BlendChannel(int c, int a, int b);

}  // namespace gly
