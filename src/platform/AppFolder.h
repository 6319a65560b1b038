#pragma once
// Where the program keeps its settings, working files and data.
//
// AppFolder is $GLYPHORA_HOME when set, else $XDG_DATA_HOME/glyphora (by
// default ~/.local/share/glyphora), created with mode 0700.  On first use the
// shipped data folder is copied into it where files are missing.
#include <QString>

namespace gly {

// The program folder, without a trailing "/".  Resolved and prepared once per
// value of $GLYPHORA_HOME, so tests may point it elsewhere between cases.
QString AppFolder();
// AppFolder + "/Data": the gradient, text and 3D settings and data files.
QString DataFolder();
// The folder that stands in for the system folder: where "Duzode.tab" lies.
QString SystemFolder();
// The shipped data folder beside the program (or in the build tree).
QString ShippedDataFolder();
// Copies the shipped data into AppFolder where files are missing.
void CopyShippedData(const QString& appFolder);

// Deletes the files in `folder` whose names match `pattern` ("*" and "?"
// wildcards), without regard to case.  Returns how many were deleted.
int DeleteMatching(const QString& folder, const QString& pattern);

}  // namespace gly
