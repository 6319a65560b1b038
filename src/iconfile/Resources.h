#pragma once
// Icons and cursors in the resources of program files and libraries (PE32,
// PE32+ and NE files).
#include <QByteArray>
#include <vector>

#include "iconfile/IconFound.h"

namespace gly {

// Lists the icon and cursor groups of the file (each language version of a
// group counts as a group), each group's images in directory order, then
// every icon or cursor image that no group names.  False when data is not a
// PE or NE file or holds no icon or cursor image.  Every offset, address,
// count and size is checked against the file.  An image several entries
// name is listed for each of them, within the search's limits (FoundList):
// directories that would list more list their first ones.
bool ReadResourceIcons(const QByteArray& data, std::vector<FoundImage>& found);

}  // namespace gly
