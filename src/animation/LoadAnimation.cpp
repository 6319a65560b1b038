#include "animation/LoadAnimation.h"

namespace gly {

QString& LastAnimationRequest() {
  static QString path;
  return path;
}

void LoadAnimation(const QString& folder, const QString& fileName, bool& loaded, bool /*noAsk*/) {
  LastAnimationRequest() = folder + fileName;
  loaded = false;
}

}  // namespace gly
