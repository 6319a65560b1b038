#pragma once
// The single-instance check of the program start: a second copy hands the
// file named on its command line to the running copy, or says "This
// programme is running.", and ends.
#include <QString>

namespace gly {

// Looks for a running copy of the program.  True when there is one: the
// file was handed over to it (or the message shown) and this copy must end
// without touching the slots or the settings.  False: this copy is the one
// that runs.
bool SecondCopyMustEnd(const QString& commandLine);

}  // namespace gly
