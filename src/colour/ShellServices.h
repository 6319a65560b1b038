#pragma once
// Procedures of the shell and the undo store that the colour code calls.
// Each defaults to the real procedure; tests replace them to see what was
// called.
#include <QString>
#include <functional>

namespace gly {

struct ShellServices {
  // RefreshRegion(x1, y1, x2, y2): the one redraw after a change of pixels.
  std::function<void(int, int, int, int)> RefreshRegion;
  // SaveGetUndo(mode, direction, flag): "SAVE" takes an undo level of the
  // current slot, "GET" goes one level back (direction false) or forward.
  std::function<void(const QString&, bool, bool)> SaveGetUndo;
  // SaveGetUndoPalette(base, mode): the palette file of an undo level.
  std::function<void(const QString&, const QString&)> SaveGetUndoPalette;
  // The current undo level of the current slot (for the base name of its
  // files).
  std::function<int()> CurrentUndoLevel;
  // SetPic_EditP(place, freeze).  Default: a freeze returns a 32-bit slot to
  // its colour channel (ResetXpTab); nothing else.
  std::function<void(bool, bool)> SetPic_EditP;
};

ShellServices& Shell();
// Puts every service back to its default.
void ResetShellServices();

// The base name of the newest undo level of the current slot:
// AppFolder/UndoTemp/<slot>-<level>.
QString NewestUndoBase();

}  // namespace gly
