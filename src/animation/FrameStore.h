#pragma once
// The frame store of an animation slot (document/AniFrameIds.h): its
// frames as one-image icon files and, for each frame in order, its file and
// its delay in 1/60 s.
#include <QString>
#include <cstdint>
#include <functional>

#include "document/AniFrameIds.h"
#include "platform/Prompter.h"
#include "platform/WorkingFile.h"

namespace gly {

// folder := the current slot's frame folder, file := the file of its frame
// `frame` (frame 0 for callers that want the folder only).
void GetAniFramePath(QString& folder, QString& file, int16_t frame);
// "SAVE" (any case) makes delay the current slot's frame's delay (a frame
// the store does not have keeps none); any other mode reads it into delay,
// 10 for a frame the store does not have.  Frame 0 or below transfers
// nothing.  False when a new delay could not be kept (it has said why).
bool FrameDelay(const QString& mode, int16_t& delay, int16_t frame);

// The animated-cursor builder over the current slot, with the canvas frozen
// meanwhile; afterwards the Save commands are enabled.  The window comes
// through AniBuilderWindow (connected by the main window); without it the
// closing steps run at once.
void RunAniBuilder();
std::function<void()>& AniBuilderWindow();
// The builder's closing steps: the current frame becomes the slot's working
// picture (none when no frame is left; when it is another frame than the
// canvas showed, an undo level keeps the canvas first, and the next edit's
// level is of the new frame; a frame of several images opens as its first;
// one that does not open leaves the canvas's frame current), the slot keeps
// its changed flag, and AniEditing ends.
void CloseAniBuilder();

// What a command on the frames says when the program folder refused them,
// each time, once: what was not done, then why, naming the slot's frame
// folder ("The frame was not deleted: the animation's frames cannot be
// written in <folder>: the disk is full.").
QString FrameRefusalText(const QString& notDone, const WorkingWriteResult& why);
void SayFrameRefusal(const QString& notDone, const WorkingWriteResult& why);
// The same for the frame the canvas shows, which could not take an edit.
QString EditRefusalText(const QString& notDone, const WorkingWriteResult& why);
// The current slot's frames become `frames` (CommitAniFrames); a list the
// folder refuses says that `notDone` was not done, and nothing changes.
bool CommitFrames(std::vector<AniFrameEntry> frames, const QString& notDone);

// The current slot's frame `frame` takes a new file holding `bytes`, in one
// step: the store names the new file only once it is whole.  Nothing is
// said; a failure leaves the frame as it was and tells why.
WorkingWriteResult WriteIntoFrame(int16_t frame, const QByteArray& bytes);
// The slot's working pictures become its frame `frame` (as WriteIntoFrame).
WorkingWriteResult WriteCanvasIntoFrame(int16_t frame);
// The frame's file holds the slot's working pictures as they are: our
// writer's bytes for them, or a file of another program's that reads as
// the same picture.
bool FrameHoldsCanvas(int16_t frame);
// Before a window that shows the frames from their files: the current
// frame takes the slot's working pictures when its file does not hold them
// yet.  False when the folder refused them, said as `notDone` with the
// edit kept on the canvas (EditRefusalText).
bool CanvasIntoCurrentFrame(const QString& notDone);
// Before Undo or Redo brings back a level of another frame: the slot's
// working pictures go into the frame they show, when the store still has
// it; false when that write failed (said: the level was not brought back).
bool KeepCanvasInFrame();

// A message shown with the canvas frozen behind its cover meanwhile.
MsgResult FrozenMsgBox(const QString& text, MsgButtons buttons, MsgIcon icon);

}  // namespace gly
