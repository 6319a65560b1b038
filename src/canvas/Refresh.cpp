#include "canvas/Refresh.h"

#include <exception>
#include <optional>

#include "document/EditorControls.h"
#include "document/ResumeNext.h"
#include "document/Undo.h"
#include "document/Workspace.h"
#include "canvas/CanvasRedrawCalls.h"
#include "canvas/CanvasView.h"
#include "colour/Alpha.h"
#include "colour/ColourPanelCalls.h"
#include "document/MenuState.h"
#include "effects/EffectsDialogState.h"

namespace gly {

namespace {

// A pasted, moved or typed block that floats over the icon is drawn into the
// composition buffer at its place, then the buffer goes to the canvas.
void DrawFloatingBlock() {
  Workspace& w = W();
  Picture& back = Pic_TranTemp();
  const int z = w.ZoomFactor;
  const int sw = w.SelOrgX2 - w.SelOrgX1, sh = w.SelOrgY2 - w.SelOrgY1;
  if (w.PasteOpaque) {
    StretchBlt(back, w.SelX1, w.SelY1, sw * z, sh * z, w.Pic_Work, w.SelOrgX1, w.SelOrgY1, sw, sh, SRCCOPY);
  } else {
    StretchBlt(back, w.SelX1, w.SelY1, sw * z, sh * z, w.Pic_TempMask, w.SelOrgX1, w.SelOrgY1, sw, sh, SRCAND);
    StretchBlt(back, w.SelX1, w.SelY1, sw * z, sh * z, w.Pic_TempImage, w.SelOrgX1, w.SelOrgY1, sw, sh,
               SRCINVERT);
  }
  SetIconChanged(true);
  if (!W().NoGridView) DrawGridLines(back);
  BitBlt(w.Pic_Edit, 0, 0, w.Icon().Width * z, w.Icon().Height * z, back, 0, 0, SRCCOPY);
}

}  // namespace

bool FrameRedrawNeeded() {
  const Workspace& w = W();
  return !w.LastRedrawnSlot || *w.LastRedrawnSlot != w.CurIndex || !w.PasteOn || w.SlotLoading ||
         ForceFrameRedraw;
}

void RefreshRegion(int& x1, int& y1, int& x2, int& y2) {
  Workspace& w = W();
  const bool alphaIcon = w.Icon().BitCount == 32;
  const uint8_t channel = w.Icon().Channel;
  bool effectsShown = false;
  // While the effects dialog shows its preview in Pic_Image, the preview is
  // kept here for the length of the channel view and put back at the end.
  std::optional<Picture> preview;

  // 1. The view of the chosen channel.
  if (alphaIcon) {
    Step([&] { effectsShown = EffectsDialogVisible(); });
    if (channel != 0 && effectsShown) preview = w.Pic_Image;
    Step([&] { ShowChannel(channel, false); });
  }

  // 2. Order and clip the rectangle in the caller's variables.
  if (x1 > x2) SwapInt(x1, x2);
  if (y1 > y2) SwapInt(y1, y2);
  if (x1 < 0) x1 = 0;
  if (x2 > w.Icon().Width - 1) x2 = w.Icon().Width - 1;
  if (y1 < 0) y1 = 0;
  if (y2 > w.Icon().Height - 1) y2 = w.Icon().Height - 1;

  // 3. The canvas, with a floating block on top.
  if (!EffectPreviewBusy) {
    Step([] { RefreshEditArea(true); });
    if (w.SelMoving && (w.PasteOn || w.MoveOn)) Step(DrawFloatingBlock);
  }

  // 4 to 7. Thumbnail, frame, preview window, strip cell.
  Step(UpdateIconThumb);
  Step([] {
    if (FrameRedrawNeeded()) RedrawEditFrame();
  });
  if (!GraspPasteOn) Step([] { UpdatePreview(false, false); });
  Step(UpdateIconImageThumb);

  // 8. The real colours go back into Pic_Image.
  if (alphaIcon && channel != 0) {
    if (effectsShown) {
      if (preview) w.Pic_Image = *preview;
    } else {
      Step([] { StoreXpPictures(false, false, true, false); });
    }
  }

  // 9.
  w.LastRedrawnSlot = w.CurIndex;
}

void UpdateIconImageThumb() {
  Workspace& w = W();
  Picture& cell = w.ImageIcon[w.CurIndex];
  cell.Clear();
  cell.Assign(PreviewPicture1().Image());
  Hooks().StatusAreaChanged();  // the strip cell shows the new picture
}

}  // namespace gly
