#pragma once
// The Undo and Redo items with their toolbar buttons (5, 6) and the undo
// and redo counters, as the undo store sets them.  The states are kept in
// the window's control model; the window shows them through the hook.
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

}  // namespace gly
