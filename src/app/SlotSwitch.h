#pragma once
// Making a slot the one being edited: the slot switch and the activation
// that loads the current slot into the working pictures.
#include <QString>
#include <cstdint>
#include <optional>

namespace gly {

struct ParsedIcon;

// Loads slot CurIndex into the working pictures and brings every control in
// line with it: the selection is dropped, the tool controls and the strip's
// frames follow, the canvas, thumbnail, preview and strip cell are redrawn,
// the caption, the size and depth lists, the Undo and Redo items (unless
// the program is starting), the Save items, the alpha picture and the
// channel view follow the slot.  fromFile True: the pictures come from the
// one-image icon file `path` (the colour image and its transparency), and
// the slot's stores take them; fromFile False: from the slot's stores.
// A changed slot that was activated before takes an undo level first
// (SnapshotSlot).  Each step goes on when one before it failed.
void ActivateIconSlot(bool fromFile, const QString& path);
// The same as ActivateIconSlot(True, ...) for an icon the open has already
// read and checked: the file is not read a second time.
void ActivateOpenedIcon(const ParsedIcon& icon);
// Used by the activation with PrevActiveSlot: while the program is not
// starting, a slot >= 0 whose pictures the working pictures still hold
// takes an undo level of them; then slot := CurIndex.
void SnapshotSlot(std::optional<int>& slot);
// The slot switch: a floating block is committed first; with the left
// button (1) and another slot, the alpha picture of the slot being left is
// kept, its selection committed, `index` becomes current and is loaded from
// its stores, and Save Back / Reload Current Icon follow where its icon came
// from.  The left button on the current slot drops an active selection.  In
// every case the colour panel and the preview are refreshed.  shift, x and
// y are not used.
void Pic_Icons_MouseDown(int16_t index, int16_t button, int16_t shift, float x, float y);

}  // namespace gly
