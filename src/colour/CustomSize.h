#pragma once
// The custom-size entry's OK as the main window meets it.

namespace gly {

// Applies CustomWidth x CustomHeight to the current icon; a side below 2 is
// refused with "The Icon Size is too small.".  The size change itself comes
// with the size controls.
void CommandSize_Click();

}  // namespace gly
