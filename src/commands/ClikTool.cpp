#include "commands/ClikTool.h"

#include "document/ResumeNext.h"
#include "document/Workspace.h"
#include "canvas/FloatingBlock.h"
#include "canvas/StatusReadouts.h"
#include "canvas/StopGrasp.h"
#include "import/CloseOpenPreview.h"

namespace gly {

void ClikTool(const QString& key, bool keepBlock) {
  // A failure among the first steps leaves the block's settling to run.
  Step([&] {
    if (key != QLatin1String("TOOL4")) StopGrasp(TimerGraspEnabled);
    W().SelMoving = kFalse;
    HideDragLabels();
    CloseOpenPreview();
  });
  // Whatever floats lands where it stands before the command acts on the
  // picture; a command on the block itself keeps a pasted or lifted block
  // floating for it.  The block's colours are fitted to a palette icon as
  // it lands.
  if (keepBlock) SettleTextBlock();
  else SettleFloatingBlock();
}

}  // namespace gly
