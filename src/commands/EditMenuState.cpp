/*
 * Keeps the Undo and Redo states and labels in one shared view and copies each change onto the
 * menu items, toolbar buttons 5 and 6, and an optional hook. The Cut, Copy, Delete and Paste
 * states are taken from SelActive and a cached clipboard flag.
 */
#include "commands/EditMenuState.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "app/EditorControls.h"
#include "app/Workspace.h"

namespace gly {


namespace {
UndoView g_view;
std::function<void(const UndoView&)> g_hook;

// Every setter ends here, so the items, the buttons and the hook are resynced from the stored view
// after each change.
void Changed() {
  EditorControls& c = Ctl();
  c.Item(QStringLiteral("Menu_EditSelection"), 0).Enabled = g_view.UndoItem;
  c.Item(QStringLiteral("Menu_EditSelection"), 1).Enabled = g_view.RedoItem;
  SetToolbarButtonState(5, g_view.UndoItem);
  SetToolbarButtonState(6, g_view.RedoItem);
  if (g_hook) g_hook(g_view);
}
}  // namespace

const UndoView& EditUndoView() { return g_view; }

void SetUndoItem(bool enabled) {
  g_view.UndoItem = enabled;
  Changed();
}

void SetRedoItem(bool enabled) {
  g_view.RedoItem = enabled;
  Changed();
}

void SetUndoLabels(const QString& undoText, const QString& redoText) {
  g_view.LabelUndo = {undoText, redoText};
  Changed();
}

void ResetUndoView() {
  g_view = UndoView{};
  Changed();
}

void SetUndoViewHook(std::function<void(const UndoView&)> hook) { g_hook = std::move(hook); }



bool ClipboardHasBitmap = false;

bool ClipboardHoldsBitmap() {
  // Without a QGuiApplication there is no clipboard to ask, so the answer is false.
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return false;
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  return data && data->hasImage();
}

void SetEditMenuState(bool, bool pasteAllowed) {
  EditorControls& c = Ctl();
  const QString edit = QStringLiteral("Menu_EditSelection");
  const bool sel = W().SelActive != 0;
  for (int i : {3, 4, 7}) c.Item(edit, i).Enabled = sel;
  for (int16_t b : {7, 8, 10}) SetToolbarButtonState(b, sel);
  const bool paste = pasteAllowed || ClipboardHasBitmap;
  c.Item(edit, 5).Enabled = paste;
  c.Item(edit, 6).Enabled = paste;
  SetToolbarButtonState(9, paste);
  Hooks().ControlsChanged();
}

void CheckClipboardPaste() {
  ClipboardHasBitmap = ClipboardHoldsBitmap();
  // Only Paste (item 5) and its button are updated here. Paste Opaque keeps its state until
  // SetEditMenuState runs.
  Ctl().Item(QStringLiteral("Menu_EditSelection"), 5).Enabled = ClipboardHasBitmap;
  SetToolbarButtonState(9, ClipboardHasBitmap);
  Hooks().ControlsChanged();
}

void Menu_Edit_Click() { SetEditMenuState(false, ClipboardHoldsBitmap()); }

}  // namespace gly
