#pragma once
// Reading an animated cursor into the current slot.
#include <QString>

namespace gly {

// Reads folder + fileName (an .ani file) into the current slot: its frames
// and delays into the slot's frame store, frame 1 into the working pictures,
// the hot spot into the record.  loaded is set only when the animation was
// loaded; noAsk: no question about replacing the animation the slot holds.
// A file that is no animated cursor says "This is an invalid ANI file." and
// leaves the slot, its pictures and its frame files as they were.  The
// builder then opens on the frames, unless `builder` is false (the caller
// opens it later, with RunAniBuilder).
void LoadAnimation(const QString& folder, const QString& fileName, bool& loaded, bool noAsk, bool builder = true);
// The last file asked for (folder + name).
QString& LastAnimationRequest();

}  // namespace gly
