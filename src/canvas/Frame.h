#pragma once
// The raised frame around the canvas with its fading drop shadow, the boxes
// around the open-icon strip's cells, and tiled background pictures.
//
// A frame is a list of one-pixel lines (FrameLine); drawing them on a
// Picture is what the tests see, and the viewport paints the same lines on
// the screen.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/Picture.h"
#include "platform/Rgb.h"

namespace gly {

// One horizontal or vertical run of pixels: x, y, width, height (one of
// them 1), in one colour.
struct FrameLine {
  int x = 0, y = 0, w = 0, h = 0;
  Rgb colour = 0;
};

// The lines of a one-pixel box from (x1, y1) to (x2, y2): top and left in c1,
// bottom and right (with the bottom-right corner) in c2.  A negative colour
// becomes white or black by the style (style 1: c1 white, c2 black; any
// other style: c2 white, c1 black).
std::vector<FrameLine> Box3DLines(double x1, double y1, double x2, double y2, Rgb c1, Rgb c2, uint8_t style);
void Draw3DBox(Picture& surface, double x1, double y1, double x2, double y2, Rgb c1, Rgb c2, uint8_t style);

// The shadow's four colour steps over a plain background colour, or the
// fixed steps over a background picture.
std::array<Rgb, 4> ShadowSteps(Rgb background, bool plainBackground);
// The frame and shadow for the outer corners (x1, y1), (x2, y2).
std::vector<FrameLine> EditBorderLines(int x1, int y1, int x2, int y2, Rgb background, bool plainBackground);
void DrawEditBorder(Picture& surface, int x1, int y1, int x2, int y2, Rgb background, bool plainBackground);
// Draws lines on a picture (clipped).
void DrawFrameLines(Picture& surface, const std::vector<FrameLine>& lines);

// The frame around the canvas as it stands inside the viewport.
std::vector<FrameLine> CanvasFrameLines();

// Covers the target with copies of the tile from (0, 0); the last row and
// column may overhang.  Every caller passes divisor 1.
void TileBackground(Picture& target, const Picture& tile, uint8_t divisor);

}  // namespace gly
