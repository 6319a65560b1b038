#pragma once
// While a command works through other slots in the working pictures (Save
// all takes each slot's pictures in turn to write them), the window stays
// on the slot it showed: the canvas composes nothing (it is marked stale)
// and the title keeps naming that slot.  The command shows its own slot
// again once the hold has ended.

namespace gly {

class WindowHold {
 public:
  WindowHold();
  ~WindowHold();
  WindowHold(const WindowHold&) = delete;
  WindowHold& operator=(const WindowHold&) = delete;
};

// True while a hold is in place.
bool WindowHeld();

}  // namespace gly
