#pragma once
// The pictures of the buttons, frames and pointers, shipped as PNG files in
// the data folder's "Pictures" (made by tools/makepictures from the pixel
// maps in art/).
#include <QImage>
#include <QPoint>
#include <QString>

namespace gly {

// The picture `name` ("ImageList2/3", "Palette/Tool1" ...) in ARGB32; a
// missing or unreadable file gives a transparent picture of `fallback` size.
QImage ShippedPicture(const QString& name, QSize fallback = QSize(16, 16));
// A pointer's hot spot, kept in its file's "HotSpot" text ("x,y"); (0, 0)
// when the file has none.
QPoint ShippedHotSpot(const QString& name);
// The file of picture `name`.
QString ShippedPicturePath(const QString& name);

}  // namespace gly
