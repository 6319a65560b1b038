#pragma once
// A new size (and depth) for the icon of the current slot: made anew as a
// blank icon, or the present picture resampled onto the new size.
#include <QString>
#include <cstdint>

#include "platform/Picture.h"

namespace gly {

// Gives the current slot the size width x height and the depth bitCount.
// newIcon: a new blank, untitled icon with a fresh undo history; otherwise
// the picture is resampled and keeps its name and history (an undo level
// of the old size is taken first).  A side of 0, or the same size without
// newIcon, changes nothing.  While the import dialog is open only the
// record, the lists, the zoom step and the working pictures' size change.
void ChangeIconSize(int width, int height, int bitCount, bool newIcon);

// The pictures of an icon before a resample: colour, mask and (for a 32-bit
// icon) the alpha picture, grey = 255 - alpha.
struct IconPictures {
  Picture Image;
  Picture Mask;
  Picture Alpha;  // empty when the icon has no alpha
};

// Resamples the pictures onto width x height: transparent pixels enter the
// colour resample in `back`; the resampled mask is made two-valued again
// (mask pixels with red, green and blue above 220 transparent over black,
// every other non-black one opaque with its resampled colour); the alpha
// is resampled and made 0 under every transparent pixel.
IconPictures ResampleIconPictures(const IconPictures& old, int width, int height, Rgb back);

// Resamples the current slot's pictures (taken before the working pictures
// were sized anew) onto the size in its record and puts them into the
// working pictures, the one-step copies and the slot's stores.  False when
// there was nothing to resample; the working pictures then stay as they are.
bool ResizeIconImage(const IconPictures& old);

// Source (a picture file) stretched to exactly width x height pixels into
// target as a BMP file through the main window's picture control.  Target
// is deleted first, so a failure leaves no target.  flag is handed to the
// control's resize and is not used.
void ResizeImageFile(const QString& source, const QString& target, int width, int height, bool flag);

}  // namespace gly
