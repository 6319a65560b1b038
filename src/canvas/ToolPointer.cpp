/*
 * Chooses the canvas pointer. SetEditorPoint reads the current tool and effect and sets either the
 * cross or the custom pointer, whose picture ToolCursorImage picks.
 */
#include "canvas/ToolPointer.h"

#include "document/EditorControls.h"
#include "document/Workspace.h"
#include "canvas/ToolModel.h"
#include "gradient/GradientColor.h"
#include "gradient/GradientColor.h"

namespace gly {

int& CanvasMouseIcon() {
  static int image = 0;
  return image;
}

int ToolCursorImage(int tool, int effectId, bool bucketGradient, int gradientStyle) {
  // Hammer pick mode takes precedence over any tool.
  if (effectId == kHammerEffect) return 18;
  switch (tool) {
    case kToolPaintBucket: return bucketGradient ? 24 : 2;
    case kToolEraserAll: return 9;  // the same picture as the other eraser
    case kToolText: return 10;
    case kToolSpray: return 19;
    case kToolGradient:
      // Gradient styles 22 to 25 give images 20 to 23; any other style gives 17.
      return gradientStyle >= 22 && gradientStyle <= 25 ? gradientStyle - 2 : 17;
    default: return tool >= 1 && tool <= 9 ? tool : 0;
  }
}

void SetEditorPoint() {
  const Workspace& w = W();
  EditorControls& c = Ctl();
  if (w.CurrentTool == kToolSelection && w.EffectID != kHammerEffect) {
    c.CanvasPointer = 2;
    return;
  }
  c.CanvasPointer = 99;
  CanvasMouseIcon() = ToolCursorImage(w.CurrentTool, w.EffectID, BucketGradient().FillOn != 0, GradientColor().Style);
}

}  // namespace gly
