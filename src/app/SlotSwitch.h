#pragma once
// Making a slot the one being edited: the slot switch and the activation
// that loads the current slot into the working pictures.
//
// This is the part of the switch that the restore of a run that did not end
// properly needs: it loads a slot from its stores.  Opening from a file
// (fromFile True), the snapshot of a changed slot being left and the
// selection and tool refreshes come with the full switch.
#include <QString>
#include <cstdint>

namespace gly {

// Loads slot CurIndex into the working pictures from its stores and brings
// the views, the caption, the size and depth lists, the Undo and Redo items
// (unless the program is starting) and the alpha picture in line with it.
void ActivateIconSlot(bool fromFile, const QString& path);
// The slot switch: with the left button (1) and another slot, the alpha
// picture of the slot being left is kept and `index` becomes current.  In
// every case the colour panel and the preview are refreshed.  shift, x and y
// are not used.
void Pic_Icons_MouseDown(int16_t index, int16_t button, int16_t shift, float x, float y);

}  // namespace gly
