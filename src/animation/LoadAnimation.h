#pragma once
// Reading an animated cursor into the current slot.
#include <QString>

namespace gly {

// Reads folder + fileName (an .ani file) into the current slot; loaded tells
// whether an animation was loaded; noAsk: no question about closing the
// animation the slot holds.  Completed with the animated-cursor builder;
// until then it records the request, says "This command is not available
// yet." and loads nothing.
void LoadAnimation(const QString& folder, const QString& fileName, bool& loaded, bool noAsk);
// The last file asked for (folder + name), for the builder and the tests.
QString& LastAnimationRequest();

}  // namespace gly
