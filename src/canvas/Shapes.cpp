#include "canvas/Shapes.h"

#include <algorithm>
#include <cstdlib>

#include "document/EditorControls.h"
#include "document/Workspace.h"
#include "canvas/ToolModel.h"
#include "colour/Alpha.h"

namespace gly {

namespace {

constexpr Rgb kBlack = RGB(0, 0, 0);
constexpr Rgb kWhite = RGB(255, 255, 255);

ShapeDragState g_drag;

int Sign(int v) { return (v > 0) - (v < 0); }

bool IsEllipseTool(int tool) { return tool == kToolEllipse || tool == kToolFilledEllipse; }
bool IsFilledTool(int tool) { return tool == kToolFilledRectangle || tool == kToolFilledEllipse; }

// The rubber-band ellipse of the record on the canvas, outline only.
void DrawDragEllipse() {
  Picture& e = W().Pic_Edit;
  const int width = e.DrawWidth, fill = e.FillStyle;
  e.DrawWidth = 1;
  e.FillStyle = kFillTransparent;
  e.Circle(g_drag.EllipseCX, g_drag.EllipseCY, g_drag.EllipseRadius, e.ForeColor, g_drag.EllipseAspect);
  e.DrawWidth = width;
  e.FillStyle = fill;
}

void CanvasChanged() {
  const Picture& e = W().Pic_Edit;
  Hooks().CanvasChanged(0, 0, e.Width(), e.Height());
}

// The three pictures a shape is drawn into (alpha: 32-bit icons only).
struct ShapePictures {
  Picture& image;
  Picture& mask;
  Picture* alpha;
};

// Step 5 of the drawing: the shape of `tool` between the icon pixels
// (x1, y1) and (x2, y2), with the pictures' pens as the caller set them.
void DrawShape(int tool, int x1, int y1, int x2, int y2, ShapePictures p) {
  const Workspace& w = W();
  const Rgb alphaColour = StrokeAlphaColor();
  const bool clearAlpha = p.alpha && alphaColour == kWhite;
  switch (tool) {
    case kToolLine: {
      // The line leaves its last pixel out; at pen 1 it is set alone.  A
      // click without a move is no line at all: it leaves the pen's dot, at
      // every pen size, as the pencil leaves one.
      const bool click = x1 == x2 && y1 == y2;
      auto line = [&](Picture& pic, Rgb colour) {
        pic.Line(x1, y1, x2, y2, colour);
        if (w.PenSize == 1 || click) pic.PSet(x2, y2, colour);
      };
      line(p.image, p.image.ForeColor);
      line(p.mask, p.mask.ForeColor);
      if (p.alpha) {
        line(*p.alpha, alphaColour);
        if (clearAlpha) {
          line(p.image, kBlack);
          line(p.mask, kWhite);
        }
      }
      break;
    }
    case kToolRectangle:
    case kToolFilledRectangle: {
      const bool filled = tool == kToolFilledRectangle;
      p.image.Box(x1, y1, x2, y2, p.image.ForeColor, filled);
      p.mask.Box(x1, y1, x2, y2, p.mask.ForeColor, filled);
      if (p.alpha) {
        if (clearAlpha) {
          p.image.FillColor = kBlack;
          p.mask.FillColor = kWhite;
          p.image.Box(x1, y1, x2, y2, kBlack, filled);
          p.mask.Box(x1, y1, x2, y2, kWhite, filled);
        }
        p.alpha->Box(x1, y1, x2, y2, alphaColour, filled);
      }
      break;
    }
    case kToolEllipse:
    case kToolFilledEllipse: {
      int flag = 0;
      GetDragRatio(x1, y1, x2, y2, flag);
      if (flag == 0) break;
      const ShapeDragState& d = g_drag;
      p.image.Circle(d.EllipseCX, d.EllipseCY, d.EllipseRadius, p.image.ForeColor, d.EllipseAspect);
      p.mask.Circle(d.EllipseCX, d.EllipseCY, d.EllipseRadius, p.mask.ForeColor, d.EllipseAspect);
      if (p.alpha) {
        p.alpha->Circle(d.EllipseCX, d.EllipseCY, d.EllipseRadius, alphaColour, d.EllipseAspect);
        if (clearAlpha) {
          p.image.FillColor = kBlack;
          p.mask.FillColor = kWhite;
          p.image.Circle(d.EllipseCX, d.EllipseCY, d.EllipseRadius, kBlack, d.EllipseAspect);
          p.mask.Circle(d.EllipseCX, d.EllipseCY, d.EllipseRadius, kWhite, d.EllipseAspect);
        }
      }
      break;
    }
    default:
      break;
  }
}

// Steps 1 and 2: the pens of the shape; step 6 puts them back.
struct ShapePens {
  ShapePens(int tool, ShapePictures p) : p_(p) {
    const int width = IsFilledTool(tool) ? 1 : W().PenSize;
    imageFill_ = p.image.FillColor;
    maskFill_ = p.mask.FillColor;
    p.image.DrawWidth = p.mask.DrawWidth = width;
    if (IsFilledTool(tool)) p.image.FillStyle = p.mask.FillStyle = kFillSolid;
    if (p.alpha) {
      p.alpha->DrawWidth = width;
      alphaFill_ = p.alpha->FillColor;
      if (IsFilledTool(tool)) {
        p.alpha->FillStyle = kFillSolid;
        p.alpha->FillColor = StrokeAlphaColor();
      }
    }
  }
  ~ShapePens() {
    for (Picture* pic : {&p_.image, &p_.mask, p_.alpha}) {
      if (!pic) continue;
      pic->DrawWidth = 1;
      pic->FillStyle = kFillTransparent;
    }
    p_.image.FillColor = imageFill_;
    p_.mask.FillColor = maskFill_;
    if (p_.alpha) p_.alpha->FillColor = alphaFill_;
  }

