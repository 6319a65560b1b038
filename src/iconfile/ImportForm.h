#pragma once
// The import flow of the File menu: the import window "Import from..." for
// a file chosen in the import's Open dialog, a file given, or the picture
// on the clipboard.
#include <QString>
#include <cstdint>

namespace gly {

// The file to import is given (ImportPath): the flow shows no open dialog.
// True only while File item 8 or ShowImpportForm00 runs the flow.
inline int16_t ImportDirect = 0;

// Runs the import flow (File items 7 and 8).  Returns whether its window
// brought an icon or a picture into a slot (a cancelled window, a file that
// holds nothing to import: false).
bool ShowImportForm();
// The user's clipboard over an import.  "SAVE" keeps the clipboard's
// picture in memory (nothing when it holds none); any other mode puts the
// kept picture back, whatever the import window put on the clipboard
// meanwhile, and refreshes the Paste states.  Mode is upper-cased in place.
void GetSaveClip(QString& mode);
// The path that stands for the clipboard's picture (File item 8).
QString ClipboardKeeperPath();

}  // namespace gly
