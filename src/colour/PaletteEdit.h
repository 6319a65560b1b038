#pragma once
// The edit of a palette entry: a double-click on a cell of the colour panel
// arms it, and the click that follows opens the colour dialog at the cell's
// colour; the chosen colour replaces the entry, every pixel of the old
// colour takes the new one, and the change is one undo level.
#include <QString>
#include <cstdint>

#include "platform/Rgb.h"

namespace gly {

// Runs the edit of entry PickedEntry() for the click (button, x, y) on the
// picker `source` ("SOLID" or "256"), with the cell's colour in
// ColorDialogColor.  Black as the table's first colour is changed only after
// a question; a colour typed into an empty entry is added to the table
// unless the table holds it already, and refused when the table is full.
void PaletteEntryEdit(int16_t button, double x, double y, const QString& source, int extra);

// Every opaque pixel of oldColour in the icon (wholeImage) or the edit
// rectangle takes newColour; the slot is marked changed.
void ApplyPaletteColorReplace(Rgb oldColour, Rgb newColour, bool wholeImage);

}  // namespace gly
