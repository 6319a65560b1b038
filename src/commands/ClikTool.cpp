#include "commands/ClikTool.h"

#include "document/ResumeNext.h"
#include "document/Workspace.h"
#include "canvas/CanvasRedrawCalls.h"
#include "canvas/FloatingBlock.h"
#include "canvas/StatusReadouts.h"
#include "canvas/StopGrasp.h"
#include "canvas/TextPlacement.h"
#include "import/CloseOpenPreview.h"

namespace gly {

void ClikTool(const QString& key) {
  // A failure among the first steps leaves the text block's commit to run.
  Step([&] {
    if (key != QLatin1String("TOOL4")) StopGrasp(TimerGraspEnabled);
    W().SelMoving = kFalse;
    HideDragLabels();
    CloseOpenPreview();
  });
  const uint8_t textState = TextBlockState;
  const TextBlockPlace& t = TextPlace();
  // A text block that still floats lands where it stands first (nothing
  // when it floats no more).
  if (textState != 0) EndPasteMove(0, 0, true, false, true);
  // The block's colours are fitted to a palette icon as it lands.
  CopySelectionToTemp(t.TextX1, t.TextY1, t.TextX2, t.TextY2);
}

}  // namespace gly
