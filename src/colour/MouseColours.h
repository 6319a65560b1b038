#pragma once
// The colours of the two mouse buttons: the colour indicator PictureMouse
// with its two swatches, the mouse options Opt_Mouse, the exchange button
// and the snap of a button colour to the palette.
//
// The indicator is kept here as a picture (32 x 34 pixels: the drawing of a
// mouse seen from above with the swatches over its buttons); the window
// shows it one to one and hands its clicks to PictureMouse_MouseUp.
#include <cstdint>
#include <functional>

#include "document/Checked.h"
#include "platform/Picture.h"
#include "platform/Rgb.h"

namespace gly {

constexpr int kPictureMouseWidth = 32;
constexpr int kPictureMouseHeight = 34;
// The grey of the inverted swatch.
constexpr Rgb kInvertedSwatchColour = RGB(99, 98, 99);

struct MouseColourControls {
  // Opt_Mouse(0): the two button colours; Opt_Mouse(1): the transparent and
  // inverted colours.  Exactly one is selected.
  Checked<bool, 2> Opt_Mouse{{true, false}};
  // The palette-kind option OptionPalSel(0..2) selected, and the pickers of
  // the colour panel on show (as the colour panel sets them).
  int OptionPalSel = 0;
  bool Pic256TrueColorVisible = false;
  bool PictureTrueVisible = false;
  // PictureMouse: what the indicator shows, and its background picture.
  Picture PictureMouse;
  Picture Background;
  // The current colour the options were last brought in step with; kNoColour
  // - 1 before the first time.
  Rgb OptionsFollowed = kNoColour - 1;
};
MouseColourControls& MouseColourIndicator();
// Back to the start of a run (Opt_Mouse(0) selected, the indicator cleared).
void ResetMouseColours();
// Called after every change of the indicator or the options (the window
// repaints them).
void SetMouseColoursHook(std::function<void()> hook);

// Whether Opt_Mouse(index) is selected; selecting one clears the other.
bool OptMouse(int index);
void SelectOptMouse(int index);

// The drawing of a mouse seen from above that the swatches are drawn over.
Picture MouseBackgroundPicture(Rgb back);

// Whether the inverted colour draws on the current slot: its file keeps an
// inverted pixel (ImageKeepsInversion).  Elsewhere the right button of the
// transparent/inverted pair draws, and the pair's pictures show, the
// transparent colour.
bool InvertedColourDraws();

// Redraws the indicator and, when the current colour changed since the last
// time, brings the option buttons in step with it: the two button colours,
// or for the transparent colour the dotted transparent swatch and the grey
// inverted swatch.  An option the user chose stays until a colour changes.
void ShowMouseColors();

// A click on the indicator at (x, y), its pixels: the left swatch (entry 0)
// or the right swatch (entry 1) opens the colour dialog for that button.
// Nothing for a monochrome slot or outside the swatches.
void PictureMouse_MouseUp(int16_t button, int16_t shift, double x, double y);

// Exchanges the two button colours; the current colour becomes the new
// left-button colour.
void ImageExchmousecolor_Click();

// Snaps colour to its nearest colour n of the slot palette: the opaque pixels
// of colour become n (the whole icon when wholeImage, else the edit
// rectangle), the current colour becomes n and, for button 1 to 4, so does
// CurrentColors(button - 1).
void SetMouseButtonColor(int16_t button, Rgb colour, bool wholeImage);

}  // namespace gly
