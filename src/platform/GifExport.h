#pragma once
// The GIF writer of the picture-control adapter.
#include <QByteArray>
#include <QImage>

#include "platform/Rgb.h"

namespace gly {

// The picture as a GIF file: a GIF89a in which transparentColour (>= 0) is
// the transparent colour, or a GIF87a for -1.  Its own colours when it holds
// at most 256 of them (the transparent colour counted), else a fixed colour
// cube.  Empty for a picture outside 1..65535 pixels a side.
QByteArray EncodeGif(const QImage& image, Rgb transparentColour);

}  // namespace gly
