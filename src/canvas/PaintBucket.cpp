#include "canvas/PaintBucket.h"

#include <algorithm>
#include <cmath>

#include "document/CanvasFreeze.h"
#include "document/SharedProcs.h"
#include "document/Workspace.h"
#include "canvas/CanvasMouse.h"
#include "canvas/ToolModel.h"
#include "colour/Alpha.h"
#include "gradient/BucketGradient.h"
#include "gradient/GradientColor.h"
#include "gradient/GradientColor.h"
#include "platform/Numbers.h"
#include "platform/Prompter.h"

namespace gly {

namespace {

constexpr Rgb kBlack = RGB(0, 0, 0);
constexpr Rgb kWhite = RGB(255, 255, 255);

// Writes the filled pixels of one row: the image and mask colours, and for
// a 32-bit icon the alpha grey, where a fully transparent alpha makes the
// pixel transparent.
class RowPainter {
 public:
  RowPainter() : w_(W()), alpha_(w_.Icon().BitCount == 32 && w_.Pic_TempXP.Width() >= w_.Pic_Image.Width()) {
    const Rgb grey = StrokeAlphaColor();
    grey_ = ToQRgb(grey);
    clear_ = alpha_ && grey == kWhite;
  }
  void Row(int y) {
    image_ = w_.Pic_Image.Row(y);
    mask_ = w_.Pic_Mask.Row(y);
    xp_ = alpha_ && y < w_.Pic_TempXP.Height() ? w_.Pic_TempXP.Row(y) : nullptr;
  }
  void Paint(int x, Rgb image, Rgb mask) {
    if (xp_) xp_[x] = grey_;
    image_[x] = ToQRgb(clear_ ? kBlack : image);
    mask_[x] = ToQRgb(clear_ ? kWhite : mask);
  }

 private:
  Workspace& w_;
  bool alpha_ = false, clear_ = false;
  uint32_t grey_ = 0;
  uint32_t *image_ = nullptr, *mask_ = nullptr, *xp_ = nullptr;
};

// The bounding box of the reached pixels; the corners move only past a
// reached pixel, so the caller starts them inverted.
void FindFillXY(const FloodArea& area, int& x1, int& x2, int& y1, int& y2) {
  const Workspace& w = W();
  const int width = std::min<int>(w.Icon().Width, w.Pic_Image.Width());
  const int height = std::min<int>(w.Icon().Height, w.Pic_Image.Height());
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = area.Row(y);
    if (!row) return;
    for (int x = 0; x < width; ++x) {
      if (!row[x]) continue;
      x1 = std::min(x1, x);
      x2 = std::max(x2, x);
      y1 = std::min(y1, y);
      y2 = std::max(y2, y);
    }
  }
}

// The gradient of a bucket fill rendered into Pic_TempImage for the area's
// bounding box.  False when a linear gradient has no room in its direction:
// the narrow-area message has been shown and nothing is to change.
bool RenderBucketGradient(const FloodArea& area, int& bx1, int& by1, int& bx2, int& by2, bool& paletteCheck) {
  const Workspace& w = W();
  bx1 = w.Icon().Width - 1;
  by1 = w.Icon().Height - 1;
  bx2 = 0;
  by2 = 0;
  FindFillXY(area, bx1, bx2, by1, by2);
  GradientColorRecord& g = GradientColor();
  const int16_t transpose = g.Transpose;
  // The right button gives the colours in the other order, for this fill.
  if (Stroke().StrokeButton == 2) g.Transpose = VbBool(!g.Transpose);
  int x1 = bx1, y1 = by1, x2 = bx2, y2 = by2;
  if (LinearGradientStyle()) {
    const int d = BucketGradient().Direction;
    const bool horizontal = d == 0 || d == 4, vertical = d == 1 || d == 5;
    if ((horizontal && x2 - x1 < 2) || (vertical && y2 - y1 < 2)) {
      g.Transpose = transpose;
      SetPic_EditP(false, true);
      MsgBox(QStringLiteral("The selected area is too narrow to use gradient effects."), MsgButtons::Ok,
             MsgIcon::None);
      SetPic_EditP(false, false);
      return false;
    }
    if (horizontal) y2 = y1;
    else if (vertical) x2 = x1;
    else if (d == 3 || d == 7) std::swap(x1, x2);
  }
  BucketGradientFill(x1, y1, x2, y2, paletteCheck, false, false);
  g.Transpose = transpose;
  return true;
}

}  // namespace

