#include "document/AniFrameIds.h"

#include <QFile>
#include <algorithm>
#include <array>
#include <sys/stat.h>
#include <vector>

#include "document/AniEditState.h"
#include "document/ShownSlots.h"
#include "document/Workspace.h"
#include "platform/AppFolder.h"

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
  NoteSlotsShown();
}

std::vector<int64_t> AniFrameIdList(int slot) {
  const SlotFrames* f = Frames(slot);
  return f ? f->ids : std::vector<int64_t>{};
}

void SetAniFrameIds(int slot, std::vector<int64_t> ids, int64_t canvas) {
  SlotFrames* f = Frames(slot);
  if (!f) return;
  f->ids = std::move(ids);
  f->canvas = canvas;
  NoteSlotsShown();
}

QString AniFrameFile(int slot, int frame) {
  return AppFolder() + QStringLiteral("/AniTemp/") + QString::number(slot) + QLatin1Char('/') +
         QString::number(frame) + QStringLiteral(".ico");
}

int AniFramesOnDisk(int slot) {
  // No store holds more frames than a frame number counts.
  int n = 0;
  struct stat st {};
  while (n < 32767 && ::stat(QFile::encodeName(AniFrameFile(slot, n + 1)).constData(), &st) == 0 &&
         S_ISREG(st.st_mode))
    ++n;
  return n;
}

std::vector<int64_t> AniFrameFileMarks(int slot, int count) {
  std::vector<int64_t> marks;
  for (int k = 1; k <= count; ++k) {
    struct stat st {};
    if (::stat(QFile::encodeName(AniFrameFile(slot, k)).constData(), &st) != 0) {
      marks.push_back(0);
      continue;
    }
    // The file (its inode) and when its bytes were last written.
    const auto written = static_cast<uint64_t>(st.st_mtim.tv_sec) * 1000000000u + st.st_mtim.tv_nsec;
    marks.push_back(static_cast<int64_t>((static_cast<uint64_t>(st.st_ino) * 0x9E3779B97F4A7C15u) ^ written) | 1);
  }
  return marks;
}

void CanvasShowsFrame(int slot, int frame) {
  SlotFrames* f = Frames(slot);
  if (!f) return;
  f->canvas = frame >= 1 && frame <= static_cast<int>(f->ids.size()) ? f->ids[static_cast<size_t>(frame - 1)] : 0;
  NoteSlotsShown();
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
  NoteSlotsShown();
}

void AniFrameDeleted(int slot, int frame) {
  SlotFrames* f = Frames(slot);
  if (!f || frame < 1 || frame > static_cast<int>(f->ids.size())) return;
  f->ids.erase(f->ids.begin() + (frame - 1));
  NoteSlotsShown();
}

void AniFramesSwapped(int slot, int a, int b) {
  SlotFrames* f = Frames(slot);
  const int n = f ? static_cast<int>(f->ids.size()) : 0;
  if (a < 1 || b < 1 || a > n || b > n) return;
  std::swap(f->ids[static_cast<size_t>(a - 1)], f->ids[static_cast<size_t>(b - 1)]);
  NoteSlotsShown();
}

}  // namespace gly
