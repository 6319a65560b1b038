#pragma once
// An animation slot's frame store, and which frame of it a picture is.
//
// AniTemp/<slot>/ holds the frames as one-image icon files under names no
// other file of the folder has had ("Frame-<n>.ico"), and Frames.dat: the
// store's number (AniStoreId) and, in frame order, each frame's number, its
// file and its delay.  A change of the frames (an insert, a delete, a move,
// a new delay, a frame written anew) writes its new files first, then
// Frames.dat under a name of its own that takes the old one's place in one
// step, then removes the files Frames.dat no longer names: a kill at any
// instant leaves the store as it was before the change or after it.  No
// frame file is renamed or written over.
//
// Every frame has a number no other frame has had; the slot also knows
// which frame its working pictures show.  An undo level of an animation
// keeps that frame, so that Undo and Redo bring a picture back into the
// frame it was taken from and never into another.
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/WorkingFile.h"

namespace gly {

struct AniFrameEntry {
  int64_t id = 0;    // the frame's number
  QString file;      // its file's name in the slot's folder
  int16_t delay = 10;  // in 1/60 s
};

// Back to the start of a run: no slot holds a frame store.
void ResetAniFrameIds();
// The working pictures of the slot show its frame `frame` (1-based).
void CanvasShowsFrame(int slot, int frame);
// The working pictures show the frame numbered `id` (one the store does
// not have: they are no frame's).
void SetCanvasFrameId(int slot, int64_t id);
// The frame the slot's working pictures show (0: none known).
int64_t CanvasFrameId(int slot);
// The position (1-based) of a frame in the slot's store; 0 when the store
// no longer has it or the slot's frames are not known.
int AniFrameNumber(int slot, int64_t id);
// The slot's frames in order (empty when none are known).
std::vector<int64_t> AniFrameIdList(int slot);

// AppFolder + "/AniTemp/<slot>".
QString AniFrameFolder(int slot);
// The file of frame `frame` (1-based); for a frame the store does not have,
// <frame>.ico in the slot's folder, which no store of ours names.
QString AniFrameFile(int slot, int frame);
// A frame's delay; 10 for a frame the store does not have.
int16_t AniFrameDelay(int slot, int frame);
// The slot's frames as the store holds them.  A slot whose store was not
// read yet this run reads it: Frames.dat, or a folder of the earlier
// layout (1.ico, 2.ico, ... up to the first missing, and Delay.dat).
std::vector<AniFrameEntry> AniFrameEntries(int slot);
// A file name in the slot's folder (created when missing) that no file of
// it has had.
QString NewAniFrameFileName(int slot);
// The slot's store becomes `frames`, of store AniStoreId[slot]: Frames.dat
// is replaced in one step, then the files it no longer names go, and so do
// the leftovers of writes that never ended.  False (nothing changed) when
// Frames.dat could not be written.
bool CommitAniFrames(int slot, std::vector<AniFrameEntry> frames);
// The same without a word: the result tells why Frames.dat could not be
// written, for the caller to say what did not happen.
WorkingWriteResult WriteAniFrameList(int slot, std::vector<AniFrameEntry> frames);
// A store written whole elsewhere (Frames.dat included) was put in the
// slot's folder: the slot now holds it.
void AdoptAniFrames(int slot, std::vector<AniFrameEntry> frames, uint32_t nextFile);
// Frames.dat's bytes for a store of number `store`.
QByteArray EncodeAniFrames(int64_t store, uint32_t nextFile, const std::vector<AniFrameEntry>& frames);
// The name of the n-th new frame file ("Frame-<n>.ico").
QString AniFrameFileName(uint32_t n);

// The restore: the store the last run left in the slot's folder becomes the
// slot's.  Frames.dat gives the frames with their numbers; a folder of the
// earlier layout gives its files, whose frames keep the kept numbers
// (keptIds) while each file is as marked (keptMarks, AniFrameFileMarks),
// and is taken into a Frames.dat.  Files of ours that no store names go.
// The store's number (`store`, or Frames.dat's when `store` is 0); nothing
// when the folder holds no store, or one of another number.
std::optional<int64_t> LoadAniFrameStore(int slot, int64_t store, const std::vector<int64_t>& keptIds,
                                         const std::vector<int64_t>& keptMarks);

// The earlier layout: a mark of each frame file 1.ico .. count.ico as it
// is on disk (0 for a missing one).
std::vector<int64_t> AniFrameFileMarks(int slot, int count);

}  // namespace gly
