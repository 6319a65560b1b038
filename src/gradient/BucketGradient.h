#pragma once
// The paint bucket's gradient: the current gradient rendered into the
// scratch picture Pic_TempImage, from which the bucket carries it into the
// filled area.  For now every style renders as a plain two-colour linear
// blend; the shaped styles come with the gradient engine.
#include <cstdint>

namespace gly {

// Renders the gradient into Pic_TempImage, sized to the icon: the blend
// runs from the first colour at (x1, y1) to the second at (x2, y2) (icon
// pixels, taken as whole numbers) and is constant across that direction;
// pixels before the start or past the end keep the end colours.  With the
// gradient's colour group 0 the two colours are first taken from the left
// and right mouse-button colours; Transpose and the reversed bucket
// directions (4 to 7) exchange them.  The bucket passes mode 1 and flag1,
// flag2 false; paletteCheck is the renderer's palette flag (the plain blend
// leaves it alone).
void BucketGradientFill(int mode, int x1, int y1, int x2, int y2, bool& paletteCheck, bool flag1, bool flag2);

// Whether the gradient's style is the linear one (21); a style not set yet
// (below 21) counts as linear, the style the gradient tool starts with.
bool LinearGradientStyle();

}  // namespace gly
