/*
 * Carries out the Tools menu's choices: each item first runs ClikTool and CopyPasteMoveEnd, items
 * 0 to 12 then pick a tool through ChooseTool, 17 to 19 reach the capture, builder and hot-spot
 * commands, and ControlsChanged runs last.
 */
#include "commands/ToolsMenu.h"

#include "canvas/Capture.h"
#include "canvas/CanvasView.h"
#include "canvas/FloatingBlock.h"
#include "canvas/ToolModel.h"
#include "commands/ClikTool.h"
#include "commands/ToolPalette.h"
#include "commands/Toolbar.h"
#include "document/EditorControls.h"
#include "document/FalseCheckTool.h"
#include "document/ResumeNext.h"
#include "document/ToolsMenuState.h"
#include "document/Workspace.h"

namespace gly {

namespace {

const QString kTools = QStringLiteral("Menu_ToolsSelection");

// Items 0 to 12: the tool is selected, the selection dropped.
void ChooseTool(int16_t tool) {
  Step(FalseCheckTool);
  Step([tool] { SelectDrawTool(tool); });
  Step([] { ResetSelection(false, false); });
  SelectAllOn = kFalse;
  CheckCurrentTool();
  Step(Menu_Tools_Click);
}

}  // namespace

void Menu_ToolsSelection_Click(int16_t index) {
  Step([] { ClikTool(QString()); });
  Step([] { CopyPasteMoveEnd(false); });
  // Item 12 maps to kToolSpray rather than to its own number; items 13 to 16 and any other index
  // run only the common steps.
  if (index >= 0 && index <= 11) ChooseTool(index);
  else if (index == 12) ChooseTool(kToolSpray);
  else if (index == 17) Step(MainToolbarCapture);
  else if (index == 18) Step([] { MainToolbarClick(13); });
  else if (index == 19) Step([] {
    if (ToolbarHooks().HotSpotCommand) ToolbarHooks().HotSpotCommand();
  });
  Hooks().ControlsChanged();
}

}  // namespace gly
