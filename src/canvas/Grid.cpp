#include "canvas/Grid.h"

#include <algorithm>

#include "app/EditorControls.h"
#include "app/Workspace.h"
#include "canvas/CanvasView.h"

namespace gly {

void DrawGridPicture() {
  Workspace& w = W();
  if (w.NoGridView) return;
  const int iw = w.Icon().Width, ih = w.Icon().Height, z = w.ZoomFactor;
  const int gw = iw * z, gh = ih * z;
  Picture& g = w.Pic_Grid;
  CanvasState& s = CanvasFlags();
  const bool dots = iw <= 128 && ih <= 128;
  // The pattern only depends on these; nothing else draws on it.
  const CanvasState::PatternKey key{gw, gh, z, dots ? w.GridDotColor : kNoColour};
  if (s.Pattern == key && g.Width() == gw && g.Height() == gh) return;
  g.BackColor = kPatternColour;
  if (g.Width() != gw || g.Height() != gh) g = Picture(gw, gh, kPatternColour);
  else g.Cls();
  s.Pattern = key;
  if (!dots || gw <= 1 || gh <= 1 || z <= 0) return;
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

void DrawGridLinesIn(Picture& target, int x, int y, int w, int h) {
  Workspace& ws = W();
  if (ws.NoGridView) return;
  const int iw = ws.Icon().Width, ih = ws.Icon().Height;
  int spacing = ws.ZoomFactor;
  if (iw == 256 && ih == 256) {
    if (ws.ZoomFactor == 2) spacing = 4;
    ws.GridLineColor = RGB(210, 210, 210);
  }
  if (!ViewItem(6).Checked || spacing <= 0) return;
  const bool lines = ViewItem(7).Checked;
  const int x0 = std::max(x, 0), y0 = std::max(y, 0);
  const int x1 = std::min(x + w, target.Width()), y1 = std::min(y + h, target.Height());
  if (x0 >= x1 || y0 >= y1) return;
  const uint32_t c = ToQRgb(ws.GridLineColor);
  // Vertical lines at x = spacing * i - 1 (i = 1..W); dots at x = spacing * i (i = 0..W-1).
  const int firstLine = std::max(1, (x0 + 1 + spacing - 1) / spacing);
  const int lastLine = std::min(iw, x1 / spacing);
  const int firstDot = std::max(0, (x0 + spacing - 1) / spacing);
  const int lastDot = std::min(iw - 1, (x1 - 1) / spacing);
  for (int py = y0; py < y1; ++py) {
    uint32_t* row = target.Row(py);
    const bool lastRowOfCell = (py + 1) % spacing == 0;
    const int j = (py + 1) / spacing;
    if (lines) {
      if (lastRowOfCell && j >= 1 && j <= ih) {
        std::fill(row + x0, row + x1, c);
        continue;
      }
      for (int i = firstLine; i <= lastLine; ++i) row[spacing * i - 1] = c;
    } else if (lastRowOfCell && j >= 1 && j <= ih - 1) {
      for (int i = firstDot; i <= lastDot; ++i) row[spacing * i] = c;
    }
  }
}

void SetGridStyle(int item) {
  if (item != 7 && item != 8) return;
  if (ViewItem(item).Checked) return;
  ViewItem(7).Checked = !ViewItem(7).Checked;
  ViewItem(8).Checked = !ViewItem(8).Checked;
  RedrawWholeIcon();
  Hooks().ControlsChanged();
}

}  // namespace gly
