#pragma once
// The frame store of an animation slot (document/AniFrameIds.h): its
// frames as one-image icon files and, for each frame in order, its file and
// its delay in 1/60 s.
#include <QString>
#include <cstdint>
#include <functional>

#include "platform/Prompter.h"

namespace gly {

// folder := the current slot's frame folder, file := the file of its frame
// `frame` (frame 0 for callers that want the folder only).
void GetAniFramePath(QString& folder, QString& file, int16_t frame);
// "SAVE" (any case) makes delay the current slot's frame's delay (a frame
// the store does not have keeps none); any other mode reads it into delay,
// 10 for a frame the store does not have.  Frame 0 or below transfers
// nothing.
void FrameDelay(const QString& mode, int16_t& delay, int16_t frame);

// The animated-cursor builder over the current slot, with the canvas frozen
// meanwhile; afterwards the Save commands are enabled.  The window comes
// through AniBuilderWindow (connected by the main window); without it the
// closing steps run at once.
void RunAniBuilder();
std::function<void()>& AniBuilderWindow();
// The builder's closing steps: the current frame becomes the slot's working
// picture (none when no frame is left; when it is another frame than the
// canvas showed, an undo level keeps the canvas first), the slot keeps its
// changed flag, and AniEditing ends.
void CloseAniBuilder();

// The current slot's frame `frame` takes a new file that `write` writes
// (to the path it is given), in one step: the store names the new file
// only once it is whole.  False, nothing changed, when either write failed.
bool WriteIntoFrame(int16_t frame, const std::function<bool(const QString& path)>& write);
// The slot's working pictures become its frame `frame` (as WriteIntoFrame).
bool WriteCanvasIntoFrame(int16_t frame);
// The slot's working pictures go into the frame they show, when the store
// still has it; false when that write failed (it has said why).
bool KeepCanvasInFrame();

// A message shown with the canvas frozen behind its cover meanwhile.
MsgResult FrozenMsgBox(const QString& text, MsgButtons buttons, MsgIcon icon);

}  // namespace gly
