#pragma once
// The commands of the main window that are not built yet, in one table
// (NotBuilt.cpp).  A command is named as the window names its control: a
// menu item by its control array and index ("Menu_FileSelection", 0), a
// toolbar button ("ImageTool", 1 to 14), a tool-palette button
// ("ImageDrawtool", tool code), a shift button ("ImageMove", 0 to 3), another
// control of the window ("ComboSize", 0), or a way inside a built command that
// leads to work not built yet ("Import", 0: a picture or a file of several
// icons handed to the import dialog).
//
// A command that is not built changes nothing.  It is either greyed wherever
// it is shown (Disabled), or it stays enabled and says "This command is not
// available yet." when it is used (Refuses): a palette button that would
// select a tool, a list whose entry the user picks, a way inside a built
// command.  Building a command takes its row out of the table.
#include <QString>
#include <optional>

namespace gly {

enum class NotBuiltForm { Disabled, Refuses };

struct CommandId {
  QString array;
  int index = 0;
};

// How a command that is not built refuses; nullopt when it is built (or is
// no command of the table).  A toolbar button is as built as its command.
std::optional<NotBuiltForm> NotBuiltFormOf(const QString& array, int index);
bool CommandBuilt(const QString& array, int index);
// The enabled state the window shows: greyed while the command is Disabled
// in the table, else the state the menu-state procedures give it.
bool ShownEnabled(const QString& array, int index, bool enabled);

// The command of toolbar button 1 to 14 (File > New for button 1 ...).
CommandId ToolbarCommand(int button);

// "This command is not available yet."
QString NotAvailableText();
// Says so through the Prompter (information icon, OK).
void SayNotAvailable();
// When the command is not built: says so and returns true, and the caller
// does nothing more.  A built command returns false and says nothing.
bool RefuseNotBuilt(const QString& array, int index);

}  // namespace gly
