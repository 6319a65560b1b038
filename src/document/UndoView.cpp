/*
 * Keeps one Undo/Redo view for the run and copies each change into the two Edit menu items,
 * toolbar buttons 5 and 6, and the window's hook. Every setter changes its field first and then
 * calls Changed, so the controls and the hook always see the whole new state.
 */
#include "document/UndoView.h"

#include "document/EditorControls.h"

namespace gly {

namespace {
UndoView g_view;
std::function<void(const UndoView&)> g_hook;

void Changed() {
  EditorControls& c = Ctl();
  c.Item(QStringLiteral("Menu_EditSelection"), 0).Enabled = g_view.UndoItem;
  c.Item(QStringLiteral("Menu_EditSelection"), 1).Enabled = g_view.RedoItem;
  SetToolbarButtonState(5, g_view.UndoItem);
  SetToolbarButtonState(6, g_view.RedoItem);
  // With no hook set, only the control model and the toolbar change.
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

}  // namespace gly
