#pragma once
// The end of a paste as the Edit menu runs it, and the palette check of a
// block that brought colours from outside.
#include <cstdint>

namespace gly {

// Composes the picture in Pic_Work into a floating block (PasteEndCompose),
// draws it once (UpdatePaste) and shows its marquee; a block that reaches
// beyond the icon keeps Paste enabled and leaves no selection.
void PasteEnd();
// Draws the floating block once; the working pictures and the one-step copy
// then take the slot's stored pictures: the icon under the block is the icon
// before the paste.
void UpdatePaste();
// Nothing unless the slot's PasteColorCheck is set; then the colours of the
// rectangle (icon pixels) are counted: the panel is redrawn when they fit,
// else the too-many-colours handling runs (moved handed on).  The check is
// cleared.
void PasteAddColor(int16_t x1, int16_t y1, int16_t x2, int16_t y2, bool moved);

}  // namespace gly
