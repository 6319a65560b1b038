#include "platform/forms/WidgetMoves.h"

#include <QtGlobal>

namespace gly {

void RepaintMovedControlsWhole() {
  // Qt reads it the first time a control moves.
  qputenv("QT_NO_FAST_MOVE", "1");
}

}  // namespace gly
