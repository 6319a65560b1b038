#pragma once
// Keeping the palette of a palette icon (1, 4 or 8 bits) in step with its
// pixels: counting the colours in use, rebuilding the palette from the most
// used ones, moving pixels to their nearest palette colour, keeping black
// first, and deciding after an edit what happens when the colours no longer
// fit (the "Too Many Colors..." dialog Dialog3).
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Rgb.h"

namespace gly {

// Counts the colours of the image (transparent pixels skipped) and, with
// rebuild, makes the slot palette black followed by the most used colours.
// x2 and y2 are clamped into the icon in place.  colorList receives the
// colours (colour i at index 18 + i).  See the procedure for the modes.
void CountImageColors(bool rebuild, bool& tooMany, bool useRect, int16_t x1, int16_t y1, int16_t& x2,
                      int16_t& y2, bool countOnly, int32_t& count, std::vector<Rgb>& colorList);

// Every opaque pixel whose colour is not in the palette takes its nearest
// palette colour (the whole icon, or the edit rectangle).
void RemapToPalette(bool wholeIcon);

// Adds the colours of the opaque pixels to the palette of a 4- or 8-bit
// slot, in scan order; a full palette is rebuilt instead.
void CollectImageColors();
// As CollectImageColors, but a palette that cannot take them all is left
// full, with no rebuild and no level: false then.
bool CollectImageColorsUnlessFull();

// Rebuilds a 4- or 8-bit palette from the colours in use, as one undoable
// edit: black first, then the most used colours.  When they do not all fit,
// the pixels of the colours left out take their nearest palette colour at
// once, so that the canvas shows what a saved file holds.  For 24 and 32
// bits with redraw, shows the default palette.
void RebuildPallette(bool redraw);

// Makes black the first colour (entry 18) of the palette row being shown.
void SetFirstBlackColor(bool redraw);

// After an edit: adds the new colour to the palette or handles too many
// colours (asks with Dialog3, or applies the remembered answer).
// newColor -1 means the colour of the button.
void HandleTooManyColors(int16_t button, Rgb newColor, bool full, bool wholeIcon, bool pastedBlock,
                         bool blockMoved, bool canvasEdit);

// After a canvas stroke of the transparent or the inverted colour, which
// bring no colour of the button's: an inverted stroke brings the white its
// pixels are saved as, and a palette icon's table takes it at once (a full
// table is rebuilt with white kept, its least used colour giving way).
void HandleTransparentStrokeColors(bool inverted);

// ---- Dialog3, "Too Many Colors..." ----

// What Dialog3 shows when it loads, for the current slot and state.
struct Dialog3Layout {
  QString label1;
  std::array<QString, 4> option;  // Option1(0..3) captions
  std::array<bool, 4> optionEnabled{true, true, true, true};
  int selected = 0;  // the option selected at load
};

// Dialog3's Form_Load: sets ModalFormOpen, clears the slot's TooManyNoAsk
// and gives the captions and the starting choice.
Dialog3Layout Dialog3FormLoad();
// Dialog3's OkQuit: stores the answer (selected option + 1), remembers
// "Don't show next time" and lets a pasted block follow the pointer.
void Dialog3OkQuit(int selectedOption, bool dontShowNextTime);
// Dialog3's Form_Unload: closing the window without OK while the answer is
// due counts as Cancel (option 3, nothing remembered); then OkQuit while
// the answer is due; ModalFormOpen is cleared.
void Dialog3Unload(bool okPressed, bool answerDue, int selectedOption, bool dontShowNextTime);

// Shows Dialog3 modally.  The window build installs the form (colour/forms);
// tests install a runner that answers it.  Without one the dialog closes at
// once through its close box.
std::function<void()>& Dialog3Runner();
void ShowDialog3();

// Shows Dialog5 (channel conversion) modally, the same way; without a
// runner it closes at once and converts to the slot's own channel.
std::function<void()>& Dialog5Runner();
void ShowDialog5();

// The order that the rebuild gives the counted colours: positions 1..n-1 of
// the list (position 0, black, stays), most used first, with the exchange
// rules of the count's rebuild for equal counts.  counts[p] belongs to
// colours[p]; both are reordered.  Exposed for its test.
void OrderByCount(std::vector<Rgb>& colours, std::vector<int32_t>& counts);

}  // namespace gly
