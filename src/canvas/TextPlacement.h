#pragma once
// The text tool's placing of its text as a floating block: printed into the
// scratch pictures at the clicked pixel, measured, optionally filled with the
// text gradient, and left floating for the user to drag.
#include <QFont>
#include <QString>
#include <cstdint>

#include "platform/Rgb.h"

namespace gly {

// The clicked icon pixel of the text tool and the width and height of the
// floating text block, with the colour it was typed in.
struct TextBlockPlace {
  int16_t TextX1 = 0, TextY1 = 0, TextX2 = 0, TextY2 = 0;
  Rgb Colour = 0;
};
TextBlockPlace& TextPlace();

// The text tool's text ("Text" at start; empty or one blank counts as none)
// and the mouse button of the last placement (0 before the first).
inline QString LastText = QStringLiteral("Text");
inline int16_t LastTextButton = 0;
// The text tool's font: the main window's font until the user chooses one
// (Options > Font Setup, the text options' Font button).  The text is
// printed in it whatever becomes of the scratch pictures.
QFont& TextFont();
// Back to the start of a run.
void ResetTextPlacement();

// Places LastText at (TextX1, TextY1) in the colour of mouse button `button`
// (1 left, 2 right, 4 middle; 0: the button of the previous placement).
// Without text it says "No Text." and changes nothing.
void PutTextOnIcon(int16_t button);

}  // namespace gly
