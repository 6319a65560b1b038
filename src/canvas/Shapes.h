#pragma once
// The shape tools (Line, Rectangle, Filled Rectangle, Ellipse, Filled
// Ellipse) and the Gradient tool's direction, dragged out on the canvas.
// Completed with the shapes: until then the drag rectangle follows the
// pointer without a rubber band and no shape is drawn.
namespace gly {

// One step of a shape drag: the second corner (SelX2, SelY2) goes to the
// centre of the cell under the canvas position (x, y); square with Shift.
void RubberBandShape(int shift, double x, double y);
// Makes the drag rectangle square by moving its second corner.
void MakeSquareRect();
// Draws the finished shape of the current tool and hands back the icon-pixel
// rectangle to redraw (corners in order).
void DrawShapeOnMouseUp(int& x1, int& y1, int& x2, int& y2);

}  // namespace gly
