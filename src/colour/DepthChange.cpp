/*
 * Converts the current icon between depths 1, 4, 8, 24 and 32. ComboColor_Click snapshots the
 * depth, the colour count and the palette, then picks one path from the old and new depths. Each
 * path takes an undo level where it needs one and ends in CommonEnding. CommonEnding sorts the
 * palette, stores the work pictures, sets the new BitCount and palette layout, and builds or drops
 * the alpha picture. DepthChanging and DepthToMonochrome are set during the reduction question and
 * the monochrome conversion, and are cleared again when ComboColor_Click finishes.
 */
#include "colour/DepthChange.h"

#include <unordered_set>
#include <vector>

#include "colour/Alpha.h"
#include "colour/ColourPanel.h"
#include "colour/ColourValues.h"
#include "colour/DepthFlags.h"
#include "colour/ShellServices.h"
#include "colour/TooManyColours.h"
#include "document/ComboSizeColor.h"
#include "document/DocumentCalls.h"
#include "document/MenuState.h"
#include "canvas/CanvasView.h"
#include "document/ResumeNext.h"
#include "document/SharedProcs.h"
#include "document/Undo.h"
#include "document/Workspace.h"
#include "effects/RunEffect.h"

namespace gly {

namespace {

// The EffectID that ConvertToBlackAndWhite hands to RunEffect.
constexpr int kBlackAndWhite = 30;
constexpr Rgb kWhite = RGB(255, 255, 255);

// What the change can give back on Cancel.
struct Snapshot {
  int16_t bitCount = 0;
  int32_t colorsUsed = 0;
  // One value per entry from kPaletteBase to 273, in order, as ComboColor_Click pushes them;
  // GiveBack writes them back at the same places.
  std::vector<int32_t> palette;  // entries 18..273
};

// The pictures before the channel dialog turned a channel into colours.
struct PictureSnapshot {
  // Set only when ChannelDialog was given a place to keep the pictures; GiveBack restores the
  // pictures only in that case.
  bool taken = false;
  Picture image, mask, storedImage, storedMask;
};

struct Change {
  int oldDepth = 0;
  int newDepth = 0;
  // Set on the paths that leave 32 bits; when the old depth was 32, CommonEnding then removes the
  // slot's alpha file and clears the alpha picture to white.
  bool alphaDropped = false;
  // Makes CommonEnding store the pictures and lay the panel out even when BitCount already equals
  // the new depth, as it does after RemapToPalette.
  bool remapped = false;
  // Set by choice 1 of the too-many-colours loop, so that a later choice 2 does not run
  // RebuildFromImage again.
  bool paletteRebuilt = false;
  Snapshot snapshot;
  PictureSnapshot pictures;
};

void TakeUndoLevel() { Step([] { Shell().SaveGetUndo(QStringLiteral("SAVE"), false, false); }); }

void MarkEdited() {
  MarkEditedSinceUndo();
  Step([] { SetIconChanged(true); });
}

void RedrawIcon() {
  const IconRecord& ic = W().Icon();
  Step([&] { Shell().RefreshRegion(0, 0, ic.Width - 1, ic.Height - 1); });
}

// Dialog5 with the canvas frozen: the chosen channel becomes the colours.
void ChannelDialog(PictureSnapshot* keep = nullptr) {
  Workspace& w = W();
  if (keep) {
    SettleChannelView();
    *keep = PictureSnapshot{true, w.Pic_Image, w.Pic_Mask, w.ImageImageTemp[w.CurIndex], w.ImageMaskTemp[w.CurIndex]};
  }
  Step([] { Shell().SetPic_EditP(false, true); });
  Step(ShowDialog5);
  Step([] { Shell().SetPic_EditP(false, false); });
}

void RunStep(void (*f)()) { Step(f); }

// The palette size of a depth: 2 for 1 bit, 16 for 4, 256 for 8. It is 64-bit, so 24 and 32 do not
// overflow.
int64_t Power2(int bits) { return int64_t{1} << bits; }

// Black, then white, into the palette's first n entries when missing and
// there is room below the limit.
void CompleteBlackAndWhite(int32_t& n, int64_t limit) {
  PaletteRow& row = W().Palette();
  auto has = [&](Rgb colour) {
    for (int k = 0; k < n && kPaletteBase + k < kPaletteEntries; ++k)
      if (row[kPaletteBase + k] == colour) return true;
    return false;
  };
  for (Rgb colour : {Rgb{0}, kWhite}) {
    // Example: at 4 bits with n = 15, black present and white missing, white goes to entry
    // kPaletteBase + 15 and n becomes 16. With n already 16, nothing is added.
    if (n < limit && !has(colour) && kPaletteBase + n < kPaletteEntries) {
      row[kPaletteBase + n] = colour;
      ++n;
    }
  }
}

void RebuildFromImage() {
  const IconRecord& ic = W().Icon();
  bool tooMany = false;
  int16_t x2 = static_cast<int16_t>(ic.Width - 1), y2 = static_cast<int16_t>(ic.Height - 1);
  int32_t count = 0;
  std::vector<Rgb> list;
  CountImageColors(true, tooMany, false, 0, 0, x2, y2, false, count, list);
}

// The common ending of every path that changes the icon.
void CommonEnding(Change& c) {
  Workspace& w = W();
  IconRecord& ic = w.Icon();
  RunStep(SortPalette);
  // A depth that already matches and was not remapped skips the store and the palette layout; for
  // example, 8 to 8 only sorts and checks the alpha.
  if (ic.BitCount != c.newDepth || c.remapped) {
    Step([] { StoreWorkPictures(QStringLiteral("Pic_Icons")); });
    ic.BitCount = static_cast<int16_t>(c.newDepth);
    // At 24 bits the panel is laid out with the default palette (useDefaults); palette depths use
    // the slot's own sorted row.
    if (c.newDepth == 24) {
      Step([] { SetColorPalette(false, true); });
    } else {
      RunStep(SortPalette);
      Step([] { SetColorPalette(false, false); });
    }
    MarkEdited();
    RunStep(SetXpCopySize);
    RunStep(ShowXpControls);
  }
  if (c.oldDepth != 32 && ic.BitCount == 32) {
    // The alpha from the mask: transparent pixels alpha 0, the rest 255.
    // The alpha rules a 32-bit image, which has no inverted pixels: they
    // become the transparent pixels the file will hold.
    Picture alpha(w.Pic_Mask.Width(), w.Pic_Mask.Height());
    bool inverted = false;
    for (int y = 0; y < alpha.Height(); ++y) {
      uint32_t* a = alpha.Row(y);
      const uint32_t* m = w.Pic_Mask.Row(y);
      uint32_t* img = y < w.Pic_Image.Height() ? w.Pic_Image.Row(y) : nullptr;
      for (int x = 0; x < alpha.Width(); ++x) {
        const bool clear = IsWhite(FromQRgb(m[x]));
        // The alpha picture holds the grey 255 - alpha: white (0xFFFFFFFF) where the mask is
        // clear, black where the pixel is opaque.
        a[x] = clear ? 0xFFFFFFFFu : 0xFF000000u;
        if (clear && img && x < w.Pic_Image.Width() && (img[x] & 0x00FFFFFFu) == 0x00FFFFFFu) {
          img[x] = 0xFF000000u;
          inverted = true;
        }
      }
    }
    w.Pic_TempXP = alpha;
    w.Imag_XpCopy[1] = alpha;
    if (inverted) {
      w.ImageImageTemp[w.CurIndex].Assign(w.Pic_Image.Image());
      Step([] { StoreWorkPictures(QStringLiteral("Pic_Icons")); });
      RedrawIcon();
    }
  } else if (c.oldDepth == 32 && c.alphaDropped) {
    RemoveAlphaFile(w.CurIndex);
    Picture& xp = w.Pic_TempXP;
    xp.BackColor = kWhite;
    xp.Cls();
    w.Imag_XpCopy[1] = xp;
  }
  SetBusyPointer(false);
}

void ToMonochrome(Change& c) {
  Workspace& w = W();
  TakeUndoLevel();
  MarkEdited();
  // From 32 bits, Dialog5 first turns the chosen channel into the colours, so the black-and-white
  // conversion works on those colours.
  if (c.oldDepth == 32) {
    ChannelDialog();
    // Nothing of the alpha outlives the way out of 32 bits.
    c.alphaDropped = true;
  }
  // The two-entry palette, black then white, is in place before the conversion runs.
  w.Icon().ColorsUsed = 2;
  w.Palette()[kPaletteBase] = 0;
  w.Palette()[kPaletteBase + 1] = kWhite;
  RunStep(ConvertToBlackAndWhite);
  // The slot keeps the converted picture.
  w.ImageImageTemp[w.CurIndex].Assign(w.Pic_Image.Image());
  w.ImageMaskTemp[w.CurIndex].Assign(w.Pic_Mask.Image());
  CommonEnding(c);
}

void Leave32(Change& c) {
  IconRecord& ic = W().Icon();
  TakeUndoLevel();
  MarkEdited();
  ChannelDialog();
  ic.BitCount = 24;
  // 16777216 is 2^24, the colour count used for both true-colour depths.
  ic.ColorsUsed = 16777216;
  RunStep(SetXpCopySize);
  RunStep(ShowXpControls);
  c.alphaDropped = true;
  CommonEnding(c);
}

void Enter32(Change& c) {
  IconRecord& ic = W().Icon();
  TakeUndoLevel();
  MarkEdited();
  ic.BitCount = 32;
  ic.ColorsUsed = 16777216;
  RunStep(SetXpCopySize);
  RunStep(ShowXpControls);
  CommonEnding(c);
}

void RaisePalette(Change& c) {
  IconRecord& ic = W().Icon();
  TakeUndoLevel();
  Step(RebuildFromImage);
  int32_t n = ic.ColorsUsed;
  // Raising the depth keeps every colour; black and white are added only while the new depth has
  // room.
  CompleteBlackAndWhite(n, Power2(c.newDepth));
  ic.ColorsUsed = n;
  CommonEnding(c);
}

// Cancel in the too-many-colours dialog: palette, depth, count and list
// return, and so do the pictures the channel dialog converted.
void GiveBack(Change& c) {
  Workspace& w = W();
  IconRecord& ic = w.Icon();
  for (size_t k = 0; k < c.snapshot.palette.size(); ++k)
    w.Palette()[kPaletteBase + static_cast<int>(k)] = c.snapshot.palette[k];
  ic.BitCount = c.snapshot.bitCount;
  ic.ColorsUsed = c.snapshot.colorsUsed;
  if (c.pictures.taken) {
    w.Pic_Image = c.pictures.image;
    w.Pic_Mask = c.pictures.mask;
    w.ImageImageTemp[w.CurIndex] = c.pictures.storedImage;
    w.ImageMaskTemp[w.CurIndex] = c.pictures.storedMask;
    w.Pic_TempImage = c.pictures.image;
    w.Pic_TempMask = c.pictures.mask;
    RedrawIcon();
  }
  Step([] { SetColorPalette(false, false); });
  w.IsLoading = true;
  Step([] { DocCalls().SetComboSizeColor(); });
  w.IsLoading = false;
  DepthChanging() = false;
  SetBusyPointer(false);
}

void LowerToPalette(Change& c) {
  Workspace& w = W();
  IconRecord& ic = w.Icon();
  if (c.oldDepth == 32) {
    TakeUndoLevel();
    // From 32 bits the channel dialog runs first, and the pictures are kept so that a Cancel can
    // restore them.
    ChannelDialog(&c.pictures);
  }
  int16_t count = 0;
  int limit = 0;
  // TooManyColors stops counting at limit + 1, so count <= limit means every colour fits.
  TooManyColors(c.newDepth, count, limit);
  SetBusyPointer(false);
  c.alphaDropped = true;
  if (count <= limit) {
    TakeUndoLevel();
    Step(RebuildFromImage);
    int32_t n = count;
    CompleteBlackAndWhite(n, Power2(c.newDepth));
    ic.ColorsUsed = n;
    CommonEnding(c);
    return;
  }
  // Dialog3 is shown again until a choice ends the loop. Choice 1 rebuilds the palette and asks
  // again while colours are still too many; choice 2 remaps to the full palette of the new depth;
  // any other value gives everything back.
  for (;;) {
    DepthChanging() = true;
    Step([] { Shell().SetPic_EditP(false, true); });
    Step(ShowDialog3);
    Step([] { Shell().SetPic_EditP(false, false); });
    const int choice = ic.TooManyChoice;
    if (choice == 1) {
      SetBusyPointer(true);
      TakeUndoLevel();
      MarkEdited();
      bool still = false;
      Step([&] {
        int16_t x2 = static_cast<int16_t>(ic.Width - 1), y2 = static_cast<int16_t>(ic.Height - 1);
        int32_t n = 0;
        std::vector<Rgb> list;
        CountImageColors(true, still, false, 0, 0, x2, y2, false, n, list);
      });
      RunStep(ClearColorPalette);
      Step([] { SetColorPalette(false, false); });
      c.paletteRebuilt = true;
      SetBusyPointer(false);
      // When still comes back false the change ends here; otherwise the loop shows Dialog3 again.
      if (!still) {
        DepthChanging() = false;
        CommonEnding(c);
        return;
      }
      continue;
    }
    if (choice == 2) {
      SetBusyPointer(true);
      TakeUndoLevel();
      MarkEdited();
      if (!c.paletteRebuilt) Step(RebuildFromImage);
      ic.BitCount = static_cast<int16_t>(c.newDepth);
      // The palette count is set to the depth's full size, for example 256 for 8 bits, before the
      // image is mapped onto it.
      ic.ColorsUsed = static_cast<int32_t>(Power2(c.newDepth));
      Step([] { RemapToPalette(true); });
      SetBusyPointer(false);
      c.remapped = true;
      DepthChanging() = false;
      CommonEnding(c);
      return;
    }
    // Cancel, and the dialog closed with its close box.
    GiveBack(c);
    return;
  }
}

}  // namespace

void TooManyColors(int targetDepth, int16_t& count, int& limit) {
  const Workspace& w = W();
  limit = targetDepth == 4 ? 16 : 256;
  // 0 is seeded into the set, so black is counted once, as the first colour, even when no pixel
  // uses it.
  std::unordered_set<uint32_t> seen{0u};
  count = 1;  // black, whether the image uses it or not
  const int iw = std::min(w.Pic_Image.Width(), w.Pic_Mask.Width());
  const int ih = std::min(w.Pic_Image.Height(), w.Pic_Mask.Height());
  for (int y = 0; y < ih; ++y) {
    const uint32_t* img = w.Pic_Image.Row(y);
    const uint32_t* msk = w.Pic_Mask.Row(y);
    for (int x = 0; x < iw; ++x) {
      const uint32_t c = img[x] & 0x00FFFFFFu;
      // Black under a white mask is a transparent pixel and is not counted; any other colour under
      // a white mask is counted.
      if (c == 0 && IsWhite(FromQRgb(msk[x]))) continue;
      if (!seen.insert(c).second) continue;
      ++count;
      // Counting stops at limit + 1 (for example, the 17th colour at 4 bits), which is enough for
      // the caller's count > limit test.
      if (count > limit) return;
    }
  }
}

void ConvertToBlackAndWhite() {
  Workspace& w = W();
  DepthToMonochrome() = true;
  DepthChanging() = true;
  w.EffectID = kBlackAndWhite;
  // The selection is switched off before RunEffect, so the effect runs with no active selection.
  w.SelActive = kFalse;
  RestoreTempPictures();
  double strength = 1.25;
  RunEffect(strength);
  w.EffectID = -1;
  // The runner drew no outline for the dropped selection; none is drawn here.
  if (w.SelActive == kTrue) Step([] { DrawSelectionRect(false); });
  DepthChanging() = false;
  DepthToMonochrome() = false;
}

void ComboColor_Click() {
  Workspace& w = W();
  // A locked depth list ignores the click entirely. IsLoading is checked only after ClikTool, so a
  // change of the list during loading still runs ClikTool.
  if (w.Icon().DepthComboLock) return;
  Step([] { DocCalls().ClikTool(QString()); });
  if (w.IsLoading) return;
  SetBusyPointer(true);
  Change c;
  const IconRecord& ic = w.Icon();
  c.oldDepth = ic.BitCount;
  c.newDepth = SelectedComboDepth();
  c.snapshot.bitCount = ic.BitCount;
  c.snapshot.colorsUsed = ic.ColorsUsed;
  for (int e = kPaletteBase; e <= 273; ++e) c.snapshot.palette.push_back(w.Palette()[e]);
  Step([] { DocCalls().CopyPasteMoveEnd1(true); });

  const int o = c.oldDepth, n = c.newDepth;
  // Monochrome is chosen first for any old depth, including 1 to 1. The pairs 24 to 24 and 32 to
  // 32 match no branch and only get the snapshot and the flag reset.
  try {
    if (n == 1) ToMonochrome(c);
    else if (o == 32 && n == 24) Leave32(c);
    else if (o == 24 && n == 32) Enter32(c);
    else if ((o == 1 && (n == 4 || n == 8)) || (o == 4 && n == 8)) RaisePalette(c);
    else if (o < 24 && n >= 24) {
      // Palette to true colour: CommonEnding alone sets the depth, and builds the alpha from the
      // mask when the new depth is 32.
      TakeUndoLevel();
      CommonEnding(c);
    } else if ((o == 4 || o == 8) && n == o) CommonEnding(c);
    else if ((o == 8 && n == 4) || (o >= 24 && (n == 4 || n == 8))) LowerToPalette(c);
  } catch (const std::exception&) {
    // The change stops where it got to.
  }
  // The channel dialog made the chosen channel the colours: the canvas shows
  // them at once, at the new depth.
  if (o == 32 && n != 32) RedrawIcon();
  DepthChanging() = false;
  DepthToMonochrome() = false;
  SetBusyPointer(false);
}

}  // namespace gly
