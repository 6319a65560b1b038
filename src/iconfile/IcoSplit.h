#pragma once
// Splitting an icon or cursor file of several images into its images.
#include <QByteArray>
#include <vector>

#include "iconfile/IconFound.h"

namespace gly {

// Takes every image of an .ico or .cur file in directory order.  `pattern`
// is the icon-file pattern; a cursor file starts with the same bytes but its
// type word 2.  False when data does not start with either.  Where each
// image starts and ends is ProbeListedImage's to say; an entry that names
// no whole image inside the file is skipped, and a directory that names
// more than the search's limits allow lists its first ones (FoundList).
// Width, height and depth come from each image's own header.
bool SplitIconBytes(const QByteArray& data, const QByteArray& pattern, std::vector<FoundImage>& found);

}  // namespace gly
