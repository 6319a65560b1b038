/*
 * Builds frames as lists of one-pixel runs and only then fills them into a Picture, so one list
 * serves any surface. The canvas border stacks four nested bevelled boxes one pixel apart, then a
 * four-step drop shadow whose outer steps blend toward the background; its drawing is guarded by a
 * shared canvas flag.
 */
#include "canvas/Frame.h"

#include <algorithm>
#include <cmath>

#include "document/EditorControls.h"
#include "document/SettingsRecords.h"
#include "document/Workspace.h"
#include "canvas/CanvasView.h"
#include "platform/Numbers.h"

namespace gly {

namespace {

// A plain line from (xa, ya) up to, not including, (xb, yb); only
// horizontal and vertical lines occur here.
void AddLine(std::vector<FrameLine>& out, int xa, int ya, int xb, int yb, Rgb colour) {
  // A leftward or upward run starts one past its end point: x 10 to x 5 covers 6 through 10 (x 6,
  // w 5). Diagonal and zero-length lines are dropped.
  FrameLine l;
  l.colour = colour;
  if (ya == yb) {
    if (xa == xb) return;
    l.y = ya;
    l.h = 1;
    l.x = xa < xb ? xa : xb + 1;
    l.w = std::abs(xb - xa);
  } else if (xa == xb) {
    l.x = xa;
    l.w = 1;
    l.y = ya < yb ? ya : yb + 1;
    l.h = std::abs(yb - ya);
  } else {
    return;
  }
  out.push_back(l);
}

Rgb Step(double r, double g, double b) {
  return RGB(static_cast<int>(RoundHalfEven(r)), static_cast<int>(RoundHalfEven(g)),
             static_cast<int>(RoundHalfEven(b)));
}

}  // namespace

std::vector<FrameLine> Box3DLines(double x1d, double y1d, double x2d, double y2d, Rgb c1, Rgb c2, uint8_t style) {
  // Top and left stop short of x2 and y2, bottom and right run one further, so c2 owns the corner:
  // box (0,0)-(3,2) gives bottom x 0..3 and right y 0..2.
  const int x1 = static_cast<int>(Fix(x1d)), y1 = static_cast<int>(Fix(y1d));
  const int x2 = static_cast<int>(Fix(x2d)), y2 = static_cast<int>(Fix(y2d));
  if (style == 1) {
    if (c1 < 0) c1 = RGB(255, 255, 255);
    if (c2 < 0) c2 = RGB(0, 0, 0);
  } else {
    if (c2 < 0) c2 = RGB(255, 255, 255);
    if (c1 < 0) c1 = RGB(0, 0, 0);
  }
  std::vector<FrameLine> out;
  AddLine(out, x1, y1, x2, y1, c1);
  AddLine(out, x1, y1, x1, y2, c1);
  AddLine(out, x1, y2, x2 + 1, y2, c2);
  AddLine(out, x2, y1, x2, y2 + 1, c2);
  return out;
}

void Draw3DBox(Picture& surface, double x1, double y1, double x2, double y2, Rgb c1, Rgb c2, uint8_t style) {
  DrawFrameLines(surface, Box3DLines(x1, y1, x2, y2, c1, c2, style));
}

std::array<Rgb, 4> ShadowSteps(Rgb background, bool plainBackground) {
  const Rgb first = RGB(0, 32, 64);
  if (!plainBackground) return {first, first, RGB(0, 38, 77), RGB(0, 51, 102)};
  const double r = RedOf(background), g = GreenOf(background), b = BlueOf(background);
  // Steps 3 and 4 keep 70% and 40% of the first step and add the background; on white they round
  // half-even to (76, 99, 121) and (153, 166, 179).
  return {first, first, Step(0.3 * r, 32 * 0.7 + 0.3 * g, 64 * 0.7 + 0.3 * b),
          Step(0.6 * r, 32 * 0.4 + 0.6 * g, 64 * 0.4 + 0.6 * b)};
}

std::vector<FrameLine> EditBorderLines(int x1, int y1, int x2, int y2, Rgb background, bool plainBackground) {
  std::vector<FrameLine> out;
  auto box = [&](int a, int b, int c, int d, Rgb c1, Rgb c2) {
    const auto lines = Box3DLines(a, b, c, d, c1, c2, 1);
    out.insert(out.end(), lines.begin(), lines.end());
  };
  box(x1 - 1, y1 - 1, x2, y2, RGB(192, 192, 192), RGB(64, 64, 64));
  box(x1, y1, x2 - 1, y2 - 1, RGB(248, 248, 248), RGB(128, 128, 128));
  box(x1 + 1, y1 + 1, x2 - 2, y2 - 2, RGB(192, 192, 192), RGB(190, 190, 190));
  box(x1 + 2, y1 + 2, x2 - 3, y2 - 3, RGB(190, 190, 190), RGB(190, 190, 190));
  const std::array<Rgb, 4> s = ShadowSteps(background, plainBackground);
  const int inset[4] = {0, 0, 1, 2};
  // Shadow row i lies i pixels below y2 and right of x2, rows 3 and 4 shortened by one and two
  // pixels per end; row 0, drawn last, covers the outer box's edges from x1 + 3 and y1 + 4.
  for (int i = 0; i < 4; ++i) {
    const int j = inset[i];
    AddLine(out, x1 + 3 + j, y2 + i, x2 + 4 - j, y2 + i, s[i]);
    AddLine(out, x2 + i, y1 + 4 + j, x2 + i, y2 + 4 - j, s[i]);
  }
  return out;
}

void DrawFrameLines(Picture& surface, const std::vector<FrameLine>& lines) {
  for (const FrameLine& l : lines) {
    const int x0 = std::max(l.x, 0), y0 = std::max(l.y, 0);
    const int xe = std::min(l.x + l.w, surface.Width()), ye = std::min(l.y + l.h, surface.Height());
    const uint32_t px = ToQRgb(l.colour);
    // std::max(xe, x0) keeps the fill empty, not reversed, when a run lies wholly outside the
    // picture.
    for (int y = y0; y < ye; ++y) std::fill(surface.Row(y) + x0, surface.Row(y) + std::max(xe, x0), px);
  }
}

void DrawEditBorder(Picture& surface, int x1, int y1, int x2, int y2, Rgb background, bool plainBackground) {
  CanvasState& s = CanvasFlags();
  // A nested call made while a border is being drawn returns at once.
  if (s.FrameDrawing) return;
  s.FrameDrawing = true;
  DrawFrameLines(surface, EditBorderLines(x1, y1, x2, y2, background, plainBackground));
  s.FrameDrawing = false;
}

std::vector<FrameLine> CanvasFrameLines() {
  const EditorControls& c = Ctl();
  const int l = static_cast<int>(RoundHalfEven(c.Pic_Edit.Left));
  const int t = static_cast<int>(RoundHalfEven(c.Pic_Edit.Top));
  const int w = static_cast<int>(RoundHalfEven(c.Pic_Edit.Width));
  const int h = static_cast<int>(RoundHalfEven(c.Pic_Edit.Height));
  // The outer corners sit two pixels outside the rounded canvas rectangle; a nonzero BackColorOn
  // picks the blended shadow steps.
  return EditBorderLines(l - 2, t - 2, l + w + 2, t + h + 2, c.ViewportBackColor, ViewRecord().BackColorOn != 0);
}

void TileBackground(Picture& target, const Picture& tile, uint8_t divisor) {
  const int tw = tile.Width(), th = tile.Height();
  // An empty tile or divisor 0 would divide by zero below. Loops run to W / tw inclusive: a
  // 100-wide target with 32-wide tiles gets four columns, reaching 128.
  if (tw <= 0 || th <= 0 || divisor == 0) return;
  for (int i = 0; i <= (target.Width() / tw) / divisor; ++i)
    for (int j = 0; j <= (target.Height() / th) / divisor; ++j)
      BitBlt(target, tw * i, th * j, tw, th, tile, 0, 0, SRCCOPY);
}

}  // namespace gly
