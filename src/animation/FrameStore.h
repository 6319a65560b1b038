#pragma once
// The frame store of an animation slot: AniTemp/<slot>/ holds the frames as
// one-image icon files 1.ico, 2.ico, ... and Delay.dat, one 16-bit delay in
// 1/60 s per frame (frame n at byte 2 x (n - 1)).
#include <QString>
#include <cstdint>
#include <functional>

#include "platform/Prompter.h"

namespace gly {

// folder := the current slot's frame folder, file := folder + "/" + frame +
// ".ico" (frame 0 for callers that want the folder only).
void GetAniFramePath(QString& folder, QString& file, int16_t frame);
// "SAVE" (any case) writes delay as frame's entry of the current slot's
// Delay.dat, creating it; any other mode reads the entry into delay, 10 for
// an entry past the end of the file.  Frame 0 or below transfers nothing.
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

// The slot's working pictures go into the file of the frame they show, when
// the store still has it; false when that write failed (it has said why).
bool KeepCanvasInFrame();

// A message shown with the canvas frozen behind its cover meanwhile.
MsgResult FrozenMsgBox(const QString& text, MsgButtons buttons, MsgIcon icon);

}  // namespace gly
