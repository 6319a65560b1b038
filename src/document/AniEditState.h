#pragma once
// The animated-cursor builder's flag that the undo store and the discard
// question read.

namespace gly {

// True while the builder works on the slot's frames: the undo store takes no
// level and the discard question asks nothing meanwhile.
inline bool AniEditing = false;

}  // namespace gly
