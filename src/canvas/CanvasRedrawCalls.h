#pragma once
// Canvas state and drawing that the shell's redraw and undo store use: the
// off-screen composition buffer, the preview window's real-size picture, the
// grid lines and the canvas flags read outside the canvas.
#include "platform/Picture.h"
#include "platform/Rgb.h"

#include <cstdint>

namespace gly {

// FormTemp.Pic_TranTemp: the canvas is composed here (pattern, mask AND,
// image XOR, grid) and then copied to Pic_Edit in one transfer.
Picture& Pic_TranTemp();
// Dialog1.Picture1: the current icon at one screen pixel per icon pixel, as
// UpdatePreview last drew it.
Picture& PreviewPicture1();

// The canvas is smaller than twice the icon: no pattern and no grid.
inline bool NoGridView = false;
// A screen capture is being pasted; the preview window shows the capture.
inline bool GraspPasteOn = false;
// 1 while a typed text block floats over the icon.
inline uint8_t TextBlockState = 0;
// Select All made the current selection.
inline bool SelectAllOn = false;

// View > Grid (item 6) and View > Line Grid (item 7; off means Dotted Grid).
inline bool GridOn = true;
inline bool LineGrid = true;
inline Rgb GridLineColor = RGB(190, 190, 190);

// Draws the pixel grid onto a picture of canvas size: lines on the last
// column and row of every zoomed cell, or dots for the dotted grid; nothing
// when NoGridView is set or the grid is off.  A 256 x 256 icon at zoom 2 gets
// lines every 4 canvas pixels in a lighter grey.
void DrawGridLines(Picture& target);

}  // namespace gly
