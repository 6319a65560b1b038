#pragma once
// The effects the program computes one pixel at a time on the scratch
// pictures Pic_TempImage and Pic_TempMask, in place, over x1..x2 and y1..y2
// (inclusive), column by column: a sample to the left, or above in the same
// column, already holds its new colour and mask.
//
// A pixel whose mask is white is left alone while the effects dialog's
// "Transparent" box is checked; otherwise it is computed (a white-masked
// sample reads as grey 192) and made opaque.  A sample outside the picture
// reads as -1, that is red -1, green 0, blue 0.
#include <functional>

#include "effects/EffectPixels.h"

namespace gly {

// Sharpen (EffectID 10): each component C moves away from the sample at
// (x - 1, y - 1) by (C - C1) x s, and above s = 1 also from the one at
// (x - 2, y - 2).
void SharpenEffect(double s, int x1, int y1, int x2, int y2);
// Emboss1 (11): C := |C - C1 + 128 s| with the sample at (x + 1, y + 1).
void EmbossEffect(double s, int x1, int y1, int x2, int y2);
// Diffuse (12): the colour of (x, y + d), d = Int(s q - 2), q five times a
// random number from [0, 1) in single precision.  A sample outside the
// picture leaves the pixel's colour as it is.
void DiffuseEffect(double s, int x1, int y1, int x2, int y2);
// Heat (19): the colour maps with 1 / s; s = 0 changes nothing.
void HeatEffect(double s, int x1, int y1, int x2, int y2);
// The family chosen by EffectID: GrayScale 16, Night 20, Ice 21, Aqua 22,
// Strange 23, Darkness 24, Africa 25, Rects 27, Comic 28, Crazy Lines 29,
// Black and White 30; any other code keeps the colours.  While a depth
// change converts to monochrome the "Transparent" box counts as checked.
// Where a step would divide by s = 0 it is left out and its component keeps
// its value.
void PixelEffects(double s, int x1, int y1, int x2, int y2);

// The random source of Diffuse: numbers from [0, 1).  Empty puts back the
// program's own source.
void SetDiffuseRandom(std::function<float()> source);

}  // namespace gly
