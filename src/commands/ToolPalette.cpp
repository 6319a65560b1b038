/*
 * Keeps the tool palette's visible state in g_view and tells the window through g_hooks.Changed,
 * so the window draws from ToolPaletteView rather than from widgets. Button gestures select tools
 * through ToolClick, move the hover and current-tool frames, and place the options arrow beside
 * tools that have options. They also open the pen-size or gradient-fill popup or the Effects
 * options. DispToolTip sets the shared balloon's place and caption for palette buttons, toolbar
 * buttons and the arrow, and remembers what it showed so that repeated moves skip the work;
 * MouseoffToolbar hides it. Button places come from PaletteGeometry in twips and are turned into
 * pixels with Tpp.
 */
#include "commands/ToolPalette.h"

#include <QFontMetrics>
#include <algorithm>

#include "document/CanvasFreeze.h"
#include "document/EditorControls.h"
#include "document/ResumeNext.h"
#include "document/Workspace.h"
#include "canvas/CanvasView.h"
#include "canvas/OneStepTransforms.h"
#include "canvas/ToolModel.h"
#include "colour/ColourPanel.h"
#include "commands/CommandFrame.h"
#include "document/EditMenuState.h"
#include "commands/EffectsMenu.h"
#include "commands/Toolbar.h"
#include "document/ToolsMenuState.h"
#include "gradient/GradientColor.h"
#include "gradient/GradientOptions.h"
#include "platform/Numbers.h"

