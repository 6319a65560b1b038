#pragma once
// The Edit menu's states as the main window meets them: Undo and Redo with
// their toolbar buttons (5, 6) and counters, as the undo store sets them, and
// Cut, Copy, Delete and Paste, which follow the selection and the clipboard.
// The states are kept in the window's control model (app/EditorControls.h).
#include <QString>
#include <array>
#include <functional>

namespace gly {


struct UndoView {
  bool UndoItem = false;  // Menu_EditSelection(0) and toolbar button 5
  bool RedoItem = false;  // Menu_EditSelection(1) and toolbar button 6
  std::array<QString, 2> LabelUndo{QStringLiteral("Undo: 00"), QStringLiteral("Redo: 00")};
};

const UndoView& EditUndoView();
// Enables or disables the Undo item together with toolbar button 5.
void SetUndoItem(bool enabled);
// Enables or disables the Redo item together with toolbar button 6.
void SetRedoItem(bool enabled);
void SetUndoLabels(const QString& undoText, const QString& redoText);
// Back to the start state (a new run).
void ResetUndoView();

void SetUndoViewHook(std::function<void(const UndoView&)> hook);



// The clipboard held a bitmap at the last check.
extern bool ClipboardHasBitmap;
// Whether the clipboard holds a bitmap now.
bool ClipboardHoldsBitmap();

// Cut, Copy and Delete (items 3, 4, 7, buttons 7, 8, 10) follow SelActive;
// Paste and Paste Opaque (items 5, 6, button 9) follow pasteAllowed or
// ClipboardHasBitmap.  The first argument is not read.
void SetEditMenuState(bool first, bool pasteAllowed);
// Takes ClipboardHasBitmap from the clipboard and sets Paste and its button.
void CheckClipboardPaste();
// The Edit menu opens: its states follow the selection and the clipboard.
void Menu_Edit_Click();

}  // namespace gly
