#include "animation/AniFiles.h"

#include "commands/NotBuilt.h"

namespace gly {

void SaveAniFile(const QString&) { RefuseNotBuilt(QStringLiteral("AnimatedCursor"), 0); }
void CreateAnimationFromIcon() { RefuseNotBuilt(QStringLiteral("AnimatedCursor"), 0); }

}  // namespace gly
