/*
 * Sets the Edit menu items and toolbar buttons in the control model from the selection, the
 * clipboard and the icon's size, then asks the window to show them through ControlsChanged.
 * ClipboardHasBitmap caches what CheckClipboardPaste found, and SetEditMenuState reads that cache.
 */
#include "document/EditMenuState.h"

#include "document/ComboSizeColor.h"
#include "document/EditorControls.h"
#include "document/Workspace.h"
#include "platform/Clipboard.h"

namespace gly {

bool ClipboardHasBitmap = false;

bool ClipboardHoldsBitmap() { return Clipboard::HasImage(); }

void SetEditMenuState(bool, bool pasteAllowed) {
  EditorControls& c = Ctl();
  const QString edit = QStringLiteral("Menu_EditSelection");
  const bool sel = W().SelActive != 0;
  for (int i : {3, 4, 7}) c.Item(edit, i).Enabled = sel;
  for (int16_t b : {7, 8, 10}) SetToolbarButtonState(b, sel);
  // Paste stays enabled if the caller allows it or the last clipboard check found a bitmap.
  const bool paste = pasteAllowed || ClipboardHasBitmap;
  c.Item(edit, 5).Enabled = paste;
  c.Item(edit, 6).Enabled = paste;
  SetToolbarButtonState(9, paste);
  Hooks().ControlsChanged();
}

void CheckClipboardPaste() {
  // The cache is refreshed here before anything else reads it.
  ClipboardHasBitmap = ClipboardHoldsBitmap();
  Ctl().Item(QStringLiteral("Menu_EditSelection"), 5).Enabled = ClipboardHasBitmap;
  SetToolbarButtonState(9, ClipboardHasBitmap);
  // At start-up a picture on the clipboard is pasted opaque.
  if (W().IsLoading && ClipboardHasBitmap) W().PasteOpaque = kTrue;
  Hooks().ControlsChanged();
}

void Menu_Edit_Click() {
  SetEditMenuState(false, ClipboardHoldsBitmap());
  // A size item is greyed for the size the icon has; "Custom..." is always
  // offered.
  const IconRecord& ic = W().Icon();
  // Items 0..6 line up with IconSizeList entries 0..6, so a 32x32 icon greys item 1 while a 32x16
  // icon greys none.
  for (int k = 0; k <= 6; ++k)
    Ctl().Item(QStringLiteral("mnChangeSize"), k).Enabled = !(ic.Width == IconSizeList[k] && ic.Height == IconSizeList[k]);
  Ctl().Item(QStringLiteral("mnChangeSize"), 7).Enabled = true;
  Hooks().ControlsChanged();
}

}  // namespace gly
