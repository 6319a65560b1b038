#pragma once
// Canvas state that the shell's redraw and undo store use: the off-screen
// composition buffer, the preview window's real-size picture and the canvas
// flags read outside the canvas.
#include <cstdint>

#include "document/Workspace.h"
#include "canvas/FloatingBlock.h"
#include "canvas/Grid.h"
#include "platform/Picture.h"

namespace gly {

// FormTemp.Pic_TranTemp: the canvas is composed here (pattern, mask AND,
// image XOR, grid) and then copied to Pic_Edit.
inline Picture& Pic_TranTemp() { return W().Pic_TranTemp; }
// Dialog1.Picture1: the current icon at one screen pixel per icon pixel, as
// UpdatePreview last drew it.
Picture& PreviewPicture1();

// A screen capture is being pasted; the preview window shows the capture.
inline bool GraspPasteOn = false;
// 1 while a typed text block floats over the icon.
inline uint8_t TextBlockState = 0;

}  // namespace gly
