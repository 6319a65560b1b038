/*
 * Holds the run's single Workspace and moves the current slot's pictures between the working
 * pictures and the per-slot stores. StoreWorkPictures copies the working image and mask into the
 * slot's store and builds its thumbnail; RestoreWorkPictures and RestoreTempPictures copy them
 * back. The hot spot helpers keep a cursor's hot spot on the matching pixel after a transform,
 * clamped onto the picture. The selection helpers convert between canvas and icon pixels and draw
 * the marquee in invert mode, so drawing it twice erases it.
 */
#include "document/Workspace.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "document/AniFrameIds.h"
#include "document/DocumentCalls.h"
#include "document/EditorControls.h"
#include "document/SlotRecord.h"
#include "document/ShownSlots.h"
#include "platform/Numbers.h"

namespace gly {

namespace {
std::unique_ptr<Workspace> g_workspace = std::make_unique<Workspace>();
}  // namespace

Workspace& W() { return *g_workspace; }

int16_t SelectAllOn = 0;

namespace {
// Clamps v to 0..side-1, with that upper bound kept in 0..255 so it fits a byte. A side of 300
// gives at most 255; a side of 0 or less gives 0.
uint8_t OnPicture(long long v, int side) {
  return static_cast<uint8_t>(std::clamp<long long>(v, 0, std::clamp(side - 1, 0, 255)));
}
}  // namespace

void ScaleHotSpot(IconRecord& ic, int oldWidth, int oldHeight) {
  // The record already holds the new size. Going from 32 to 48 wide moves x 10 to 10*48/32 = 15,
  // truncated. A zero old size leaves that axis alone.
  if (oldWidth > 0) ic.HotSpotX = OnPicture(static_cast<long long>(ic.HotSpotX) * ic.Width / oldWidth, ic.Width);
  if (oldHeight > 0) ic.HotSpotY = OnPicture(static_cast<long long>(ic.HotSpotY) * ic.Height / oldHeight, ic.Height);
}

void TurnHotSpot(IconRecord& ic, bool right) {
  // Width-1 serves both axes because the picture is square. Turning right maps (x, y) to (last-y,
  // x): in 32 x 32, (3, 5) goes to (26, 3), and turning left gives (5, 28).
  const int x = ic.HotSpotX, y = ic.HotSpotY, last = ic.Width - 1;
  ic.HotSpotX = OnPicture(right ? last - y : y, ic.Width);
  ic.HotSpotY = OnPicture(right ? x : last - x, ic.Height);
}

void MirrorHotSpot(IconRecord& ic, bool horizontal) {
  if (horizontal) ic.HotSpotX = OnPicture(ic.Width - 1 - ic.HotSpotX, ic.Width);
  else ic.HotSpotY = OnPicture(ic.Height - 1 - ic.HotSpotY, ic.Height);
}

void SwingHotSpot(IconRecord& ic, QPoint start, QPoint from, QPoint to, float radians) {
  // The picture's pixel at offset (i, j) from `to` takes the one at (i, j)
  // turned by the angle from `from`: the hot spot's offset turns back.
  const double c = std::cos(static_cast<double>(radians)), s = std::sin(static_cast<double>(radians));
  const int dx = start.x() - from.x(), dy = start.y() - from.y();
  // At pi/2 radians (c 0, s 1), an offset (2, 0) becomes (0, -2), which is up on the screen.
  ic.HotSpotX = OnPicture(to.x() + RoundHalfEven(dx * c + dy * s), ic.Width);
  ic.HotSpotY = OnPicture(to.y() + RoundHalfEven(dy * c - dx * s), ic.Height);
}

void ResetWorkspace() {
  // The old workspace is destroyed, so references taken from W() before the reset must not be used
  // after it.
  g_workspace = std::make_unique<Workspace>();
  ResetSlotDocuments();
  ResetAniFrameIds();
}

const Rgb kStandardColours[16] = {
    RGB(0, 0, 0),       RGB(0, 0, 128),     RGB(0, 128, 0),   RGB(0, 128, 128),
    RGB(128, 0, 0),     RGB(128, 0, 128),   RGB(128, 128, 0), RGB(192, 192, 192),
    RGB(128, 128, 128), RGB(0, 0, 255),     RGB(0, 255, 0),   RGB(0, 255, 255),
    RGB(255, 0, 0),     RGB(255, 0, 255),   RGB(255, 255, 0), RGB(255, 255, 255)};

void InitSlots() {
  Workspace& w = W();
  w.CurIndex = 0;
  // Every store starts as an erased, fully transparent icon: image black,
  // mask white (what the slot switch stores from the erased pictures).
  for (int s = 0; s <= 10; ++s) {
    w.ImageImageTemp[s] = Picture(32, 32, RGB(0, 0, 0));
    w.ImageMaskTemp[s] = Picture(32, 32, RGB(255, 255, 255));
  }
  // IconInfo is indexed CurIndex + 1, so entries 1..10 are the ten slots and entry 0 is left as it
  // is.
  for (int s = 1; s <= 10; ++s) {
    w.IconInfo[s] = IconRecord{};
    w.IconInfo[s].Width = 32;
    w.IconInfo[s].Height = 32;
    w.IconInfo[s].BitCount = 24;
  }
  for (int s = 0; s < kSlots; ++s) {
    w.OpenFiles[s] = OpenFileRecord{};
    w.ImageIcon[s] = Picture(32, 32);
  }
  w.Pic_Icons = Picture(32, 32);
  DocCalls().SetPicSize(QStringLiteral("3"));
}

void StoreWorkPictures(const QString& target, bool) {
  Workspace& w = W();
  if (target == QLatin1String("Pic_Icons")) {
    // The slot never keeps an effect's preview: a store while one shows
    // stores the slot's picture, and the command goes on from that.
    DocCalls().TakeOffEffectPreview();
    const int iw = w.Icon().Width, ih = w.Icon().Height;
    if (w.Pic_Icons.Width() != iw || w.Pic_Icons.Height() != ih) w.Pic_Icons.SetSize(iw, ih);
    // The mask is ANDed in and the image ORed over it. A transparent pixel (white mask, black
    // image) therefore keeps what the thumbnail already held.
    BitBlt(w.Pic_Icons, 0, 0, iw, ih, w.Pic_Mask, 0, 0, SRCAND);
    BitBlt(w.Pic_Icons, 0, 0, iw, ih, w.Pic_Image, 0, 0, SRCPAINT);
    w.ImageImageTemp[w.CurIndex] = w.Pic_Image;
    w.ImageMaskTemp[w.CurIndex] = w.Pic_Mask;
    DocCalls().SyncXpCopy(2);
    NoteSlotsShown();
  } else if (target == QLatin1String("ImageUndoImage")) {
    w.ImageUndoImage = w.Pic_Image;
    w.ImageUndoMask = w.Pic_Mask;
  }
}

void RestoreWorkPictures(const QString& source, bool skip) {
  if (skip) return;
  Workspace& w = W();
  if (source == QLatin1String("Pic_Icons")) {
    w.Pic_Image.Assign(w.ImageImageTemp[w.CurIndex].Image());
    w.Pic_Mask.Assign(w.ImageMaskTemp[w.CurIndex].Image());
  } else if (source == QLatin1String("ImageUndoImage")) {
    w.Pic_Image.Assign(w.ImageUndoImage.Image());
    w.Pic_Mask.Assign(w.ImageUndoMask.Image());
  }
}

void RestoreTempPictures() {
  Workspace& w = W();
  // Both the scratch pair and the working pair take the stored pictures, so an effect starts from
  // the slot's stored state each time.
  w.Pic_TempImage.Assign(w.ImageImageTemp[w.CurIndex].Image());
  w.Pic_Image.Assign(w.ImageImageTemp[w.CurIndex].Image());
  w.Pic_TempMask.Assign(w.ImageMaskTemp[w.CurIndex].Image());
  w.Pic_Mask.Assign(w.ImageMaskTemp[w.CurIndex].Image());
  DocCalls().SyncXpCopy(1);
}

void SelectionCoords(bool toIcon, int& x1, int& y1, int& x2, int& y2, bool ordered) {
  Workspace& w = W();
  const int z = w.ZoomFactor;
  // Icon to canvas multiplies by the zoom. A zoom below 1 takes this branch too, so no division by
  // it happens.
  if (!toIcon || z < 1) {
    w.SelX1 = x1 * z;
    w.SelY1 = y1 * z;
    w.SelX2 = x2 * z;
    w.SelY2 = y2 * z;
    return;
  }
  // Canvas to icon divides and truncates: at zoom 8, SelX1 20 gives 2.
  x1 = w.SelX1 / z;
  y1 = w.SelY1 / z;
  x2 = w.SelX2 / z;
  y2 = w.SelY2 / z;
  if (ordered) {
    if (x1 > x2) SwapInt(x1, x2);
    if (y1 > y2) SwapInt(y1, y2);
  }
}

void DrawSelectionRect(bool) {
  Workspace& w = W();
  Picture& e = w.Pic_Edit;
  e.DrawMode = kDrawInvert;
  e.DrawStyle = w.SelMoving ? kStyleSolid : kStyleDot;
  // The marquee sits one pixel outside the left and top and just inside the right and bottom,
  // pulled in at the canvas edges. At zoom 8 and width 32, SelX1 16 gives 15, SelX2 128 gives 127,
  // and SelX2 256 gives 254.
  w.MarqueeX1 = w.SelX1 - 1 + (w.SelX1 <= 0 ? 1 : 0);
  w.MarqueeY1 = w.SelY1 - 1 + (w.SelY1 <= 0 ? 1 : 0);
  w.MarqueeX2 = w.SelX2 - 1 - (w.SelX2 >= w.Icon().Width * w.ZoomFactor ? 1 : 0);
  w.MarqueeY2 = w.SelY2 - 1 - (w.SelY2 >= w.Icon().Height * w.ZoomFactor ? 1 : 0);
  if (!w.SelMoving) {
    const int savedWidth = e.DrawWidth;
    e.DrawWidth = 1;
    e.Box(w.MarqueeX1, w.MarqueeY1, w.MarqueeX2, w.MarqueeY2, 0, false);
    e.DrawWidth = savedWidth;
    // The window shows the marquee (or its removal) at once: while a
    // rectangle is dragged out and when it settles.
    const int x1 = std::min(w.MarqueeX1, w.MarqueeX2), y1 = std::min(w.MarqueeY1, w.MarqueeY2);
    const int x2 = std::max(w.MarqueeX1, w.MarqueeX2), y2 = std::max(w.MarqueeY1, w.MarqueeY2);
    Hooks().CanvasChanged(x1, y1, x2 - x1 + 1, y2 - y1 + 1);
  }
  e.DrawStyle = kStyleSolid;  // the invert mode stays, as the canvas expects
}

void InvertPictureArea(Picture& pic) { InvertRect(pic, 0, 0, pic.Width(), pic.Height()); }

}  // namespace gly
