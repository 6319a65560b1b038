#pragma once

namespace gly {

// True when the program runs on X and nobody owns the CLIPBOARD selection,
// so that nothing can be pasted; false elsewhere and whenever it cannot be
// told.  One round trip to the X server.
bool XClipboardHasNoOwner();

}  // namespace gly
