/*
 * Builds and drives the canvas popup menu. PopupDesign holds its rows and LoadPopupMenuDesign
 * writes them into the control model. Before each opening, FillPopupMenu copies the current
 * captions and states of the Edit, Tools, View, Effects and File items onto the popup items. The
 * click handlers then run the matching main-menu handlers through Step. ShowPopupMenu must fill
 * before it shows, or the menu opens with the states of its previous opening; most handlers end
 * with ControlsChanged so the window repaints what the command altered.
 */
#include "commands/PopupMenu.h"

#include "canvas/CanvasView.h"
#include "canvas/Zoom.h"
#include "commands/ClikTool.h"
#include "commands/ColorsMenu.h"
#include "commands/CommandFrame.h"
#include "commands/EditMenuCommands.h"
#include "commands/EffectsMenu.h"
#include "commands/ToolsMenu.h"
#include "document/DocumentCalls.h"
#include "document/EditorControls.h"
#include "document/ResumeNext.h"
#include "document/StripState.h"
#include "document/Workspace.h"
#include "commands/FileMenu.h"

namespace gly {

namespace {

// Array names as Ctl().Item looks them up; they must match the array strings in PopupDesign
// character for character, or the filling and the design write to different arrays.
const QString kPop = QStringLiteral("Menu_PopSelection");
const QString kPopTools = QStringLiteral("Menu_PopSelectionTools");
const QString kPopMove = QStringLiteral("Menu_PopSelectionMove");
const QString kPopRotate = QStringLiteral("Menu_PopSelectionRotate");
const QString kPopFlip = QStringLiteral("Menu_PopSelectionFilp");
const QString kPopFile = QStringLiteral("Menu_PopSelectionOpenSave");
const QString kEdit = QStringLiteral("Menu_EditSelection");
const QString kEffects = QStringLiteral("Menu_EffectsSelection");
const QString kFile = QStringLiteral("Menu_FileSelection");
// The caption that marks a separator: FillPopupMenu leaves such items out of the
// enabled-means-visible rule.
const QString kSeparator = QStringLiteral("-");

// Popup item `to` takes the caption and the four states of main item
// `from`.
const MenuItem& Copy(const QString& fromArray, int from, const QString& toArray, int to) {
  EditorControls& c = Ctl();
  // The source item is taken by value and only its caption and the three states are copied, so any
  // other field of the target keeps its own value.
  const MenuItem source = c.Item(fromArray, from);
  MenuItem& item = c.Item(toArray, to);
  item.Caption = source.Caption;
  item.Enabled = source.Enabled;
  item.Visible = source.Visible;
  item.Checked = source.Checked;
  // Returned so the caller can test the state just copied, as FillPopupMenu does when deciding the
  // separators at 2 and 8.
  return item;
}

// Next Icon and Last Icon: the strip's left click on cell `slot`, which
// switches to that slot; it does so also while the strip picks colours from
// the other icons (that click would pick a colour instead).
void SwitchToSlot(int16_t slot) {
  StripState& strip = StripFlags();
  // The picker flag is saved and cleared around the click, then put back, so the strip's picking
  // mode is the same after the switch as before it.
  const int16_t picking = strip.CheckColorPicker;
  strip.CheckColorPicker = 0;
  Step([slot] { DocCalls().ImageIcon_MouseDown(slot, 1, 0, 10, 10); });
  strip.CheckColorPicker = picking;
}

}  // namespace

const std::vector<PopupRow>& PopupDesign() {
  // Built by the lambda on the first call only; later calls return the same vector.
  static const std::vector<PopupRow> rows = [] {
    std::vector<PopupRow> r = {
        {"Menu_PopSelection", 0, "&Undo"},       {"Menu_PopSelection", 1, "&Redo"},
        {"Menu_PopSelection", 2, "-"},           {"Menu_PopSelection", 3, "Cut"},
        {"Menu_PopSelection", 4, "Copy"},        {"Menu_PopSelection", 5, "Paste"},
        {"Menu_PopSelection", 6, "Paste &Opaque", true},
        {"Menu_PopSelection", 7, "Delete"},      {"Menu_PopSelection", 8, "-"},
        {"Menu_PopSelection", 9, "&Select All"}, {"Menu_PopSelection", 10, "C&lear All"},
        {"Menu_PopSelection", 11, "-"},          {"Menu_PopSelection", 12, "Zoom In"},
        {"Menu_PopSelection", 13, "Zoom Out"},   {"Menu_PopSelection", 14, "-"},
        {"Menu_PopSelection", 15, "Tools", false, "Menu_PopSelectionTools"},
        {"Menu_PopSelection", 16, "-"},          {"Menu_PopSelection", 17, "-", true},
        {"Menu_PopSelection", 18, "-", true},
        {"Menu_PopSelection", 19, "Move", false, "Menu_PopSelectionMove"},
        {"Menu_PopSelection", 20, "Rotate", false, "Menu_PopSelectionRotate"},
        {"Menu_PopSelection", 21, "Flip", false, "Menu_PopSelectionFilp"},
        {"Menu_PopSelection", 22, "-"},          {"Menu_PopSelection", 23, "&Next Icon"},
        {"Menu_PopSelection", 24, "&Last Icon"}, {"Menu_PopSelection", 25, "-"},
        {"Menu_PopSelection", 26, "File", false, "Menu_PopSelectionOpenSave"},
        {"Menu_PopSelection", 27, "-"},          {"Menu_PopSelection", 28, "Use Favorite Colors"},
    };
    // The Tools submenu starts as 18 separators; FillPopupMenu overwrites them with the Tools
    // menu's items 0 to 17.
    for (int i = 0; i <= 17; ++i) r.push_back({"Menu_PopSelectionTools", i, "-"});
    const char* const move[4] = {"Left", "Right", "Up", "Down"};
    for (int i = 0; i < 4; ++i) r.push_back({"Menu_PopSelectionMove", i, move[i]});
    const char* const rotate[3] = {"Left 90", "Right 90", "Arbitrary Rotation"};
    for (int i = 0; i < 3; ++i) r.push_back({"Menu_PopSelectionRotate", i, rotate[i]});
    r.push_back({"Menu_PopSelectionFilp", 0, "H"});
    r.push_back({"Menu_PopSelectionFilp", 1, "V"});
    // Entry 5 stays a separator: FillPopupMenu copies only into entries 0 to 4, 6 and 7.
    const char* const file[8] = {"New", "Open", "Save", "Save As", "Save All", "-", "Load All", "Reload"};
    for (int i = 0; i < 8; ++i) r.push_back({"Menu_PopSelectionOpenSave", i, file[i]});
    return r;
  }();
  return rows;
}

void LoadPopupMenuDesign() {
  for (const PopupRow& row : PopupDesign()) {
    MenuItem& item = Ctl().Item(QString::fromLatin1(row.array), row.index);
    // Every state is reset first, so Enabled and Checked take MenuItem's defaults and only Visible
    // follows the row's hidden flag.
    item = MenuItem{};
    item.Caption = QString::fromUtf8(row.caption);
    item.Visible = !row.hidden;
  }
}

void FillPopupMenu() {
  EditorControls& c = Ctl();
  bool undoShown = false, editShown = false;
  // Items 0 and 1 (Undo, Redo) decide separator 2, and the non-separator items 3 to 7 decide
  // separator 8. Example: only Paste enabled leaves separator 2 hidden and shows separator 8.
  for (int i = 0; i <= 10; ++i) {
    const MenuItem& item = Copy(kEdit, i, kPop, i);
    if (i < 2 && item.Enabled) undoShown = true;
    if (i > 1 && i < 9 && item.Caption != kSeparator && item.Enabled) editShown = true;
  }
  c.Item(kPop, 2).Visible = undoShown;
  c.Item(kPop, 8).Visible = editShown;
  for (int i = 0; i <= 17; ++i) Copy(QStringLiteral("Menu_ToolsSelection"), i, kPopTools, i);
  // View items 10 and 11 become popup items 12 and 13.
  for (int i = 0; i <= 1; ++i) Copy(QStringLiteral("Menu_ViewSelection"), 10 + i, kPop, 12 + i);
  for (int i = 0; i <= 3; ++i) Copy(kEffects, i, kPopMove, i);
  // Effects 5 to 7 feed Rotate 0 to 2 and Effects 9 and 10 feed Flip 0 and 1; the Rotate and Flip
  // click handlers add the same offsets back.
  for (int i = 0; i <= 2; ++i) Copy(kEffects, 5 + i, kPopRotate, i);
  for (int i = 0; i <= 1; ++i) Copy(kEffects, 9 + i, kPopFlip, i);
  for (int i = 0; i <= 4; ++i) Copy(kFile, i, kPopFile, i);
  // File items 23 and 24 (i + 17) become OpenSave 6 and 7; the OpenSave handler adds 17 again.
  for (int i = 6; i <= 7; ++i) Copy(kFile, 17 + i, kPopFile, i);
  // A command that cannot be used now is left out rather than greyed.
  for (int i = 0; i <= 24; ++i) {
    MenuItem& item = c.Item(kPop, i);
    // Separators are skipped, so 2 and 8 keep the visibility set above; items 25 to 28 are not
    // touched here.
    if (item.Caption != kSeparator) item.Visible = item.Enabled;
  }
}

void ShowPopupMenu() {
  FillPopupMenu();
  Hooks().ControlsChanged();
  DocCalls().ShowPopupMenuAtPointer();
}

void Menu_PopSelection_Click(int16_t index) {
  if (index >= 0 && index <= 10) {
    // The Edit menu's own handler, which begins with the common first steps
    // itself: Cut, Copy and Delete find a floating block still floating and
    // act on it as the Edit menu does.
    Step([index] { Menu_EditSelection_Click(index); });
    Hooks().ControlsChanged();
    return;
  }
  // Runs for every index above 10, including those that carry no command of their own here.
  Step([] { ClikTool(QString()); });
  if (index == 12 || index == 13) {
    // View > Zoom In and Zoom Out.
    Step([index] { ZomInOut(index == 12 ? 11 : 12); });
    Step(RedrawEditFrame);
  } else if (index == 23 || index == 24) {
    const int current = W().CurIndex;
    // Wraps over ten slots: from slot 9, Next goes to 0; from slot 0, Last goes to 9.
    int slot = index == 23 ? current + 1 : current - 1;
    if (slot > 9) slot = 0;
    if (slot < 0) slot = 9;
    SwitchToSlot(static_cast<int16_t>(slot));
  } else if (index == 28) {
    Step([] { Menu_ColorSelection_Click(9); });
    // FillPopupMenu never copies into item 28, so its check mark is updated only here, from
    // Colours item 9 after that item's handler has run.
    Ctl().Item(kPop, 28).Checked = Ctl().Item(QStringLiteral("Menu_ColorSelection"), 9).Checked;
  }
  Hooks().ControlsChanged();
}

// Passed straight through, without Step, ClikTool or ControlsChanged, unlike the other popup
// handlers.
void Menu_PopSelectionTools_Click(int16_t index) { Menu_ToolsSelection_Click(index); }

void Menu_PopSelectionMove_Click(int16_t index) {
  // Move items map one to one onto Effects items 0 to 3.
  Step([] { ClikTool(QString()); });
  Step([index] { Menu_EffectsSelection_Click(index); });
  Hooks().ControlsChanged();
}

void Menu_PopSelectionRotate_Click(int16_t index) {
  // Rotate 0 to 2 is Effects 5 to 7, the offset FillPopupMenu copied the captions from.
  const auto item = static_cast<int16_t>(index + 5);
  Step([item] { Menu_EffectsSelection_Click(item); });
  Hooks().ControlsChanged();
}

void Menu_PopSelectionFilp_Click(int16_t index) {
  // Flip 0 and 1 is Effects 9 and 10, matching the filling.
  const auto item = static_cast<int16_t>(index + 9);
  Step([item] { Menu_EffectsSelection_Click(item); });
  Hooks().ControlsChanged();
}

void Menu_PopSelectionOpenSave_Click(int16_t index) {
  // The File menu's handler begins with its own first steps: a question it
  // asks answered No leaves a floating block floating.
  if (index >= 0 && index <= 4) Step([index] { Menu_FileSelection_Click(index); });
  else if (index == 6 || index == 7) Step([index] { Menu_FileSelection_Click(static_cast<int16_t>(index + 17)); });
  Hooks().ControlsChanged();
}

}  // namespace gly
