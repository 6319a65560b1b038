#pragma once
// The animated-cursor builder's flag that the undo store and the discard
// question read, and which frame store a slot's animation is.
#include <array>
#include <cstdint>

namespace gly {

// True while the builder works on the slot's frames: the undo store takes no
// level and the discard question asks nothing meanwhile.
inline bool AniEditing = false;

// True while a frame of the slot's animation is opened into the slot (by
// the animation's open and by the builder's closing): the open keeps the
// slot's name and asks no discard question, the caller having asked it.
inline bool AniFrameOpen = false;

// Per slot, a number no other frame store has had: a new animation's store
// and every animation opened into the slot take a new one.  An undo level
// of an animation comes back as that animation's only while the slot still
// holds the same store.
inline std::array<int64_t, 10> AniStoreId{};
int64_t NewAniStoreId();

}  // namespace gly
