#include "commands/Toolbar.h"

#include "animation/AniFiles.h"

#include "document/EditorControls.h"
#include "document/ResumeNext.h"
#include "document/Workspace.h"
#include "canvas/CanvasView.h"
#include "canvas/CanvasRedrawCalls.h"
#include "canvas/Capture.h"
#include "canvas/Zoom.h"
#include "commands/ClikTool.h"
#include "commands/CommandFrame.h"
#include "commands/EditMenuCommands.h"
#include "document/EditMenuState.h"
#include "commands/ToolPalette.h"
#include "commands/FileMenu.h"

namespace gly {

namespace {

constexpr int kLeft[15] = {0, 17, 39, 61, 305, 96, 118, 151, 174, 196, 219, 252, 274, 327, 346};
constexpr const char* kTips[15] = {"",      "New",     "Open",     "Save",       "Capture",
                                   "Undo",  "Redo",    "Cut",      "Copy",       "Paste",
                                   "Delete", "Zoom In", "Zoom Out", "Animation Cursor Builder",
                                   "Test or Set Hot Spot"};
QString g_tips[15];

ToolbarCalls g_hooks;

void Changed() {
  if (PaletteHooks().Changed) PaletteHooks().Changed();
}

}  // namespace

int ToolbarButtonLeft(int index) { return index >= 1 && index <= 14 ? kLeft[index] : 0; }

QString ToolbarTipText(int index) { return index >= 1 && index <= 14 ? g_tips[index] : QString(); }

ToolbarCalls& ToolbarHooks() { return g_hooks; }

void InitToolbar() {
  for (int i = 1; i <= 14; ++i) g_tips[i] = QString::fromLatin1(kTips[i]);
  Step([] { SetEditMenuState(false, false); });
}

void MainToolbarClick(int16_t index) {
  Workspace& w = W();
  PaletteState& view = ToolPaletteView();
  view.ToolbarHover.Visible = false;
  Changed();
  const bool moving = w.SelMoving != 0;
  // The Edit buttons go to the Edit menu's own handler, which begins with
  // the common first steps itself: Cut, Copy and Delete find a floating
  // block still floating and act on it as the Edit menu does.  So do New,
  // Open and Save to the File menu's, whose questions answered No leave a
  // floating block floating.
  const bool handled = (index >= 5 && index <= 10) || (index >= 1 && index <= 3);
  if (!handled) Step([&] { ClikTool(index == 4 ? QStringLiteral("TOOL4") : QString()); });
  Step([&] {
    static constexpr int16_t kEditItem[5] = {0, 1, 3, 4, 5};
    if (index >= 1 && index <= 3) {
      Menu_FileSelection_Click(static_cast<int16_t>(index - 1));
    } else if (index >= 5 && index <= 9) {
      Menu_EditSelection_Click(kEditItem[index - 5]);
    } else if (index == 10) {
      Menu_EditSelection_Click(moving ? -7 : 7);
    } else if (index == 11 || index == 12) {
      const bool shown = view.Tip.Visible;
      view.Tip.Visible = false;
      ZomInOut(index);
      if (Ctl().Pic_Edit.Top > 25) view.Tip.Visible = shown;
      Changed();
    } else if (index == 4) {
      MainToolbarCapture();
    } else if (index == 13) {
      // The builder leaves the canvas: a floating block lands first.
      CopyPasteMoveEnd1(false);
      CreateAnimationFromIcon();
    } else if (index == 14) {
      if (g_hooks.HotSpotCommand) g_hooks.HotSpotCommand();
    }
  });
  if (index > 5) Step(RedrawEditFrame);
  if (!g_hooks.PasteSizeDialogShowing || !g_hooks.PasteSizeDialogShowing()) Hooks().FocusCanvas();
  Step([] { SetEditMenuState(false, false); });
}

void ImageTool_MouseMove(int16_t index) {
  PaletteState& view = ToolPaletteView();
  view.HoveredToolbarButton = index;
  view.ToolbarHover.Left = ToolbarButtonLeft(index) - 3;
  view.ToolbarHover.Top = kToolbarButtonTop - 3;
  view.ToolbarHover.Visible = true;
  CanvasFlags().FrameRedrawPending = true;
  DispToolTip(3);
  Changed();
}

void ImageOutline_MouseDown() {
  ToolPaletteView().ToolbarHover.Picture = 15;
  Changed();
}

void ImageOutline_MouseUp() {
  ToolPaletteView().ToolbarHover.Picture = 17;
  Changed();
}

void ImageOutline_Click() {
  const int16_t index = ToolPaletteView().HoveredToolbarButton;
  if (index < 1 || index > 14) return;
  // The frame lies over a button that may have been greyed since the
  // pointer came to rest on it: a greyed Save, Paste or Delete does not run.
  if (!Ctl().ToolbarEnabled[index]) return;
  MainToolbarClick(index);
}

}  // namespace gly
