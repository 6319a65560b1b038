#include "canvas/Shapes.h"

#include <algorithm>
#include <cstdlib>

#include "document/Workspace.h"
#include "canvas/ToolModel.h"

namespace gly {

namespace {
int Sign(int v) { return (v > 0) - (v < 0); }
}  // namespace

void RubberBandShape(int shift, double x, double y) {
  Workspace& w = W();
  Adjust_X_and_Y(x, y, w.SelX2, w.SelY2, 0);
  if (shift & 1) MakeSquareRect();
}

void MakeSquareRect() {
  Workspace& w = W();
  const int s = std::max(std::abs(w.SelX2 - w.SelX1), std::abs(w.SelY2 - w.SelY1));
  w.SelX2 = w.SelX1 + Sign(w.SelX2 - w.SelX1) * s;
  w.SelY2 = w.SelY1 + Sign(w.SelY2 - w.SelY1) * s;
}

void DrawShapeOnMouseUp(int& x1, int& y1, int& x2, int& y2) {
  Workspace& w = W();
  SelectionCoords(true, x1, y1, x2, y2, false);
  if (x1 > x2) SwapInt(x1, x2);
  if (y1 > y2) SwapInt(y1, y2);
  if (w.PenSize > 1) {
    const int grow = w.PenSize / 2 + 1;
    x1 -= grow;
    y1 -= grow;
    x2 += grow;
    y2 += grow;
  }
}

}  // namespace gly
