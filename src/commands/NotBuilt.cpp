#include "commands/NotBuilt.h"

#include <array>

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
// command is built; every command of the window is built now.
constexpr std::array<Row, 0> kNotBuilt{};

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
