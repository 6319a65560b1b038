#pragma once
// The drawing tools' codes, which the tool palette, the Tools menu and the
// canvas share.  The current tool (CurrentTool) is kept with the slots
// (document/Workspace.h).
#include <cstdint>

namespace gly {

// Tool codes: the tool palette's buttons and the Tools menu's items carry
// the same numbers (the Spray is Tools menu item 12).  12 to 19 are the
// one-step commands that ToolClick passes on.
enum ToolCode : int16_t {
  kToolSelection = 0,
  kToolPencil = 1,
  kToolPaintBucket = 2,
  kToolLine = 3,
  kToolRectangle = 4,
  kToolFilledRectangle = 5,
  kToolEllipse = 6,
  kToolFilledEllipse = 7,
  kToolColorPicker = 8,
  kToolEraserCurrent = 9,
  kToolEraserAll = 10,
  kToolText = 11,
  kToolShiftLeft = 12,
  kToolShiftRight = 13,
  kToolShiftUp = 14,
  kToolShiftDown = 15,
  kToolRotateRight = 16,
  kToolRotateLeft = 17,
  kToolFlipHorizontal = 18,
  kToolFlipVertical = 19,
  kToolSpray = 20,
  kToolGradient = 21,
};

}  // namespace gly
