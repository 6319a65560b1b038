#pragma once
// The menu states of a slot that holds an animated cursor.
namespace gly {

// After the builder closes and when an animation slot becomes current: the
// Save button (toolbar 3) and File > Save enabled.
void EnableAniMenus();

}  // namespace gly
