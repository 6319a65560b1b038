#include "animation/AniFiles.h"

namespace gly {

void SaveAniFile(const QString&) {}
void CreateAnimationFromIcon() {}

}  // namespace gly
