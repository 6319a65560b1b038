#pragma once
// The tool model of the editor: the tool codes (document/ToolCodes.h), selecting a tool or running a
// one-step command (ToolClick), snapping canvas positions to the zoom grid
// (Adjust_X_and_Y), the drawing colours of a stroke for the pressed mouse
// button (SetStrokeColor) and making the scratch pair current after an
// effect (UpdatePicImage).
//
// CurrentTool and LastDrawTool are kept with the slots (document/Workspace.h);
// the rest of the model is kept here.
#include <cstdint>
#include <functional>

#include "document/ToolCodes.h"
#include "platform/Rgb.h"

namespace gly {

// The effect that makes every canvas click hammer (Hammer pick mode).
constexpr int kHammerEffect = 116;

// The tool model's own state (Booleans: -1 true, 0 false).
struct ToolModelState {
  // The tool before the last ToolClick; the canvas mouse-up also sets it to
  // the tool of each mouse-up it completes.
  uint8_t PrevTool = 0;
  // The stroke draws the transparent colour (left button) or the inverted
  // colour (right button), set by SetStrokeColor.
  int16_t DrawTransparent = 0;
  int16_t DrawInverted = 0;
};
ToolModelState& ToolModel();
// Back to the start of a run.
void ResetToolModel();

// Selects tool `code` (0 to 11, 20, 21) or runs the one-step command 12 to
// 19 (shift left, right, up, down; rotate right, left; flip horizontal,
// vertical).  Any other code runs only the common steps.
void ToolClick(int16_t code);

// Snaps a canvas position to the zoom grid.  Mode 0: the centre of the cell
// under the pointer; mode 1: the nearest grid line (a half goes up); any
// other mode leaves outX and outY as they are.
void Adjust_X_and_Y(double x, double y, int& outX, int& outY, int mode);

// The drawing colours of Pic_Edit, Pic_Image and Pic_Mask for a stroke with
// mouse button `button` (1 left, 2 right), and DrawTransparent and
// DrawInverted.
void SetStrokeColor(int16_t button);
// The grey a stroke writes into the alpha picture of a 32-bit icon: white
// (alpha 0) while it draws the transparent colour, so that what the canvas
// shows transparent is transparent in the alpha picture and the saved file
// too; otherwise AlphaDrawColor.  Every tool that draws the stroke colour
// takes its alpha from here.
Rgb StrokeAlphaColor();

// Pic_Image and Pic_Mask take the pictures of Pic_TempImage and
// Pic_TempMask; the whole icon is redrawn.
void UpdatePicImage();

// The one-step commands that ToolClick passes on (the shift, rotate and flip
// of the Effects menu).  Each defaults to the real procedure; tests replace
// them to see what was called.
struct OneStepCommands {
  std::function<void(int16_t)> ShiftIcon;
  std::function<void(int16_t)> RotateIcon90;
  std::function<void(int16_t)> FlipIcon;
};
OneStepCommands& OneStep();
void ResetOneStepCommands();

}  // namespace gly
