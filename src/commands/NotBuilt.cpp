#include "commands/NotBuilt.h"

#include "platform/Prompter.h"

namespace gly {

namespace {

constexpr int kEvery = -1;  // every index of the control array
constexpr NotBuiltForm D = NotBuiltForm::Disabled;
constexpr NotBuiltForm R = NotBuiltForm::Refuses;

struct Row {
  const char* array;
  int index;
  NotBuiltForm form;
};

// The commands that are not built yet.  A row leaves the table when its
// command is built.
constexpr Row kNotBuilt[] = {
    // File menu.
    {"Menu_FileSelection", 7, D},   // Import from Files
    {"Menu_FileSelection", 8, D},   // Import from System Clipboard
    // Edit menu.
    {"Menu_EditSelection", 12, D},  // Change Icon Size
    {"mnChangeSize", kEvery, D},
    // View menu: all but the grid and the zoom.
    {"Menu_ViewSelection", 0, D},
    {"Menu_ViewSelection", 1, D},
    {"Menu_ViewSelection", 2, D},
    {"Menu_ViewSelection", 3, D},
    {"Menu_ViewSelection", 4, D},
    {"Menu_ViewSelection", 13, D},
    {"Menu_ViewSelection", 14, D},
    {"Menu_ViewSelection", 15, D},
    {"Menu_ViewSelection", 17, D},
    {"Menu_ViewSelection", 18, D},
    {"Menu_ViewSelection", 20, D},
    // The other menus.
    {"Menu_ToolsSelection", 0, D}, {"Menu_ToolsSelection", 1, D}, {"Menu_ToolsSelection", 2, D},
    {"Menu_ToolsSelection", 3, D}, {"Menu_ToolsSelection", 4, D}, {"Menu_ToolsSelection", 5, D},
    {"Menu_ToolsSelection", 6, D}, {"Menu_ToolsSelection", 7, D}, {"Menu_ToolsSelection", 8, D},
    {"Menu_ToolsSelection", 9, D}, {"Menu_ToolsSelection", 10, D}, {"Menu_ToolsSelection", 11, D},
    {"Menu_ToolsSelection", 12, D}, {"Menu_ToolsSelection", 13, D}, {"Menu_ToolsSelection", 14, D},
    {"Menu_ToolsSelection", 15, D}, {"Menu_ToolsSelection", 17, D},  // all but the builder and the hot spot
    {"Menu_ColorSelection", 10, D},  // the XP sample colours
    {"Menu_ColorSelection", 14, D},  // Change Color Depth
    {"mnXP", kEvery, D},
    {"mnChangeColor", kEvery, D},
    {"mOptions", 1, D},  // Font Setup
    {"mOptions", 3, D},  // Undo Options
    {"mnSend", kEvery, D},
    {"Menu_HelpSelection", 1, D},   // Help
    {"Menu_HelpSelection", 3, D},   // Commands
    {"Menu_HelpSelection", 12, D},  // Live Update
    // Tool palette: the tools that would do nothing on the canvas refuse to
    // be selected; the one-step buttons and the shift cross are greyed.
    // Other controls of the main window.
    {"PopupMenu", 0, R},        // the canvas and panel popup menu
    // Ways inside built commands.
    {"Import", 0, R},           // a picture or a file of several icons opened
    {"HelpTopic", 0, R},        // a dialog's help picture
};

// The commands of the toolbar buttons 1 to 14.
const CommandId& ToolbarRow(int button) {
  static const CommandId kRows[15] = {
      {},
      {QStringLiteral("Menu_FileSelection"), 0},   // New
      {QStringLiteral("Menu_FileSelection"), 1},   // Open
      {QStringLiteral("Menu_FileSelection"), 2},   // Save
      {},                                          // Capture: the button's own command
      {QStringLiteral("Menu_EditSelection"), 0},   // Undo
      {QStringLiteral("Menu_EditSelection"), 1},   // Redo
      {QStringLiteral("Menu_EditSelection"), 3},   // Cut
      {QStringLiteral("Menu_EditSelection"), 4},   // Copy
      {QStringLiteral("Menu_EditSelection"), 5},   // Paste
      {QStringLiteral("Menu_EditSelection"), 7},   // Delete
      {QStringLiteral("Menu_ViewSelection"), 10},  // Zoom In
      {QStringLiteral("Menu_ViewSelection"), 11},  // Zoom Out
      {QStringLiteral("Menu_ToolsSelection"), 18}, // Animation Cursor Builder
      {QStringLiteral("mOptions"), 0},             // Test or Set Hot Spot
  };
  return kRows[button >= 1 && button <= 14 ? button : 0];
}

}  // namespace

CommandId ToolbarCommand(int button) { return ToolbarRow(button); }

std::optional<NotBuiltForm> NotBuiltFormOf(const QString& array, int index) {
  if (array == QLatin1String("ImageTool")) {
    const CommandId& c = ToolbarRow(index);
    if (c.array.isEmpty()) return std::nullopt;
    // A toolbar button is greyed while its command is not built.
    return NotBuiltFormOf(c.array, c.index).has_value() ? std::optional(D) : std::nullopt;
  }
  for (const Row& r : kNotBuilt)
    if (array == QLatin1String(r.array) && (r.index == kEvery || r.index == index)) return r.form;
  return std::nullopt;
}

bool CommandBuilt(const QString& array, int index) { return !NotBuiltFormOf(array, index).has_value(); }

bool ShownEnabled(const QString& array, int index, bool enabled) {
  return enabled && NotBuiltFormOf(array, index) != D;
}

QString NotAvailableText() { return QStringLiteral("This command is not available yet."); }

void SayNotAvailable() { MsgBox(NotAvailableText(), MsgButtons::Ok, MsgIcon::Information); }

bool RefuseNotBuilt(const QString& array, int index) {
  if (CommandBuilt(array, index)) return false;
  SayNotAvailable();
  return true;
}

}  // namespace gly
