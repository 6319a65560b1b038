/*
 * Sends a 32-bit slot shown in another channel back to colour and redraws.
 */
#include "colour/ChannelTab.h"

#include "app/Workspace.h"
#include "canvas/CanvasView.h"

namespace gly {

void ResetXpTab() {
  IconRecord& ic = W().Icon();
  if (ic.BitCount != 32 || ic.Channel == 0) return;
  ic.Channel = 0;
  RedrawWholeIcon();
}

}  // namespace gly
