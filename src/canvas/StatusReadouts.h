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
  // The label found no free row among the status area's own controls: it
  // lies hidden under them.
  bool Under = false;
};

struct StatusReadoutState {
  StatusLabel LabelXY{QString(), true};
  Checked<StatusLabel, 2> LabeldXY;
  // The bottom of the status area's own controls (the strip, the lists and
  // the undo counters), in pixels of Pic_StatusArea; the window sets it.
  int ContentBottom = 0;
  // A free band between those controls (above the undo counters), where
  // rows that find no room below them may go; none while FreeBottom is not
  // below FreeTop.  The window keeps it as its controls show and hide.
  int FreeTop = 0, FreeBottom = 0;
};
StatusReadoutState& StatusReadouts();
void ResetStatusReadouts();
// Called after any label changed.
void SetStatusReadoutsHook(std::function<void()> hook);

// The face of the status labels (their width is measured in it).
QFont StatusLabelFont();

// The rows of the three labels, from the top: LabelXY, LabeldXY(0) and
// LabeldXY(1), 20 pixels apart at the bottom of the status area (its
// height less 60, 40 and 20).  Where those rows would reach up into the
// area's own controls (above contentBottom), the rows close up, down to
// rowHeight apart, to stay below them.  Where not all three fit there, the
// last rows that fit stay below the controls and the rows before them go
// to the free band from freeTop to freeBottom (centred in it, at most 20
// pixels apart), as many as fit; a row left without room lies under the
// controls (Under: the window does not show it).
struct ReadoutRows {
  int Top[3] = {0, 0, 0};
  bool Under[3] = {false, false, false};
};
ReadoutRows PlaceReadoutRows(int areaHeight, int contentBottom, int rowHeight, int freeTop = 0,
                             int freeBottom = 0);
// The height the three rows take at their usual spacing.
inline constexpr int kReadoutRowsHeight = 60;
// The least height of the status area at which PlaceReadoutRows leaves no
// row under the controls.
int ReadoutAreaNeeds(int contentBottom, int rowHeight, int freeTop, int freeBottom);
// The same for the status area as its controls stand now.
int ReadoutAreaNeeds();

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
// Puts the labels in their rows again after the status area changed size.
void PlaceStatusLabelRows();
// Hides the drag labels (the common first step of commands).
void HideDragLabels();

}  // namespace gly
