#include "canvas/FloatingBlock.h"

#include <algorithm>
#include <optional>

#include "canvas/CanvasMouse.h"
#include "canvas/CanvasRedrawCalls.h"
#include "canvas/CanvasView.h"
#include "canvas/FloatingBlockFlags.h"
#include "canvas/Refresh.h"
#include "canvas/SelectionRect.h"
#include "canvas/TextPlacement.h"
#include "colour/Alpha.h"
#include "colour/ColourPanel.h"
#include "colour/ColourValues.h"
#include "colour/TooManyColours.h"
#include "document/DocumentCalls.h"
#include "document/EditMenuState.h"
#include "document/MenuState.h"
#include "document/ToolsMenuState.h"
#include "document/EditorControls.h"
#include "document/Undo.h"
#include "document/Workspace.h"
#include "gradient/GradientColor.h"
#include "gradient/TextGradient.h"

namespace gly {

namespace {

BlockAlphaState g_alpha;

// Where the last drawing showed the block and its frame (icon pixels,
// inclusive), with the canvas it was drawn on: the next drawing recomposes
// only that and the new place.
struct DrawnBlock {
  int x1 = 0, y1 = 0, x2 = -1, y2 = -1;
  int zoom = 0, slot = -1, canvasWidth = 0, canvasHeight = 0;
};
std::optional<DrawnBlock> g_drawn;

DrawnBlock BlockArea(int ix, int iy, int bw, int bh) {
  const Workspace& w = W();
  const int z = std::max(w.ZoomFactor, 1);
  // The frame runs one canvas pixel outside the block's first corner and
  // may follow the selection rectangle rather than the block.
  DrawnBlock d;
  d.x1 = std::min(ix, w.SelX1 / z) - 1;
  d.y1 = std::min(iy, w.SelY1 / z) - 1;
  d.x2 = std::max(ix + bw, w.SelX2 / z);
  d.y2 = std::max(iy + bh, w.SelY2 / z);
  if (SelectAllOn) {
    d.x2 = std::max(d.x2, ix + w.Icon().Width);
    d.y2 = std::max(d.y2, iy + w.Icon().Height);
  }
  d.zoom = w.ZoomFactor;
  d.slot = w.CurIndex;
  d.canvasWidth = w.Pic_Edit.Width();
  d.canvasHeight = w.Pic_Edit.Height();
  return d;
}

// How a block goes onto the icon pictures.
enum class Rule { Merge, StampTransparent, StampOpaque };

// The block (the scratch pair's w x h at SelOrgX1, SelOrgY1) composed onto
// the working pictures at icon pixel (x, y).
void ComposeBlock(int x, int y, int bw, int bh, Rule rule) {
  Workspace& w = W();
  const int sx = w.SelOrgX1, sy = w.SelOrgY1;
  switch (rule) {
    case Rule::Merge:
      BitBlt(w.Pic_Image, x, y, bw, bh, w.Pic_TempMask, sx, sy, SRCAND);
      BitBlt(w.Pic_Image, x, y, bw, bh, w.Pic_TempImage, sx, sy, SRCPAINT);
      BitBlt(w.Pic_Mask, x, y, bw, bh, w.Pic_TempMask, sx, sy, SRCAND);
      break;
    case Rule::StampTransparent:
      BitBlt(w.Pic_Image, x, y, bw, bh, w.Pic_TempMask, sx, sy, SRCAND);
      BitBlt(w.Pic_Image, x, y, bw, bh, w.Pic_TempImage, sx, sy, SRCINVERT);
      BitBlt(w.Pic_Mask, x, y, bw, bh, w.Pic_TempMask, sx, sy, SRCAND);
      break;
    case Rule::StampOpaque:
      BitBlt(w.Pic_Image, x, y, bw, bh, w.Pic_TempImage, sx, sy, SRCCOPY);
      BitBlt(w.Pic_Mask, x, y, bw, bh, w.Pic_TempMask, sx, sy, SRCCOPY);
      break;
  }
}

int BlockWidth() { return W().SelOrgX2 - W().SelOrgX1; }
int BlockHeight() { return W().SelOrgY2 - W().SelOrgY1; }

// The block's place in icon pixels.
int PlaceX() { return static_cast<int>(W().SelX1 / std::max(W().ZoomFactor, 1)); }
int PlaceY() { return static_cast<int>(W().SelY1 / std::max(W().ZoomFactor, 1)); }

bool BlockFloats() {
  const Workspace& w = W();
  return w.SelActive && (w.SelMoving || w.PasteOn || w.MoveOn);
}

bool Is32Bit() { return W().Icon().BitCount == 32; }

// The block's own alpha written at icon pixel (x, y): every value that is
// not fully transparent, so that the block's transparent pixels leave the
// alpha under them.  A pixel the block lands opaque (Paste Opaque makes
// every pixel so) never stays fully transparent under it: it takes
// AlphaDrawColor, as drawn pixels do, so the file holds what the canvas
// shows.
void WriteOwnAlpha(int x, int y) {
  Workspace& w = W();
  const Picture& a = g_alpha.Own;
  constexpr Rgb kClear = RGB(255, 255, 255);
  for (int j = 0; j < a.Height(); ++j)
    for (int i = 0; i < a.Width(); ++i) {
      const Rgb c = a.Point(i, j);
      if (c != kClear) w.Pic_TempXP.SetPixel(x + i, y + j, c);
      else if (w.Pic_TempMask.Point(w.SelOrgX1 + i, w.SelOrgY1 + j) == RGB(0, 0, 0) &&
               w.Pic_TempXP.Point(x + i, y + j) == kClear)
        w.Pic_TempXP.SetPixel(x + i, y + j, w.AlphaDrawColor);
    }
}

// A block without alpha of its own (a foreign picture, or a copy from an
// icon without alpha): its opaque pixels, and every pixel of its rectangle
// that was fully transparent and has landed opaque, take AlphaDrawColor.
// A pixel that stays transparent (the block's transparent pixels, and its
// inverted ones, which a 32-bit image cannot keep) keeps alpha 0, as the
// canvas shows it.
void WriteDrawAlpha(int x, int y) {
  Workspace& w = W();
  const int bw = BlockWidth(), bh = BlockHeight();
  for (int j = 0; j < bh; ++j)
    for (int i = 0; i < bw; ++i) {
      if (w.Pic_TempMask.Point(w.SelOrgX1 + i, w.SelOrgY1 + j) == RGB(0, 0, 0))
        w.Pic_TempXP.SetPixel(x + i, y + j, w.AlphaDrawColor);
      if (w.Pic_TempXP.Point(x + i, y + j) == RGB(255, 255, 255) && w.Pic_Mask.Point(x + i, y + j) == RGB(0, 0, 0))
        w.Pic_TempXP.SetPixel(x + i, y + j, w.AlphaDrawColor);
    }
}

// Carries the floating block's alpha to icon pixel (x, y) of a 32-bit icon:
// its own alpha when it has one, else AlphaDrawColor for a pasted picture.
// final: the block's last carry (the alpha it kept is spent).
void CarryBlockAlpha(int x, int y, bool final) {
  Workspace& w = W();
  if (!Is32Bit() || TextBlockState != 0 || !g_alpha.Due) return;
  const bool own = !g_alpha.Own.IsEmpty();
  if (!own && !w.PasteOn) return;
  SyncXpCopy(1);
  if (own) WriteOwnAlpha(x, y);
  else WriteDrawAlpha(x, y);
  SyncXpCopy(2);
  if (final) {
    MoveCarriesAlpha() = kFalse;
    g_alpha = BlockAlphaState{};
  }
}

// The frame of a floating block on the canvas, pulled inwards at the canvas
// edges; MarqueeX1..MarqueeY2 record it.
bool DrawBlockFrame(Picture& canvas) {
  Workspace& w = W();
  const int z = w.ZoomFactor;
  const int cw = w.Icon().Width * z, ch = w.Icon().Height * z;
  const int ix = PlaceX(), iy = PlaceY();
  int ix2 = static_cast<int>(w.SelX2 / std::max(z, 1)), iy2 = static_cast<int>(w.SelY2 / std::max(z, 1));
  if (SelectAllOn) {
    ix2 = ix + w.Icon().Width;
    iy2 = iy + w.Icon().Height;
  }
  const bool left = w.SelX1 <= 0, top = w.SelY1 <= 0, right = w.SelX2 >= cw, bottom = w.SelY2 >= ch;
  w.MarqueeX1 = ix * z - 1 + (left ? 1 : 0);
  w.MarqueeY1 = iy * z - 1 + (top ? 1 : 0);
  w.MarqueeX2 = ix2 * z - 1 - (right ? 1 : 0);
  w.MarqueeY2 = iy2 * z - 1 - (bottom ? 1 : 0);
  const int mode = canvas.DrawMode, style = canvas.DrawStyle, width = canvas.DrawWidth;
  canvas.DrawMode = kDrawCopyPen;
  canvas.DrawStyle = kStyleDot;
  canvas.DrawWidth = 1;
  canvas.Box(w.MarqueeX1, w.MarqueeY1, w.MarqueeX2, w.MarqueeY2, RGB(0, 0, 0), false);
  canvas.DrawMode = mode;
  canvas.DrawStyle = style;
  canvas.DrawWidth = width;
  return right || bottom;
}

void RefreshWholeIcon() {
  const Workspace& w = W();
  int x1 = 0, y1 = 0, x2 = w.Icon().Width - 1, y2 = w.Icon().Height - 1;
  RefreshRegion(x1, y1, x2, y2);
}

// A text block that landed on a palette icon brings its colours into the
// palette: plain text its one colour, gradient text the colours its
// placing offered.  When one found no room the too-many-colours step runs
// for them, whichever way the block landed.
void FitLandedTextColours() {
  Workspace& w = W();
  if (w.Icon().BitCount >= 24) return;
  const bool gradient = TextGradientColor().GradientOn != 0;
  bool full = false;
  if (gradient) {
    full = TextPaletteFull();
  } else {
    bool isNew = false;
    AddPaletteColor(TextPlace().Colour, isNew, full);
  }
  TextPaletteFull() = false;
  if (!full) {
    SetColorPalette(false, false);
    return;
  }
  const int16_t button = LastTextButton >= 1 && LastTextButton <= 4 ? LastTextButton : 1;
  PaletteFullPending() = kTrue;
  HandleTooManyColors(button, TextPlace().Colour, true, true, false, false, true);
  PaletteFullPending() = kFalse;
}

}  // namespace

BlockAlphaState& FloatingBlockAlpha() { return g_alpha; }

void ClampToIcon(int& x1, int& y1, int& x2, int& y2) {
  const int iw = W().Icon().Width, ih = W().Icon().Height;
  x1 = std::clamp(x1, 0, iw);
  x2 = std::clamp(x2, 0, iw);
  y1 = std::clamp(y1, 0, ih);
  y2 = std::clamp(y2, 0, ih);
}

void ClearIconArea(int x1, int y1, int x2, int y2) {
  Workspace& w = W();
  ClampToIcon(x1, y1, x2, y2);
  const bool alpha = Is32Bit();
  if (alpha) SyncXpCopy(1);
  for (int y = y1; y < y2; ++y)
    for (int x = x1; x < x2; ++x) {
      w.Pic_Image.SetPixel(x, y, RGB(0, 0, 0));
      w.Pic_Mask.SetPixel(x, y, RGB(255, 255, 255));
      if (alpha) w.Pic_TempXP.SetPixel(x, y, RGB(255, 255, 255));
    }
  if (alpha) SyncXpCopy(2);
}

void Commit_Selection(bool endSelection) {
  Workspace& w = W();
  if (w.SelActive) DrawSelectionRect(false);
  if (w.SelActive && w.SelMoving) {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    SelectionCoords(true, x1, y1, x2, y2, true);
    RestoreWorkPictures(QStringLiteral("ImageUndoImage"), false);
    ComposeBlock(x1, y1, x2 - x1, y2 - y1, w.PasteOpaque ? Rule::StampOpaque : Rule::StampTransparent);
    CarryBlockAlpha(x1, y1, endSelection);
    if (!endSelection) StoreWorkPictures(QStringLiteral("ImageUndoImage"));
  }
  if (endSelection) {
    w.SelActive = kFalse;
    w.SelMoving = kFalse;
    Menu_Tools_Click();
  }
  StoreWorkPictures(QStringLiteral("Pic_Icons"));
}

void ClearSelectionArea(bool noUndo) {
  Workspace& w = W();
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  SelectionCoords(true, x1, y1, x2, y2, true);
  if (!noUndo) SaveGetUndo(QStringLiteral("SAVE"), false, false);
  // The block is what the icon holds there now, whatever changed since the
  // selection was settled.
  CopyImageToWork();
  w.SelOrgX1 = x1;
  w.SelOrgY1 = y1;
  w.SelOrgX2 = x2;
  w.SelOrgY2 = y2;
  // The block's alpha as it is now: the lift clears it at the origin.
  g_alpha = BlockAlphaState{};
  if (Is32Bit()) {
    SyncXpCopy(1);
    g_alpha.Own = Picture(x2 - x1, y2 - y1, RGB(255, 255, 255));
    BitBlt(g_alpha.Own, 0, 0, x2 - x1, y2 - y1, w.Pic_TempXP, x1, y1, SRCCOPY);
    g_alpha.Due = true;
  }
  if (!Stroke().CtrlDown) ClearIconArea(x1, y1, x2, y2);
  // The canvas still shows the block at its origin until the first drawing.
  g_drawn = BlockArea(x1, y1, x2 - x1, y2 - y1);
  SetIconChanged(true);
  StoreWorkPictures(QStringLiteral("Pic_Icons"));
  StoreWorkPictures(QStringLiteral("ImageUndoImage"));
  MarkEditedSinceUndo();
}

void EndPasteMove(int, int, bool merge, bool, bool withAlpha) {
  Workspace& w = W();
  if (!BlockFloats()) return;
  const int ix = PlaceX(), iy = PlaceY();
  if (merge) {
    // The icon under the block, the block merged onto it, and its alpha.
    RestoreWorkPictures(QStringLiteral("ImageUndoImage"), false);
    ComposeBlock(ix, iy, BlockWidth(), BlockHeight(), Rule::Merge);
    if (withAlpha && TextBlockState != 2) CarryBlockAlpha(ix, iy, true);
    StoreWorkPictures(QStringLiteral("Pic_Icons"));
    UpdatePreview(false, false);
    UpdateIconImageThumb();
    const int16_t moving = w.SelMoving;
    w.SelMoving = kTrue;  // the block's own drawing frames it: nothing is drawn
    DrawSelectionRect(false);
    w.SelMoving = moving;
    return;
  }
  // The drawing: the working pictures take the icon with the block at its
  // place, and the canvas shows them with the block's frame.
  RestoreWorkPictures(QStringLiteral("ImageUndoImage"), false);
  ComposeBlock(ix, iy, BlockWidth(), BlockHeight(), Rule::Merge);
  const DrawnBlock now = BlockArea(ix, iy, BlockWidth(), BlockHeight());
  DrawnBlock area = now;
  const DrawnBlock& last = g_drawn ? *g_drawn : now;
  if (g_drawn && last.zoom == now.zoom && last.slot == now.slot && last.canvasWidth == now.canvasWidth &&
      last.canvasHeight == now.canvasHeight) {
    area.x1 = std::min(now.x1, last.x1);
    area.y1 = std::min(now.y1, last.y1);
    area.x2 = std::max(now.x2, last.x2);
    area.y2 = std::max(now.y2, last.y2);
  } else {
    area.x1 = area.y1 = 0;
    area.x2 = w.Icon().Width - 1;
    area.y2 = w.Icon().Height - 1;
  }
  ComposeCanvasNow(area.x1, area.y1, area.x2, area.y2);
  g_drawn = now;
  if (DrawBlockFrame(w.Pic_Edit)) RedrawEditFrame();
  const int z = w.ZoomFactor;
  Hooks().CanvasChanged(area.x1 * z, area.y1 * z, (area.x2 - area.x1 + 1) * z, (area.y2 - area.y1 + 1) * z);
  if (TextBlockState != 0) {
    TextPlace().TextX1 = static_cast<int16_t>(ix);
    TextPlace().TextY1 = static_cast<int16_t>(iy);
  }
  SetIconChanged(true);
}

namespace {

// Every flag of a floating block cleared: no selection, nothing floats.
void NothingFloats() {
  Workspace& w = W();
  SelectAllOn = kFalse;
  w.SelActive = w.SelMoving = w.PasteOn = w.MoveOn = kFalse;
  ClipPasteOn() = kFalse;
  GraspPasteOn = false;
  g_alpha = BlockAlphaState{};
  g_drawn.reset();
  MoveCarriesAlpha() = kFalse;
}

}  // namespace

bool CopyPasteMoveEnd(bool) {
  Workspace& w = W();
  // A block that still floats lands where it is, with its alpha; one that
  // a command merged already is composed again at the same place.
  const uint8_t textState = TextBlockState;
  const bool landed = BlockFloats() || textState != 0;
  if (BlockFloats()) EndPasteMove(0, 0, true, false, true);
  const int x1 = w.SelX1, y1 = w.SelY1, x2 = w.SelX2, y2 = w.SelY2;
  const bool moved = w.SelMoving != 0;
  NothingFloats();
  if (textState != 0) {
    const TextBlockPlace& t = TextPlace();
    CopySelectionToTemp(t.TextX1, t.TextY1, t.TextX2, t.TextY2);
  } else {
    RefreshWholeIcon();
  }
  // Nothing floated: no pixel changed, so no edit is claimed.
  if (landed) MarkEditedSinceUndo();
  Stroke().StrokeButton = 0;
  const bool check = w.Icon().PasteColorCheck != 0;
  const int z = std::max(w.ZoomFactor, 1);
  DocCalls().PasteAddColor(static_cast<int16_t>(x1 / z), static_cast<int16_t>(y1 / z), static_cast<int16_t>(x2 / z),
                static_cast<int16_t>(y2 / z), moved);
  SetEditMenuState(false, false);
  return check;
}

void CopySelectionToTemp(int x, int y, int bw, int bh) {
  if (TextBlockState == 0) return;
  Workspace& w = W();
  SelectAllOn = kFalse;
  w.SelActive = w.SelMoving = w.PasteOn = w.MoveOn = kFalse;
  ComposeBlock(x, y, bw, bh, Rule::Merge);
  if (Is32Bit()) {
    SyncXpCopy(1);
    for (int j = 0; j < bh; ++j)
      for (int i = 0; i < bw; ++i)
        if (w.Pic_TempMask.Point(w.SelOrgX1 + i, w.SelOrgY1 + j) == RGB(0, 0, 0))
          w.Pic_TempXP.SetPixel(x + i, y + j, w.AlphaDrawColor);
    SyncXpCopy(2);
  }
  RefreshWholeIcon();
  MarkEditedSinceUndo();
  w.SelX2 = w.SelX1;
  w.SelY2 = w.SelY1;
  Stroke().StrokeButton = 0;
  const int iw = w.Icon().Width, ih = w.Icon().Height;
  w.Pic_TempImage = Picture(iw, ih, RGB(0, 0, 0));
  w.Pic_TempMask = Picture(iw, ih, RGB(255, 255, 255));
  StoreWorkPictures(QStringLiteral("Pic_Icons"));
  TextBlockState = 0;
  FitLandedTextColours();
}

void EndCopyPasteMove() {
  Workspace& w = W();
  if (!ClipPasteOn() && !GraspPasteOn) return;
  DocCalls().CopyPasteMoveEnd1(false);
  RefreshWholeIcon();
  w.SelX2 = w.SelX1;
  w.SelY2 = w.SelY1;
  SelectAllOn = kFalse;
  w.SelActive = kFalse;
}

void SettleTextBlock() {
  if (TextBlockState == 0) return;
  EndPasteMove(0, 0, true, false, true);
  const TextBlockPlace& t = TextPlace();
  CopySelectionToTemp(t.TextX1, t.TextY1, t.TextX2, t.TextY2);
}

bool BlockToSettle() { return TextBlockState != 0 || W().PasteOn || W().MoveOn; }

bool ShowBlockStillFloating() {
  if (!BlockToSettle()) return false;
  const IconRecord& ic = W().Icon();
  int x1 = 0, y1 = 0, x2 = ic.Width - 1, y2 = ic.Height - 1;
  RefreshRegion(x1, y1, x2, y2);
  EndPasteMove(0, 0, false, false, false);
  return true;
}

void SettleFloatingBlock() {
  if (TextBlockState != 0) SettleTextBlock();
  else if (BlockToSettle()) DocCalls().CopyPasteMoveEnd1(false);
}

bool DropPastedBlock() {
  Workspace& w = W();
  if (!w.PasteOn || TextBlockState != 0) return false;
  RestoreWorkPictures(QStringLiteral("ImageUndoImage"), false);
  StoreWorkPictures(QStringLiteral("Pic_Icons"));
  NothingFloats();
  Stroke().StrokeButton = 0;
  RefreshWholeIcon();
  return true;
}

bool DropTextBlock() {
  if (TextBlockState != 1) return false;
  Workspace& w = W();
  int x1 = 0, y1 = 0, x2 = w.Icon().Width - 1, y2 = w.Icon().Height - 1;
  RefreshRegion(x1, y1, x2, y2);
  SelectAllOn = false;
  w.SelActive = kFalse;
  w.SelMoving = kFalse;
  w.PasteOn = kFalse;
  w.SelX1 = w.SelY1 = w.SelX2 = w.SelY2 = 0;
  TextBlockState = 0;
  return true;
}

}  // namespace gly
