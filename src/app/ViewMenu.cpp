/*
 * Dispatches the View menu's item index to the layout, grid, zoom and background commands. Each
 * piece of work goes through its own Step call. Every index starts with ClikTool on an empty name
 * and ends with the Edit menu's states and the ControlsChanged hook.
 */
#include "app/ViewMenu.h"

#include "app/Background.h"
#include "app/Layout.h"
#include "canvas/CanvasView.h"
#include "canvas/Grid.h"
#include "canvas/Zoom.h"
#include "commands/ClikTool.h"
#include "document/EditMenuState.h"
#include "document/EditorControls.h"
#include "document/ResumeNext.h"
#include "iconfile/CommonDialogs.h"

namespace gly {

namespace {

// Runs the common dialog in the given mode with empty folder, drive, rest and name strings;
// whatever it writes into them is dropped on return.
void BackgroundDialog(const QString& modeWord, const QString& title) {
  QString mode = modeWord, folder, drive, rest, name;
  Commdial(mode, title, folder, drive, rest, name);
}

}  // namespace

void Menu_ViewSelection_Click(int16_t index) {
  Step([] { ClikTool(QString()); });
  switch (index) {
    case 0:
    case 1:
    case 2:
    case 3:
      // Items 0 to 3 flip only their own check mark, then lay the window out anew.
      Step([index] {
        ViewItem(index).Checked = !ViewItem(index).Checked;
        Form_Resize();
      });
      break;
    case 4:
      Step([] {
        // Item 4 sets all four marks whatever their state; it never clears one.
        for (int k = 0; k <= 3; ++k) ViewItem(k).Checked = true;
        Form_Resize();
      });
      break;
    case 6: Step([] { ToggleGrid(); }); break;
    case 7:
    // The index itself, 7 or 8, is the style passed on.
    case 8: Step([index] { SetGridStyle(index); }); break;
    // The zoom command takes its own codes, one above the item: 11 for item 10 and 12 for item 11.
    case 10: Step([] { ZomInOut(11); }); break;
    case 11: Step([] { ZomInOut(12); }); break;
    case 17:
      Step([] { BackgroundDialog(QStringLiteral("BackColor"), QStringLiteral("Change Background Color")); });
      Step([] { RedrawEditFrame(); });
      break;
    case 18:
      Step([] { BackgroundDialog(QStringLiteral("BackPicture"), QStringLiteral("Change Background Picture")); });
      Step([] { RedrawEditFrame(); });
      break;
    case 20:
      // The four steps run in this order: the default skin, that skin applied under SETBACK, the
      // computed back colour, then the redraw.
      Step([] { SetDefaultBackSkin(); });
      Step([] { SetBackSkin(false, QStringLiteral("SETBACK")); });
      Step([] { SetCompBackColor(); });
      Step([] { RedrawEditFrame(); });
      break;
    // Any other index (5, 9, 12 to 16, 19, above 20) runs only the common first and last steps.
    default: break;
  }
  Step([] { SetEditMenuState(false, false); });
  Hooks().ControlsChanged();
}

}  // namespace gly
