/*
 * Keeps one set of calls from the document to the layers above it for the whole run. The set
 * starts filled with calls that do nothing or give a fixed answer. DocCalls hands out that same
 * set, both for connecting the real procedures and for calling them. ResetDocumentCalls puts the
 * do-nothing set back.
 */
#include "document/DocumentCalls.h"

namespace gly {

namespace {

DocumentCalls Unconnected() {
  DocumentCalls c;
  c.RefreshRegion = [](int&, int&, int&, int&) {};
  c.UpdatePreview = [](bool, bool) {};
  c.UpdateIconImageThumb = [] {};
  c.SetPicSize = [](const QString&) {};
  c.SetXpCopySize = [] {};
  c.SyncXpCopy = [](int) {};
  c.SettleChannelView = [] {};
  c.SaveGetAlphaFile = [](const QString&, bool) {};
  // No stroke is ever reported as under way.
  c.StrokeUnderWay = [] { return false; };
  c.SetComboSizeColor = [] {};
  c.RefreshAllControls = [](bool) {};
  c.SetColorPalette = [](bool, bool) {};
  c.DropTextBlock = [] { return false; };
  c.SettleFloatingBlock = [] {};
  c.TakeOffEffectPreview = [] {};
  c.SetSplashVersionLabel = [](const QString&) {};
  c.Pic_Icons_MouseDown = [](int16_t, int16_t, int16_t, float, float) {};
  c.ImageIcon_MouseDown = [](int16_t, int16_t, int16_t, float, float) {};
  c.ActivateIconSlot = [](bool, const QString&) {};
  // The open is reported as not having happened, so the caller treats the file as not opened.
  c.OpenIconFile = [](const QString&, const QString&, bool& opened) { opened = false; };
  // The frame write is reported as succeeded, so callers carry on.
  c.KeepCanvasInFrame = [] { return true; };
  // False answers No, so no changed slot is replaced.
  c.ConfirmDiscardChanges = [] { return false; };
  c.SetBackSkin = [](bool, const QString&) {};
  c.Prepare_For_New_Icon = [] {};
  c.TooBigEditorWin = [] {};
  c.RefreshRotateButtons = [] {};
  c.ShowGradTool = [] {};
  // A null QPixmap stands for "no such picture".
  c.MainPicture = [](const QString&, int) { return QPixmap(); };
  c.SetRotateToolButton = [](int16_t, bool) {};
  c.SetToolButtons = [](bool, bool) {};
  c.ChooseSizeListEntry = [](int) {};
  c.ShowPopupMenuAtPointer = [] {};
  c.PicToolPaletteMouseDown = [] {};
  c.ClikTool = [](const QString&) {};
  c.CopyPasteMoveEnd1 = [](bool) {};
  c.PasteEnd = [] {};
  c.PasteAddColor = [](int16_t, int16_t, int16_t, int16_t, bool) {};
  c.SelectDrawTool = [](int16_t) {};
  c.MouseoffToolbar = [] {};
  c.ShowPopupMenu = [] {};
  c.Menu_EditSelection_Click = [](int16_t) {};
  c.MenuEditUndo = [] {};
  c.Menu_FileSelection_Click = [](int16_t) {};
  c.GetMenuAndList = [](const QString&, int, bool) {};
  return c;
}

DocumentCalls& Storage() {
  // A function-local static is built on first use, so the defaults are in place before anything
  // calls or connects.
  static DocumentCalls calls = Unconnected();
  return calls;
}

}  // namespace

DocumentCalls& DocCalls() { return Storage(); }

// Replaces the whole set, so every connection made since start is dropped.
void ResetDocumentCalls() { Storage() = Unconnected(); }

}  // namespace gly
