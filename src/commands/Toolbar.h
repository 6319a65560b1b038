#pragma once
// The main toolbar: fourteen picture buttons along the top of the window,
// a hover frame that follows the pointer and takes the clicks, and the
// tooltip balloon of the tool palette (commands/ToolPalette.h).
#include <QString>
#include <cstdint>
#include <functional>

namespace gly {

// Left edge of toolbar button 1..14 in the strip's pixels (top 6); 0 for
// another index.
int ToolbarButtonLeft(int index);
constexpr int kToolbarButtonTop = 6;
// The tooltip text of toolbar button 1..14 ("New" ... "Test or Set Hot
// Spot"), as InitToolbar set it; empty for another index.
QString ToolbarTipText(int index);

struct ToolbarCalls {
  // Whether the paste-size dialog shows (then the canvas takes no focus).
  std::function<bool()> PasteSizeDialogShowing;
  // Button 14 and Tools item 19: Options item 0, the hot-spot window
  // (connected by the main window).
  std::function<void()> HotSpotCommand;
};
ToolbarCalls& ToolbarHooks();

// At start-up: the tooltip texts and the Cut, Copy, Delete and Paste states.
void InitToolbar();

// Runs the command of toolbar button `index` after the common first step:
// 1-3 File items 0-2, 5-10 the Edit items Undo, Redo, Cut, Copy, Paste and
// Delete (-7 while a lifted selection was moving), 11/12 zoom in and out,
// 4 capture mode on or off, 13 the animated-cursor builder, 14 the hot-spot
// window.  The Tools menu's Capture and Animation Cursor Builder items call
// it with 4 and 13.
void MainToolbarClick(int16_t index);

// The pointer over toolbar button `index`: the hover frame around it and
// the balloon with its text.
void ImageTool_MouseMove(int16_t index);
// The hover frame: pressed and released pictures, and its click, which runs
// the command of the button last hovered while that button is enabled.
void ImageOutline_MouseDown();
void ImageOutline_MouseUp();
void ImageOutline_Click();

}  // namespace gly
