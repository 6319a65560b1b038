#pragma once
// Handing a known file to the import window.
#include <QString>

namespace gly {

// Imports the file folder & name: a picture, or the icons of a file that
// holds several (a cursor file handed on by the icon opener is listed like
// an icon file).  Returns whether anything of it came into a slot.
bool ShowImpportForm00(const QString& folder, const QString& name);
// The last file handed over.
QString& LastImportRequest();

}  // namespace gly
