/*
 * Draws colour gradients into the scratch pictures and, when a drag is committed, copies them into
 * the icon. ApplyGradient rounds the drag's ends down, makes group 0 follow the current button
 * colours, and picks the linear renderer (style 21) or the shaped one (22–25). The renderers draw
 * lines, boxes or ellipses on the scratch image, on the scratch mask (always 0) and optionally on
 * the alpha picture, with Pens holding a plain pen for the duration. On commit, ApplyGradient
 * copies the scratch pictures whole, or only inside the drag for a DrawSelected linear gradient,
 * then stores the alpha, clears the selection and redraws. BucketGradientFill only renders.
 */
#include "gradient/ApplyGradient.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "canvas/FloatingBlock.h"
#include "canvas/Refresh.h"
#include "colour/Alpha.h"
#include "colour/ColourPanel.h"
#include "colour/ColourValues.h"
#include "colour/MouseColours.h"
#include "document/MenuState.h"
#include "document/SharedProcs.h"
#include "document/Undo.h"
#include "document/Workspace.h"
#include "gradient/GradientColor.h"
#include "gradient/GradientRamp.h"
#include "gradient/TextGradient.h"
#include "platform/Numbers.h"

namespace gly {

namespace {

// The pictures a renderer draws on, with a plain one-pixel pen for the
// duration: whatever pen a tool left on them does not shape a gradient.
class Pens {
 public:
  // Saves each picture's pen and sets a plain one. The alpha picture is included only when asked.
  Pens(bool alpha) {
    Workspace& w = W();
    Take(w.Pic_TempImage);
    Take(w.Pic_TempMask);
    if (alpha) Take(w.Pic_TempXP);
  }
  // Restores every saved pen. The pointers stay valid because the pictures are Workspace members
  // that outlive the Pens.
  ~Pens() {
    for (auto& [p, s] : kept_) {
      p->DrawWidth = s.width;
      p->DrawStyle = s.style;
      p->DrawMode = s.mode;
      p->FillStyle = s.fill;
    }
  }
  Pens(const Pens&) = delete;
  Pens& operator=(const Pens&) = delete;

