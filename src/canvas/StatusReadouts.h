#pragma once
// The coordinate texts of the status area Pic_StatusArea: LabelXY follows
// the pointer, LabeldXY(0) and (1) show the start and end of a drag and its
// size.  The labels' captions, places and sizes are kept here; the main
// window shows them as real labels through the hook.
#include <QFont>
#include <QString>
#include <functional>

#include "document/Checked.h"

namespace gly {

// One label of the status area, in pixels of Pic_StatusArea.  The size
// follows the caption (an autosized label in StatusLabelFont()).
struct StatusLabel {
  QString Caption;
  bool Visible = false;
  int Left = 0, Top = 0, Width = 0, Height = 0;
};

struct StatusReadoutState {
  StatusLabel LabelXY{QString(), true};
  Checked<StatusLabel, 2> LabeldXY;
};
StatusReadoutState& StatusReadouts();
void ResetStatusReadouts();
// Called after any label changed.
void SetStatusReadoutsHook(std::function<void()> hook);

// The face of the status labels (their width is measured in it).
QFont StatusLabelFont();

// Writes the icon pixel under the pointer into LabelXY: the x digits, a
// blank and the y digits, each without sign and with at least two digits.
// During a drag of the Selection, a shape or the Gradient tool it also
// writes the drag texts "(x1,y1) - (x,y)" and, for Selection, Rectangle and
// Filled Rectangle, "[w x h]", each centred in the status area.
void ShowStatusXY(int x, int y);
// show true: the drag labels are placed near the bottom of the status
// area, cleared and shown for the current tool (LabeldXY(1) only for
// Selection, Rectangle and Filled Rectangle); false: nothing.
void dispLabdXY(bool show);
// Hides the drag labels (the common first step of commands).
void HideDragLabels();

}  // namespace gly
