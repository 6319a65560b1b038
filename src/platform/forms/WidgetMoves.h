#pragma once
// How the program's windows show a control that moves.
//
// Qt copies the pixels of a moved opaque control on the window's buffer
// and repaints only what the move uncovered in its parent; it then paints
// that parent by itself, on the belief that nothing lies over it.  In the
// main window controls do lie over such parents: the channel tabs over the
// canvas area's viewport (the canvas moves inside it), the separator above
// the palette over the canvas area, the status area over the palette's
// right end in a short window.  The next repaint of that parent (the first
// Tools pick after the canvas moved, for one) painted it over the tabs and
// the separator, which stayed blank until something repainted them.  The
// program therefore has every move repainted whole, in the stacking order.
namespace gly {

// Called once, before the QApplication is made.
void RepaintMovedControlsWhole();

}  // namespace gly
