#pragma once
// Splitting an icon or cursor file of several images into its images.
#include <QByteArray>
#include <vector>

#include "iconfile/IconFound.h"

namespace gly {

// Takes every image of an .ico or .cur file in directory order.  `pattern`
// is the icon-file pattern; a cursor file starts with the same bytes but its
// type word 2.  False when data does not start with either.  Entries whose
// offset and size do not name a whole image inside the file are skipped (a
// size short of the image's own needs is read whole, ProbeListedImage);
// width, height and depth come from each image's own header.
bool SplitIconBytes(const QByteArray& data, const QByteArray& pattern, std::vector<FoundImage>& found);

}  // namespace gly
