#include "canvas/PaintBucket.h"

#include <cmath>

#include "document/Workspace.h"

namespace gly {

void PaintBucketFill(double x, double y, int& x2, int& y2, bool&) {
  const Workspace& w = W();
  if (std::fabs(x) > w.Pic_Edit.Width() || std::fabs(y) > w.Pic_Edit.Height()) return;
  x2 = w.Icon().Width - 1;
  y2 = w.Icon().Height - 1;
}

}  // namespace gly
