#pragma once
// The byte scan: finds the icon images (40-byte BMP headers with their data)
// anywhere in a file's bytes.
#include <QByteArray>
#include <vector>

#include "iconfile/IconFound.h"

namespace gly {

// Searches `data` for the scan pattern (the first four bytes of an icon
// image header) and takes every header that describes an icon of at most
// 255 x 255 pixels whose image lies wholly inside the data, going on five
// bytes before the end of each image taken, up to kMaxFoundIcons images.
// A file of 151 bytes or less is not searched.
std::vector<FoundImage> ScanBytesForIcons(const QByteArray& data, const QByteArray& pattern);

// The size of the BMP icon image described by a 40-byte header at `offset`
// of data, or 0 when the header is not one or its image runs past the end.
qint64 GetDibDataSize(const QByteArray& data, qint64 offset);

}  // namespace gly
