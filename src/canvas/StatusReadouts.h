#pragma once
// The coordinate texts of the status area: LabelXY follows the pointer,
// LabeldXY(0) and (1) show the start, end and size of a drag.  The texts are
// kept here; the status area shows them through the hook.  The drag texts
// themselves come with the colour picker and read-outs.
#include <QString>
#include <functional>

#include "document/Checked.h"

namespace gly {

struct StatusLabel {
  QString Caption;
  bool Visible = false;
};

struct StatusReadoutState {
  StatusLabel LabelXY{QString(), true};
  Checked<StatusLabel, 2> LabeldXY;
};
StatusReadoutState& StatusReadouts();
void ResetStatusReadouts();
void SetStatusReadoutsHook(std::function<void()> hook);

// Writes the icon pixel under the pointer into LabelXY: the x digits, a
// blank and the y digits, each without sign and with at least two digits.
void ShowStatusXY(int x, int y);
// show true: the drag labels are cleared and shown for the current tool
// (LabeldXY(1) only for Selection, Rectangle and Filled Rectangle); false:
// nothing.
void dispLabdXY(bool show);
// Hides the drag labels (the common first step of commands).
void HideDragLabels();

}  // namespace gly
