#pragma once
// The effect runner: the program's own pixel effect chosen by EffectID runs
// over the edit rectangle of the scratch pictures, which then become the
// working pictures, and the views are redrawn.
namespace gly {

// Precondition: the working and scratch pictures hold the slot's stored
// pictures (RestoreTempPictures).  A parameter of 0 only puts the stored
// pictures back.  So far the runner knows the Black and White effect
// (EffectID 30); every other effect comes with the effects dialog and
// changes nothing here.
void RunEffect(double& effectParam);

// Black and White over the scratch pictures in x1..x2, y1..y2: black where
// red, green and blue are all below 150 x strength, else white.  Transparent
// pixels are left alone while the effects dialog's "Transparent" box is
// checked or a depth change converts to monochrome; otherwise they are
// computed from grey 192 and made opaque.
void BlackAndWhiteEffect(double strength, int x1, int y1, int x2, int y2);

}  // namespace gly
