#include "canvas/ToolPointer.h"

#include "app/EditorControls.h"

namespace gly {

void SetEditorPoint() { Ctl().CanvasPointer = 2; }

}  // namespace gly
