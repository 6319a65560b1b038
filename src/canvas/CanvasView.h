#pragma once
// The zoomed canvas: sizing of the working pictures and the composed view.
#include <QString>

namespace gly {

// Sizes every working picture to the current slot's icon size and clears it
// ("1" and "3" first recompute the zoom).
void SetPicSize(const QString& mode);

}  // namespace gly

namespace gly {

// Recomposes the zoomed canvas (pattern, mask AND, image XOR, grid) into the
// back buffer and onto Pic_Edit.  rebuild: rebuild the pattern first.
void RefreshEditArea(bool rebuild);
// Recomputes the zoom for the icon's size.
void SetZoom();
// Gives Pic_TempXP and Imag_XpCopy the icon size.
void SetXpCopySize();
// Redraws the scratch thumbnail Pic_Icons (mask AND, image XOR).
void UpdateIconThumb();
// Redraws the real-size preview window.
void UpdatePreview(bool place, bool hovered);
// Recomputes the canvas frame and redraws it with the canvas.
void RedrawEditFrame();
// Raised frames around the previous and the current strip cell.
void DrawIconSelectFrame();

}  // namespace gly
