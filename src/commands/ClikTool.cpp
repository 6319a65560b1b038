#include "commands/ClikTool.h"

#include "document/Workspace.h"
#include "canvas/StatusReadouts.h"
#include "canvas/StopGrasp.h"
#include "import/CloseOpenPreview.h"

namespace gly {

void ClikTool(const QString& key) {
  if (key != QLatin1String("TOOL4")) StopGrasp(TimerGraspEnabled);
  W().SelMoving = kFalse;
  HideDragLabels();
  CloseOpenPreview();
}

}  // namespace gly
