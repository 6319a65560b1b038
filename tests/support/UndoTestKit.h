#pragma once
// Helpers for the undo store's tests: a fresh run with the settings file
// open, deterministic edits of the current slot and full snapshots of what a
// level must bring back.
#include <algorithm>
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <functional>

#include "TestSupport.h"
#include "document/SettingsFile.h"
#include "document/Undo.h"
#include "document/Workspace.h"
#include "colour/Alpha.h"
#include "canvas/CanvasView.h"
#include "document/EditMenuState.h"

namespace gly::test {

// A fresh run: slots at their start values, no levels, the settings file open.
inline void StartUndoRun() {
  CloseIconFileList();
  StartRun();
  ResetUndoStore();
  OpenIconFileList();
}

// The current slot: an icon of `bits` drawn from rows by the legend, '.'
// transparent (black under a white mask), the alpha picture black; the
// stores and the scratch pictures take it, unchanged and unedited.
inline void SetIconFromRows(int bits, const std::vector<std::string>& rows,
                            const std::vector<std::pair<char, Rgb>>& legend) {
  Workspace& w = W();
  std::vector<std::pair<char, Rgb>> all = legend;
  all.push_back({'.', RGB(0, 0, 0)});
  const Picture image = FromRows(rows, all);
  Picture mask(image.Width(), image.Height(), RGB(0, 0, 0));
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x)
      if (rows[y][x] == '.') mask.SetPixel(x, y, RGB(255, 255, 255));
  w.Icon().BitCount = static_cast<int16_t>(bits);
  w.Icon().Width = static_cast<int16_t>(image.Width());
  w.Icon().Height = static_cast<int16_t>(image.Height());
  w.Pic_Image.Assign(image.Image());
  w.Pic_Mask.Assign(mask.Image());
  w.Pic_TempXP = Picture(image.Width(), image.Height(), RGB(0, 0, 0));
  StoreWorkPictures(QStringLiteral("Pic_Icons"));
  RestoreTempPictures();
  w.File().Changed = 0;
  w.EditedSinceUndo[w.CurIndex] = 0;
}

// Everything a level restores.
struct Snap {
  int16_t BitCount = 0, Width = 0, Height = 0;
  QImage img, msk, alp;  // alp only for 32-bit
  std::vector<int32_t> pal;
  int32_t colorsUsed = 0;
};

inline Snap TakeSnap() {
  Workspace& w = W();
  Snap s;
  s.BitCount = w.Icon().BitCount;
  s.Width = w.Icon().Width;
  s.Height = w.Icon().Height;
  s.img = w.Pic_Image.Image();
  s.msk = w.Pic_Mask.Image();
  if (s.BitCount == 32) s.alp = w.Pic_TempXP.Image();
  for (int k = 0; k < 274; ++k) s.pal.push_back(w.Palette()[k]);
  s.colorsUsed = w.Icon().ColorsUsed;
  return s;
}

inline ::testing::AssertionResult SameSnap(const Snap& want, const Snap& got) {
  if (want.BitCount != got.BitCount || want.Width != got.Width || want.Height != got.Height)
    return ::testing::AssertionFailure() << "size/depth " << got.Width << "x" << got.Height << "x" << got.BitCount
                                         << ", want " << want.Width << "x" << want.Height << "x" << want.BitCount;
  if (want.img != got.img) return ::testing::AssertionFailure() << "colour picture differs";
  if (want.msk != got.msk) return ::testing::AssertionFailure() << "mask differs";
  if (want.BitCount == 32 && want.alp != got.alp) return ::testing::AssertionFailure() << "alpha differs";
  for (size_t k = 0; k < std::min(want.pal.size(), got.pal.size()); ++k)
    if (want.pal[k] != got.pal[k])
      return ::testing::AssertionFailure() << "palette differs at entry " << k << ": " << std::hex << got.pal[k]
                                           << ", want " << want.pal[k] << std::dec;
  if (want.pal != got.pal) return ::testing::AssertionFailure() << "palette differs";
  if (want.colorsUsed != got.colorsUsed) return ::testing::AssertionFailure() << "colour count differs";
  return ::testing::AssertionSuccess();
}

// Makes the current slot an icon of that size and depth (what a size or
// depth change leaves: blank working pictures of the new size).
inline void SetIconShape(int width, int height, int bitCount) {
  Workspace& w = W();
  w.Icon().Width = static_cast<int16_t>(width);
  w.Icon().Height = static_cast<int16_t>(height);
  w.Icon().BitCount = static_cast<int16_t>(bitCount);
  SetPicSize(QStringLiteral("3"));
  SetXpCopySize();
}

// Paints the whole icon (colour, mask, alpha) and the palette with a
// pattern that only this id gives, as an edit does, and marks the slot edited.
inline void PaintState(int id) {
  Workspace& w = W();
  const int iw = w.Icon().Width, ih = w.Icon().Height;
  if (w.Pic_TempXP.Width() != iw || w.Pic_TempXP.Height() != ih) w.Pic_TempXP.SetSize(iw, ih);
  for (int y = 0; y < ih; ++y) {
    uint32_t* img = w.Pic_Image.Row(y);
    uint32_t* msk = w.Pic_Mask.Row(y);
    uint32_t* alp = w.Pic_TempXP.Row(y);
    for (int x = 0; x < iw; ++x) {
      const bool clear = (x + 3 * y + id) % 7 == 0;
      img[x] = clear ? 0xFF000000u : 0xFF000000u | ((x * 31u + y * 17u + id * 101u) & 0xFFFFFFu);
      msk[x] = clear ? 0xFFFFFFFFu : 0xFF000000u;
      const uint32_t g = (x ^ y ^ (id * 13)) & 0xFF;
      alp[x] = 0xFF000000u | (g << 16) | (g << 8) | g;
    }
  }
  // Every editing command keeps the alpha picture's copy after its change.
  SyncXpCopy(2);
  w.Palette()[18 + id % 200] = (id * 7919) & 0xFFFFFF;
  w.Palette()[273] = id;
  w.Icon().ColorsUsed = id % 257;
  w.EditedSinceUndo[w.CurIndex] = kTrue;
}

// An edit as every editing command does it: a level first, then the change.
inline void EditTo(int id) {
  SaveGetUndo(QStringLiteral("SAVE"), false, false);
  PaintState(id);
}

// Edit > Undo and Edit > Redo.
inline void EditUndo() {
  SaveGetUndo(QStringLiteral("SAVE"), false, false);
  SaveGetUndo(QStringLiteral("GET"), false, false);
}
inline void EditRedo() { SaveGetUndo(QStringLiteral("GET"), true, false); }

inline QByteArray FileBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Bytes of the open settings file.
inline QByteArray IndexBytes(int64_t pos, int count) { return IconFileList().ReadBytes(pos, count); }

}  // namespace gly::test
