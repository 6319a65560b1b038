#pragma once
// Animated cursors as the File menu saves and builds them (reading one is
// animation/LoadAnimation.h).
#include <QString>
#include <optional>

#include "platform/WorkingFile.h"

namespace gly {

// Writes the current slot's frames as an animated cursor; an empty path asks
// for the name first ("SAVEANI") and then names the slot after the file and
// clears its changed flag.  A failed write shows the save message and keeps
// the old file, the name and the flag.  Returns whether the file was written.
bool SaveAniFile(const QString& path);
// The same for a working file in the program folder (the hot-spot window's
// test cursor): written with WriteScratchFile, nothing said of the write,
// the slot's name and flag kept.  Nothing when a frame is missing, which
// has been said as a save's failure.
std::optional<WorkingWriteResult> WriteAniWorkingFile(const QString& path);
// The save of an animation slot: the canvas (the slot's working pictures)
// becomes the current frame first, so that the file holds what the canvas
// shows; then SaveAniFile with an empty path.  False when nothing was
// written: the slot keeps its changed flag.
bool SaveAnimation();
// Starts an animation from the current 32 x 32 icon (after asking), or
// reopens the builder for an animation slot.
void CreateAnimationFromIcon();

}  // namespace gly
