#pragma once
// The text tool's gradient: its settings record (TextGradientColor), the
// renderer GradientText that the text tool samples its text colours from,
// and ResetMouseOptions, which puts the plain button colours back before a
// text or gradient is drawn.
//
// GradientText draws a two-colour blend along the record's angle; the
// gradient engine's colour groups and shaped styles come with the gradient
// settings.
#include <cstdint>

#include "gradient/GradientColor.h"

namespace gly {

// The text record as a new settings file holds it, black to white.
void ResetTextGradientColor();

// Empties Pic_TempImage (keeping its size), clears it to white and draws
// into it, from its top-left corner, the blend of colour slots 0 and 1 for a
// text block of width x height: along the angle over (width x size% / 100 +
// 2) pixels for the linear style (a negative angle runs the colours the other
// way).  Pixels past either end of the blend stay white.
void GradientText(int16_t width, int16_t height, int16_t angle, int16_t sizePercent, bool commit);

// The plain mouse-button colours are chosen again (Opt_Mouse(0)), the colour
// panel's colour is the left button's and the colour read-outs follow.
void ResetMouseOptions();

}  // namespace gly