 private:
  struct State {
    int width, style, mode, fill;
  };
  void Take(Picture& p) {
    kept_.emplace_back(&p, State{p.DrawWidth, p.DrawStyle, p.DrawMode, p.FillStyle});
    p.DrawWidth = 1;
    p.DrawStyle = kStyleSolid;
    p.DrawMode = kDrawCopyPen;
    p.FillStyle = kFillTransparent;
  }
  std::vector<std::pair<Picture*, State>> kept_;
};

// The scratch pictures start as copies of the icon.
void CopyIconToScratch() {
  // This overwrites any earlier preview, so each committed drag starts from the icon.
  Workspace& w = W();
  w.Pic_TempImage.Assign(w.Pic_Image.Image());
  w.Pic_TempMask.Assign(w.Pic_Mask.Image());
}

// Offers ramp(0) .. ramp(last) to the palette; for a palette icon tooMany
// ends set exactly when one found no room.
void FitPalette(const std::vector<Rgb>& ramp, long long last, bool& tooMany) {
  // Returns before writing, so tooMany keeps the caller's value.
  if (W().Icon().BitCount > 8) return;  // true-colour icons take every colour
  bool anyFull = false;
  // Stops at last or at the ramp's end, whichever comes first.
  for (long long k = 0; k <= last && k < static_cast<long long>(ramp.size()); ++k) {
    // A colour just offered gets the same answer again.
    if (k > 0 && ramp[static_cast<size_t>(k)] == ramp[static_cast<size_t>(k) - 1]) continue;
    bool isNew = false, full = false;
    AddPaletteColor(ramp[static_cast<size_t>(k)], isNew, full);
    anyFull = anyFull || full;
  }
  // Overwrites tooMany: a ramp that fits completely clears an earlier true.
  tooMany = anyFull;
}

// A fractional coordinate of a figure's corner or end is taken to the
// nearest whole pixel, halves to the even neighbour.
int Whole(double v) { return static_cast<int>(RoundHalfEven(std::clamp(v, -1.0e9, 1.0e9))); }

// Draws by Style; false when the style is none of 21 .. 25.
bool RenderStyle(int x1, int y1, int x2, int y2, bool& tooMany, bool renderOnly, bool textCommit, bool drawAlpha) {
  // Style 22 draws unfilled boxes, 23 filled boxes, 24 unfilled ellipses and 25 filled ellipses.
  const int style = GradientColor().Style;
  if (style == 21) {
    DrawLinearGradient(x1, y1, x2, y2, tooMany, renderOnly, textCommit, drawAlpha);
    return true;
  }
  if (style < 22 || style > 25) return false;
  DrawShapedGradient(x1, y1, x2, y2, tooMany, style == 23 || style == 25, style >= 24, renderOnly, textCommit,
                     drawAlpha);
  return true;
}

// The clamp to ±1e9 keeps the cast to int in range.
int Down(double v) { return static_cast<int>(std::floor(std::clamp(v, -1.0e9, 1.0e9))); }

// Only gradient group 0 takes the current button colours; other groups keep their own.
void FollowButtonColours() {
  GradientColorRecord& g = GradientColor();
  if (g.Group != 0) return;
  g.Colors[0] = W().CurrentColors[0];
  g.Colors[1] = W().CurrentColors[1];
}

}  // namespace

void DrawLinearGradient(int x1, int y1, int x2, int y2, bool& tooMany, bool renderOnly, bool textCommit,
                        bool drawAlpha) {
  Workspace& w = W();
  SetBusyPointer(true);
  if (!renderOnly) ResetMouseOptions();
  bool forward = true;
  // The ends are put in top-to-bottom order. forward records a swap, which reverses the ramp.
  if (y1 > y2) {
    std::swap(x1, x2);
    std::swap(y1, y2);
    forward = false;
  }
  // A diagonal drag is widened by one pixel on every side; straight drags are not.
  if (GradientColor().DrawSelected != 0 && x1 != x2 && y1 != y2) {
    --y1;
    ++y2;
    if (x1 < x2) { --x1; ++x2; }
    else { ++x1; --x2; }
  }
  // reach is how far each line runs either side of its point. When only rendering it is fixed
  // (sqrt(269² + 97²), about 286); otherwise it is the icon's diagonal, for example about 43.8 for
  // 32×32.
  double reach;
  if (renderOnly) {
    reach = std::sqrt(269.0 * 269.0 + 97.0 * 97.0);
  } else {
    const double iw = w.Icon().Width - 1, ih = w.Icon().Height - 1;
    reach = std::sqrt(iw * iw + ih * ih);
    CopyIconToScratch();
  }
  // A zero-length drag draws nothing. On commit, the scratch pictures already hold the icon.
  if (x1 == x2 && y1 == y2) {
    SetBusyPointer(false);
    return;
  }
  const Pens pens(drawAlpha);
  auto line = [&](double ax, double ay, double bx, double by, Rgb colour) {
    const int a = Down(ax), b = Down(ay), c = Down(bx), d = Down(by);
    w.Pic_TempImage.Line(a, b, c, d, colour);
    w.Pic_TempMask.Line(a, b, c, d, 0);
    if (drawAlpha) w.Pic_TempXP.Line(a, b, c, d, w.AlphaDrawColor);
  };
  std::vector<Rgb> ramp;
  long long last = 0;
  // A vertical drag draws one horizontal line per row. For example, y1 = 2 and y2 = 10 give 9
  // lines coloured ramp[0] to ramp[8].
  if (x1 == x2) {
    last = y2 - y1;
    ramp = BuildGradientRamp(static_cast<double>(last), forward);
    for (long long k = 0; k <= last; ++k) line(x1 - reach, y1 + k, x1 + reach, y1 + k, ramp[static_cast<size_t>(k)]);
  } else if (y1 == y2) {
    last = std::llabs(static_cast<long long>(x2) - x1);
    const int xs = std::min(x1, x2);
    ramp = BuildGradientRamp(static_cast<double>(last), x1 <= x2);
    for (long long k = 0; k <= last; ++k) line(xs + k, y1 - reach, xs + k, y1 + reach, ramp[static_cast<size_t>(k)]);
  } else {
    // The start line passes through (x1, y1) at right angles to the drag, reaching reach pixels
    // either side horizontally. ShiftedLines draws last + 1 copies of it, each one row lower and
    // in the next ramp colour.
    const double dx = std::fabs(static_cast<double>(x2) - x1), dy = static_cast<double>(y2) - y1;
    const double dd = std::sqrt(dx * dx + dy * dy);
    double p, q;
    if (x1 < x2) {
      p = std::floor(x1 + reach);
      q = std::floor(x1 - reach);
    } else {
      p = std::floor(x1 - reach);
      q = std::floor(x1 + reach);
    }
    const double yp = std::floor(y1 - dx * reach / dy), yq = std::floor(y1 + dx * reach / dy);
    const double a = (y1 - yp) * dd / dx;
    const double b = x1 < x2 ? (p - x2) * dd / dy : (x2 - p) * dd / dy;
    const double length = std::sqrt((a - b) * (a - b) + dd * dd);
    ramp = BuildGradientRamp(length, forward);
    last = static_cast<long long>(std::floor(length));
    // Line k is the start line moved down k rows.
    const int px = Down(p), py = Down(yp), qx = Down(q), qy = Down(yq);
    w.Pic_TempImage.ShiftedLines(px, py, qx, qy, last + 1, [&](long long k) { return ramp[static_cast<size_t>(k)]; });
    w.Pic_TempMask.ShiftedLines(px, py, qx, qy, last + 1, [](long long) { return Rgb{0}; });
    if (drawAlpha) w.Pic_TempXP.ShiftedLines(px, py, qx, qy, last + 1, [&](long long) { return w.AlphaDrawColor; });
  }
  // The palette is fitted only on a commit or a text commit, never for a plain preview.
  if (!renderOnly || textCommit) FitPalette(ramp, last, tooMany);
  SetBusyPointer(false);
}

// Draws rings of boxes or ellipses that shrink toward the drag rectangle's centre, one ramp colour
// per ring.
void DrawShapedGradient(int x1, int y1, int x2, int y2, bool& tooMany, bool filled, bool radial, bool renderOnly,
                        bool textCommit, bool drawAlpha) {
  Workspace& w = W();
  SetBusyPointer(true);
  if (!renderOnly) {
    ResetMouseOptions();
    CopyIconToScratch();
  }
  // Returns for a zero-size drag; on commit, this comes after the scratch copy.
  if (x1 == x2 && y1 == y2) {
    SetBusyPointer(false);
    return;
  }
  bool forward = true;
  if (y1 > y2) {
    std::swap(x1, x2);
    std::swap(y1, y2);
    forward = false;
  }
  // From here x1 ≤ x2 and y1 ≤ y2, while forward keeps the original vertical order.
  if (x1 > x2) std::swap(x1, x2);
  const double width = static_cast<double>(x2) - x1, height = static_cast<double>(y2) - y1;
  const double cx = x1 + width / 2, cy = y1 + height / 2;
  double xf = 1, yf = 1;
  // The longer side moves inward one pixel per ring and the shorter side in proportion: 20×10
  // gives xf = 1 and yf = 0.5.
  if (height <= width) yf = height / width;
  else xf = width / height;
  // Steps are half the longer side; radial shapes truncate this. Unfilled shapes keep only
  // FillArea percent, so 20 wide at 50 percent gives 5.
  double steps = std::max(width, height) / 2;
  const long long whole = static_cast<long long>(std::max(width, height)) / 2;
  // The ellipse's height-to-width ratio, taken as 1 when either side is zero.
  const double aspect = width > 0 && height > 0 ? height / width : 1;
  if (radial) steps = static_cast<double>(whole);
  if (!filled) steps = steps * GradientColor().FillArea / 100;
  const std::vector<Rgb> ramp = BuildGradientRamp(steps, forward);
  const long long last = static_cast<long long>(std::floor(steps));
  const Pens pens(drawAlpha);
  for (long long k = 0; k <= last; ++k) {
    const Rgb colour = ramp[static_cast<size_t>(k)];
    if (!radial) {
      // Box k is inset by k·xf and k·yf on each side, with halves rounded to even.
      const int a = Whole(x1 + k * xf), b = Whole(y1 + k * yf), c = Whole(x2 - k * xf), d = Whole(y2 - k * yf);
      w.Pic_TempImage.Box(a, b, c, d, colour, false);
      w.Pic_TempMask.Box(a, b, c, d, 0, false);
      if (drawAlpha) w.Pic_TempXP.Box(a, b, c, d, w.AlphaDrawColor, false);
      continue;
    }
    // The radius shrinks by one pixel per ring. Four extra centres, half a pixel away, fill the
    // gaps between rings.
    const double r = static_cast<double>(whole - k);
    const double centres[5][2] = {
        {cx, cy}, {cx - 0.5, cy - 0.5}, {cx - 0.5, cy + 0.5}, {cx + 0.5, cy - 0.5}, {cx + 0.5, cy + 0.5}};
    for (const auto& c : centres) {
      w.Pic_TempImage.Circle(c[0], c[1], r, colour, aspect);
      w.Pic_TempMask.Circle(c[0], c[1], r, 0, aspect);
    }
    if (drawAlpha)
      for (const auto& c : centres) w.Pic_TempXP.Circle(c[0], c[1], r, w.AlphaDrawColor, aspect);
  }
  if (!renderOnly || textCommit) FitPalette(ramp, last, tooMany);
  SetBusyPointer(false);
}

void ApplyGradient(double fx1, double fy1, double fx2, double fy2, bool& tooMany, bool renderOnly, bool textCommit) {
  Workspace& w = W();
  int x1 = Down(fx1), y1 = Down(fy1), x2 = Down(fx2), y2 = Down(fy2);
  FollowButtonColours();
  const bool alpha = w.Icon().BitCount == 32;
  // This runs before any drawing; later the alpha outside the rectangle is taken from
  // Imag_XpCopy[1].
  if (alpha) SyncXpCopy(1);
  // The alpha lines belong to the gradient tool's own drawing.
  if (!RenderStyle(x1, y1, x2, y2, tooMany, renderOnly, textCommit, alpha && !renderOnly && !textCommit)) return;
  // Rendering only stops after the drawing: no copy, no refresh, no change mark.
  if (renderOnly) return;
  ShowMouseColors();
  SetColorPalette(false, false);
  // A DrawSelected linear gradient copies only the drag rectangle, clamped to both pictures.
  if (GradientColor().Style == 21 && GradientColor().DrawSelected != 0) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    const int iw = std::min(w.Pic_Image.Width(), w.Pic_TempImage.Width());
    const int ih = std::min(w.Pic_Image.Height(), w.Pic_TempImage.Height());
    // For example, a drag over x = 5..40 on a picture 32 wide copies x = 5..31.
    const int left = std::max(x1, 0), right = std::min(x2, iw - 1);
    const int top = std::max(y1, 0), bottom = std::min(y2, ih - 1);
    for (int y = top; y <= bottom; ++y) {
      uint32_t* image = w.Pic_Image.Row(y);
      uint32_t* mask = w.Pic_Mask.Row(y);
      const uint32_t* tempImage = w.Pic_TempImage.Row(y);
      const uint32_t* tempMask = w.Pic_TempMask.Row(y);
      for (int x = left; x <= right; ++x) {
        image[x] = tempImage[x];
        mask[x] = tempMask[x];
      }
    }
    // Outside the rectangle the alpha keeps what it had before the drag.
    if (alpha) {
      Picture& xp = w.Pic_TempXP;
      const Picture& kept = w.Imag_XpCopy[1];
      const int xw = std::min(xp.Width(), kept.Width()), xh = std::min(xp.Height(), kept.Height());
      for (int y = 0; y < xh; ++y) {
        uint32_t* row = xp.Row(y);
        const uint32_t* old = kept.Row(y);
        for (int x = 0; x < xw; ++x)
          if (y < top || y > bottom || x < left || x > right) row[x] = old[x];
      }
    }
  } else {
    // Every other case copies the whole scratch image and mask into the icon.
    w.Pic_Image.Assign(w.Pic_TempImage.Image());
    w.Pic_Mask.Assign(w.Pic_TempMask.Image());
  }
  if (alpha) {
    StoreXpPictures(true, true, false, false);
    SyncXpCopy(2);
  }
  // The selection is cleared, and the whole icon is redrawn.
  w.SelActive = kFalse;
  CopyPasteMoveEnd();
  w.SelX1 = w.SelY1 = w.SelX2 = w.SelY2 = 0;
  int rx1 = 0, ry1 = 0, rx2 = w.Icon().Width - 1, ry2 = w.Icon().Height - 1;
  RefreshRegion(rx1, ry1, rx2, ry2);
  // When the palette ran out of room, the icon is not marked changed or edited.
  if (!tooMany) {
    SetIconChanged(true);
    MarkEditedSinceUndo();
  }
}

// Only renders: no alpha, no copy into the icon and no redraw.
void BucketGradientFill(double x1, double y1, double x2, double y2, bool& tooMany, bool renderOnly, bool textCommit) {
  FollowButtonColours();
  RenderStyle(Down(x1), Down(y1), Down(x2), Down(y2), tooMany, renderOnly, textCommit, false);
}

}  // namespace gly
