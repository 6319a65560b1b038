#pragma once
// The end of a paste as the Edit menu runs it, and the palette check of a
// block that brought colours from outside.
#include <QImage>
#include <cstdint>

namespace gly {

// Composes the picture in Pic_Work into a floating block (PasteEndCompose),
// draws it once (UpdatePaste) and shows its marquee; a block that reaches
// beyond the icon keeps Paste enabled and leaves no selection.
void PasteEnd();
// The icon as it was when the last paste came (its slot, picture and mask):
// Delete of the block knows from it whether the icon it leaves is the one
// the paste's undo level holds.
struct PastedOverIcon {
  int slot = -1;
  QImage image, mask;
};
PastedOverIcon& PastedOver();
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
