#pragma once
// The shape tools (Line, Rectangle, Filled Rectangle, Ellipse, Filled
// Ellipse) and the Gradient tool's direction, dragged out on the canvas over
// an inverting rubber band and drawn into the working pictures at the
// mouse-up.
//
// The shapes are drawn with the picture's one line, box and ellipse
// rasteriser (platform/Picture.h).  A wide pen is centred on the outline: a
// Rectangle at pen 3 has a 3-pixel border, one pixel outside the dragged
// box, one on it and one inside; the redraw rectangle allows PenSize \ 2 + 1
// pixels around the shape.
#include <cstdint>

namespace gly {

// The ellipse of the drag, written by GetDragRatio: canvas pixels during
// the drag, icon pixels while the shape is drawn (single precision).
struct ShapeDragState {
  float EllipseCX = 0, EllipseCY = 0;
  float EllipseRadius = 0;  // half of the larger side
  float EllipseAspect = 0;  // height / width
  // The width of the rubber-band ellipse drawn at the previous mouse-move of
  // an ellipse drag; 0 when none is on the canvas.
  int16_t EllipseShown = 0;
};
ShapeDragState& ShapeDrag();
// Back to the start of a run.
void ResetShapeDrag();

// One step of a shape drag: the old rubber band goes, the second corner
// (SelX2, SelY2) moves to the centre of the cell under the canvas position
// (x, y), squared with Shift (shift & 1), and the new rubber band is drawn.
void RubberBandShape(int shift, double x, double y);
// Draws the rubber band of the current drag rectangle on the canvas in
// invert mode (drawing it twice removes it): a line for the Line tool, a
// line and a dotted box for the Gradient tool, the box for the others.  A
// drag with both corners on one cell shows nothing.  (x, y) are not used.
void DrawDragOutline(double x = 0, double y = 0);
// Makes the drag rectangle square by moving its second corner; a drag with
// no extent in one direction keeps that coordinate (a line stays a line).
void MakeSquareRect();
// The ellipse inscribed in the rectangle (x1, y1)-(x2, y2) into the ellipse
// record; flag receives the width, 0 (and the record unchanged) when the
// rectangle has no width.
void GetDragRatio(int x1, int y1, int x2, int y2, int& flag);
// Draws the finished shape of the current tool into Pic_Image, Pic_Mask
// and, for a 32-bit icon, Pic_TempXP, and hands back the icon-pixel
// rectangle to redraw (corners in order, grown for a wide pen).
void DrawShapeOnMouseUp(int& x1, int& y1, int& x2, int& y2);
// Whether DrawShapeOnMouseUp would change any pixel of the icon now (the
// drag rectangle and pictures as they stand; nothing is changed).
bool ShapeChangesPixels();

}  // namespace gly
