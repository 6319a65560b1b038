#include "canvas/CanvasMouse.h"

#include <optional>

#include "document/DocumentCalls.h"
#include "document/EditorControls.h"
#include "canvas/Refresh.h"
#include "document/Undo.h"
#include "document/Workspace.h"
#include "canvas/CanvasRedrawCalls.h"
#include "canvas/CanvasView.h"
#include "canvas/ColourPicker.h"
#include "canvas/FloatingBlock.h"
#include "canvas/FloatingBlockFlags.h"
#include "canvas/Freehand.h"
#include "canvas/PaintBucket.h"
#include "canvas/PreviewVisible.h"
#include "canvas/SelectionRect.h"
#include "canvas/Shapes.h"
#include "canvas/StatusReadouts.h"
#include "canvas/StopGrasp.h"
#include "canvas/TextPlacement.h"
#include "canvas/ToolModel.h"
#include "colour/ChannelTabs.h"
#include "colour/DispRGBA.h"
#include "colour/MouseColours.h"
#include "colour/TooManyColours.h"
#include "colour/Alpha.h"
#include "document/EditMenuState.h"
#include "document/MenuState.h"
#include "document/ToolsMenuState.h"
#include "effects/EffectState.h"
#include "effects/EffectsDialogState.h"
#include "effects/HammerAt.h"
#include "gradient/ApplyGradient.h"
#include "platform/Numbers.h"
#include "platform/Prompter.h"

