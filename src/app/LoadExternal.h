#pragma once
// Opening a file that reaches the running program from outside (the file
// named on the command line) in a free slot.
#include <QString>

namespace gly {

// The slot that takes a file from outside: the first slot whose FileName is
// "Untitled" and that is not changed; when there is none, the slot after the
// current one (after slot 9, slot 0).
int ReceivingSlot();
// Opens the file `path` in the receiving slot, made current through the
// slot switch first: an .ani file as an animated cursor, any other through
// the icon and cursor open path.  A free slot that took the file counts as
// changed (the file is not yet saved from here).  A path that names no file
// does nothing.  On return `path` holds only the file name.
void LoadExternalFile(QString& path);

}  // namespace gly
