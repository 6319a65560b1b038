/*
 * Finishes a paste. PasteEnd keeps the slot and its image and mask as they stood before composing,
 * composes the block, and refreshes the undo store. It then either drops a selection that reaches
 * past the icon or redraws its rectangle. PasteAddColor returns at once unless PasteColorCheck is
 * set, and clears the flag each time it runs.
 */
#include "commands/PasteCommands.h"

#include <vector>

#include "document/Undo.h"
#include "canvas/ClipboardExchange.h"
#include "canvas/FloatingBlock.h"
#include "colour/ColourPanel.h"
#include "colour/TooManyColours.h"
#include "document/EditMenuState.h"
#include "document/Workspace.h"

namespace gly {

namespace {
PastedOverIcon g_pastedOver;
}  // namespace

PastedOverIcon& PastedOver() { return g_pastedOver; }

void PasteEnd() {
  Workspace& w = W();
  // Taken before PasteEndCompose, so PastedOver holds the pictures from under the paste.
  g_pastedOver = {w.CurIndex, w.Pic_Image.Image(), w.Pic_Mask.Image()};
  PasteEndCompose(false);
  UpdatePaste();
  const int z = w.ZoomFactor;
  // Selection coordinates are in zoomed canvas pixels: a 32-pixel icon at zoom 8 allows up to 256.
  if (w.SelX2 > w.Icon().Width * z || w.SelY2 > w.Icon().Height * z) {
    SetEditMenuState(true, true);
    SelectAllOn = kFalse;
    w.SelActive = kFalse;
  } else {
    DrawSelectionRect(false);
  }
  MarkEditedSinceUndo();
}

void UpdatePaste() {
  EndPasteMove(0, 0, false, false, false);
  RestoreWorkPictures(QStringLiteral("Pic_Icons"), false);
  StoreWorkPictures(QStringLiteral("ImageUndoImage"));
}

void PasteAddColor(int16_t x1, int16_t y1, int16_t x2, int16_t y2, bool moved) {
  Workspace& w = W();
  if (!w.Icon().PasteColorCheck) return;
  // Only a palette icon has colours to bring in step.  The rectangle's
  // colours join the slot palette while they fit it.
  bool tooMany = false;
  if (w.Icon().BitCount < 24) {
    int32_t count = 0;
    std::vector<Rgb> colours;
    // x2 and y2 are exclusive, so the counted rectangle ends one pixel before them.
    int16_t right = static_cast<int16_t>(x2 - 1), bottom = static_cast<int16_t>(y2 - 1);
    CountImageColors(false, tooMany, true, x1, y1, right, bottom, false, count, colours);
  }
  if (tooMany) HandleTooManyColors(1, kNoColour, true, true, true, moved, false);
  else SetColorPalette(false, false);
  w.Icon().PasteColorCheck = kFalse;
}

}  // namespace gly
