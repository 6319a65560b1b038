#include "colour/PaletteEdit.h"

#include "document/Undo.h"
#include "document/Workspace.h"
#include "canvas/FloatingBlock.h"
#include "colour/ColourPanel.h"
#include "colour/ColourValues.h"
#include "colour/MouseColours.h"
#include "colour/RgbSliders.h"
#include "colour/ShellServices.h"
#include "document/MenuState.h"
#include "effects/ReplaceColors.h"
#include "platform/Dialogs.h"
#include "platform/Prompter.h"

namespace gly {

namespace {

MsgResult AskOverCanvas(const QString& text, MsgButtons buttons, MsgIcon icon) {
  Shell().SetPic_EditP(true, false);
  const MsgResult answer = MsgBox(text, buttons, icon);
  Shell().SetPic_EditP(false, false);
  return answer;
}

bool InRow(int entry) { return entry >= 0 && entry < kPaletteEntries; }

// A block that floats lands before its palette is edited: the colours it
// brings join the palette (a text block's picks its entry), which can move
// the colour of the cell picked to another entry.  The entry edited is the
// one that holds that colour then.
void LandBlockBeforeEdit() {
  if (!BlockToSettle()) return;
  Workspace& w = W();
  const Rgb picked = w.ColorDialogColor;
  const int16_t entry = PickedEntry();
  SettleFloatingBlock();
  w.ColorDialogColor = picked;
  PickedEntry() = entry;
  const PaletteRow& row = w.Palette();
  if (!InRow(entry) || entry < kPaletteBase || row[entry] == picked) return;
  for (int k = 0; k < std::min<int32_t>(w.Icon().ColorsUsed, 256); ++k)
    if (row[kPaletteBase + k] == picked) {
      PickedEntry() = static_cast<int16_t>(kPaletteBase + k);
      return;
    }
}

}  // namespace

void PaletteEntryEdit(int16_t button, double x, double y, const QString& source, int extra) {
  Workspace& w = W();
  ColourPanel().PaletteEditPending = false;
  LandBlockBeforeEdit();
  const Rgb old = w.ColorDialogColor;
  const int entry = PickedEntry();
  auto finish = [] {
    ShowMouseColors();
    SetSlider();
    ColourPanelChanged();
  };
  if (!InRow(entry)) return finish();
  if (entry == kPaletteBase && old == 0 &&
      AskOverCanvas(QStringLiteral("This Black Color is very useful. Are you sure to change it?"), MsgButtons::YesNo,
                    MsgIcon::Question) != MsgResult::Yes)
    return finish();

  Shell().SetPic_EditP(true, false);
  if (const std::optional<Rgb> chosen =
          Dialogs::Current().ColourTitled(w.ColorDialogColor, QStringLiteral("Colour Palette")))
    w.ColorDialogColor = *chosen;
  Shell().SetPic_EditP(false, false);
  if (w.ColorDialogColor == old) return;

  PaletteRow& row = w.Palette();
  IconRecord& ic = w.Icon();
  const bool empty = row[entry] == kNoColour;
  int existing = -1;
  if (empty) {
    for (int k = 0; k < std::min<int32_t>(ic.ColorsUsed, 256) && existing < 0; ++k)
      if (row[kPaletteBase + k] == w.ColorDialogColor) existing = k;
    // A colour table of 256 colours has no room for one more: writing it
    // would run past the table.
    if (existing < 0 && ic.ColorsUsed >= 256) {
      w.ColorDialogColor = old;
      AskOverCanvas(QStringLiteral("The palette is full."), MsgButtons::Ok, MsgIcon::Information);
      return finish();
    }
  }

  MarkEditedSinceUndo();
  SetIconChanged(true);
  Shell().SaveGetUndo(QStringLiteral("SAVE"), false, false);
  bool duplicate = false, added = false;
  if (empty) {
    if (existing >= 0) {
      PickedEntry() = static_cast<int16_t>(kPaletteBase + existing);
      w.ColorDialogColor = row[kPaletteBase + existing];
      AskOverCanvas(QStringLiteral("This Color has existed in the pallette."), MsgButtons::Ok, MsgIcon::Information);
      duplicate = true;
    } else {
      PickedEntry() = static_cast<int16_t>(kPaletteBase + ic.ColorsUsed);
      ++ic.ColorsUsed;
      added = true;
    }
  }
  row[PickedEntry()] = w.ColorDialogColor;

  const int e = button - 1 + (OptMouse(1) ? 2 : 0);
  if (e >= 0 && e <= 3 && w.ColorDialogColor >= 0) w.CurrentColors[e] = w.ColorDialogColor;
  ShowMouseColors();
  if (added) SetColorPalette(false, false);
  else if (!duplicate) SetBrushColor(source, extra, x, y);
  // An empty entry's cell showed the panel's background, a colour no pixel
  // was painted with from this entry: there is nothing to replace.
  if (!empty) ApplyPaletteColorReplace(old, w.ColorDialogColor, true);
  finish();
}

void ApplyPaletteColorReplace(Rgb oldColour, Rgb newColour, bool wholeImage) {
  Workspace& w = W();
  RestoreTempPictures();
  const int effect = w.EffectID;
  ReplaceColors(true, oldColour, newColour, wholeImage);
  w.EffectID = effect;
  // The slot keeps the new colours as they are made: a slot switch, a save
  // and a restore read the slot's stores.
  StoreWorkPictures(QStringLiteral("Pic_Icons"));
  MarkEditedSinceUndo();
  SetIconChanged(true);
}

}  // namespace gly
