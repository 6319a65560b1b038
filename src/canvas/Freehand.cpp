#include "canvas/Freehand.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>

#include "document/EditorControls.h"
#include "document/Undo.h"
#include "document/Workspace.h"
#include "canvas/CanvasMouse.h"
#include "canvas/CanvasView.h"
#include "canvas/ToolModel.h"
#include "colour/Alpha.h"
#include "platform/Numbers.h"

namespace gly {

namespace {

constexpr Rgb kBlack = RGB(0, 0, 0);
constexpr Rgb kWhite = RGB(255, 255, 255);

std::function<uint64_t()> g_seed;

uint64_t NextSeed() {
  if (g_seed) return g_seed();
  return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

// A filled box with both corners, set directly (clipped), whatever the
// picture's pen.
void FillBox(Picture& p, int x1, int y1, int x2, int y2, Rgb colour) {
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, p.Width() - 1);
  y2 = std::min(y2, p.Height() - 1);
  if (x1 > x2 || y1 > y2) return;
  const uint32_t pixel = ToQRgb(colour);
  for (int y = y1; y <= y2; ++y) std::fill(p.Row(y) + x1, p.Row(y) + x2 + 1, pixel);
}

// Clears one pixel: image black, mask white, alpha white.
void ClearPixel(Workspace& w, int x, int y) {
  w.Pic_Image.SetPixel(x, y, kBlack);
  w.Pic_Mask.SetPixel(x, y, kWhite);
  w.Pic_TempXP.SetPixel(x, y, kWhite);
}

}  // namespace

void SetSpraySeedSource(std::function<uint64_t()> seed) { g_seed = std::move(seed); }

void DrawFreehandStroke(int x, int y) {
  Workspace& w = W();
  const int tool = w.CurrentTool;
  const int pen = w.PenSize;
  const int half = pen / 2;
  const int x1 = x - half, y1 = y - half, x2 = x + half, y2 = y + half;
  // 2. The skip rule.
  if ((tool == kToolPencil || tool == kToolSpray) && (x1 < 0 || y1 < 0)) return;
  if (x2 < 0 || y2 < 0) return;
  const bool alpha = w.Icon().BitCount == 32;
  // 3.
  SyncXpCopy(1);
  // 4.
  bool erased = false;
  switch (tool) {
    case kToolPencil: {
      const int ex = x1 + pen - 1, ey = y1 + pen - 1;
      FillBox(w.Pic_Image, x1, y1, ex, ey, w.Pic_Image.ForeColor);
      FillBox(w.Pic_Mask, x1, y1, ex, ey, w.Pic_Mask.ForeColor);
      if (alpha) {
        const Rgb strokeAlpha = StrokeAlphaColor();
        FillBox(w.Pic_TempXP, x1, y1, ex, ey, strokeAlpha);
        if (strokeAlpha == kWhite) {
          // A fully transparent alpha always gives a transparent pixel.
          FillBox(w.Pic_Image, x1, y1, ex, ey, kBlack);
          FillBox(w.Pic_Mask, x1, y1, ex, ey, kWhite);
        }
      }
      break;
    }
    case kToolSpray:
      Spray(x, y);
      break;
    case kToolEraserAll: {
      const int ex = x1 + pen - 1, ey = y1 + pen - 1;
      FillBox(w.Pic_Image, x1, y1, ex, ey, kBlack);
      FillBox(w.Pic_Mask, x1, y1, ex, ey, kWhite);
      FillBox(w.Pic_TempXP, x1, y1, ex, ey, kWhite);
      erased = true;
      break;
    }
    case kToolEraserCurrent: {
      const int button = Stroke().EraserButton;
      const Rgb target = button >= 1 && button <= 4 ? w.CurrentColors[button - 1] : kNoColour;
      if (target < 0) break;  // the transparent colour matches nothing
      for (int i = x1; i <= x1 + pen - 1; ++i)
        for (int j = y1; j <= y1 + pen - 1; ++j)
          if (w.Pic_Image.Point(i, j) == target) {
            ClearPixel(w, i, j);
            erased = true;
            Stroke().ShapeDragged = kTrue;
          }
      break;
    }
    default:
      break;
  }
  // 5. The dab's cells on the canvas.
  const ToolModelState& tm = ToolModel();
  bool paint = true;
  Rgb colour = kWhite;
  if (erased || tm.DrawTransparent || tm.DrawInverted) {
    colour = kWhite;
  } else if (tool == kToolPencil) {
    colour = w.Pic_Edit.ForeColor;
    if (alpha && w.Icon().Channel == 1) colour = w.AlphaDrawColor;
    else if (alpha && w.Icon().Channel == 2) BlendWithAlpha(colour, w.AlphaDrawColor, w.Pic_Edit.ForeColor);
  } else {
    paint = false;
  }
  // A pencil dab in the colour it gives the icon goes onto the canvas through
  // the canvas's own composition, so that the back buffer, which a frozen
  // canvas shows and its release copies back, holds the stroke too.  The
  // white cells and the channel views are painted here and composed at the
  // mouse-up.
  const bool composed = paint && tool == kToolPencil && !erased && !tm.DrawTransparent && !tm.DrawInverted &&
                        !(alpha && w.Icon().Channel != 0);
  if (composed) {
    ComposeCanvasNow(x1, y1, x2, y2);
  } else if (paint) {
    const int z = w.ZoomFactor;
    const int cx1 = x1 * z, cy1 = y1 * z, cx2 = (x2 + 1) * z - 1, cy2 = (y2 + 1) * z - 1;
    FillBox(w.Pic_Edit, cx1, cy1, cx2, cy2, colour);
    const int lx = std::max(cx1, 0), ly = std::max(cy1, 0);
    const int rx = std::min(cx2, w.Pic_Edit.Width() - 1), ry = std::min(cy2, w.Pic_Edit.Height() - 1);
    if (lx <= rx && ly <= ry) Hooks().CanvasChanged(lx, ly, rx - lx + 1, ry - ly + 1);
  }
  // 6.
  SyncXpCopy(2);
}

void Spray(int x, int y) {
  Workspace& w = W();
  std::mt19937_64 random(NextSeed());
  auto next = [&random] { return static_cast<double>(random() >> 11) * 0x1.0p-53; };
  const int r = w.PenSize + 3;
  const Rgb strokeAlpha = StrokeAlphaColor();
  for (int i = x - r; i <= x + r; ++i)
    for (int j = y - r; j <= y + r; ++j) {
      const bool inside = RoundHalfEven(std::sqrt(double((j - y) * (j - y) + (i - x) * (i - x)))) <= r;
      const bool hit = Int(next() * 100) < 16;
      if (inside && hit) {
        w.Pic_Image.PSet(i, j, w.Pic_Image.ForeColor);
        w.Pic_Mask.PSet(i, j, w.Pic_Mask.ForeColor);
        w.Pic_TempXP.PSet(i, j, strokeAlpha);
      }
    }
  MarkEditedSinceUndo();
}

}  // namespace gly
