#pragma once
// The import flow of the File menu: the import dialog for a file or the
// clipboard.  Completed with the import flow; until then it says "This
// command is not available yet." and shows nothing.
#include <cstdint>

namespace gly {

// The file to import is given (ImportPath): the flow shows no open dialog.
// True only while File item 8 or ShowImpportForm00 runs the flow.
inline int16_t ImportDirect = 0;

// Runs the import flow (File items 7 and 8).
void ShowImportForm();

}  // namespace gly
