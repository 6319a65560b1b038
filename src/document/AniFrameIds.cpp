#include "document/AniFrameIds.h"

#include <algorithm>
#include <array>
#include <vector>

#include "document/AniEditState.h"
#include "document/Workspace.h"

namespace gly {

namespace {

struct SlotFrames {
  std::vector<int64_t> ids;  // in frame order
  int64_t canvas = 0;
};
std::array<SlotFrames, kSlots> g_frames;

SlotFrames* Frames(int slot) { return slot >= 0 && slot < kSlots ? &g_frames[static_cast<size_t>(slot)] : nullptr; }

}  // namespace

void ResetAniFrameIds() {
  g_frames = {};
  AniStoreId.fill(0);
}

void NewAniFrameIds(int slot, int count) {
  SlotFrames* f = Frames(slot);
  if (!f) return;
  f->ids.clear();
  for (int k = 0; k < count; ++k) f->ids.push_back(NewAniStoreId());
  f->canvas = f->ids.empty() ? 0 : f->ids.front();
}

void CanvasShowsFrame(int slot, int frame) {
  SlotFrames* f = Frames(slot);
  if (!f) return;
  f->canvas = frame >= 1 && frame <= static_cast<int>(f->ids.size()) ? f->ids[static_cast<size_t>(frame - 1)] : 0;
}

int64_t CanvasFrameId(int slot) {
  const SlotFrames* f = Frames(slot);
  return f ? f->canvas : 0;
}

int AniFrameNumber(int slot, int64_t id) {
  const SlotFrames* f = Frames(slot);
  // Frames the store holds without our knowing them (more or fewer than
  // the list) are no frame we can tell.
  if (!f || id == 0 || static_cast<int>(f->ids.size()) != W().IconInfo[slot + 1].AniFrames) return 0;
  const auto at = std::find(f->ids.begin(), f->ids.end(), id);
  return at == f->ids.end() ? 0 : static_cast<int>(at - f->ids.begin()) + 1;
}

void AniFramesInserted(int slot, int after, int count) {
  SlotFrames* f = Frames(slot);
  if (!f) return;
  const auto at = f->ids.begin() + std::clamp(after, 0, static_cast<int>(f->ids.size()));
  std::vector<int64_t> added;
  for (int k = 0; k < count; ++k) added.push_back(NewAniStoreId());
  f->ids.insert(at, added.begin(), added.end());
}

void AniFrameDeleted(int slot, int frame) {
  SlotFrames* f = Frames(slot);
  if (!f || frame < 1 || frame > static_cast<int>(f->ids.size())) return;
  f->ids.erase(f->ids.begin() + (frame - 1));
}

void AniFramesSwapped(int slot, int a, int b) {
  SlotFrames* f = Frames(slot);
  const int n = f ? static_cast<int>(f->ids.size()) : 0;
  if (a < 1 || b < 1 || a > n || b > n) return;
  std::swap(f->ids[static_cast<size_t>(a - 1)], f->ids[static_cast<size_t>(b - 1)]);
}

}  // namespace gly
