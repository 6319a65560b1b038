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
#include "document/EditMenuState.h"
#include "document/MenuState.h"
#include "commands/PasteCommands.h"
#include "commands/ToolPalette.h"
#include "commands/ToolsMenu.h"
#include "document/ToolsMenuState.h"
#include "document/CanvasFreeze.h"
#include "document/Undo.h"
#include "commands/EditDelete.h"
#include "commands/EditMenuUndo.h"
#include "document/DocumentCalls.h"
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
  const bool changed = w.File().Changed != 0;
  SetIconChanged(true);
  SaveLevel();
  SaveGetUndo(QStringLiteral("GET"), false, false);
  // An Undo that could not keep the canvas stayed where it is (and said
  // why): the slot is as it was.
  if (CanvasUnkept(w.CurIndex)) SetIconChanged(changed);
  DropSelection();
}

void Redo() {
  CopyPasteMoveEnd1(false);
  SetIconChanged(true);
  SaveGetUndo(QStringLiteral("GET"), true, false);
  DropSelection();
}

// What Delete of a floating block goes back to: the undo level current
// while the block floats (the one taken at its paste or lift), and the
// icon under the block.
struct FloatingDelete {
  int level = 0;
  bool lifted = false;
  bool pasted = false;
  QImage image, mask, alpha;
};

FloatingDelete KeepUnderBlock() {
  const Workspace& w = W();
  FloatingDelete f;
  f.level = UndoState[w.CurIndex].CurLevel;
  f.lifted = w.MoveOn && !w.PasteOn && TextBlockState == 0;
  f.pasted = w.PasteOn && TextBlockState == 0;
  f.image = w.ImageUndoImage.Image();
  f.mask = w.ImageUndoMask.Image();
  f.alpha = w.Pic_TempXP.Image();
  return f;
}

// The icon as it lay under the floating block, the block gone.
void ShowUnderBlock(const FloatingDelete& before) {
  Workspace& w = W();
  if (before.image.size() != QSize(w.Icon().Width, w.Icon().Height)) return;
  w.Pic_Image.Assign(before.image);
  w.Pic_Mask.Assign(before.mask);
  if (w.Icon().BitCount == 32 && before.alpha.size() == before.image.size()) {
    w.Pic_TempXP.Assign(before.alpha);
    SyncXpCopy(2);
  }
  StoreWorkPictures(QStringLiteral("Pic_Icons"));
  StoreWorkPictures(QStringLiteral("ImageUndoImage"));
  MarkEditedSinceUndo();
  SetIconChanged(true);
  RefreshWholeIcon();
}

// Delete of a floating block: Undo, at most twice, back to the level taken
// when the block came (never past it, so no earlier edit is undone).  A
// pasted block is then gone; a lifted one leaves the icon as it lay under
// the block, the lifted pixels gone.
void DropFloatingBlock(const FloatingDelete& before) {
  Workspace& w = W();
  const int slot = w.CurIndex;
  for (int step = 0; step < 2; ++step) {
    if (UndoState[slot].CurLevel == before.level && !w.EditedSinceUndo[slot]) break;
    if (UndoState[slot].CurLevel < before.level) break;
    Menu_EditSelection_Click(0);
  }
  if (!before.lifted || before.image.size() != QSize(w.Icon().Width, w.Icon().Height)) return;
  SaveLevel();
  ShowUnderBlock(before);
}

// Delete of a pasted block: the block goes without landing and the icon is
// the one under it, from memory, whatever the program folder can keep.  It
// is the icon the paste's level holds unless something was stamped since
// or that level could not be kept: only then is it an edit of its own.
void DropPasted() {
  Workspace& w = W();
  const int slot = w.CurIndex;
  DropPastedBlock();
  w.SelX1 = w.SelY1 = 0;
  w.SelX2 = w.SelY2 = 0;
  const PastedOverIcon& over = PastedOver();
  if (over.slot == slot && w.Pic_Image.Image() == over.image && w.Pic_Mask.Image() == over.mask &&
      !CanvasUnkept(slot)) {
    w.EditedSinceUndo[slot] = kFalse;
    ShowUndoRedoCount();
  } else {
    MarkEditedSinceUndo();
  }
  SetIconChanged(true);
}

void CutCopyDelete(int16_t index, bool wasMoving, const FloatingDelete& floating) {
  Workspace& w = W();
  // What is cut or copied is the slot's picture, never an effect's preview.
  DocCalls().TakeOffEffectPreview();
  if (index == 7 && floating.pasted) {
    DropPasted();
    return;
  }
  if (index == 3 && (w.PasteOn || w.MoveOn)) {
    // A floating block lands before Cut takes its level, so that Undo
    // brings the block back and not the icon from before it came.
    w.SelMoving = kTrue;
    CopyPasteMoveEnd1(true);
  }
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
      // Cut of a floating block takes the block away: what lay under it
      // stays as it was.
      if (floating.pasted || floating.lifted) ShowUnderBlock(floating);
      SetIconChanged(true);
      MarkEditedSinceUndo();
    }
    return;
  }
  if (w.SelMoving || wasMoving) {
    // A floating block is dropped.
    w.SelMoving = w.PasteOn = w.SelActive = kFalse;
    w.SelX1 = w.SelY1 = 0;
    w.SelX2 = w.SelY2 = 0;
    Stroke().StrokeButton = 0;
    DropFloatingBlock(floating);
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
  Menu_ToolsSelection_Click(0);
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
  const bool wasMoving = w.SelMoving != 0;
  FloatingDelete floating;
  if ((index == 7 && wasMoving) || (index == 3 && (w.PasteOn || w.MoveOn))) floating = KeepUnderBlock();
  // Cut and Copy carry a selection; Delete a selection or a floating block.
  // Without one they do nothing (Ctrl+X on the canvas runs Cut whatever the
  // menu shows).
  if ((index == 3 || index == 4) && !w.SelActive) return;
  if (index == 7 && !w.SelActive && !wasMoving) return;
  // Delete of a floating block acts on the block: it is not landed first.
  ClikTool(QString(), index == 7 && wasMoving);
  // Each command below lands, makes or drops its block itself.
  const FloatingBlockWork blockWork;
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
      CutCopyDelete(index, wasMoving, floating);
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

void mnChangeSize_Click(int16_t index) {
  // "Custom..." is the size list's own "Custom..." entry (8), which shows
  // the custom-size entry; the others are the list's standard sizes.
  if (index < 0 || index > 7) return;
  DocCalls().ChooseSizeListEntry(index == 7 ? 8 : index);
}

void SetEditSelectionHandler(std::function<void(int16_t)> handler) { g_handler = std::move(handler); }

}  // namespace gly
