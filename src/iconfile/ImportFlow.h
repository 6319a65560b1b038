#pragma once
// Handing a file to the import dialog.
#include <QString>

namespace gly {

// Shows the import dialog for a file that holds several icons or a picture.
// Completed with the import dialog; until then it records the file, says
// "This command is not available yet." and opens nothing.
void ShowImpportForm00(const QString& path, const QString& name);
// The last file handed over (for the dialog and the tests).
QString& LastImportRequest();

}  // namespace gly
