#pragma once
// Opening an icon or cursor file into the current slot, the discard
// question, and emptying the current slot for a new icon.
#include <QString>

namespace gly {

// path is the folder (ending with "/"), name the file name.  opened: true
// when the icon was opened (also when the import window, handed an icon
// file of several images, took one of them), false when the user kept the
// slot's changes or the import window took nothing, unchanged when the
// file is missing or holds no one-image icon.  The caller has set the
// slot's Kind (0 icon, 1 cursor).
//
// The file is read and checked completely before anything of the slot
// changes: a file that is missing ("File not found."), that holds several
// images (handed to the import dialog when it is an .ico) or that cannot be
// read as a one-image icon ("This is not an icon file. ...", also for a
// named pipe or a device, which is never opened) leaves the
// slot, its records, its hot spot and its palette as they were.  A 256 x 256
// icon's PNG stream is decoded in memory and the clipboard is never used;
// the converted copy of a cursor is removed as soon as it is read.  A 32-bit icon keeps its real
// colours in Pic_Image and its alpha in Pic_TempXP.
void OpenIconFile(const QString& path, const QString& name, bool& opened);
// Asks "Discard changes?" for a changed slot (not while an animated cursor
// is being built); true when it may be overwritten.
bool ConfirmDiscardChanges();
// Empties the current slot for a new icon: the whole icon becomes
// transparent (after an undo level), the slot is named "Untitled" and not
// changed, its File-menu entry and the window title say so, and its undo
// state starts again at level 0.
void Prepare_For_New_Icon();

}  // namespace gly
