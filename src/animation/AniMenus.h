#pragma once
// The menu states of a slot that holds an animated cursor.
namespace gly {

// After an animation is opened or made current: the Undo and Redo buttons
// off and File > Save enabled.
void EnableAniMenus();

}  // namespace gly
