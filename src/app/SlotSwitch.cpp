#include "app/SlotSwitch.h"

#include <exception>

#include "animation/AniMenus.h"
#include "document/Caption.h"
#include "document/EditorControls.h"
#include "app/Layout.h"
#include "app/Strip.h"
#include "canvas/Refresh.h"
#include "document/ResumeNext.h"
#include "document/SharedProcs.h"
#include "document/Undo.h"
#include "document/Workspace.h"
#include "effects/EffectsDialogState.h"
#include "canvas/CanvasView.h"
#include "canvas/FloatingBlock.h"
#include "canvas/Grid.h"
#include "colour/Alpha.h"
#include "colour/ColourPanelCalls.h"
#include "commands/CommandFrame.h"
#include "commands/ControlRefresh.h"
#include "document/EditMenuState.h"
#include "document/MenuState.h"
#include "document/ToolsMenuState.h"
#include "iconfile/IconReader.h"

namespace gly {

namespace {

void FileItemEnabled(int item, bool enabled) {
  Ctl().Item(QStringLiteral("Menu_FileSelection"), item).Enabled = enabled;
}

// The pictures of the current slot from a one-image icon: the colour image
// with the file's transparency; the slot's stores take them.
void LoadFromIcon(const ParsedIcon& icon) {
  Workspace& w = W();
  w.Pic_Image.Assign(icon.colour);
  ApplyIconTransparency(icon);
}

void Activate(bool fromFile, const QString& path, const ParsedIcon* opened) {
  Workspace& w = W();
  SetBusyPointer(true);
  w.SlotLoading = kTrue;
  Step([&] {
    const int prev = w.PrevActiveSlot.value_or(0);
    if (prev >= 0 && prev < kSlots && w.OpenFiles[prev].Changed) SnapshotSlot(w.PrevActiveSlot);
  });
  Step([] { SetEditMenuState(false, Ctl().ToolbarEnabled[9]); });
  Step([] { SetPicSize(QStringLiteral("1")); });
  if (w.SelMoving || w.SelActive) w.SelX1 = w.SelX2 = w.SelY1 = w.SelY2 = 0;
  w.SelActive = w.SelMoving = w.PasteOn = kFalse;
  Step(Menu_Tools_Click);
  Step(RedrawIconSelectFrame);
  if (fromFile) {
    Step([&] {
      std::optional<ParsedIcon> read;
      const ParsedIcon* icon = opened;
      if (!icon && (read = ReadSingleImageIcon(path))) icon = &*read;
      // An icon that cannot be read leaves the picture the open prepared.
      if (icon && icon->width == w.Icon().Width && icon->height == w.Icon().Height) LoadFromIcon(*icon);
      else w.Pic_Image.Assign(w.Pic_Icons.Image());
      w.ImageImageTemp[w.CurIndex] = w.Pic_Image;
      w.ImageMaskTemp[w.CurIndex] = w.Pic_Mask;
    });
  } else {
    Step([&] {
      w.Pic_Image.Assign(w.ImageImageTemp[w.CurIndex].Image());
      w.Pic_Mask.Assign(w.ImageMaskTemp[w.CurIndex].Image());
    });
  }
  w.WorkingSlot = w.CurIndex;
  Step([] { StoreWorkPictures(QStringLiteral("Pic_Icons")); });
  // The one-step copies hold the icon as shown, as after a level of it: a
  // Cut or Delete that finds its level already taken (the slot's pictures
  // unchanged since) lands its selection on them, not on an erased icon.
  Step([] { StoreWorkPictures(QStringLiteral("ImageUndoImage")); });
  Step(DrawGridPicture);
  Step([] { SetPicSize(QStringLiteral("2")); });
  Step([&] {
    int x1 = 0, y1 = 0, x2 = w.Icon().Width - 1, y2 = w.Icon().Height - 1;
    if (!w.LoadAllBusy) RefreshRegion(x1, y1, x2, y2);
  });
  Step([] { SetCaption(); });
  Step([] { UpdatePreview(true, false); });
  Step(UpdateIconImageThumb);
  Step([&] {
    if (!w.LoadAllBusy) SetComboSizeColor();
  });
  Step([&] {
    if (!w.IsLoading) ResetUndoLevels(false, false);
  });
  Step(TooBigEditorWin);
  w.SlotLoading = kFalse;
  Step([&] { SetIconChanged(w.File().Changed != 0); });
  Step([] { SaveGetAlphaFile(QStringLiteral("GET"), false); });
  Step([&] { ShowChannel(w.Icon().Channel, false); });
  if (w.Icon().Kind == 2) Step(EnableAniMenus);
  SetBusyPointer(false);
}

}  // namespace

void ActivateIconSlot(bool fromFile, const QString& path) { Activate(fromFile, path, nullptr); }

void ActivateOpenedIcon(const ParsedIcon& icon) { Activate(true, QString(), &icon); }

void SnapshotSlot(std::optional<int>& slot) {
  Workspace& w = W();
  if (w.IsLoading) return;
  const int s = slot.value_or(0);
  // Only the slot whose pictures are still in the working pictures takes
  // them as its level; any other slot would be given another slot's icon.
  if (s >= 0 && s < kSlots && s == w.WorkingSlot) {
    const int16_t kept = w.CurIndex;
    w.CurIndex = static_cast<int16_t>(s);
    Step([] { SaveGetUndo(QStringLiteral("SAVE"), false, false); });
    w.CurIndex = kept;
  }
  slot = w.CurIndex;
}

void Pic_Icons_MouseDown(int16_t index, int16_t button, int16_t, float, float) {
  Workspace& w = W();
  if (index < 0 || index >= kSlots) return;
  // An effects dialog works on the slot shown: it is answered before
  // another slot takes the canvas, whichever road switches.
  if (button == 1 && index != w.CurIndex && EffectsDialogVisible()) Step([] { StripHooks().ConfirmEffectsDialog(); });
  Step([] { CopyPasteMoveEnd1(false); });
  if (button == 1 && index != w.CurIndex) {
    w.PasteOn = w.SelMoving = kFalse;
    Step([] { SaveGetAlphaFile(QStringLiteral("SAVE"), false); });
    if (w.SelActive) Step([] { Commit_Selection(true); });
    w.CurIndex = index;
    ActivateIconSlot(false, QString());
    const bool taken = w.IconSource[index].Taken != 0;
    FileItemEnabled(10, taken);
    FileItemEnabled(24, !taken);
    Hooks().ControlsChanged();
  } else if (button == 1 && w.SelActive) {
    Step([] { DrawSelectionRect(); });
    Step([] { ResetSelection(false, false); });
    Step(Menu_Tools_Click);
    Step([] {
      int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
      SelectionCoords(true, x1, y1, x2, y2, true);
      RefreshRegion(x1, y1, x2, y2);
    });
  }
  Step([] { SetColorPalette(false, false); });
  Step([] { UpdatePreview(true, false); });
}

}  // namespace gly