void PaintBucketFill(double x, double y, int& x2, int& y2, bool& paletteCheck) {
  Workspace& w = W();
  // 1. A mouse-up outside the canvas does nothing.
  if (std::fabs(x) > w.Pic_Edit.Width() || std::fabs(y) > w.Pic_Edit.Height()) return;
  // 2.
  SetBusyPointer(true);
  x2 = w.Icon().Width - 1;
  y2 = w.Icon().Height - 1;
  const int width = std::min(w.Pic_Image.Width(), w.Pic_Mask.Width());
  const int height = std::min(w.Pic_Image.Height(), w.Pic_Mask.Height());
  // 3.
  const int z = std::max<int>(w.ZoomFactor, 1);
  const int px = static_cast<int>(IntDiv(RoundHalfEven(x), z));
  const int py = static_cast<int>(IntDiv(RoundHalfEven(y), z));
  const Rgb startMask = w.Pic_Mask.Point(px, py);
  const Rgb c = w.Pic_Image.Point(px, py);
  if (c < 0 || startMask < 0) {
    SetBusyPointer(false);
    return;
  }
  SyncXpCopy(1);
  // 4.
  const ToolModelState& tm = ToolModel();
  const bool transparentDrawing = tm.DrawTransparent || tm.DrawInverted;
  const bool gradient = BucketGradient().FillOn != 0 && !transparentDrawing;
  // A style the renderers do not draw leaves the icon as it is.
  if (gradient && !GradientStyleDrawn()) {
    SyncXpCopy(2);
    SetBusyPointer(false);
    return;
  }
  const Rgb fillColour = w.Pic_Edit.ForeColor;
  // 6. Black and white next to transparent pixels, and the transparent and
  // inverted colours on their own colour, fill the area with a fixed pair.
  // (The two cases of normal colours do not apply to transparent drawing,
  // whose own colour the canvas pen does not show.)
  if ((tm.DrawTransparent && c == kWhite) || (tm.DrawInverted && c == kBlack)) {
    TruInvFill(px, py, false, false);
    SyncXpCopy(2);
    return;
  }
  if (!gradient && !transparentDrawing && startMask == kWhite) {
    if (c == kBlack && fillColour == kBlack) {
      TruInvFill(px, py, false, true);
      SyncXpCopy(2);
      return;
    }
    if (c == kWhite && fillColour == kWhite) {
      TruInvFill(px, py, true, false);
      SyncXpCopy(2);
      return;
    }
  }
  // 7. The connected area of the clicked pixel's exact colour and mask: a
  // transparent pixel holds black image data, so an area of transparent
  // pixels ends at an opaque black outline as it ends at any other colour.
  const FloodArea area(w.Pic_Image, px, py, &w.Pic_Mask);
  // 8. The gradient and the part of the icon it covers.
  int cx1 = 0, cy1 = 0, cx2 = width - 1, cy2 = height - 1;
  if (gradient && !RenderBucketGradient(area, cx1, cy1, cx2, cy2, paletteCheck)) {
    SetBusyPointer(false);
    return;
  }
  // 9. The reached pixels with the clicked pixel's mask take the fill.
  // (The image pen is the canvas's with the button colours, and black or
  // white with the transparent and inverted colours.)
  const Rgb plain = w.Pic_Image.ForeColor, maskColour = w.Pic_Mask.ForeColor;
  RowPainter painter;
  for (int yy = cy1; yy <= cy2; ++yy) {
    const uint8_t* reached = area.Row(yy);
    if (!reached) break;
    painter.Row(yy);
    const uint32_t* image = w.Pic_Image.Row(yy);
    const uint32_t* mask = w.Pic_Mask.Row(yy);
    const uint32_t* blend = gradient ? w.Pic_TempImage.Row(yy) : nullptr;
    for (int xx = cx1; xx <= cx2; ++xx) {
      if (!reached[xx] || FromQRgb(mask[xx]) != startMask) continue;
      const Rgb colour = blend ? FromQRgb(blend[xx]) : plain;
      if (FromQRgb(image[xx]) == colour && FromQRgb(mask[xx]) == maskColour) continue;
      painter.Paint(xx, colour, maskColour);
    }
  }
  // 10.
  SyncXpCopy(2);
  SetBusyPointer(false);
}

void TruInvFill(int x, int y, bool white, bool black) {
  Workspace& w = W();
  // 1, 2. The area as the flood finds it (one colour and one mask), kept
  // apart from the picture: a marker colour could be one the icon already
  // holds.
  const FloodArea area(w.Pic_Image, x, y, &w.Pic_Mask);
  // 3. The colour pair.
  const ToolModelState& tm = ToolModel();
  Rgb image = kBlack, mask = kBlack;
  if (black) {
    image = kBlack;
    mask = kBlack;
  } else if (white) {
    image = kWhite;
    mask = kBlack;
  } else if (tm.DrawTransparent) {
    image = kBlack;
    mask = kWhite;
  } else if (tm.DrawInverted) {
    image = kWhite;
    mask = kWhite;
  }
  // 4, 5.
  const Rgb startMask = w.Pic_Mask.Point(x, y);
  const int width = std::min(w.Pic_Image.Width(), w.Pic_Mask.Width());
  const int height = std::min(w.Pic_Image.Height(), w.Pic_Mask.Height());
  RowPainter painter;
  for (int yy = 0; yy < height; ++yy) {
    const uint8_t* reached = area.Row(yy);
    if (!reached) break;
    painter.Row(yy);
    const uint32_t* maskRow = w.Pic_Mask.Row(yy);
    for (int xx = 0; xx < width; ++xx)
      if (reached[xx] && FromQRgb(maskRow[xx]) == startMask) painter.Paint(xx, image, mask);
  }
  // 6.
  SetBusyPointer(false);
}

}  // namespace gly
