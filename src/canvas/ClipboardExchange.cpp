#include "canvas/ClipboardExchange.h"

#include <algorithm>

#include "canvas/CanvasMouse.h"
#include "canvas/FloatingBlock.h"
#include "canvas/Refresh.h"
#include "canvas/SelectionRect.h"
#include "colour/Alpha.h"
#include "colour/ColourValues.h"
#include "document/EditMenuState.h"
#include "document/ToolsMenuState.h"
#include "document/DocumentCalls.h"
#include "document/Workspace.h"
#include "document/WorkingWrites.h"
#include "platform/AppFolder.h"
#include "platform/BmpFile.h"
#include "platform/Clipboard.h"
#include "platform/WorkingFile.h"

namespace gly {

namespace {

ClipboardCopyState g_copy;
PasteDecision g_pending;

constexpr Rgb kBlack = RGB(0, 0, 0);
constexpr Rgb kWhite = RGB(255, 255, 255);

void RefreshWholeIcon() {
  const Workspace& w = W();
  int x1 = 0, y1 = 0, x2 = w.Icon().Width - 1, y2 = w.Icon().Height - 1;
  RefreshRegion(x1, y1, x2, y2);
}

// The own copy's alpha; empty when there is none or it does not fit the
// picture.
Picture OwnAlpha(int width, int height) {
  const Picture& alpha = g_copy.Alpha;
  if (alpha.Width() != width || alpha.Height() != height) return {};
  return alpha;
}

// The copy's alpha is gone: its file too.  A folder that cannot remove it
// is said as any working file; the paste no longer reads it.
void DropCopyAlpha() {
  g_copy.Alpha = Picture();
  const QString path = TempCopyAlphaPath();
  CheckWorkingStep(RemoveScratchFile(path), path);
}

}  // namespace

ClipboardCopyState& ClipCopy() { return g_copy; }
PasteDecision& PendingPasteDecision() { return g_pending; }

void ResetClipboardExchange() {
  g_copy = ClipboardCopyState{};
  g_pending = PasteDecision{};
}

QString TempCopyAlphaPath() { return AppFolder() + QStringLiteral("/TempCopyAlpha.bmp"); }

void Copy_Selection_To_ClipBoard(int& x1, int& y1, int& x2, int& y2) {
  Workspace& w = W();
  SelectionCoords(true, x1, y1, x2, y2, true);
  ClampToIcon(x1, y1, x2, y2);
  const int bw = x2 - x1, bh = y2 - y1;
  if (bw <= 0 || bh <= 0) return;
  DropCopyAlpha();
  w.Pic_Work = Picture(bw, bh, kWhite);
  w.Pic_WorkMask = Picture(bw, bh, kWhite);
  if (w.Icon().BitCount == 32) {
    SyncXpCopy(1);
    BitBlt(w.Pic_WorkMask, 0, 0, bw, bh, w.Pic_TempXP, x1, y1, SRCCOPY);
    // Held here whatever becomes of its file.
    g_copy.Alpha = w.Pic_WorkMask;
    const QString path = TempCopyAlphaPath();
    CheckWorkingWrite(WriteScratchBmp24(path, g_copy.Alpha), path, WorkingArea::Records);
  }
  BitBlt(w.Pic_WorkMask, 0, 0, bw, bh, w.Pic_Mask, x1, y1, SRCCOPY);
  bool transparency = false;
  for (int j = 0; j < bh; ++j)
    for (int i = 0; i < bw; ++i) {
      const Rgb m = w.Pic_WorkMask.Point(i, j);
      const Rgb c = w.Pic_Image.Point(x1 + i, y1 + j);
      if (IsWhite(m)) {
        w.Pic_Work.SetPixel(i, j, kWhite);
        if (c == kBlack) transparency = true;
      } else {
        w.Pic_Work.SetPixel(i, j, c);
      }
    }
  w.PasteOpaque = VbBool(!transparency);
  Clipboard::SetImage(w.Pic_Work.Image());
  g_copy.Put = w.Pic_Work.Image();
  g_copy.Opaque = !transparency;
}

void CutCopySelection(int16_t index) {
  Workspace& w = W();
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  if (index == 7) {
    SelectionCoords(true, x1, y1, x2, y2, true);
  } else {
    w.PasteOpaque = kFalse;
    Copy_Selection_To_ClipBoard(x1, y1, x2, y2);
    g_copy.CopySlot = static_cast<uint8_t>(w.CurIndex);
  }
  if (index == 3 || index == 7) {
    // Cut and Delete always clear the area: Ctrl held for the shortcut
    // (Ctrl+X) is no Ctrl-lift.
    const int16_t ctrl = Stroke().CtrlDown;
    Stroke().CtrlDown = kFalse;
    ClearSelectionArea(true);
    Stroke().CtrlDown = ctrl;
    FloatingBlockAlpha() = BlockAlphaState{};  // nothing floats
    w.SelActive = kFalse;
    RefreshWholeIcon();
    Menu_Tools_Click();
    w.SelX2 = w.SelX1;
    w.SelY2 = w.SelY1;
    Stroke().StrokeButton = 0;
  }
  SetEditMenuState(false, index == 3);
}

void CheckoutPaste(bool& opaque, bool& foreign, bool force) {
  Workspace& w = W();
  if (force || !w.PasteOpaque) {
    if (g_copy.Put.isNull() || w.Pic_Work.Image() != g_copy.Put) {
      opaque = true;
      foreign = true;
    } else {
      opaque = g_copy.Opaque;
    }
  }
  if (foreign) DropCopyAlpha();
}

PasteDecision DecidePaste() {
  Workspace& w = W();
  PasteDecision d;
  d.Made = true;
  d.Opaque = w.PasteOpaque != 0;
  bool foreign = false;
  CheckoutPaste(d.Opaque, foreign, false);
  // Whether the picture is the program's own decides its alpha and its
  // palette check, whichever paste it is.
  d.Foreign = g_copy.Put.isNull() || w.Pic_Work.Image() != g_copy.Put;
  if (!d.Foreign) d.Alpha = OwnAlpha(w.Pic_Work.Width(), w.Pic_Work.Height());
  return d;
}

void PasteEndCompose(bool) {
  Workspace& w = W();
  // 1. An active selection is stamped and ended.
  DocCalls().PicToolPaletteMouseDown();
  const PasteDecision d = g_pending.Made ? g_pending : DecidePaste();
  g_pending = PasteDecision{};
  const int bw = w.Pic_Work.Width(), bh = w.Pic_Work.Height();
  // 2 to 5. The block's picture and its mask.
  w.Pic_TempImage = w.Pic_Work;
  w.Pic_TempImage.BackColor = kBlack;
  w.Pic_TempMask = Picture(bw, bh, kBlack);
  w.Pic_TempMask.BackColor = kWhite;
  if (!d.Opaque) {
    // The own copy of a block with transparent pixels: a pixel stays
    // transparent where it has the key colour and was transparent in the
    // copied block.
    const Rgb key = w.CurrentColors[2] == kNoColour ? kWhite : w.CurrentColors[2];
    for (int j = 0; j < bh; ++j)
      for (int i = 0; i < bw; ++i) {
        const Rgb c = w.Pic_Work.Point(i, j);
        const Rgb m = (c == key ? kWhite : kBlack) & (w.Pic_WorkMask.Point(i, j) & kWhite);
        w.Pic_TempMask.SetPixel(i, j, m);
        w.Pic_TempImage.SetPixel(i, j, (c & m) ^ c);
      }
  }
  // 6. Monochrome: light pixels white, the others black.
  if (w.Icon().BitCount == 1) {
    for (int j = 0; j < bh; ++j)
      for (int i = 0; i < bw; ++i) {
        if (w.Pic_TempMask.Point(i, j) != kBlack) continue;
        const Rgb c = w.Pic_TempImage.Point(i, j);
        const bool light = (c & 0xFF) >= 187.5 || ((c >> 8) & 0xFF) >= 187.5 || ((c >> 16) & 0xFF) >= 187.5;
        w.Pic_TempImage.SetPixel(i, j, light ? kWhite : kBlack);
      }
  }
  // 7 to 9. The block floats at the icon's top-left corner.
  w.SelActive = kTrue;
  w.SelMoving = kTrue;
  Menu_Tools_Click();
  const int z = w.ZoomFactor;
  w.SelX1 = w.SelY1 = 0;
  w.SelX2 = bw * z;
  w.SelY2 = bh * z;
  if (w.SelX2 > w.Icon().Width * z) w.SelX2 = w.Icon().Width * z;
  else if (w.SelY2 > w.Icon().Height * z) w.SelY2 = w.Icon().Height * z;
  SelectionCoords(true, w.SelOrgX1, w.SelOrgY1, w.SelOrgX2, w.SelOrgY2, true);
  SelectionDragState& s = SelectionDrag();
  SelectionCoords(true, s.SelPrevX1, s.SelPrevY1, s.SelPrevX2, s.SelPrevY2, true);
  FloatingBlockAlpha().Own = d.Alpha;
  FloatingBlockAlpha().Due = true;
  // 10, 11.
  RefreshWholeIcon();
  w.Icon().PasteColorCheck = VbBool(g_copy.CopySlot != w.CurIndex || d.Foreign);
}

}  // namespace gly
