#pragma once
// The program's own help window, as far as the exit needs it.
#include <functional>

namespace gly {

// Set when the help window was opened during the run (RunHtmlHelp).
inline bool HelpOpened = false;

// Closes the help window that the program opened (through the hook that
// the help window connects); no key is sent to any other window.
void CloseHelpWindow();
void SetCloseHelpWindowHook(std::function<void()> hook);

}  // namespace gly