 private:
  ShapePictures p_;
  Rgb imageFill_ = 0, maskFill_ = 0, alphaFill_ = 0;
};

// The drag rectangle in icon pixels, not reordered: (x1, y1) the pixel of
// the mouse-down, (x2, y2) that of the last pointer position.
void DragInIconPixels(int& x1, int& y1, int& x2, int& y2) { SelectionCoords(true, x1, y1, x2, y2, false); }

}  // namespace

ShapeDragState& ShapeDrag() { return g_drag; }

void ResetShapeDrag() { g_drag = ShapeDragState{}; }

void RubberBandShape(int shift, double x, double y) {
  Workspace& w = W();
  const bool ellipse = IsEllipseTool(w.CurrentTool);
  // 1. The old rubber band goes.
  DrawDragOutline();
  if (ellipse && g_drag.EllipseShown != 0) DrawDragEllipse();
  // 2, 3.
  Adjust_X_and_Y(x, y, w.SelX2, w.SelY2, 0);
  if (shift & 1) MakeSquareRect();
  // 4.
  if (ellipse) {
    int flag = 0;
    GetDragRatio(w.SelX1, w.SelY1, w.SelX2, w.SelY2, flag);
    g_drag.EllipseShown = static_cast<int16_t>(flag);
    if (flag != 0) DrawDragEllipse();
  }
  // 5.
  DrawDragOutline();
  CanvasChanged();
}

void DrawDragOutline(double, double) {
  Workspace& w = W();
  // A drag that has not left its cell shows nothing: a one-pixel box drawn
  // before the first move would otherwise stay inverted in its corner.
  if (w.SelX1 == w.SelX2 && w.SelY1 == w.SelY2) return;
  Picture& e = w.Pic_Edit;
  const int width = e.DrawWidth;
  e.DrawWidth = 1;
  const int tool = w.CurrentTool;
  if (tool == kToolLine) {
    e.Line(w.SelX1, w.SelY1, w.SelX2, w.SelY2, e.ForeColor);
  } else if (tool == kToolGradient) {
    e.Line(w.SelX1, w.SelY1, w.SelX2, w.SelY2, e.ForeColor);
    e.DrawStyle = kStyleDot;
    e.Box(w.SelX1, w.SelY1, w.SelX2, w.SelY2, e.ForeColor, false);
    e.DrawStyle = kStyleSolid;
  } else {
    e.Box(w.SelX1, w.SelY1, w.SelX2, w.SelY2, e.ForeColor, false);
  }
  e.DrawWidth = width;
}

void MakeSquareRect() {
  Workspace& w = W();
  const int s = std::max(std::abs(w.SelX2 - w.SelX1), std::abs(w.SelY2 - w.SelY1));
  w.SelX2 = w.SelX1 + Sign(w.SelX2 - w.SelX1) * s;
  w.SelY2 = w.SelY1 + Sign(w.SelY2 - w.SelY1) * s;
}

void GetDragRatio(int x1, int y1, int x2, int y2, int& flag) {
  const int w = std::abs(x2 - x1);
  if (w == 0) {
    flag = 0;
    return;
  }
  const int h = std::abs(y2 - y1);
  g_drag.EllipseAspect = static_cast<float>(h) / static_cast<float>(w);
  g_drag.EllipseRadius = w > h ? static_cast<float>(w) / 2.0f : static_cast<float>(h) / 2.0f;
  g_drag.EllipseCX = static_cast<float>(x2 - x1) / 2.0f + static_cast<float>(x1);
  g_drag.EllipseCY = static_cast<float>(y2 - y1) / 2.0f + static_cast<float>(y1);
  flag = w;
}

void DrawShapeOnMouseUp(int& x1, int& y1, int& x2, int& y2) {
  Workspace& w = W();
  const int tool = w.CurrentTool;
  const ShapePictures pics{w.Pic_Image, w.Pic_Mask, w.Icon().BitCount == 32 ? &w.Pic_TempXP : nullptr};
  {
    // 1, 2.
    ShapePens pens(tool, pics);
    // 3, 4.
    DragInIconPixels(x1, y1, x2, y2);
    SyncXpCopy(1);
    // 5.
    DrawShape(tool, x1, y1, x2, y2, pics);
    if (IsEllipseTool(tool)) {
      g_drag.EllipseRadius = 0;
      // The redraw that follows takes the rubber band off the canvas.
      g_drag.EllipseShown = 0;
    }
    // 6. (The pens go back as `pens` ends.)
    if (x1 > x2) SwapInt(x1, x2);
    if (y1 > y2) SwapInt(y1, y2);
  }
  // 7.
  if (w.PenSize > 1) {
    const int grow = w.PenSize / 2 + 1;
    x1 -= grow;
    y1 -= grow;
    x2 += grow;
    y2 += grow;
  }
  // 8.
  SyncXpCopy(2);
}

bool ShapeChangesPixels() {
  Workspace& w = W();
  SyncXpCopy(1);
  const bool alpha = w.Icon().BitCount == 32;
  Picture image = w.Pic_Image, mask = w.Pic_Mask, xp = w.Pic_TempXP;
  const ShapeDragState kept = g_drag;
  {
    const ShapePictures pics{image, mask, alpha ? &xp : nullptr};
    ShapePens pens(w.CurrentTool, pics);
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    DragInIconPixels(x1, y1, x2, y2);
    DrawShape(w.CurrentTool, x1, y1, x2, y2, pics);
  }
  g_drag = kept;
  return !(image == w.Pic_Image) || !(mask == w.Pic_Mask) || (alpha && !(xp == w.Pic_TempXP));
}

}  // namespace gly
