#pragma once
// The colour area's own state for a run.
namespace gly {

// Puts the colour area's run state back to its start values: the channel
// view, the tab strip, the slider group, the dialog runners and the flags of
// the neighbouring areas that the colour code reads.  For the start of a run
// (and every test).
void ResetColourState();

}  // namespace gly
