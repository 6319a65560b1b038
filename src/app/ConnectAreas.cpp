/*
 * Joins the document layer to the areas above it by filling its DocumentCalls table once at start.
 * ConnectAreas sets every entry to a lambda that forwards its arguments unchanged to the
 * same-named procedure of the canvas, colour, command, effects, splash or shell code. It also
 * registers the observer for replaced slot files. It has to run before the document uses any
 * entry.
 */
#include "app/ConnectAreas.h"

#include "animation/FrameStore.h"
#include "app/Background.h"
#include "app/Layout.h"
#include "app/OpenIcon.h"
#include "app/SlotSwitch.h"
#include "app/Strip.h"
#include "canvas/CanvasMouse.h"
#include "canvas/CanvasView.h"
#include "canvas/FloatingBlock.h"
#include "canvas/Refresh.h"
#include "colour/Alpha.h"
#include "colour/ColourPanel.h"
#include "commands/ClikTool.h"
#include "commands/CommandFrame.h"
#include "commands/ControlRefresh.h"
#include "commands/EditMenuCommands.h"
#include "commands/EditMenuUndo.h"
#include "commands/FileMenu.h"
#include "commands/PasteCommands.h"
#include "commands/PopupMenu.h"
#include "commands/ToolPalette.h"
#include "document/DocumentCalls.h"
#include "document/SlotRecord.h"
#include "effects/EffectsDialog.h"
#include "system/Splash.h"

namespace gly {

void ConnectAreas() {
  // From here on, a replaced slot file is reported to SlotFileReplaced.
  SetFileReplacedObserver(SlotFileReplaced);
  DocumentCalls& c = DocCalls();
  // The corners pass by reference, so anything RefreshRegion changes in them reaches the caller.
  c.RefreshRegion = [](int& x1, int& y1, int& x2, int& y2) { RefreshRegion(x1, y1, x2, y2); };
  c.UpdatePreview = [](bool place, bool hovered) { UpdatePreview(place, hovered); };
  c.UpdateIconImageThumb = [] { UpdateIconImageThumb(); };
  c.SetPicSize = [](const QString& mode) { SetPicSize(mode); };
  c.SetXpCopySize = [] { SetXpCopySize(); };
  c.SyncXpCopy = [](int mode) { SyncXpCopy(mode); };
  c.SettleChannelView = [] { SettleChannelView(); };
  c.SaveGetAlphaFile = [](const QString& mode, bool noView) { SaveGetAlphaFile(mode, noView); };
  // This is the only entry with logic of its own: a stroke counts as under way while
  // Stroke().StrokeButton is non-zero.
  c.StrokeUnderWay = [] { return Stroke().StrokeButton != 0; };
  c.SetComboSizeColor = [] { SetComboSizeColor(); };
  c.FitAlphaControls = [] { FitAlphaControls(); };
  c.RefreshAllControls = [](bool force) { RefreshAllControls(force); };
  c.SetColorPalette = [](bool showCommon, bool useDefaults) { SetColorPalette(showCommon, useDefaults); };
  // DropTextBlock, KeepCanvasInFrame and ConfirmDiscardChanges return their results to the
  // document through the table.
  c.DropTextBlock = [] { return DropTextBlock(); };
  c.SettleFloatingBlock = [] { SettleFloatingBlock(); };
  c.TakeOffEffectPreview = [] { TakeOffEffectPreview(); };
  c.SetSplashVersionLabel = [](const QString& text) { SetSplashVersionLabel(text); };
  c.Pic_Icons_MouseDown = [](int16_t index, int16_t button, int16_t shift, float x, float y) {
    Pic_Icons_MouseDown(index, button, shift, x, y);
  };
  c.ImageIcon_MouseDown = [](int16_t index, int16_t button, int16_t shift, float x, float y) {
    ImageIcon_MouseDown(index, button, shift, x, y);
  };
  c.ActivateIconSlot = [](bool fromFile, const QString& path) { ActivateIconSlot(fromFile, path); };
  // The caller's opened flag passes by reference, so OpenIconFile's answer reaches it directly.
  c.OpenIconFile = [](const QString& folder, const QString& name, bool& opened) { OpenIconFile(folder, name, opened); };
  c.KeepCanvasInFrame = [] { return KeepCanvasInFrame(); };
  c.ConfirmDiscardChanges = [] { return ConfirmDiscardChanges(); };
  c.SetBackSkin = [](bool load, const QString& mode) { SetBackSkin(load, mode); };
  c.Prepare_For_New_Icon = [] { Prepare_For_New_Icon(); };
  c.TooBigEditorWin = [] { TooBigEditorWin(); };
  c.PicToolPaletteMouseDown = [] { PicToolPaletteMouseDown(); };
  c.ClikTool = [](const QString& key) { ClikTool(key); };
  c.CopyPasteMoveEnd1 = [](bool force) { CopyPasteMoveEnd1(force); };
  c.PasteEnd = [] { PasteEnd(); };
  c.PasteAddColor = [](int16_t x1, int16_t y1, int16_t x2, int16_t y2, bool moved) {
    PasteAddColor(x1, y1, x2, y2, moved);
  };
  c.SelectDrawTool = [](int16_t tool) { SelectDrawTool(tool); };
  c.MouseoffToolbar = [] { MouseoffToolbar(); };
  c.ShowPopupMenu = [] { ShowPopupMenu(); };
  c.Menu_EditSelection_Click = [](int16_t index) { Menu_EditSelection_Click(index); };
  c.MenuEditUndo = [] { MenuEditUndo(); };
  c.Menu_FileSelection_Click = [](int16_t index) { Menu_FileSelection_Click(index); };
  c.GetMenuAndList = [](const QString& path, int n, bool fromList) { GetMenuAndList(path, n, fromList); };
}

}  // namespace gly
