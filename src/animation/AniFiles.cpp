#include "animation/AniFiles.h"

namespace gly {

void LoadAnimation(const QString&, const QString&, bool&, bool) {}
void SaveAniFile(const QString&) {}
void CreateAnimationFromIcon() {}

}  // namespace gly
