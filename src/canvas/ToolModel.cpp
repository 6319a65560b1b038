/*
 * Keeps the tool model's state and carries out tool clicks, grid snapping and stroke colours on
 * the shared workspace. ToolClick records the previous tool and lands any floating block. It then
 * either makes a drawing tool current or hands a one-step command to the functions in OneStep.
 * SetStrokeColor sets DrawTransparent, which StrokeAlphaColor reads afterwards.
 */
#include "canvas/ToolModel.h"

#include "document/DocumentCalls.h"
#include "document/EditorControls.h"
#include "canvas/Refresh.h"
#include "document/Workspace.h"
#include "canvas/CanvasMouse.h"
#include "canvas/CanvasRedrawCalls.h"
#include "canvas/CanvasView.h"
#include "canvas/OneStepTransforms.h"
#include "canvas/ToolPointer.h"
#include "colour/Alpha.h"
#include "colour/MouseColours.h"
#include "document/EditMenuState.h"
#include "document/FalseCheckTool.h"
#include "effects/EffectsDialogState.h"
#include "effects/UnloadEffectsDialog.h"
#include "gradient/GradientColor.h"
#include "platform/Numbers.h"

namespace gly {

namespace {
ToolModelState g_model;
OneStepCommands g_oneStep;

// Codes 0 to 11 and the spray are drawing tools; the one-step codes run from shift left to flip
// vertical.
bool IsDrawingTool(int code) { return (code >= 0 && code <= 11) || code == kToolSpray; }
bool IsOneStep(int code) { return code >= kToolShiftLeft && code <= kToolFlipVertical; }

// Each command gets its code less an offset. With the header's codes 12 to 19, shifts get 0 to 3,
// rotations 5 and 6, and flips 9 and 10. An empty command is skipped.
void RunOneStep(int16_t code) {
  OneStepCommands& c = OneStep();
  if (code <= kToolShiftDown) {
    if (c.ShiftIcon) c.ShiftIcon(static_cast<int16_t>(code - 12));
  } else if (code <= kToolRotateLeft) {
    if (c.RotateIcon90) c.RotateIcon90(static_cast<int16_t>(code - 11));
  } else if (c.FlipIcon) {
    c.FlipIcon(static_cast<int16_t>(code - 9));
  }
}
}  // namespace

ToolModelState& ToolModel() { return g_model; }

void ResetToolModel() { g_model = ToolModelState{}; }

OneStepCommands& OneStep() {
  // The real procedures are filled in only while all three are empty, so a set with any command in
  // it is left as it stands.
  if (!g_oneStep.ShiftIcon && !g_oneStep.RotateIcon90 && !g_oneStep.FlipIcon) ResetOneStepCommands();
  return g_oneStep;
}

void ResetOneStepCommands() { g_oneStep = OneStepCommands{ShiftIcon, RotateIcon90, FlipIcon}; }

void ToolClick(int16_t code) {
  Workspace& w = W();
  // 1. The alpha picture from its kept copy.
  if (w.Icon().BitCount == 32) SyncXpCopy(1);
  // 3. Whether a pasted or lifted block floats, taken before the common
  // first step lands it.
  const bool pending = (w.PasteOn || w.MoveOn) && TextBlockState == 0;
  // 2.
  DocCalls().ClikTool(QString());
  FalseCheckTool();
  // 4. Any floating block is finished.
  DocCalls().CopyPasteMoveEnd1(true);
  // 5. A tool change ends the Hammer pick mode.
  if (w.EffectID == kHammerEffect) {
    if (EffectsDialogVisible()) UnloadEffectsDialog();
    w.EffectID = -1;
  }
  // 6.
  w.SelMoving = kFalse;
  w.PasteOn = kFalse;
  const int16_t before = w.CurrentTool;
  g_model.PrevTool = static_cast<uint8_t>(before);
  // LastDrawTool keeps the previous tool only when it drew (below 12 and not the colour picker, or
  // the spray); otherwise it is 0.
  w.LastDrawTool = ((before < 12 && before != kToolColorPicker) || before == kToolSpray) ? before : 0;
  // 7, 8.
  if (IsDrawingTool(code) || (IsOneStep(code) && pending)) {
    w.SelX2 = w.SelX1;
    w.SelY2 = w.SelY1;
    Stroke().StrokeButton = 0;
    if (IsDrawingTool(code)) w.CurrentTool = code;
    if (w.CurrentTool == kToolSelection) {
      if (IsDrawingTool(code)) Ctl().CanvasPointer = 2;
    } else {
      w.SelActive = kFalse;
      if (IsDrawingTool(code)) SetEditorPoint();
    }
    if (IsOneStep(code)) RunOneStep(code);
  } else if (IsOneStep(code)) {
    RunOneStep(code);
    UpdatePreview(false, false);
    // The transform redrew the whole canvas: the marquee of a selection is
    // drawn again, and none without one.
    if (w.SelActive) DrawSelectionRect(false);
  }
  // 9. The Gradient tool.
  if (code == kToolGradient) {
    w.SelX2 = w.SelX1;
    w.SelY2 = w.SelY1;
    w.MarqueeX1 = w.MarqueeX2;
    w.MarqueeY1 = w.MarqueeY2;
    Stroke().StrokeButton = 0;
    w.CurrentTool = kToolGradient;
    if (GradientColor().Style < 21) GradientColor().Style = 21;
  }
  // 10.
  if (!EffectsDialogVisible()) Hooks().FocusCanvas();
  SetEditMenuState(false, false);
}

void Adjust_X_and_Y(double x, double y, int& outX, int& outY, int mode) {
  const long long z = W().ZoomFactor;
  // A zoom of 0 or less leaves the outputs unchanged.
  if (z <= 0) return;
  const long long nx = RoundHalfEven(x), ny = RoundHalfEven(y);
  // Example with zoom 8: x 13.4 rounds to 13, which is cell 1, so mode 0 gives that cell's centre,
  // 12. Mode 1 gives 16 for x 12 (remainder 4 reaches half) and 8 for x 11.
  if (mode == 0) {
    outX = static_cast<int>(IntDiv(nx, z) * z + z / 2);
    outY = static_cast<int>(IntDiv(ny, z) * z + z / 2);
  } else if (mode == 1) {
    auto line = [z](long long v) {
      long long q = IntDiv(v, z);
      if (static_cast<double>(Mod(v, z)) >= z / 2.0) ++q;
      return static_cast<int>(q * z);
    };
    outX = line(nx);
    outY = line(ny);
  }
}

void SetStrokeColor(int16_t button) {
  Workspace& w = W();
  // Left and right are slots 0 and 1; with OptMouse(1) they become 2, which draws transparent, and
  // 3, which draws inverted.
  const int k = button - 1 + (OptMouse(1) ? 2 : 0);
  // Where the slot's file cannot keep an inverted pixel (32 bits, a PNG
  // image), the inverted colour draws the transparent colour it is saved as.
  const bool invertedLost = k == 3 && !InvertedColourDraws();
  g_model.DrawTransparent = VbBool(k == 2 || invertedLost);
  g_model.DrawInverted = VbBool(k == 3 && !invertedLost);
  Picture& edit = w.Pic_Edit;
  // A negative slot colour leaves the edit colour as it was.
  if (k >= 0 && k <= 3 && w.CurrentColors[k] >= 0) edit.ForeColor = w.CurrentColors[k];
  if (w.CurrentTool == kToolPencil) edit.ForeColor = GetNearestColor(edit, edit.ForeColor);
  constexpr Rgb kBlack = RGB(0, 0, 0), kWhite = RGB(255, 255, 255);
  // Under OptMouse(0) the image picture draws the edit colour; otherwise it draws black for the
  // left button or a lost inverted colour, and white for the rest.
  w.Pic_Image.ForeColor = OptMouse(0) ? edit.ForeColor : (button == 1 || invertedLost ? kBlack : kWhite);
  w.Pic_Mask.ForeColor = OptMouse(1) ? kWhite : kBlack;
  w.Pic_Image.FillColor = w.Pic_Image.ForeColor;
  w.Pic_Mask.FillColor = w.Pic_Mask.ForeColor;
  edit.FillColor = edit.ForeColor;
}

Rgb StrokeAlphaColor() { return ToolModel().DrawTransparent ? RGB(255, 255, 255) : W().AlphaDrawColor; }

void UpdatePicImage() {
  Workspace& w = W();
  w.Pic_Image.Assign(w.Pic_TempImage.Image());
  w.Pic_Mask.Assign(w.Pic_TempMask.Image());
  int x1 = 0, y1 = 0, x2 = w.Icon().Width - 1, y2 = w.Icon().Height - 1;
  RefreshRegion(x1, y1, x2, y2);
}

}  // namespace gly
