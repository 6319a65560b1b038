#pragma once
// The program's one way out: the main window's unload.  File > Exit, the
// window's close box, a second copy that must end and the hand-over timer
// all end here.
//
// The main window calls Form_Unload from its closeEvent (cancel true: ignore
// the event and keep running) and connects the windows it owns through
// SetExitWindows.
#include <QPoint>
#include <QString>
#include <functional>

#include "document/RunFlags.h"

namespace gly {

// The windows the exit unloads or moves, as the main window connects them.
struct ExitWindows {
  std::function<void()> UnloadSplash;         // the splash window
  std::function<void()> UnloadPreview;        // the real-size preview Dialog1
  std::function<void()> PlacePreviewHome;     // Dialog1 (loaded again when needed) hidden,
                                              // moved to PreviewHomePosition and shown
  std::function<void()> UnloadEffectsDialog;  // Dialog2
  std::function<void()> EndProgram;           // the main window goes and the program ends
};
void SetExitWindows(ExitWindows windows);

// One line per changed slot, in slot order ("Icon No.1 star.ico" or
// "Cursor No.3 Untitled", each ending in a carriage return); the flags tell
// whether it names icons and cursors.
QString UnsavedList(bool& icons, bool& cursors);
// The quit question for that list.
QString QuitQuestion(const QString& unsavedList, bool icons, bool cursors);

inline const QString kQuitTitle = QStringLiteral("Icons have changed");
inline const QString kSaveUndoQuestion = QStringLiteral("Save all the Undo Data?");

enum class CloseRequest {
  Kept,       // refused or answered No: the program keeps running
  EndAtOnce,  // a second copy: nothing asked, written or deleted
  Proceed,    // the exit goes on (Unload)
};
// The first part of the unload: the refusal after the effects dialog, the
// second copy, and the quit question for unsaved slots.  A kept close has
// already put the preview window back home.
CloseRequest QueryUnload();
// The rest, from which there is no way back: the undo data kept or
// discarded, the recent list and the view record written, every file
// closed, the working files deleted, the help window closed, the other
// windows unloaded and the program ended.
void Unload();
// Both in one: the unload event with its Cancel argument.
void Form_Unload(bool& cancel);

// Keeping the undo data: every slot takes a level of its own pictures (the
// current slot from the working pictures, the others from their stores and
// alpha files), then the whole index is written.
void KeepUndoData();

}  // namespace gly
