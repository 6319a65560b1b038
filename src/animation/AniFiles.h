#pragma once
// Animated cursors as the File menu saves and builds them (reading one is
// animation/LoadAnimation.h).  Completed with the animated-cursor builder;
// until then each says "This command is not available yet." and writes
// nothing.
#include <QString>

namespace gly {

// Writes the current slot's frames as an animated cursor; an empty path asks
// for the name first.
void SaveAniFile(const QString& path);
// Starts, or reopens, the animated-cursor builder for the current slot.
void CreateAnimationFromIcon();

}  // namespace gly
