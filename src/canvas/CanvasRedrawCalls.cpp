#include "canvas/CanvasRedrawCalls.h"

#include "app/Workspace.h"

namespace gly {

Picture& Pic_TranTemp() {
  static Picture pic;
  return pic;
}

Picture& PreviewPicture1() {
  static Picture pic;
  return pic;
}

void DrawGridLines(Picture& target) {
  if (NoGridView) return;
  const Workspace& w = W();
  const int iw = w.Icon().Width, ih = w.Icon().Height;
  int z = w.ZoomFactor;
  if (iw == 256 && ih == 256) {
    if (z == 2) z = 4;
    GridLineColor = RGB(210, 210, 210);
  }
  if (!GridOn || z < 1) return;
  const int tw = target.Width(), th = target.Height();
  const int savedMode = target.DrawMode, savedWidth = target.DrawWidth, savedStyle = target.DrawStyle;
  target.DrawMode = kDrawCopyPen;
  target.DrawWidth = 1;
  target.DrawStyle = kStyleSolid;
  if (LineGrid) {
    for (int i = 1; i <= iw; ++i) target.Line(z * i - 1, 0, z * i - 1, th, GridLineColor);
    for (int j = 1; j <= ih; ++j) target.Line(0, z * j - 1, tw, z * j - 1, GridLineColor);
  } else {
    for (int j = 0; j < ih; ++j)
      for (int i = 0; i < iw; ++i) target.PSet(z * i, z * j - 1, GridLineColor);
  }
  target.DrawMode = savedMode;
  target.DrawWidth = savedWidth;
  target.DrawStyle = savedStyle;
}

}  // namespace gly
