#include "commands/EditMenuCommands.h"

#include "canvas/CanvasMouse.h"
#include "canvas/ClipboardExchange.h"
#include "canvas/FloatingBlock.h"
#include "canvas/FloatingBlockFlags.h"
#include "canvas/CanvasRedrawCalls.h"
#include "canvas/PasteSize.h"
#include "canvas/Refresh.h"
#include "canvas/SelectionRect.h"
#include "colour/Alpha.h"
#include "commands/ClikTool.h"
#include "commands/CommandFrame.h"
#include "commands/EditMenuState.h"
#include "commands/MenuState.h"
#include "commands/PasteCommands.h"
#include "commands/ToolPalette.h"
#include "commands/ToolsMenu.h"
#include "document/CanvasFreeze.h"
#include "document/Undo.h"
#include "commands/EditDelete.h"
#include "commands/EditMenuUndo.h"
#include "commands/NotBuilt.h"
#include "document/Workspace.h"
#include "platform/Clipboard.h"

namespace gly {

namespace {

std::function<void(int16_t)> g_handler;

void SaveLevel() { SaveGetUndo(QStringLiteral("SAVE"), false, false); }

void RefreshWholeIcon() {
  const Workspace& w = W();
  int x1 = 0, y1 = 0, x2 = w.Icon().Width - 1, y2 = w.Icon().Height - 1;
  RefreshRegion(x1, y1, x2, y2);
}

// After Undo and Redo: no selection, no stroke.
void DropSelection() {
  Workspace& w = W();
  w.SelX2 = w.SelX1;
  w.SelY2 = w.SelY1;
  Stroke().StrokeButton = 0;
  w.SelMoving = kFalse;
  w.SelActive = kFalse;
}

void Undo() {
  Workspace& w = W();
  if (ClipPasteOn()) {
    // A pasted block lands at its place first.
    const int16_t moving = w.SelMoving;
    w.SelMoving = kTrue;
    EndPasteMove(0, 0, true, false, false);
    w.SelMoving = moving;
  }
  CopyPasteMoveEnd1(false);
  SetIconChanged(true);
  SaveLevel();
  SaveGetUndo(QStringLiteral("GET"), false, false);
  DropSelection();
}

void Redo() {
  CopyPasteMoveEnd1(false);
  SetIconChanged(true);
  SaveGetUndo(QStringLiteral("GET"), true, false);
  DropSelection();
}

void CutCopyDelete(int16_t index, bool wasMoving) {
  Workspace& w = W();
  if (index == 3 || index == 7) SaveLevel();
  if (index == 4) {
    CopyPasteMoveEnd1(false);
  } else {
    w.SelMoving = kTrue;
    CopyPasteMoveEnd1(true);
  }
  if (index == 3 || index == 4) {
    ClipboardHasBitmap = true;
    SetEditMenuState(true, true);
    CutCopySelection(index);
    if (index == 3) {
      SetIconChanged(true);
      MarkEditedSinceUndo();
    }
    return;
  }
  if (w.SelMoving || wasMoving) {
    // A floating block is dropped: back to the icon before it came.
    w.SelMoving = w.PasteOn = w.SelActive = kFalse;
    w.SelX1 = w.SelY1 = 0;
    w.SelX2 = w.SelY2 = 0;
    Stroke().StrokeButton = 0;
    Menu_EditSelection_Click(0);
    Menu_EditSelection_Click(0);
  } else {
    CutCopySelection(7);
    MarkEditedSinceUndo();
  }
}

void Paste(bool opaque) {
  Workspace& w = W();
  // Nothing to paste leaves everything as it is.
  const QImage picture = Clipboard::Image();
  if (picture.isNull()) return;
  ResetXpTab();
  SelectDrawTool(0);
  SetIconChanged(true);
  CopyPasteMoveEnd1(false);
  w.PasteOn = kTrue;
  ClipPasteOn() = kTrue;
  w.PasteOpaque = VbBool(opaque);
  if (!GraspPasteOn) SaveLevel();
  w.Pic_Work.Assign(picture);
  if (w.Pic_Work.Width() > w.Icon().Width || w.Pic_Work.Height() > w.Icon().Height) {
    SetPic_EditP(false, true);
    ShowPasteSizeDialog();
    SetPic_EditP(false, false);
  } else {
    PasteEnd();
  }
}

void SelectAllCommand() {
  Workspace& w = W();
  SelectDrawTool(0);
  CopyPasteMoveEnd1(false);
  Commit_Selection(false);
  SelectAllOn = kTrue;
  SelectAll();
  w.SelActive = kTrue;
  Menu_Tools_Click();
  SetEditMenuState(false, ClipboardHoldsBitmap());
}

void ClearAll() {
  Workspace& w = W();
  CopyPasteMoveEnd1(false);
  SaveLevel();
  ClearIconArea(0, 0, w.Icon().Width, w.Icon().Height);
  StoreWorkPictures(QStringLiteral("Pic_Icons"));
  // A selection that stays holds the cleared icon.
  if (w.SelActive) CopyImageToWork();
  RefreshWholeIcon();
  SetIconChanged(true);
  MarkEditedSinceUndo();
}

}  // namespace

void Menu_EditSelection_Click(int16_t index) {
  if (g_handler) {
    g_handler(index);
    return;
  }
  Workspace& w = W();
  if (index == -7) {
    w.SelMoving = kTrue;
    index = 7;
  }
  // Commands not built yet (Change Icon Size) say so.
  if (RefuseNotBuilt(QStringLiteral("Menu_EditSelection"), index)) return;
  const bool wasMoving = w.SelMoving != 0;
  // Cut and Copy carry a selection; Delete a selection or a floating block.
  // Without one they do nothing (Ctrl+X on the canvas runs Cut whatever the
  // menu shows).
  if ((index == 3 || index == 4) && !w.SelActive) return;
  if (index == 7 && !w.SelActive && !wasMoving) return;
  ClikTool(QString());
  switch (index) {
    case 0:
      Undo();
      break;
    case 1:
      Redo();
      break;
    case 3:
    case 4:
    case 7:
      CutCopyDelete(index, wasMoving);
      break;
    case 5:
    case 6:
      Paste(index == 6);
      break;
    case 9:
      SelectAllCommand();
      break;
    case 10:
      ClearAll();
      break;
    default:
      break;
  }
  SetEditMenuState(false, false);
}

void SetEditSelectionHandler(std::function<void(int16_t)> handler) { g_handler = std::move(handler); }

}  // namespace gly