namespace gly {

namespace {

StrokeStateRecord g_stroke;

// The icon pixel under a canvas position: near(v) \ ZoomFactor.
int IconPixel(double v) { return static_cast<int>(IntDiv(RoundHalfEven(v), W().ZoomFactor)); }

void SaveUndoLevel() { SaveGetUndo(QStringLiteral("SAVE"), false, false); }

void RefreshWholeIcon() {
  const Workspace& w = W();
  int x1 = 0, y1 = 0, x2 = w.Icon().Width - 1, y2 = w.Icon().Height - 1;
  RefreshRegion(x1, y1, x2, y2);
}

bool InsideSelection(double x, double y) {
  const Workspace& w = W();
  return w.SelActive && w.SelX1 <= x && x <= w.SelX2 && w.SelY1 <= y && y <= w.SelY2;
}

bool IsFreehand(int tool) {
  return tool == kToolPencil || tool == kToolEraserCurrent || tool == kToolEraserAll || tool == kToolSpray;
}

bool IsDragTool(int tool) {
  return tool == kToolSelection || (tool >= kToolLine && tool <= kToolFilledEllipse) || tool == kToolGradient;
}

}  // namespace

StrokeStateRecord& Stroke() { return g_stroke; }

void ResetCanvasMouse() { g_stroke = StrokeStateRecord{}; }

void Pic_Edit_MouseDown(int16_t button, int16_t shift, double x, double y) {
  // The press lands, stamps, lifts or drags the block itself.
  std::optional<FloatingBlockWork> blockWork(std::in_place);
  Workspace& w = W();
  StrokeStateRecord& s = g_stroke;
  ToolModelState& tm = ToolModel();
  // 1, 2.
  StopGrasp(TimerGraspEnabled);
  s.ColorPicked = s.ShapeDragged = kFalse;
  tm.DrawTransparent = tm.DrawInverted = kFalse;
  dispLabdXY(true);
  bool textFinished = false, pasteFinished = false;
  const int tool = w.CurrentTool;
  const bool hammer = w.EffectID == kHammerEffect;

  // 3. The undo level before the stroke; the Hammer at the click.
  if (hammer) {
    SaveUndoLevel();
    HammerAt(IconPixel(x), IconPixel(y), HammerRadius());
  } else if (tool == kToolPencil || tool == kToolEraserCurrent || tool == kToolEraserAll || tool == kToolText ||
             tool == kToolSpray) {
    SaveUndoLevel();
  }

  // 4. The right button with the Selection tool: the popup menu only.
  if (button == 2 && tool == kToolSelection) {
    blockWork.reset();  // the menu's commands are commands like any other
    DocCalls().ShowPopupMenu();
    return;
  }

  // 5. Inside or outside an active selection.
  if (InsideSelection(x, y)) {
    if (w.Icon().BitCount == 32 && TabStripXP().SelectedItem() != 1) {
      MsgBox(QStringLiteral("This function only valid in Color Channel."), MsgButtons::Ok, MsgIcon::Information);
      ResetXpTab();
    }
    Adjust_X_and_Y(x, y, SelectionDrag().DragX, SelectionDrag().DragY, 0);
  } else {
    if (TextBlockState == 1) TextBlockState = 2;
    if (TextBlockState > 0 || ClipPasteOn() || w.SelMoving) {
      // A text block's colours join the palette as it lands.
      if (TextBlockState > 0) textFinished = true;
      if (ClipPasteOn()) pasteFinished = true;
      DocCalls().CopyPasteMoveEnd1(false);
    }
  }

  // 6. The text tool.
  if (tool == kToolText) {
    if (!s.TextToolUsed) {
      w.CurrentTool = kToolSelection;
      Pic_Edit_MouseUp(button, shift, x, y);
      w.CurrentTool = kToolText;
    }
    TextPlace().TextX1 = static_cast<int16_t>(IconPixel(x));
    TextPlace().TextY1 = static_cast<int16_t>(IconPixel(y));
    PutTextOnIcon(button);
    s.TextToolUsed = kTrue;
    // The text block is a selection: Cut, Copy and Delete follow it on
    // every door, as they follow a selection dragged.
    Menu_Edit_Click();
    return;
  }

  // 7. The colour picker.
  if (tool == kToolColorPicker) {
    PickCanvasColor(button, x, y);
    return;
  }

  // 8. A stroke starts with the left or the right button, unless one runs.
  const bool leftOrRight = button == 1 || button == 2;
  const bool running = s.StrokeButton != 0 && TextBlockState != 2 && !ClipPasteOn();
  if (leftOrRight && !running) {
    if (TextBlockState == 2) {
      TextBlockState = 0;
      textFinished = true;
    }
    s.StrokeButton = button;
    SetStrokeColor(button);
    w.Pic_Edit.DrawStyle = kStyleSolid;
    if (IsFreehand(tool)) {
      // 9. The first dab at once.  In Hammer pick mode the click has been
      // hammered in step 3 already: the dab would hammer the same pixel twice.
      if (tool == kToolEraserCurrent) s.EraserButton = static_cast<uint8_t>(button);
      w.Pic_Edit.DrawMode = kDrawCopyPen;
      if (!hammer) Pic_Edit_MouseMove(button, 0, x, y);
    } else if (IsDragTool(tool)) {
      // 10. Selection, shapes and gradient drag in invert mode.
      w.Pic_Edit.DrawMode = kDrawInvert;
      const int mode = tool == kToolSelection ? 1 : 0;
      if (SelectAllOn) DrawSelectionRect(false);
      if (InsideSelection(x, y)) {
        Adjust_X_and_Y(x, y, SelectionDrag().DragX, SelectionDrag().DragY, mode);
        if (!w.SelMoving) {
          // A lifted block shows the icon through its transparent pixels, and
          // a stamp of it does the same.
          w.PasteOpaque = kFalse;
          ClearSelectionArea(false);
          if (w.Icon().BitCount == 32) MoveCarriesAlpha() = kTrue;
          w.MoveOn = kTrue;
          w.SelMoving = kTrue;
          DrawSelectionRect(false);
          Menu_Tools_Click();
        } else if (shift & 1) {
          Commit_Selection(false);
          DrawSelectionRect(false);
        }
      } else {
        if (w.SelActive) {
          const int16_t opaque = w.PasteOpaque;
          if (textFinished) w.PasteOpaque = kFalse;
          Commit_Selection(true);
          w.PasteOpaque = opaque;
        }
        Adjust_X_and_Y(x, y, w.SelX1, w.SelY1, mode);
        w.SelX2 = w.SelX1;
        w.SelY2 = w.SelY1;
        // The new selection's marquee shows from the press: the drag and the
        // release erase it before they draw theirs, and would otherwise
        // leave its inverted corner behind on the canvas.
        if (tool == kToolSelection) DrawSelectionRect(false);
      }
    }
  }

  // 11.
  if (TextBlockState == 0 && tool == kToolSelection && w.PasteOn && !ClipPasteOn() && !textFinished) {
    if (InsideSelection(x, y)) RefreshWholeIcon();
  } else if (pasteFinished || textFinished) {
    DocCalls().CopyPasteMoveEnd1(false);
    RefreshWholeIcon();
    SaveUndoLevel();
  }
}

void Pic_Edit_MouseMove(int16_t button, int16_t shift, double x, double y) {
  Workspace& w = W();
  const StrokeStateRecord& s = g_stroke;
  CanvasState& cs = CanvasFlags();
  // 1.
  if (cs.FrameRedrawPending) {
    RedrawEditFrame();
    cs.FrameRedrawPending = false;
  }
  DocCalls().MouseoffToolbar();
  // 2.
  const int ix = IconPixel(x), iy = IconPixel(y);
  // 3. The preview follows the slot under the pointer.
  if (!EffectsDialogVisible() && cs.LastPreviewedSlot != w.CurIndex) {
    cs.LastPreviewedSlot = w.CurIndex;
    UpdatePreview(true, false);
  }
  // 4.
  ShowStatusXY(ix, iy);
  DispRGBA(ix, iy);
  SetCanvasPointer(x, y);
  // 5. The stroke's own button.
  if (s.StrokeButton != 0 && button == s.StrokeButton) {
    const int tool = w.CurrentTool;
    if (w.EffectID == kHammerEffect) {
      HammerAt(ix, iy, HammerRadius());
    } else if (tool == kToolSelection) {
      DragSelectionRect(shift, x, y);
      // The size text reads the frame just drawn, not the one before it.
      ShowStatusXY(ix, iy);
    } else if (IsFreehand(tool)) {
      DrawFreehandStroke(ix, iy);
    } else if ((tool >= kToolLine && tool <= kToolFilledEllipse) || tool == kToolGradient) {
      if (tool == kToolRectangle || tool == kToolEllipse || tool == kToolFilledEllipse) g_stroke.ShapeDragged = kTrue;
      RubberBandShape(shift, x, y);
    }
  }
  // 6. A floating block is drawn where the drag has put it.
  if ((button == 1 || PasteFollowsPointer()) && w.SelMoving)
    EndPasteMove(static_cast<int>(RoundHalfEven(x)), static_cast<int>(RoundHalfEven(y)), false, false, false);
}

void Pic_Edit_MouseUp(int16_t button, int16_t, double x, double y) {
  const FloatingBlockWork blockWork;
  Workspace& w = W();
  StrokeStateRecord& s = g_stroke;
  // The effects dialog is loaded again, hidden, once it has closed.
  CheckEffectState(false);
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool paletteCheck = false;
  const int tool = w.CurrentTool;
  // 1.
  const int xr = static_cast<int>(RoundHalfEven(x)), yr = static_cast<int>(RoundHalfEven(y));
  PasteFollowsPointer() = kFalse;

  auto finish = [&] {
    // 9.
    if (TextBlockState == 0) PaletteFullPending() = kFalse;
    ToolModel().PrevTool = static_cast<uint8_t>(w.CurrentTool);
  };

  // 2. Hammer pick mode: every button hammers, and the stroke stays open.
  if (w.EffectID == kHammerEffect) {
    SetIconChanged(true);
    SaveUndoLevel();
    finish();
    return;
  }

  // A stroke opens and closes with its own button: the release of another
  // button (during a stroke, or one that could start none) neither runs the
  // tool's work nor ends the stroke, and takes no undo level, edited mark or
  // palette colour.
  const bool ownRelease = s.StrokeButton != 0 ? button == s.StrokeButton : (button == 1 || button == 2);
  if (!ownRelease) return;

  // A Rectangle click without a move still draws its box: when that changes
  // pixels it is an edit like a drag, with its undo level and edited mark,
  // or an Undo and Redo after it would lose the box.
  const bool clickEdit = tool == kToolRectangle && !s.ShapeDragged && !s.ColorPicked && s.StrokeButton != 0 &&
                         button == s.StrokeButton && ShapeChangesPixels();

  // 3. The undo level before the tool's work.
  if (!s.ColorPicked) {
    const bool always = tool == kToolPaintBucket || tool == kToolLine || tool == kToolFilledRectangle ||
                        tool == kToolGradient;
    const bool dragged = (tool == kToolRectangle || tool == kToolEllipse || tool == kToolFilledEllipse) && s.ShapeDragged;
    if (always || dragged || clickEdit) SaveUndoLevel();
  }

  // 4. The stroke's end.
  if (s.StrokeButton != 0 && button == s.StrokeButton) {
    bool keepStroke = false;
    if (!PreviewWindowVisible()) {
      UpdatePreview(false, false);
      ShowPreviewWindow();
    }
    w.Pic_Edit.DrawMode = kDrawCopyPen;
    if (tool == kToolSelection) {
      NormalizeSelection(x1, y1, x2, y2);
      if (w.PasteOn || w.MoveOn) {
        if (xr < w.SelX1 || xr > w.SelX2 || yr < w.SelY1 || yr > w.SelY2) {
          CopyPasteMoveEnd();
        } else {
          EndPasteMove(xr, yr, true, false, false);
          keepStroke = true;
        }
      } else if (SelectAllOn) {
        SelectAllOn = kFalse;
        w.SelActive = w.SelMoving = kFalse;
        w.SelX1 = w.SelY1 = w.SelX2 = w.SelY2 = 0;
        RefreshWholeIcon();
        Menu_Tools_Click();
      }
    } else if (tool == kToolPaintBucket) {
      PaintBucketFill(x, y, x2, y2, paletteCheck);
    } else if (tool >= kToolLine && tool <= kToolFilledEllipse) {
      DrawShapeOnMouseUp(x1, y1, x2, y2);
    } else if (tool == kToolGradient) {
      SelectionCoords(true, x1, y1, x2, y2, false);
      ApplyGradient(x1, y1, x2, y2, paletteCheck, false, false);
    }
    if (keepStroke) {
      finish();
      return;
    }
    if ((tool >= 1 && tool <= 7) || tool == kToolEraserCurrent || tool == kToolEraserAll || tool == kToolText ||
        tool == kToolSpray)
      SetIconChanged(true);
    if (!(tool == kToolSelection && !w.SelMoving)) {
      StoreWorkPictures(QStringLiteral("Pic_Icons"));
      if (OptMouse(1) || tool != kToolPencil) {
        RefreshRegion(x1, y1, x2, y2);
      } else {
        // The pencil painted the canvas during the stroke.
        UpdatePreview(false, false);
        UpdateIconImageThumb();
      }
    }
    s.StrokeButton = 0;
    Menu_Edit_Click();
  }

  // 5. The grid lines over the pencil's dabs.
  if (tool == kToolPencil && ToolModel().PrevTool != kToolColorPicker) {
    DrawGridLines(w.Pic_Edit);
    Hooks().CanvasChanged(0, 0, w.Pic_Edit.Width(), w.Pic_Edit.Height());
  }

  // 6. The edited mark.
  if (tool >= 1 && tool <= 11 && tool != kToolColorPicker && !s.ColorPicked) {
    const bool gated = tool == kToolRectangle || tool == kToolEllipse || tool == kToolFilledEllipse ||
                       tool == kToolEraserCurrent || tool == kToolText;
    if (gated && !s.ShapeDragged && !clickEdit) {
      finish();
      return;
    }
    MarkEditedSinceUndo();
  }

  // 7. The palette of a palette icon.
  if (TextBlockState == 0 && PaletteFullPending()) paletteCheck = true;
  // The gradient draws the button colours whatever the mouse option (its
  // renderer puts the plain colours back first): its colours go to the
  // palette like any others.
  const bool pairDrawn = (ToolModel().DrawTransparent || ToolModel().DrawInverted) && tool != kToolGradient;
  if (pairDrawn && !PaletteFullPending())
    HandleTransparentStrokeColors(ToolModel().DrawInverted);
  else
    HandleTooManyColors(button, kNoColour, paletteCheck, true, false, false, true);

  // 8.
  if (w.Icon().BitCount == 32 && tool == kToolPencil) RefreshRegion(x1, y1, x2, y2);
  finish();
}

void Pic_Edit_KeyDown(int16_t keyCode, int16_t) {
  StrokeStateRecord& s = g_stroke;
  if (keyCode == 17) s.CtrlDown = kTrue;
  if (keyCode == 88 && s.CtrlDown) {
    s.CtrlDown = kFalse;
    DocCalls().Menu_EditSelection_Click(3);
  }
}

void Pic_Edit_KeyUp(int16_t keyCode, int16_t) {
  g_stroke.CtrlDown = kFalse;
  if (keyCode == 46 && Ctl().Item(QStringLiteral("Menu_EditSelection"), 7).Enabled) DocCalls().Menu_EditSelection_Click(7);
}

void Pic_Edit_DragOver(bool fromOtherWindow) {
  if (!fromOtherWindow) return;
  Workspace& w = W();
  InvertPictureArea(w.Pic_Edit);
  Hooks().CanvasChanged(0, 0, w.Pic_Edit.Width(), w.Pic_Edit.Height());
}

}  // namespace gly
