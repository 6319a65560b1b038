#include "animation/LoadAnimation.h"

#include "commands/NotBuilt.h"

namespace gly {

QString& LastAnimationRequest() {
  static QString path;
  return path;
}

void LoadAnimation(const QString& folder, const QString& fileName, bool& loaded, bool /*noAsk*/) {
  LastAnimationRequest() = folder + fileName;
  loaded = false;
  RefuseNotBuilt(QStringLiteral("AnimatedCursor"), 0);
}

}  // namespace gly
