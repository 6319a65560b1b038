#pragma once
// Procedures of the layers above the document that are called from below:
// the undo store redraws the views and refreshes the controls after a level
// comes back; the workspace sizes the canvas and
// keeps the 32-bit copy in step; the caption updates the splash window; and
// the areas reach the shell's slot switch, strip and open path.  The program
// connects them once at start (app/ConnectAreas.h); until then each does
// nothing (and the discard question answers No).  The areas reach the
// commands above them (menus, toolbar, tool palette) only through here.
#include <QString>
#include <cstdint>
#include <QPixmap>
#include <functional>

namespace gly {

struct DocumentCalls {
  // The redraw of every view after the pixels changed (corners in icon
  // pixels, ordered and clipped in place).
  std::function<void(int& x1, int& y1, int& x2, int& y2)> RefreshRegion;
  std::function<void(bool place, bool hovered)> UpdatePreview;
  std::function<void()> UpdateIconImageThumb;
  // The canvas and its scratch pictures follow the icon's size.
  std::function<void(const QString& mode)> SetPicSize;
  std::function<void()> SetXpCopySize;
  // The 32-bit copy and the alpha file of the current slot.
  std::function<void(int mode)> SyncXpCopy;
  std::function<void()> SettleChannelView;
  std::function<void(const QString& mode, bool noView)> SaveGetAlphaFile;
  // A stroke of the mouse on the canvas is under way (its button is down).
  std::function<bool()> StrokeUnderWay;
  // The size and depth lists, and every control, follow the current icon.
  std::function<void()> SetComboSizeColor;
  // The alpha controls came or went: the main window's layout gives their
  // band above the palette back to the viewport, or takes it.
  std::function<void()> FitAlphaControls;
  std::function<void(bool force)> RefreshAllControls;
  // The colour panel follows the palette.
  std::function<void(bool showCommon, bool useDefaults)> SetColorPalette;
  // A typed text block that floats over the icon is dropped (true), or
  // there is none (false).
  std::function<bool()> DropTextBlock;
  // A block that floats over the icon (a paste, a lifted selection, a text
  // block) lands where the canvas shows it, with its alpha; nothing while
  // none floats (canvas/FloatingBlock.h).
  std::function<void()> SettleFloatingBlock;
  // An effects dialog's preview shown over the icon gives way to the
  // slot's stored pictures (effects/EffectsDialog.h); nothing while none
  // shows.
  std::function<void()> TakeOffEffectPreview;
  // The splash window's version label, while the splash is loaded.
  std::function<void(const QString& text)> SetSplashVersionLabel;

  // ---- the shell's procedures that the areas call ----
  // The slot switch: slot `index` becomes current (a click on its cell).
  std::function<void(int16_t index, int16_t button, int16_t shift, float x, float y)> Pic_Icons_MouseDown;
  // A click on strip cell `index` as the strip handles it.
  std::function<void(int16_t index, int16_t button, int16_t shift, float x, float y)> ImageIcon_MouseDown;
  // The activation of slot CurIndex: from its stores (fromFile false) or
  // from the one-image icon file `path`, with every control following it.
  std::function<void(bool fromFile, const QString& path)> ActivateIconSlot;
  // Opens an icon or cursor file into the current slot.
  std::function<void(const QString& folder, const QString& name, bool& opened)> OpenIconFile;
  // An animation slot's working pictures go into the file of the frame they
  // show (none when the store no longer has it); false when that write
  // failed, with the reason shown.
  std::function<bool()> KeepCanvasInFrame;
  // "Discard changes?" for a changed slot; true when the slot may be replaced.
  std::function<bool()> ConfirmDiscardChanges;
  // The tool palette's mouse-down: an active selection is stamped and ended,
  // the current tool's Tools item loses its check mark (the start of a paste).
  std::function<void()> PicToolPaletteMouseDown;
  // Reads or writes the view record and applies it to the work area.
  std::function<void(bool load, const QString& mode)> SetBackSkin;
  // The slot becomes an untitled, blank document without undo levels.
  std::function<void()> Prepare_For_New_Icon;
  // The zoom comes down when the zoomed icon no longer fits the viewport.
  std::function<void()> TooBigEditorWin;
  // The rotate-90 buttons show whether the icon is square (the window
  // connects it).
  std::function<void()> RefreshRotateButtons;
  // The gradient tool's button shows the style picture GradToolPicture().
  std::function<void()> ShowGradTool;
  // The main window's hidden pictures that dialogs copy: "ImageGradBut" 0 to
  // 4 and the tool image list "ImageList2" 1 to 50; null when there is none.
  std::function<QPixmap(const QString& name, int index)> MainPicture;
  // The palette's rotate button 16 or 17 shows its normal or greyed picture.
  std::function<void(int16_t tool, bool enabled)> SetRotateToolButton;
  // The palette's flip buttons (18, 19) enabled or not; the four shift
  // buttons enabled when enableShifts (else left as they are).
  std::function<void(bool flipsEnabled, bool enableShifts)> SetToolButtons;
  // Entry `entry` of the size list is chosen, as by a person.
  std::function<void(int entry)> ChooseSizeListEntry;
  // The canvas popup menu is shown at the pointer; it returns when the menu
  // has closed and its command, if any, has run.
  std::function<void()> ShowPopupMenuAtPointer;

  // ---- the commands that the areas call ----
  // The common first step of a command (commands/ClikTool.h): a running
  // capture stops, a floating block lands where it is shown.
  std::function<void(const QString& key)> ClikTool;
  // A floating pasted, moved or typed block is finished before another
  // command (commands/CommandFrame.h).
  std::function<void(bool force)> CopyPasteMoveEnd1;
  // The end of a paste: the block floats over the icon (commands/PasteCommands.h).
  std::function<void()> PasteEnd;
  // The palette check of a block that brought colours from outside.
  std::function<void(int16_t x1, int16_t y1, int16_t x2, int16_t y2, bool moved)> PasteAddColor;
  // A drawing tool is selected as by its palette button (after a text
  // commit, a colour pick, the gradient and text dialogs).
  std::function<void(int16_t tool)> SelectDrawTool;
  // The toolbar's balloon and hover frames are hidden.
  std::function<void()> MouseoffToolbar;
  // The canvas popup menu is filled from the main menus and shown.
  std::function<void()> ShowPopupMenu;
  // An Edit menu command (Menu_EditSelection item), as the canvas keys run it.
  std::function<void(int16_t index)> Menu_EditSelection_Click;
  // Edit > Undo through the Edit menu's handler (the too-many-colours handling).
  std::function<void()> MenuEditUndo;
  // A File command by item number (commands/FileMenu.h).
  std::function<void(int16_t index)> Menu_FileSelection_Click;
  // A path listed in slot n's File-menu entry and the recent-file list.
  std::function<void(const QString& path, int n, bool fromList)> GetMenuAndList;
};

DocumentCalls& DocCalls();
// Every call back to doing nothing.
void ResetDocumentCalls();

}  // namespace gly
