#pragma once
// The open-icon strip's state as the window shows it: the two toggles and
// their faces, the cells' tooltips and pointer, and what its handlers keep
// between events (the procedures: app/Strip.h).
#include <QString>
#include <cstdint>

#include "document/Checked.h"
#include "document/Workspace.h"

namespace gly {

struct StripState {
  // The toggles' values (1 on, 0 off) and the pictures of their faces
  // (ImageList1: 15/16 preview on/off, 13/14 colour picker on/off).
  int16_t CheckPreview = 0;
  int16_t CheckColorPicker = 0;
  int ImagePriviewFace = 16;
  int ImageColorPickerFace = 14;
  // The cells show the colour-picker pointer (else the strip's own pointer).
  bool PickerPointer = false;
  Checked<QString, kSlots> CellToolTip;
  // The hover handler's last cell, and what the mouse-up saw last.
  int16_t HoveredCell = 0;
  int16_t KeptWidth = 0, KeptHeight = 0, KeptSlot = 0;
  // True while a drop opens its files.
  bool DropOpenOn = false;
};
StripState& StripFlags();

}  // namespace gly
