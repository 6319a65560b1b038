#pragma once
// The text tool's placing of its text as a floating block.  Completed with
// the text placement: until then a click places nothing.
#include <cstdint>

namespace gly {

// The clicked icon pixel of the text tool and the width and height of the
// floating text block.
struct TextBlockPlace {
  int16_t TextX1 = 0, TextY1 = 0, TextX2 = 0, TextY2 = 0;
};
TextBlockPlace& TextPlace();

// Places the text at (TextX1, TextY1) in the colour of mouse button
// `button` (0: the button of the previous placement).
void PutTextOnIcon(int16_t button);

}  // namespace gly