namespace gly {

// Indexed by tool code; DispToolTip reads an entry only for codes 0 to 25.
Checked<QString, 26> DrawToolNames;

namespace {

PaletteState g_view;
PaletteCalls g_hooks;
// The gradient popup's check mark: mGradFill_Click sets it from BucketGradient when the popup
// opens, and popup item 0 flips it.
bool g_gradFillChecked = false;

constexpr int kFrameSide = 22;  // the hover and current-tool frames, pixels
// Together with kFrameSide, this puts the options arrow just right of the current frame, its
// bottom level with the frame's bottom.
constexpr int kArrowHeight = 8;

void Changed() {
  if (g_hooks.Changed) g_hooks.Changed();
}

// Never below 1, so the divisions by it below cannot divide by zero.
int Tpp() { return std::max(PaletteGeometry().Tpp, 1); }

// The button of `code` in twips (empty for a code without a button).
QRect ButtonTwips(int code) {
  const auto& b = PaletteGeometry().Buttons;
  const auto found = b.find(code);
  // An unknown code gives an empty QRect, whose left and top are 0.
  return found == b.end() ? QRect() : found->second;
}

// A frame's place: 3 pixels up and left of the button.
void FrameOnButton(PlacedPicture& frame, int code) {
  const QRect b = ButtonTwips(code);
  const int t = Tpp();
  // Example: a button left of 450 twips with Tpp 15 gives (450 - 45) / 15 = 27 pixels.
  frame.Left = static_cast<int>(RoundHalfEven(static_cast<double>(b.left() - 3 * t) / t));
  frame.Top = static_cast<int>(RoundHalfEven(static_cast<double>(b.top() - 3 * t) / t));
}

bool IsOneStepButton(int index) { return index >= kToolRotateRight && index <= kToolFlipVertical; }
// Both tests treat every code between the two named ends as part of the range, so they rely on the
// order of the tool codes.
bool IsShapeTool(int tool) { return tool >= kToolPaintBucket && tool <= kToolFilledEllipse; }

// Where the popups open, in main-window pixels: at the window's left edge, a
// little below the top of the options arrow.
enum class PopupFrom { DoubleClick, RightClick, Arrow };
QPoint PopupPlace(PopupFrom from) {
  // A double click opens 15 pixels below the arrow's top and the other gestures Tpp pixels below
  // it; x is always 10.
  const int d = from == PopupFrom::DoubleClick ? 15 : Tpp();
  return QPoint(10, PaletteGeometry().FrameTop + g_view.Arrow.Top + d);
}

void PenSizePopup(PopupFrom from) {
  const QPoint at = PopupPlace(from);
  if (g_hooks.Popup) g_hooks.Popup(QStringLiteral("mPenSize"), at.x(), at.y(), nullptr);
}

// The gradient-fill popup with the canvas frozen while it is open.
void GradFillPopup(PopupFrom from) {
  // The canvas is frozen before the popup opens and thawed by the closed callback, or at once when
  // no Popup hook is set; mGradFill_Click sets the check mark before the menu shows.
  SetPic_EditP(false, true);
  mGradFill_Click();
  const QPoint at = PopupPlace(from);
  if (g_hooks.Popup) g_hooks.Popup(QStringLiteral("mGradFill"), at.x(), at.y(), [] { SetPic_EditP(false, false); });
  else SetPic_EditP(false, false);
}

void HideBalloon() {
  // Only hides the balloon; the callers send Changed.
  g_view.Tip.Visible = false;
}

}  // namespace

PaletteLayout& PaletteGeometry() {
  static PaletteLayout layout;
  return layout;
}

PaletteState& ToolPaletteView() { return g_view; }

void ResetToolPalette() {
  g_view = PaletteState{};
  g_gradFillChecked = false;
}

PaletteCalls& PaletteHooks() { return g_hooks; }

QFont BalloonFont() {
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setPointSizeF(7.5);
  return f;
}

void RunOptionsItem(int16_t item) {
  Menu_EffectsSelection_Click(item);
}

// ---- the buttons ----

void ImageDrawtool_MouseDown(int16_t index, int16_t) {
  Workspace& w = W();
  // One-step buttons (rotate and flip) show the pressed picture 15 in the hover frame while held
  // down.
  if (IsOneStepButton(index)) g_view.Hover.Picture = 15;
  // Taken at mouse-down and passed to ResetSelection at mouse-up, after CopyPasteMoveEnd1 and the
  // menu steps have run in between.
  g_view.SelPendingAtDown = w.SelMoving || w.SelActive;
  Changed();
}

void ImageDrawtool_MouseUp(int16_t index, int16_t button) {
  Step(ImageToolbaroutline00);
  // Only tool codes 0 to kToolText land a floating block and drop the selection; other buttons
  // leave it alone.
  if (index >= 0 && index <= kToolText) {
    // A block that still floats lands where it stands, with its alpha,
    // before the selection is dropped: moved or not, nothing vanishes.
    Step([] { CopyPasteMoveEnd1(false); });
    Step(Menu_Edit_Click);
    Step(Menu_Tools_Click);
    Step([] { ResetSelection(g_view.SelPendingAtDown, false); });
  }
  // A right click on Text or Gradient opens its Effects options; on the bucket it opens the
  // gradient-fill popup.
  if (button == 2) {
    if (index == kToolText) Step([] { RunOptionsItem(32); });
    else if (index == kToolGradient) Step([] { RunOptionsItem(28); });
    else if (index == kToolPaintBucket) Step([] { GradFillPopup(PopupFrom::RightClick); });
  }
  // The Control-key state is cleared on every mouse-up, whatever the button.
  CtrlKeyState = 0;
  Hooks().FocusCanvas();
  Changed();
}

void ImageDrawtool_Click(int16_t index) {
  Workspace& w = W();
  const bool oneStep = IsOneStepButton(index);
  // Before a one-step rotate or flip, a shape tool in use is clicked once more, ahead of the
  // one-step button's own click.
  if (oneStep && IsShapeTool(w.CurrentTool)) Step([&] { ToolClick(w.CurrentTool); });
  Step(ImageToolbaroutline00);
  Hooks().FocusCanvas();
  Step([&] { ToolClick(index); });
  if (oneStep) {
    // After a one-step command, the hover frame goes back to picture 16 and OutlinedTool to
    // CurrentTool. The current frame is then redrawn on the tool ToolClick left current, not on
    // the one-step button.
    g_view.Hover.Picture = 16;
    w.OutlinedTool = w.CurrentTool;
    Step(ImageToolbaroutline00);
  }
  // The tools with options; the arrow is hidden for every other code.
  static constexpr int16_t kWithArrow[] = {1, 2, 3, 4, 6, 11, 20, 21};
  const bool arrow = std::find(std::begin(kWithArrow), std::end(kWithArrow), index) != std::end(kWithArrow);
  if (arrow) {
    // Example: a current frame at 40,100 puts the arrow at 63,114.
    g_view.Arrow.Left = g_view.Current.Left + kFrameSide + 1;
    g_view.Arrow.Top = g_view.Current.Top + kFrameSide - kArrowHeight;
  }
  g_view.Arrow.Visible = arrow;
  Changed();
}

void ImageDrawtool_DblClick(int16_t index) {
  switch (index) {
    case kToolPencil:
    case kToolLine:
    case kToolRectangle:
    case kToolEllipse:
    case kToolSpray:
      PenSizePopup(PopupFrom::DoubleClick);
      break;
    case kToolPaintBucket:
      GradFillPopup(PopupFrom::DoubleClick);
      break;
    case kToolText:
      Hooks().FocusCanvas();
      RunOptionsItem(32);
      break;
    case kToolGradient:
      Hooks().FocusCanvas();
      RunOptionsItem(28);
      break;
    default:
      break;
  }
  Changed();
}

void ImageDrawtool_MouseMove(int16_t index) {
  Workspace& w = W();
  // Repeated moves over the same button while the hover frame shows return here, so nothing is
  // recomputed or redrawn.
  if (g_view.Hover.Visible && g_view.LastHoveredTool == index) return;
  w.OutlinedTool = index;
  // The hover frame is placed only over buttons other than the current tool; over the current tool
  // its visibility is left as it was.
  if (index != w.CurrentTool) {
    FrameOnButton(g_view.Hover, index);
    g_view.Hover.Visible = true;
  }
  DispToolTip(1);
  g_view.LastHoveredTool = index;
  Changed();
}

void SelectDrawTool(int16_t tool) {
  // Set first because ImageDrawtool_Click's first redraw of the current frame reads OutlinedTool.
  W().OutlinedTool = tool;
  ImageDrawtool_Click(tool);
}

void ImageToolbaroutline00() {
  // Hides the hover frame and moves the current frame; there is no Changed here, so callers send
  // it.
  g_view.Hover.Visible = false;
  FrameOnButton(g_view.Current, W().OutlinedTool);
  g_view.Current.Visible = true;
}

// ---- the options arrow and the popups ----

void ImageDrawtoolArrow_MouseMove() {
  DispToolTip(4);
  Changed();
}

void ImageDrawtoolArrow_Click() {
  // The balloon and hover frames are cleared before the options open.
  MouseoffToolbar();
  Hooks().FocusCanvas();
  switch (W().CurrentTool) {
    case kToolText:
      RunOptionsItem(32);
      break;
    case kToolGradient:
      RunOptionsItem(28);
      break;
    case kToolPaintBucket:
      GradFillPopup(PopupFrom::Arrow);
      break;
    default:
      PenSizePopup(PopupFrom::Arrow);
      break;
  }
  Changed();
}

void mPenSizeSelection_Click(int16_t index) {
  // Indices 0 to 4 give pen sizes 1, 3, 5, 7 and 9; any other index is ignored.
  if (index < 0 || index > 4) return;
  W().PenSize = static_cast<int16_t>(2 * index + 1);
}

bool& GradFillChecked() { return g_gradFillChecked; }

void mGradFill_Click() { g_gradFillChecked = BucketGradient().FillOn != 0; }

void mGradFillSelection_Click(int16_t index) {
  if (index == 0) {
    g_gradFillChecked = !g_gradFillChecked;
    // The new check is stored in the bucket's gradient and applied through SetPaintBucket before
    // it is saved.
    BucketGradient().FillOn = VbBool(g_gradFillChecked);
    SetPaintBucket();
    // Only into an existing settings file of full length; otherwise the
    // choice lasts for this run.
    SaveBucketGradient();
  } else if (index == 1) {
    CallGradWin();
  }
  Changed();
}

void CallGradWin() {
  // PaintBucketMode is on only during the Effects call and off again once it returns.
  PaintBucketMode = true;
  Menu_EffectsSelection_Click(28);
  PaintBucketMode = false;
}

// ---- the palette frame ----

void FrameDrawTool_MouseDown(int16_t button) {
  // Only a right click on the frame opens the canvas popup.
  if (button == 2) ShowPopupMenu();
}

void ImageArrBack_Click() { MouseoffToolbar(); }

// ---- the balloon ----

void DispToolTip(uint8_t kind) {
  const Workspace& w = W();
  const EditorControls& c = Ctl();
  TooltipBalloon& tip = g_view.Tip;
  // A toolbar tip is hidden instead of shown when the viewport's top is under 25 pixels.
  if (kind == 3 && c.Pic_Edit.Top < 25) {
    HideBalloon();
    Changed();
    return;
  }
  int x = 2, y = 0;
  QString text;
  const int t = Tpp();
  const int hovered = g_view.HoveredToolbarButton;
  if (kind == 1) {
    if (g_view.LastTipTool == w.OutlinedTool && g_view.TooltipShown) return;
    y = static_cast<int>(
        RoundHalfEven(PaletteGeometry().FrameTop + static_cast<double>(ButtonTwips(w.OutlinedTool).top()) / t - 30));
    if (w.OutlinedTool >= 0 && w.OutlinedTool < 26) text = DrawToolNames[w.OutlinedTool];
  } else if (kind == 3) {
    if (g_view.LastTipButton == hovered && g_view.TooltipShown) return;
    // 78 pixels left of the toolbar button, but never left of x = 2.
    x = std::max(ToolbarButtonLeft(hovered) - 78, 2);
    y = -1;
    text = ToolbarTipText(hovered);
    // Buttons from 4 on use tail element 1 and shift the label 2 pixels further right.
    g_view.TooltipAltTail = hovered >= 4;
    tip.Tail = g_view.TooltipAltTail ? 1 : 0;
  } else if (kind == 4) {
    y = static_cast<int>(RoundHalfEven(PaletteGeometry().FrameTop + g_view.Arrow.Top - 35.0));
    text = w.CurrentTool == kToolText                                            ? QStringLiteral("Text Options")
           : (w.CurrentTool == kToolGradient || w.CurrentTool == kToolPaintBucket) ? QStringLiteral("Gradient Options")
                                                                                   : QStringLiteral("Pen Size Options");
  } else {
    return;
  }
  tip.Left = x;
  tip.Top = y;
  tip.LabelLeft = x + 8 + (kind == 3 && hovered >= 4 ? 2 : 0);
  tip.Caption = text;
  tip.LabelWidth = -1;  // sized to its caption
  tip.LabelTop = tip.Top + 2;
  if (kind == 1) {
    // A palette tip wider than the canvas's Left minus 20 is shortened. A caption with a slash
    // keeps the text up to two characters before it; for example "Pencil / Pen" keeps left(6) =
    // "Pencil". A caption without a slash has its label clipped to the room instead.
    const int room = static_cast<int>(RoundHalfEven(c.Pic_Edit.Left)) - 20;
    if (BalloonTextWidth(text) > room) {
      const int slash = static_cast<int>(text.indexOf(QLatin1Char('/'))) + 1;
      if (slash > 0) tip.Caption = text.left(std::max(slash - 2, 0));
      else tip.LabelWidth = std::max(room, 0);
    }
  }
  tip.Visible = true;
  Step(RedrawEditFrame);
  // Remembered so the next call for the same tool or button returns early while the balloon shows.
  g_view.LastTipTool = w.OutlinedTool;
  g_view.LastTipButton = static_cast<int16_t>(hovered);
  g_view.TooltipShown = true;
  Changed();
}

int BalloonTextWidth(const QString& text) {
  return QFontMetrics(BalloonFont()).horizontalAdvance(text) + 4;
}

void MouseoffToolbar() {
  const bool was = g_view.Tip.Visible || g_view.Hover.Visible || g_view.ToolbarHover.Visible;
  g_view.Tip.Visible = false;
  // The tail goes back to element 0 only when a toolbar tip chose the alternate one.
  if (g_view.TooltipAltTail) g_view.Tip.Tail = 0;
  g_view.ToolbarHover.Visible = false;
  g_view.Hover.Visible = false;
  g_view.TooltipShown = false;
  // The pointer moves over the window many times a second: the window is
  // told only when something was showing.
  if (was) Changed();
}

}  // namespace gly
