#include "colour/SizeChange.h"

#include <QFile>
#include <algorithm>

#include "canvas/CanvasView.h"
#include "canvas/Grid.h"
#include "canvas/PreviewVisible.h"
#include "canvas/Refresh.h"
#include "colour/Alpha.h"
#include "colour/ShellServices.h"
#include "document/ComboSizeColor.h"
#include "document/MenuState.h"
#include "document/DocumentCalls.h"
#include "document/EditMenuState.h"
#include "document/EditorControls.h"
#include "document/ResumeNext.h"
#include "document/SettingsRecords.h"
#include "document/Undo.h"
#include "document/Workspace.h"
#include "iconfile/ImportFlags.h"
#include "platform/PictureControl.h"

namespace gly {

namespace {

constexpr uint32_t kRgbBits = 0x00FFFFFFu;
constexpr uint32_t kWhiteWord = 0xFFFFFFFFu;
constexpr uint32_t kBlackWord = 0xFF000000u;

bool ExactlyWhite(uint32_t word) { return (word & kRgbBits) == kRgbBits; }
bool CountsAsWhite(uint32_t word) {
  return ((word >> 16) & 0xFF) > 220 && ((word >> 8) & 0xFF) > 220 && (word & 0xFF) > 220;
}

// The pictures of the current slot as they stand before the size changes:
// the real colours (never a channel view), the mask and, for a 32-bit icon,
// the alpha from its kept copy.
IconPictures TakeOldPictures() {
  Workspace& w = W();
  SettleChannelView();
  IconPictures old;
  old.Image = w.Pic_Image;
  old.Mask = w.Pic_Mask;
  const Picture& kept = w.Imag_XpCopy[1];
  const Picture& alpha = kept.Width() == old.Image.Width() && kept.Height() == old.Image.Height() ? kept : w.Pic_TempXP;
  if (alpha.Width() == old.Image.Width() && alpha.Height() == old.Image.Height()) old.Alpha = alpha;
  return old;
}

// A picture of the size filled with one colour.
Picture Filled(int width, int height, Rgb colour) {
  Picture p(width, height, colour);
  p.BackColor = colour;
  p.Cls();
  return p;
}

void Blank(Picture& p, Rgb colour) {
  p.BackColor = colour;
  p.Cls();
}

}  // namespace

IconPictures ResampleIconPictures(const IconPictures& old, int width, int height, Rgb back) {
  IconPictures out;
  if (old.Image.IsEmpty() || old.Mask.IsEmpty() || width < 1 || height < 1) return out;
  // Transparent areas enter the resample in the background colour, not in
  // the black the image holds there.
  QImage image = old.Image.Image().convertToFormat(QImage::Format_RGB32);
  const QImage& mask = old.Mask.Image();
  const uint32_t backWord = ToQRgb(back);
  const int ow = std::min(image.width(), mask.width()), oh = std::min(image.height(), mask.height());
  for (int y = 0; y < oh; ++y) {
    auto* img = reinterpret_cast<uint32_t*>(image.scanLine(y));
    const auto* msk = reinterpret_cast<const uint32_t*>(mask.constScanLine(y));
    for (int x = 0; x < ow; ++x)
      if (ExactlyWhite(msk[x])) img[x] = backWord;
  }
  out.Image = Picture(ScaledPicture(image, width, height));
  out.Mask = Picture(ScaledPicture(mask, width, height));

  // The mask two-valued again.
  for (int y = 0; y < height; ++y) {
    uint32_t* img = out.Image.Row(y);
    uint32_t* msk = out.Mask.Row(y);
    for (int x = 0; x < width; ++x) {
      const uint32_t m = msk[x];
      if (ExactlyWhite(m)) {
        img[x] = kBlackWord;
      } else if (CountsAsWhite(m)) {
        img[x] = kBlackWord;
        msk[x] = kWhiteWord;
      } else if ((m & kRgbBits) != 0) {
        msk[x] = kBlackWord;
      }
    }
  }

  if (!old.Alpha.IsEmpty()) {
    out.Alpha = Picture(ScaledPicture(old.Alpha.Image(), width, height));
    for (int y = 0; y < height; ++y) {
      uint32_t* a = out.Alpha.Row(y);
      const uint32_t* msk = out.Mask.Row(y);
      for (int x = 0; x < width; ++x)
        if (ExactlyWhite(msk[x])) a[x] = kWhiteWord;
    }
  }
  return out;
}

bool ResizeIconImage(const IconPictures& old) {
  Workspace& w = W();
  const IconRecord& ic = w.Icon();
  const int nw = ic.Width, nh = ic.Height;
  IconPictures fresh = ResampleIconPictures(old, nw, nh, Ctl().BackColor);
  if (fresh.Image.IsEmpty()) return false;
  w.Pic_Image.Assign(fresh.Image.Image());
  w.Pic_Mask.Assign(fresh.Mask.Image());
  if (ic.BitCount == 32) {
    Picture alpha = fresh.Alpha;
    if (alpha.IsEmpty()) {
      // An icon without an alpha picture gets it from its mask: opaque
      // pixels fully opaque, transparent ones fully transparent.
      alpha = Picture(nw, nh);
      for (int y = 0; y < nh; ++y) {
        uint32_t* a = alpha.Row(y);
        const uint32_t* msk = w.Pic_Mask.Row(y);
        for (int x = 0; x < nw; ++x) a[x] = ExactlyWhite(msk[x]) ? kWhiteWord : kBlackWord;
      }
    }
    w.Pic_TempXP.Assign(alpha.Image());
    SyncXpCopy(2);
  }
  w.ImageUndoImage.Assign(w.Pic_Image.Image());
  w.ImageUndoMask.Assign(w.Pic_Mask.Image());
  w.ImageImageTemp[w.CurIndex].Assign(w.Pic_Image.Image());
  w.ImageMaskTemp[w.CurIndex].Assign(w.Pic_Mask.Image());
  w.Pic_TempImage = Filled(nw, nh, RGB(0, 0, 0));
  w.Pic_TempMask = Filled(nw, nh, RGB(255, 255, 255));
  return true;
}

void ResizeImageFile(const QString& source, const QString& target, int width, int height, bool) {
  QFile::remove(target);
  PictureControl& control = wpdlx2();
  control.Clear();
  if (!control.Load(source)) return;
  if (!control.Resize(width, height)) return;
  control.SaveBmp(target);
}

void ChangeIconSize(int width, int height, int bitCount, bool newIcon) {
  Workspace& w = W();
  if (width <= 0 || height <= 0) return;
  IconRecord& ic = w.Icon();
  if (width == ic.Width && height == ic.Height && !newIcon) return;
  const bool importing = ImportDialogOn() != 0;
  const int slot = w.CurIndex;
  // A block that floated through the new-icon dialog lands where it stood
  // before its selection goes (a command's first step has landed any other).
  if (!importing && slot == w.WorkingSlot) Step([] { DocCalls().SettleFloatingBlock(); });
  // A selection's rectangle belongs to the old size: the icon of the new
  // size has none, and its palette follows the whole picture.
  SelectAllOn = kFalse;
  w.SelActive = w.SelMoving = kFalse;
  w.SelX1 = w.SelY1 = w.SelX2 = w.SelY2 = 0;
  SetEditMenuState(false, false);

  IconPictures old;
  if (!importing) {
    // A floating block was settled where it stood by the command's first
    // step; the level keeps the icon at its old size, the block in it, for
    // Undo.
    Step([] { Shell().SaveGetUndo(QStringLiteral("SAVE"), false, false); });
    // The resample works on the pictures in memory: the level may not have
    // been written (an animated cursor being built, a failed write).
    if (!newIcon) old = TakeOldPictures();
  }

  const int oldWidth = ic.Width, oldHeight = ic.Height;
  ic.Width = static_cast<int16_t>(width);
  ic.Height = static_cast<int16_t>(height);
  ScaleHotSpot(ic, oldWidth, oldHeight);
  ic.BitCount = static_cast<int16_t>(bitCount);
  w.IsLoading = true;
  Step([] { DocCalls().SetComboSizeColor(); });
  w.IsLoading = false;
  Ctl().Slider_Zoom.SmallChange = std::max(width, height);
  Step([] { SetPicSize(QStringLiteral("3")); });
  if (newIcon || importing) RemoveAlphaFile(slot);

  if (!importing) {
    const bool changedBefore = w.File().Changed != 0;
    Step([] { SetIconChanged(true); });
    MarkEditedSinceUndo();
    if (!newIcon) {
      Step([&] { ResizeIconImage(old); });
    } else {
      UndoSuspended = true;
      Step([] { DocCalls().Prepare_For_New_Icon(); });
      UndoSuspended = false;
      Step(DrawGridPicture);
      Step([] { Shell().SaveGetUndo(QStringLiteral("SAVE"), false, true); });
    }
    ForceFrameRedraw = true;
    if (!SlotMenu(slot + 1).Listed && !changedBefore) {
      Blank(w.Pic_Image, RGB(0, 0, 0));
      Blank(w.Pic_Mask, RGB(255, 255, 255));
      Blank(w.Pic_TempImage, RGB(0, 0, 0));
      Blank(w.Pic_TempMask, RGB(255, 255, 255));
      Blank(w.Pic_TempXP, RGB(255, 255, 255));
    }
    Step([&] { Shell().RefreshRegion(0, 0, width - 1, height - 1); });
    ForceFrameRedraw = false;
    Step([] { UpdatePreview(true, false); });
    Step([] { UpdateIconImageThumb(); });
    if (!w.LoadAllBusy) Step(ShowPreviewWindow);
    Step([] { DocCalls().TooBigEditorWin(); });
  }
  Step(ResetXpTab);
  Step([] { DocCalls().RefreshRotateButtons(); });
}

}  // namespace gly
