#include "canvas/FloatingBlock.h"

#include <algorithm>

#include "canvas/CanvasRedrawCalls.h"
#include "canvas/Refresh.h"
#include "document/Undo.h"
#include "document/Workspace.h"
#include "canvas/CanvasMouse.h"
#include "colour/Alpha.h"
#include "commands/MenuState.h"

namespace gly {

int16_t SelectAllOn = 0;

void ClearIconArea(int x1, int y1, int x2, int y2) {
  Workspace& w = W();
  const int iw = w.Icon().Width, ih = w.Icon().Height;
  x1 = std::clamp(x1, 0, iw);
  x2 = std::clamp(x2, 0, iw);
  y1 = std::clamp(y1, 0, ih);
  y2 = std::clamp(y2, 0, ih);
  const bool alpha = w.Icon().BitCount == 32;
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
  if (!endSelection) return;
  w.SelActive = kFalse;
  w.SelMoving = kFalse;
  StoreWorkPictures(QStringLiteral("Pic_Icons"));
}

void ClearSelectionArea(bool noUndo) {
  Workspace& w = W();
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  SelectionCoords(true, x1, y1, x2, y2, true);
  if (!noUndo) SaveGetUndo(QStringLiteral("SAVE"), false, false);
  if (!Stroke().CtrlDown) ClearIconArea(x1, y1, x2, y2);
  SetIconChanged(true);
  StoreWorkPictures(QStringLiteral("Pic_Icons"));
  StoreWorkPictures(QStringLiteral("ImageUndoImage"));
  MarkEditedSinceUndo();
}

void EndPasteMove(int, int, bool, bool, bool) {}

bool CopyPasteMoveEnd(bool) {
  Workspace& w = W();
  SelectAllOn = kFalse;
  w.SelActive = w.SelMoving = w.PasteOn = w.MoveOn = kFalse;
  return w.Icon().PasteColorCheck != 0;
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
