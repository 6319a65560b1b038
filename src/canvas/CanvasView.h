#pragma once
// The zoomed canvas: sizing of the working pictures and the composed view.
#include <QString>

namespace gly {

// Sizes every working picture to the current slot's icon size and clears it
// ("1" and "3" first recompute the zoom).
void SetPicSize(const QString& mode);

}  // namespace gly
