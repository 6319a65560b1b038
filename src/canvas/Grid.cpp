/*
 * Draws the zoomed grid two ways: a dot pattern cached in Pic_Grid and rebuilt only when its key
 * changes, and lines or dots written row by row into any target from a GridSpec built off the
 * workspace and View items 6 and 7. Items 7 and 8 act as a pair chosen through SetGridStyle.
 */
#include "canvas/Grid.h"

#include <algorithm>

#include "document/EditorControls.h"
#include "document/Workspace.h"
#include "canvas/CanvasView.h"

namespace gly {

void DrawGridPicture() {
  Workspace& w = W();
  CanvasState& s = CanvasFlags();
  if (w.NoGridView || s.ComposeAtShow) return;
  const int iw = w.Icon().Width, ih = w.Icon().Height, z = w.ZoomFactor;
  const int gw = iw * z, gh = ih * z;
  Picture& g = w.Pic_Grid;
  const bool dots = iw <= 128 && ih <= 128;
  // The pattern only depends on these; nothing else draws on it.
  const CanvasState::PatternKey key{gw, gh, z, dots ? w.GridDotColor : kNoColour};
  // Same key and size: the cached pattern is reused untouched.
  if (s.Pattern == key && g.Width() == gw && g.Height() == gh) return;
  g.BackColor = kPatternColour;
  if (g.Width() != gw || g.Height() != gh) g = Picture(gw, gh, kPatternColour);
  else g.Cls();
  s.Pattern = key;
  // The pattern is left blank for icons over 128 pixels or a degenerate size.
  if (!dots || gw <= 1 || gh <= 1 || z <= 0) return;
  // Each cell's dot is at column h - 1, row h: with zoom 8, column 3, row 4.
  const int h = z / 2;
  const uint32_t dot = ToQRgb(w.GridDotColor);
  for (int y = 0; y < gh; y += z) {
    const int py = y + h;
    if (py < 0 || py >= gh) continue;
    uint32_t* row = g.Row(py);
    for (int x = 0; x < gw; x += z) {
      const int px = x + h - 1;
      if (px >= 0 && px < gw) row[px] = dot;
    }
  }
}

void DrawGridLines(Picture& target) { DrawGridLinesIn(target, 0, 0, target.Width(), target.Height()); }

GridSpec CurrentGrid() {
  Workspace& ws = W();
  GridSpec g;
  if (ws.NoGridView) return g;
  g.IconWidth = ws.Icon().Width;
  g.IconHeight = ws.Icon().Height;
  g.Spacing = ws.ZoomFactor;
  // A 256x256 icon at zoom 2 gets a line every two icon pixels, and its line colour is written
  // back into the workspace.
  if (g.IconWidth == 256 && g.IconHeight == 256) {
    if (ws.ZoomFactor == 2) g.Spacing = 4;
    ws.GridLineColor = RGB(210, 210, 210);
  }
  g.On = ViewItem(6).Checked && g.Spacing > 0;
  g.Lines = ViewItem(7).Checked;
  g.Colour = ToQRgb(ws.GridLineColor);
  return g;
}

void DrawGridRow(uint32_t* row, int y, int x0, int x1, const GridSpec& g) {
  if (!g.On || x0 >= x1) return;
  const int s = g.Spacing;
  // j counts the cells finished by row y; s 4, y 7 gives j 2.
  const bool lastRowOfCell = (y + 1) % s == 0;
  const int j = (y + 1) / s;
  if (g.Lines) {
    // Lines on the last row of every cell across the width, and on the last
    // column of every cell (x = s * i - 1, i = 1..W).
    if (lastRowOfCell && j >= 1 && j <= g.IconHeight) {
      std::fill(row + x0, row + x1, g.Colour);
      return;
    }
    // first and last bound i so that s * i - 1 falls in [x0, x1): s 4, x0 5, x1 12 gives x 7 and
    // 11.
    const int first = std::max(1, (x0 + s) / s), last = std::min(g.IconWidth, x1 / s);
    for (int i = first; i <= last; ++i) row[s * i - 1] = g.Colour;
  } else if (lastRowOfCell && j >= 1 && j <= g.IconHeight - 1) {
    // Dots at the first column of every cell (x = s * i, i = 0..W-1).
    const int first = std::max(0, (x0 + s - 1) / s), last = std::min(g.IconWidth - 1, (x1 - 1) / s);
    for (int i = first; i <= last; ++i) row[s * i] = g.Colour;
  }
}

void DrawGridLinesIn(Picture& target, int x, int y, int w, int h) {
  const GridSpec g = CurrentGrid();
  if (!g.On) return;
  const int x0 = std::max(x, 0), y0 = std::max(y, 0);
  const int x1 = std::min(x + w, target.Width()), y1 = std::min(y + h, target.Height());
  for (int py = y0; py < y1; ++py) DrawGridRow(target.Row(py), py, x0, x1, g);
}

void SetGridStyle(int item) {
  // A choice of the already checked item changes nothing; otherwise both flip, keeping one
  // checked.
  if (item != 7 && item != 8) return;
  if (ViewItem(item).Checked) return;
  ViewItem(7).Checked = !ViewItem(7).Checked;
  ViewItem(8).Checked = !ViewItem(8).Checked;
  RedrawWholeIcon();
  Hooks().ControlsChanged();
}

}  // namespace gly
