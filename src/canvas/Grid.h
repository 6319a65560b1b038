#pragma once
// The canvas's dot pattern under transparent pixels (Pic_Grid) and the pixel
// grid of lines or dots drawn over the composed canvas.
#include "platform/Picture.h"

namespace gly {

// The pattern's plain colour under transparent pixels.
constexpr Rgb kPatternColour = RGB(226, 226, 226);

// Builds the dot pattern in Pic_Grid for the icon size and zoom: one dot in
// GridDotColor per zoomed cell, one pixel left of the cell's centre.  Icons
// above 128 x 128 get the plain pattern colour without dots.  Nothing while
// NoGridView is set.
void DrawGridPicture();
// Draws the grid on a picture of canvas size while View > Grid is checked:
// lines on the last column and row of every cell (Line Grid), or one dot at
// the first column of every cell row's last line (Dotted Grid).  Nothing
// while NoGridView is set.
void DrawGridLines(Picture& target);
// The same, only inside the canvas rectangle (x, y, w, h).
void DrawGridLinesIn(Picture& target, int x, int y, int w, int h);
// The grid as it is drawn now: whether it shows, lines or dots, the spacing
// of its cells and its colour (a 256 x 256 icon at zoom 2 is drawn with the
// spacing of zoom 4, and in RGB(210, 210, 210)).
struct GridSpec {
  bool On = false;
  bool Lines = true;
  int Spacing = 0;
  int IconWidth = 0, IconHeight = 0;
  uint32_t Colour = 0;  // as a picture pixel
};
GridSpec CurrentGrid();
// Draws the grid's pixels of canvas row y between x0 and x1 (excluded).
void DrawGridRow(uint32_t* row, int y, int x0, int x1, const GridSpec& grid);

// View items 7 (Line Grid) and 8 (Dotted Grid): switches the style and
// redraws; choosing the checked item changes nothing.
void SetGridStyle(int item);

}  // namespace gly
