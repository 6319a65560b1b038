/*
 * Carries out the one-pixel shifts, quarter turns and flips on the icon's colour image, its mask
 * and, for a 32-bit icon, its alpha picture (Pic_TempXP). Each command saves an undo level, copies
 * the current pictures into the scratch pair Pic_TempImage and Pic_TempMask, and writes the result
 * back. It then stores the working pictures and redraws the whole icon. MirrorRegion, TurnRegion
 * and ShiftPicture do the pixel work and pass over any pixel outside a picture. For a 32-bit icon,
 * SyncXpCopy(1) runs before the pictures change and SyncXpCopy(2) after.
 */
#include "canvas/OneStepTransforms.h"

#include <algorithm>
#include <vector>

#include "canvas/Refresh.h"
#include "canvas/SelectionRect.h"
#include "canvas/ToolModel.h"
#include "colour/Alpha.h"
#include "document/MenuState.h"
#include "document/SharedProcs.h"
#include "document/Undo.h"
#include "document/Workspace.h"

namespace gly {

namespace {

// Fills for a shift that does not wrap: black image and white mask (and white alpha) leave the
// vacated edge transparent.
constexpr uint32_t kBlackPixel = 0xFF000000u;
constexpr uint32_t kWhitePixel = 0xFFFFFFFFu;

// The operated region of a turn or flip, icon pixels, right and bottom
// exclusive: the selection while one is active, else the whole icon.
struct Region {
  int x1, y1, x2, y2;
};

Region OperatedRegion() {
  const Workspace& w = W();
  // The selection's corners in icon pixels, SelOrgX2 and SelOrgY2 taken as exclusive.
  if (w.SelActive) return {w.SelOrgX1, w.SelOrgY1, w.SelOrgX2, w.SelOrgY2};
  return {0, 0, w.Icon().Width, w.Icon().Height};
}

bool WholeIcon(const Region& r) {
  return r.x1 == 0 && r.y1 == 0 && r.x2 == W().Icon().Width && r.y2 == W().Icon().Height;
}

bool Is32Bit() { return W().Icon().BitCount == 32; }

void SaveUndoLevel() { SaveGetUndo(QStringLiteral("SAVE"), false, false); }

void RedrawWholeIcon() {
  Workspace& w = W();
  // RefreshRegion takes inclusive corners, unlike Region: a 32 x 32 icon redraws (0, 0) to (31,
  // 31).
  int x1 = 0, y1 = 0, x2 = w.Icon().Width - 1, y2 = w.Icon().Height - 1;
  RefreshRegion(x1, y1, x2, y2);
  MarkEditedSinceUndo();
}

void Mirror(Picture& pic, Region r, bool horizontal) { MirrorRegion(pic, r.x1, r.y1, r.x2, r.y2, horizontal); }

void Turn(const Picture& src, Picture& dst, Region r, bool right) { TurnRegion(src, dst, r.x1, r.y1, r.x2, r.y2, right); }

}  // namespace

void MirrorRegion(Picture& pic, int rx1, int ry1, int rx2, int ry2, bool horizontal) {
  const Region r{rx1, ry1, rx2, ry2};
  if (pic.IsEmpty()) return;
  const int x1 = std::max(r.x1, 0), y1 = std::max(r.y1, 0);
  const int x2 = std::min(r.x2, pic.Width()), y2 = std::min(r.y2, pic.Height());
  // A region lying wholly outside the picture, or empty after clipping, changes nothing.
  if (x1 >= x2 || y1 >= y2) return;
  if (horizontal) {
    for (int y = y1; y < y2; ++y) std::reverse(pic.Row(y) + x1, pic.Row(y) + x2);
  } else {
    // Rows are swapped in pairs from the outside in; with an odd row count the middle row stays as
    // it is.
    for (int a = y1, b = y2 - 1; a < b; ++a, --b) std::swap_ranges(pic.Row(a) + x1, pic.Row(a) + x2, pic.Row(b) + x1);
  }
}

void TurnRegion(const Picture& src, Picture& dst, int x1, int y1, int x2, int y2, bool right) {
  // Only the width is used as the side, so a non-square region is read as an s x s square from
  // (x1, y1).
  const int s = x2 - x1;
  const int sw = src.Width(), sh = src.Height(), dw = dst.Width(), dh = dst.Height();
  if (s <= 0 || src.IsEmpty() || dst.IsEmpty()) return;
  // Row addresses of the destination, taken once (one detach, no per-pixel
  // lookups).
  std::vector<uint32_t*> rows(static_cast<size_t>(dh));
  for (int y = 0; y < dh; ++y) rows[static_cast<size_t>(y)] = dst.Row(y);
  // Example, region (0, 0)-(4, 4) turned right: source row 0 becomes column 3, and pixel (3, 0)
  // lands on (3, 3).
  for (int i = 0; i < s; ++i) {
    const int sy = y1 + i;
    if (sy < 0 || sy >= sh) continue;
    const uint32_t* from = src.Row(sy);
    // Source row i becomes destination column x2 - 1 - i (right, read
    // downwards) or x1 + i (left, read upwards).
    const int dx = right ? x2 - 1 - i : x1 + i;
    if (dx < 0 || dx >= dw) continue;
    for (int j = 0; j < s; ++j) {
      const int sx = x1 + j;
      const int dy = right ? y1 + j : y2 - 1 - j;
      if (sx < 0 || sx >= sw || dy < 0 || dy >= dh) continue;
      rows[static_cast<size_t>(dy)][dx] = from[sx];
    }
  }
}

void ShiftPicture(const Picture& src, Picture& dst, int w, int h, int dx, int dy, bool wrap, uint32_t fill) {
  w = std::min({w, src.Width(), dst.Width()});
  h = std::min({h, src.Height(), dst.Height()});
  if (w <= 0 || h <= 0) return;
  dx = std::clamp(dx, -w, w);
  dy = std::clamp(dy, -h, h);
  // Example, w = 4, dx = 1: row abcd becomes _abc, and its first pixel takes d (wrap) or the fill.
  const int span = w - std::abs(dx);  // the pixels of a row that stay on it
  for (int y = 0; y < h; ++y) {
    uint32_t* to = dst.Row(y);
    int sy = y - dy;
    if (sy < 0 || sy >= h) {
      if (!wrap) {
        std::fill_n(to, w, fill);
        continue;
      }
      // dy is clamped to [-h, h], so adding h once brings every out-of-range source row back into
      // 0..h-1.
      sy = (sy + h) % h;
    }
    const uint32_t* from = src.Row(sy);
    if (dx >= 0) {
      std::copy_n(from, span, to + dx);
      if (wrap) std::copy_n(from + span, dx, to);
      else std::fill_n(to, dx, fill);
    } else {
      std::copy_n(from - dx, span, to);
      if (wrap) std::copy_n(from, -dx, to + span);
      else std::fill_n(to + span, -dx, fill);
    }
  }
}

void FlipIcon(int16_t index) {
  Workspace& w = W();
  // Any index other than 9 flips top-bottom.
  const bool horizontal = index == 9;
  const Region r = OperatedRegion();
  if (Is32Bit()) SyncXpCopy(1);
  SetIconChanged(true);
  SaveUndoLevel();
  w.Pic_TempImage.Assign(w.Pic_Image.Image());
  w.Pic_TempMask.Assign(w.Pic_Mask.Image());
  Mirror(w.Pic_TempImage, r, horizontal);
  Mirror(w.Pic_TempMask, r, horizontal);
  // Pic_Work is mirrored in place, so it shows the flip without being copied from Pic_Image.
  Mirror(w.Pic_Work, r, horizontal);
  w.Pic_Image.Assign(w.Pic_TempImage.Image());
  w.Pic_Mask.Assign(w.Pic_TempMask.Image());
  // The alpha is mirrored in its own picture: the scratch pair keeps the
  // flipped icon, which the next lift of the selection takes as its block.
  if (Is32Bit()) {
    Mirror(w.Pic_TempXP, r, horizontal);
    SyncXpCopy(2);
  }
  // The hot spot is mirrored with the whole picture; a flipped selection
  // leaves it.
  if (WholeIcon(r)) MirrorHotSpot(w.Icon(), horizontal);
  StoreWorkPictures(QStringLiteral("Pic_Icons"));
  RedrawWholeIcon();
}

void RotateIcon90(int16_t index) {
  Workspace& w = W();
  const Region r = OperatedRegion();
  // A non-square or empty region returns before any undo level is saved or the icon is marked
  // changed.
  if (r.x2 - r.x1 != r.y2 - r.y1 || r.x2 <= r.x1) return;
  const bool right = index == 5;
  SetBusyPointer(true);
  if (Is32Bit()) SyncXpCopy(1);
  SetIconChanged(true);
  SaveUndoLevel();
  w.Pic_TempImage.Assign(w.Pic_Image.Image());
  w.Pic_TempMask.Assign(w.Pic_Mask.Image());
  // The turn reads the scratch copy and writes the live picture; turning in place would overwrite
  // pixels that have not been read yet.
  Turn(w.Pic_TempImage, w.Pic_Image, r, right);
  Turn(w.Pic_TempMask, w.Pic_Mask, r, right);
  if (Is32Bit()) {
    // The alpha is copied first for the same reason: TurnRegion's source and destination must not
    // be the same picture.
    const Picture alpha = w.Pic_TempXP;
    Turn(alpha, w.Pic_TempXP, r, right);
  }
  StoreWorkPictures(QStringLiteral("Pic_Icons"));
  if (Is32Bit()) SyncXpCopy(2);
  // The hot spot turns with the whole picture; a turned selection leaves it.
  if (WholeIcon(r)) TurnHotSpot(w.Icon(), right);
  CopyImageToWork();
  RedrawWholeIcon();
  SetBusyPointer(false);
}

void ShiftIcon(int16_t index) {
  Workspace& w = W();
  SetBusyPointer(true);
  // The text tool blocks shifts, but the key state is still reset.
  if (w.CurrentTool == kToolText) {
    CtrlKeyState = 0;
    SetBusyPointer(false);
    return;
  }
  const bool wrap = CtrlKeyState == kKeyHeld;
  if (Is32Bit()) SyncXpCopy(1);
  SaveUndoLevel();
  // The shift reads the slot's stored pictures, not Pic_Image.
  w.Pic_TempImage.Assign(w.ImageImageTemp[w.CurIndex].Image());
  w.Pic_TempMask.Assign(w.ImageMaskTemp[w.CurIndex].Image());
  static constexpr int kDx[4] = {-1, 1, 0, 0}, kDy[4] = {0, 0, -1, 1};
  // An out-of-range index is clamped, so 5 shifts down and a negative index shifts left.
  const int k = std::clamp<int>(index, 0, 3);
  const int iw = w.Icon().Width, ih = w.Icon().Height;
  ShiftPicture(w.Pic_TempImage, w.Pic_Image, iw, ih, kDx[k], kDy[k], wrap, kBlackPixel);
  ShiftPicture(w.Pic_TempMask, w.Pic_Mask, iw, ih, kDx[k], kDy[k], wrap, kWhitePixel);
  if (Is32Bit()) {
    const Picture alpha = w.Pic_TempXP;
    ShiftPicture(alpha, w.Pic_TempXP, iw, ih, kDx[k], kDy[k], wrap, kWhitePixel);
  }
  StoreWorkPictures(QStringLiteral("Pic_Icons"));
  if (Is32Bit()) SyncXpCopy(2);
  SetIconChanged(true);
  MarkEditedSinceUndo();
  CopyImageToWork();
  RedrawWholeIcon();
  // Reset so that a later shift wraps only if its caller sets the key state again.
  CtrlKeyState = 0;
  SetBusyPointer(false);
}

}  // namespace gly
