#pragma once
// Opening an icon or cursor file into the current slot.
#include <QString>

namespace gly {

// path is the folder (ending with "/"), name the file name.  opened: true
// when the icon was opened, false when the user kept the slot's changes,
// unchanged when the file is missing or holds no one-image icon.  A file that
// cannot be read leaves the slot, its records and palette as they were.
void OpenIconFile(const QString& path, const QString& name, bool& opened);
// Asks "Discard changes?" for a changed slot; true when it may be overwritten.
bool ConfirmDiscardChanges();

}  // namespace gly
