#pragma once
// The canvas pointer of the current tool.

namespace gly {

// Sets the canvas pointer (EditorControls::CanvasPointer) for CurrentTool
// and EffectID: the cross (2) for the Selection tool; the custom pointer
// (99) for every other tool and, whatever the tool, in Hammer pick mode.
// The custom pointer's picture is CanvasMouseIcon(), an image number of the
// tool-cursor list (numbered from 1).
void SetEditorPoint();
// The picture of the custom canvas pointer; 0 while none was chosen.
int& CanvasMouseIcon();

// The tool-cursor image for a tool code, a gradient style, the bucket's
// gradient switch and the effect being set up (0 for the Selection tool,
// which has the cross).
int ToolCursorImage(int tool, int effectId, bool bucketGradient, int gradientStyle);

}  // namespace gly
