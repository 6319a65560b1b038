#pragma once
// Which frame of an animation a picture is.  Every frame of a slot's frame
// store has a number no other frame has had, kept in frame order while the
// builder inserts, deletes and moves frames; the slot also knows which
// frame its working pictures show.  An undo level of an animation keeps
// that frame, so that Undo and Redo bring a picture back into the frame it
// was taken from and never into another.
#include <QString>
#include <cstdint>
#include <vector>

namespace gly {

// Back to the start of a run: no slot holds a frame store.
void ResetAniFrameIds();
// The slot's store holds `count` new frames; the first is the one shown.
void NewAniFrameIds(int slot, int count);
// The working pictures of the slot show its frame `frame` (1-based).
void CanvasShowsFrame(int slot, int frame);
// The frame the slot's working pictures show (0: none known).
int64_t CanvasFrameId(int slot);
// The position (1-based) of a frame in the slot's store; 0 when the store
// no longer has it or the slot's frames are not known.
int AniFrameNumber(int slot, int64_t id);

// The slot's frames in order (empty when none are known).
std::vector<int64_t> AniFrameIdList(int slot);
// The slot's frames are `ids`; its working pictures show `canvas` (an id
// the list does not have: they are no frame's).
void SetAniFrameIds(int slot, std::vector<int64_t> ids, int64_t canvas);

// The store's file of a frame: AniTemp/<slot>/<frame>.ico.
QString AniFrameFile(int slot, int frame);
// The frames the store holds on disk: 1.ico, 2.ico, ... up to the first
// that is missing.
int AniFramesOnDisk(int slot);
// A mark of each frame file 1..count as it is on disk (0 for a missing
// one): a file keeps its mark when it is renamed and takes a new one when
// it is written, so that a kept list of frames can be checked against the
// files.
std::vector<int64_t> AniFrameFileMarks(int slot, int count);

// The builder's frame operations, told as they renumber the frames.
void AniFramesInserted(int slot, int after, int count);
void AniFrameDeleted(int slot, int frame);
void AniFramesSwapped(int slot, int a, int b);

}  // namespace gly
