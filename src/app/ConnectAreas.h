#pragma once
// The program's layers are joined once at start: the procedures of the
// areas and the shell that the document (and the areas, for the shell's
// own) call through DocumentCalls are pointed at the real ones.
namespace gly {

void ConnectAreas();

}  // namespace gly
