#pragma once
// The commit of a floating block from a command.
namespace gly {

// When force is set or a pasted, moved or typed block floats: commits it,
// stores the working pictures into the slot, marks the slot edited and
// redraws.  Otherwise nothing.  Completed with the floating block.
void CopyPasteMoveEnd1(bool force);

}  // namespace gly
