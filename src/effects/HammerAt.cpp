/*
 * Carries out Hammer strikes on the icon. HammerAt copies Pic_Image and Pic_Mask into the scratch
 * pair, lets the stroke set through HammerStroke (or else HammerDistort) work there, then copies
 * the scratch pair back and redraws. HammerDistort draws its strokes in Pic_TempImage, then
 * compares that picture with the untouched Pic_Image to find the changed pixels. It makes their
 * mask opaque and, on a 32-bit icon, replaces their fully transparent alpha. The radius and the
 * stroke hook are function-local statics that every caller shares.
 */
#include "effects/HammerAt.h"

#include <cmath>
#include <algorithm>
#include <cstdlib>

#include "canvas/Refresh.h"
#include "colour/ColourValues.h"
#include "colour/TooManyColours.h"
#include "document/ResumeNext.h"
#include "document/SharedProcs.h"
#include "document/Undo.h"
#include "document/Workspace.h"
#include "effects/EffectsDialog.h"
#include "effects/EffectsState.h"
#include "platform/Numbers.h"

namespace gly {

namespace {

constexpr Rgb kGrey = RGB(192, 192, 192);
constexpr Rgb kWhiteGrey = RGB(255, 255, 255);

// Rounds with RoundHalfEven and truncates the result to int, for use as a pixel coordinate.
int Nearest(double v) { return static_cast<int>(RoundHalfEven(v)); }

}  // namespace

int16_t& HammerRadius() {
  static int16_t radius = 0;
  return radius;
}

std::function<void(int32_t, int32_t, int16_t)>& HammerStroke() {
  static std::function<void(int32_t, int32_t, int16_t)> stroke;
  return stroke;
}

void HammerDistort(int32_t x, int32_t y, int16_t radius) {
  Workspace& w = W();
  Picture& image = w.Pic_TempImage;
  Picture& mask = w.Pic_TempMask;
  const double r = radius;
  bool greyUsed = false;
  // Saved so the strokes can force a one-pixel solid copy pen and the picture's own drawing
  // settings come back afterwards.
  const int savedWidth = image.DrawWidth, savedMode = image.DrawMode, savedStyle = image.DrawStyle;
  image.DrawWidth = 1;
  image.DrawMode = kDrawCopyPen;
  image.DrawStyle = kStyleSolid;
  for (int k = 0; k <= 360; ++k) {
    const double c = std::cos(static_cast<double>(k)), s = std::sin(static_cast<double>(k));
    // P1 lies at distance r in direction k; for r = 9 and k = 0 it is (x + 9, y), so the tip below
    // is (x + 4, y).
    const int p1x = Nearest(r * c + x), p1y = Nearest(r * s + y);
    // Before rounding, the sample point at r / 2.23 (about 0.448 r) sits just past the tip at 4/9
    // r (about 0.444 r).
    const double sx = c * (r / 2.23) + x, sy = s * (r / 2.23) + y;
    const Rgb m = mask.Point(Nearest(sx), Nearest(sy));
    Rgb pen;
    if (m == -1 || !IsWhite(m)) {
      // Outside the picture the mask test sees -1, the image read gives -1 too, and abs turns it
      // into 1.
      pen = std::abs(image.Point(Nearest(sx), Nearest(sy)));
    } else {
      pen = kGrey;
      greyUsed = true;
    }
    // The cubic from the centre with both later points at the centre: a
    // straight stroke out to 4/9 of P1 and back.
    const int tx = Nearest(x + (p1x - x) * 4.0 / 9.0), ty = Nearest(y + (p1y - y) * 4.0 / 9.0);
    image.Line(x, y, tx, ty, pen);
    image.Line(tx, ty, x, y, pen);
  }
  image.DrawWidth = savedWidth;
  image.DrawMode = savedMode;
  image.DrawStyle = savedStyle;
  // A pixel whose colour changed is opaque now; on a 32-bit icon one whose
  // alpha said fully transparent takes the drawing alpha, so that it shows.
  const bool alpha = w.Icon().BitCount == 32 && w.Pic_TempXP.Width() == w.Icon().Width &&
                     w.Pic_TempXP.Height() == w.Icon().Height;
  const uint32_t white = ToQRgb(kWhiteGrey), drawAlpha = ToQRgb(w.AlphaDrawColor);
  // The comparison stays within the smallest of the four pictures, so every row and column it
  // reads exists in each of them.
  const int wd = std::min<int>({w.Icon().Width, image.Width(), w.Pic_Image.Width(), mask.Width()});
  const int ht = std::min<int>({w.Icon().Height, image.Height(), w.Pic_Image.Height(), mask.Height()});
  for (int b = 0; b < ht; ++b) {
    const uint32_t* now = image.Row(b);
    const uint32_t* before = w.Pic_Image.Row(b);
    uint32_t* msk = mask.Row(b);
    uint32_t* a = alpha ? w.Pic_TempXP.Row(b) : nullptr;
    for (int col = 0; col < wd; ++col) {
      // Only the colour bits are compared; the top byte is ignored.
      if ((now[col] & 0xFFFFFF) == (before[col] & 0xFFFFFF)) continue;
      msk[col] = 0xFF000000u;
      if (a && (a[col] & 0xFFFFFF) == (white & 0xFFFFFF)) a[col] = drawAlpha;
    }
  }
  // The grey is handed on only when at least one stroke actually took it.
  if (greyUsed) Step([] { HandleTooManyColors(0, kGrey, false, true, false, false, false); });
}

void HammerAt(int32_t x, int32_t y, int16_t radius) {
  Workspace& w = W();
  SetBusyPointer(true);
  Dialog2().OKButton[2].Enabled = true;
  w.Pic_TempImage.Assign(w.Pic_Image.Image());
  w.Pic_TempMask.Assign(w.Pic_Mask.Image());
  if (radius > 0) {
    if (HammerStroke()) HammerStroke()(x, y, radius);
    else Step([&] { HammerDistort(x, y, radius); });
    w.Pic_Image.Assign(w.Pic_TempImage.Image());
    w.Pic_Mask.Assign(w.Pic_TempMask.Image());
  }
  int x1 = 0, y1 = 0, x2 = w.Icon().Width - 1, y2 = w.Icon().Height - 1;
  Step([&] { RefreshRegion(x1, y1, x2, y2); });
  if (w.SelActive) Step([] { DrawSelectionRect(false); });
  SetBusyPointer(false);
  MarkEditedSinceUndo();
  // The dialog's Undo button shows enabled.
  Step([] { EffectsDialogHooks().Changed(); });
}

}  // namespace gly
