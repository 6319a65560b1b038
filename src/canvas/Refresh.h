#pragma once
// The one redraw after any change of the current icon's pixels.
namespace gly {

// Makes every view of the icon show the working pictures again: the zoomed
// canvas (with a floating pasted or moved block on top), the canvas frame
// when needed, the scratch thumbnail, the real-size preview and the slot's
// strip cell.  For a 32-bit icon the chosen channel is shown and the real
// colours are put back afterwards.
//
// The four corners of the changed rectangle (icon pixels, any order) are
// ordered and clipped in place, so the caller sees them changed: x1 <= x2,
// y1 <= y2, x1 and y1 at least 0, x2 at most Width - 1, y2 at most
// Height - 1.  The redraw itself always covers the whole icon.
void RefreshRegion(int& x1, int& y1, int& x2, int& y2);

// The current slot's cell of the open-icon strip takes the picture that the
// real-size preview shows (shown stretched in its cell).
void UpdateIconImageThumb();

// Whether the redraw also recomputes the canvas frame: the first redraw
// after the slot changed, whenever no pasted block floats, while a slot is
// loading and while the undo store or a size change asks for it.
bool FrameRedrawNeeded();

}  // namespace gly
