#pragma once
// Animated cursors as the File menu saves and builds them (reading one is
// animation/LoadAnimation.h).
#include <QString>

namespace gly {

// Writes the current slot's frames as an animated cursor; an empty path asks
// for the name first ("SAVEANI") and then names the slot after the file and
// clears its changed flag.  A failed write shows the save message and keeps
// the old file, the name and the flag.  Returns whether the file was written.
bool SaveAniFile(const QString& path);
// Starts an animation from the current 32 x 32 icon (after asking), or
// reopens the builder for an animation slot.
void CreateAnimationFromIcon();

}  // namespace gly
