#pragma once
// The animated-cursor builder's working folders.
#include <QString>

namespace gly {

// AppFolder + "/AniTemp".
QString AniTempFolder();
// Deletes the files in the folders 0 to 9 inside AniTemp, those folders and
// AniTemp itself; a missing folder is no error.
void RemoveAniTemp();

}  // namespace gly
