#pragma once
// Animated cursors as the File menu opens and saves them.  Completed with the
// animated-cursor builder; until then nothing is read or written.
#include <QString>

namespace gly {

// Reads an animated cursor into the current slot; animationLoaded := true
// when it was loaded.  noAsk: no question about the animation being edited.
void LoadAnimation(const QString& folder, const QString& fileName, bool& animationLoaded, bool noAsk);
// Writes the current slot's frames as an animated cursor; an empty path asks
// for the name first.
void SaveAniFile(const QString& path);
// Starts, or reopens, the animated-cursor builder for the current slot.
void CreateAnimationFromIcon();

}  // namespace gly
