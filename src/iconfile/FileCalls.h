#pragma once
// Procedures of the main window, the canvas and the settings file that the
// File menu, Save as and the common dialogs call.  The window
// build points these at the real procedures; until then each has a default
// that keeps the file commands working on their own (tests replace them to
// see what was called).
#include <QString>
#include <functional>

#include "platform/Rgb.h"

namespace gly {

// The work area's background as the view record keeps it.
struct ViewBackground {
  bool pictureOn = false;
  bool colourOn = true;
  Rgb colour = RGB(20, 60, 120);
  QString picturePath;  // 50 characters, the path ended by "////"
};

struct FileCalls {
  // ---- main window and canvas ----
  // ClikTool(key): stops a capture, settles a floating text block.
  std::function<void(const QString&)> ClikTool;
  // Commit_Selection(clear): stamps the floating block into the icon.
  std::function<void(bool)> Commit_Selection;
  // SetEditMenuState(first, pasteAllowed).
  std::function<void(bool, bool)> SetEditMenuState;
  // Pic_Edit_Paint: repaints the canvas after a dialog closed over it.
  std::function<void()> Pic_Edit_Paint;
  // The canvas flag SettleOnMove.
  std::function<void(bool)> SetSettleOnMove;
  // Pic_Icons_MouseDown(index, button, shift, x, y): the slot switch.
  std::function<void(int, int, int, int, int)> Pic_Icons_MouseDown;
  // SetCaption: the window title for the current slot.
  std::function<void()> SetCaption;
  // Unloads the main window (File > Exit); its unload decides whether the
  // program ends.
  std::function<void()> UnloadMainWindow;
  // The effects dialog is confirmed as by its OK button (index 0) and
  // unloaded; only called while it is shown.
  std::function<void()> ConfirmEffectsDialog;

  // ---- new icon ----
  // The new-icon dialog FormNewIcon, unloaded and shown modal.
  std::function<void()> ShowNewIconDialog;
  // ChangeIconSize(width, height, bitCount, blank).
  std::function<void(int, int, int, bool)> ChangeIconSize;

  // ---- settings file ----
  // The path that slot s's File-menu entry lists (SlotListPath(s)).
  std::function<QString(int)> SlotListPath;
  // GetMenuAndList(path, n, fromList): lists a path in slot n's entry (n = 1
  // to 10) and the recent-file list.
  std::function<void(const QString&, int, bool)> GetMenuAndList;
  // The view record's background, and storing and applying a new one
  // (SetBackSkin(False, "SETBACK")).
  std::function<ViewBackground()> GetViewBackground;
  std::function<void(const ViewBackground&)> SetViewBackground;
};

FileCalls& Calls();
// Puts every call back to its default.
void ResetFileCalls();

}  // namespace gly
