#pragma once
// The canvas pointer of the current tool.

namespace gly {

// Sets the canvas pointer (EditorControls::CanvasPointer) for CurrentTool:
// the cross for every tool until the tools bring their own pointers.
void SetEditorPoint();

}  // namespace gly
