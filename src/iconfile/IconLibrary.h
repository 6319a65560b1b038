#pragma once
// The icon library writer (.icl).  Completed with the library writer; until
// then it says "This command is not available yet." and writes nothing.
#include <QString>

namespace gly {

// Writes the library folder + fileName.
void SaveIconLibrary(const QString& folder, const QString& fileName);

}  // namespace gly
