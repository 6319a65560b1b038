#include "colour/TooManyColours.h"

#include <algorithm>
#include <deque>
#include <list>

#include "document/DocumentCalls.h"
#include "document/SharedProcs.h"
#include "document/Undo.h"
#include "document/Workspace.h"
#include "canvas/FloatingBlockFlags.h"
#include "colour/Alpha.h"
#include "colour/ColourPanel.h"
#include "colour/ColourValues.h"
#include "colour/DepthFlags.h"
#include "colour/MouseColours.h"
#include "colour/ShellServices.h"
#include "document/ComboSizeColor.h"
#include "document/MenuState.h"
#include "effects/EditRect.h"
#include "gradient/Dialog3DState.h"
#include "gradient/GradientColor.h"
#include "iconfile/ImportFlags.h"

namespace gly {

namespace {

constexpr int32_t kCountLimit = 32767;
constexpr int kMaxPaletteColours = 256;

// A small open-addressing map from a colour (24 bits) to a list position.
class ColourIndex {
 public:
  explicit ColourIndex(size_t expected) {
    size_t size = 64;
    while (size < expected * 2) size <<= 1;
    keys_.assign(size, kEmpty);
    values_.assign(size, 0);
    mask_ = size - 1;
  }
  // The position stored for the colour, or -1.
  int Find(uint32_t colour) const {
    for (size_t i = Hash(colour);; i = (i + 1) & mask_) {
      if (keys_[i] == colour) return values_[i];
      if (keys_[i] == kEmpty) return -1;
    }
  }
  // Stores a position for a colour not stored yet (the first one stays).
  void Insert(uint32_t colour, int position) {
    if (used_ * 2 >= keys_.size()) Grow();
    size_t i = Hash(colour);
    for (; keys_[i] != kEmpty; i = (i + 1) & mask_)
      if (keys_[i] == colour) return;
    keys_[i] = colour;
    values_[i] = position;
    ++used_;
  }

 private:
  static constexpr uint32_t kEmpty = 0xFFFFFFFFu;  // no colour has all 32 bits set
  size_t Hash(uint32_t c) const { return (c * 2654435761u) & mask_; }
  void Grow() {
    std::vector<uint32_t> keys = std::move(keys_);
    std::vector<int> values = std::move(values_);
    keys_.assign(keys.size() * 2, kEmpty);
    values_.assign(keys.size() * 2, 0);
    mask_ = keys_.size() - 1;
    used_ = 0;
    for (size_t i = 0; i < keys.size(); ++i)
      if (keys[i] != kEmpty) Insert(keys[i], values[i]);
  }
  std::vector<uint32_t> keys_;
  std::vector<int> values_;
  size_t mask_ = 0;
  size_t used_ = 0;
};

inline Rgb WordToRgb(uint32_t word) { return FromQRgb(word); }
// The image colour of an inverted pixel (under a white mask).
constexpr Rgb kInvertedWhite = 0xFFFFFF;
inline bool WhiteWord(uint32_t w) {
  return ((w >> 16) & 0xFF) > 220 && ((w >> 8) & 0xFF) > 220 && (w & 0xFF) > 220;
}

int UsedColours() { return std::clamp<int32_t>(W().Icon().ColorsUsed, 0, kMaxPaletteColours); }

void RedrawWholeIcon() {
  const IconRecord& ic = W().Icon();
  Shell().RefreshRegion(0, 0, ic.Width - 1, ic.Height - 1);
}

// The rectangle of icon pixels, clipped into the pictures.
struct Area {
  int x1 = 0, y1 = 0, x2 = -1, y2 = -1;
};
Area ClipArea(int x1, int y1, int x2, int y2) {
  const Workspace& w = W();
  const int wMax = std::min(w.Pic_Image.Width(), w.Pic_Mask.Width()) - 1;
  const int hMax = std::min(w.Pic_Image.Height(), w.Pic_Mask.Height()) - 1;
  return Area{std::max(x1, 0), std::max(y1, 0), std::min(x2, wMax), std::min(y2, hMax)};
}

Area WholeIcon() {
  const IconRecord& ic = W().Icon();
  return ClipArea(0, 0, ic.Width - 1, ic.Height - 1);
}

Area EditArea() {
  int16_t x1, y1, x2, y2;
  GetEditRect(x1, y1, x2, y2);
  return ClipArea(x1, y1, x2, y2);
}

}  // namespace

// ------------------------------------------------------------ counting ----

void OrderByCount(std::vector<Rgb>& colours, std::vector<int32_t>& counts) {
  // The exchange rule: for i = 2 .. n-1 and j = 1 .. i-1, whenever the count
  // at i is greater than the count at j, the two exchange places.  The
  // positions 1 .. i-1 are then always ordered, most used first, and taking
  // position i in works on runs of equal counts: the colour joins the end
  // of the run of its count, and every run of a smaller count passes its
  // first colour to its end.  Worked on runs, the order comes out the same
  // in a fraction of the exchanges.
  const size_t n = colours.size();
  if (n < 3) return;
  struct Run {
    int32_t count;
    std::deque<Rgb> colours;
  };
  std::list<Run> runs;  // most used first
  runs.push_back(Run{counts[1], {colours[1]}});
  for (size_t i = 2; i < n; ++i) {
    const int32_t v = counts[i];
    auto it = runs.begin();
    while (it != runs.end() && it->count > v) ++it;
    if (it != runs.end() && it->count == v) {
      it->colours.push_back(colours[i]);
      ++it;
    } else {
      runs.insert(it, Run{v, {colours[i]}});
    }
    for (; it != runs.end(); ++it) {
      if (it->colours.size() > 1) {
        it->colours.push_back(it->colours.front());
        it->colours.pop_front();
      }
    }
  }
  size_t p = 1;
  for (const Run& r : runs)
    for (Rgb c : r.colours) {
      colours[p] = c;
      counts[p] = r.count;
      ++p;
    }
}

void CountImageColors(bool rebuild, bool& tooMany, bool useRect, int16_t x1, int16_t y1, int16_t& x2,
                      int16_t& y2, bool countOnly, int32_t& count, std::vector<Rgb>& colorList) {
  Workspace& w = W();
  IconRecord& ic = w.Icon();
  const int bits = std::min<int>(ic.BitCount, 24);
  SetBusyPointer(true);
  const int capacity = std::max(static_cast<int>(ic.Width) * ic.Height, 256);
  colorList.assign(static_cast<size_t>(capacity) + 19, 0);
  std::vector<int32_t> counts(static_cast<size_t>(capacity) + 19, 0);

  if (x2 < 0) x2 = 0;
  if (x2 > ic.Width - 1) x2 = static_cast<int16_t>(std::max(ic.Width - 1, 0));
  if (y2 < 0) y2 = 0;
  if (y2 > ic.Height - 1) y2 = static_cast<int16_t>(std::max(ic.Height - 1, 0));

  int limitBits = bits;
  if (DepthChanging()) limitBits = std::min<int>(SelectedComboDepth(), 24);
  const long long limit = 1LL << (DepthChanging() ? limitBits : bits);

  PaletteRow& row = w.Palette();
  int n;
  Area area;
  if (rebuild || countOnly) {
    for (int e = kPaletteBase; e <= 273; ++e) row[e] = kNoColour;
    row[kPaletteBase] = 0;
    n = 1;
    area = WholeIcon();
  } else {
    n = UsedColours();
    if (useRect && w.EffectID == -1) area = ClipArea(x1, y1, x2, y2);
    else if (w.EffectID >= 0 && w.SelActive) area = EditArea();
    else area = WholeIcon();
  }
  ColourIndex index(static_cast<size_t>(std::min(capacity, 65536)) + 300);
  for (int k = 0; k < n; ++k) {
    colorList[18 + k] = row[kPaletteBase + k];
    index.Insert(static_cast<uint32_t>(colorList[18 + k]), 18 + k);
  }

  bool full = false, invertedSeen = false;
  for (int y = area.y1; y <= area.y2 && !full; ++y) {
    const uint32_t* img = w.Pic_Image.Row(y);
    const uint32_t* msk = w.Pic_Mask.Row(y);
    for (int x = area.x1; x <= area.x2; ++x) {
      const Rgb c = WordToRgb(img[x]);
      if (c == 0 && WhiteWord(msk[x])) continue;  // transparent
      if (c == kInvertedWhite && WhiteWord(msk[x])) invertedSeen = true;
      const int at = index.Find(static_cast<uint32_t>(c));
      if (at >= 0) {
        if (counts[at] < kCountLimit) ++counts[at];
        continue;
      }
      colorList[18 + n] = c;
      counts[18 + n] = 1;
      index.Insert(static_cast<uint32_t>(c), 18 + n);
      ++n;
      if (n > limit) tooMany = true;
      if (n > capacity) {
        full = true;
        break;
      }
    }
  }

  if (countOnly) {
    count = n;
    SetBusyPointer(false);
    return;
  }
  if (rebuild) {
    std::vector<Rgb> c(colorList.begin() + 18, colorList.begin() + 18 + n);
    std::vector<int32_t> k(counts.begin() + 18, counts.begin() + 18 + n);
    OrderByCount(c, k);
    std::copy(c.begin(), c.end(), colorList.begin() + 18);
    // Inverted pixels need white in the table, as transparent ones need
    // black first: white keeps the last place when its count would cut it.
    const long long kept = std::min<long long>({n, 1LL << bits, kMaxPaletteColours});
    const auto first = colorList.begin() + 18, last = first + n;
    const auto white = std::find(first, last, kInvertedWhite);
    if (invertedSeen && kept >= 2 && white != last && white - first >= kept)
      std::rotate(first + (kept - 1), white, white + 1);
  }
  n = static_cast<int>(std::min<long long>({n, 1LL << bits, kMaxPaletteColours}));
  ic.ColorsUsed = n;
  for (int k = 0; k < n; ++k) row[kPaletteBase + k] = colorList[18 + k];
  SetBusyPointer(false);
}

// ----------------------------------------------------------- remapping ----

void RemapToPalette(bool wholeIcon) {
  Workspace& w = W();
  SetBusyPointer(true);
  ColourGroups groups;
  ClassifyPalette(groups);
  w.Pic_TempImage.Assign(w.Pic_Image.Image());
  w.Pic_TempMask.Assign(w.Pic_Mask.Image());
  const Area area = wholeIcon ? WholeIcon() : EditArea();

  const PaletteRow& row = w.Palette();
  const int used = UsedColours();
  ColourIndex inPalette(static_cast<size_t>(used) + 16);
  for (int k = 0; k < used; ++k) inPalette.Insert(static_cast<uint32_t>(row[kPaletteBase + k]), k);
  // The nearest colour of each colour met, searched once.
  ColourIndex searched(1024);
  std::vector<Rgb> nearestOf;

  // Each pixel is settled on its own, so the rows may be walked in turn.
  const Picture& image = w.Pic_Image;
  const Picture& mask = w.Pic_Mask;
  for (int y = area.y1; y <= area.y2; ++y) {
    const uint32_t* imgRow = image.Row(y);
    const uint32_t* mskRow = mask.Row(y);
    uint32_t* outRow = w.Pic_TempImage.Row(y);
    for (int x = area.x1; x <= area.x2; ++x) {
      const uint32_t m = mskRow[x];
      if (WhiteWord(m)) continue;
      const Rgb c = WordToRgb(imgRow[x]);
      if (inPalette.Find(static_cast<uint32_t>(c)) >= 0) continue;
      Rgb nearest;
      const int at = searched.Find(static_cast<uint32_t>(c));
      if (at >= 0) {
        nearest = nearestOf[static_cast<size_t>(at)];
      } else {
        int16_t entry = 0;
        nearest = c;
        FindNearestInGroup(c, entry, nearest, groups);
        searched.Insert(static_cast<uint32_t>(c), static_cast<int>(nearestOf.size()));
        nearestOf.push_back(nearest);
      }
      if (nearest != c) outRow[x] = ToQRgb(nearest);
    }
  }
  w.Pic_Image.Assign(w.Pic_TempImage.Image());
  RedrawWholeIcon();
  SetBusyPointer(false);
}

namespace {

void RebuildPalette(bool redraw, bool ownLevel);

// CollectImageColors; a full table is rebuilt with a level of its own only
// when ownLevel (an edit that took its level before it drew has none to take).
// Without rebuild a full table stays as it is and false says so.
bool CollectColours(bool ownLevel, bool rebuild = true) {
  Workspace& w = W();
  IconRecord& ic = w.Icon();
  if (ic.BitCount != 4 && ic.BitCount != 8) return true;
  SetBusyPointer(true);
  PaletteRow& row = w.Palette();
  const int capacity = 1 << ic.BitCount;
  if (ic.ColorsUsed < 0) ic.ColorsUsed = 0;
  ColourIndex known(300);
  for (int k = 0; k < UsedColours(); ++k) known.Insert(static_cast<uint32_t>(row[kPaletteBase + k]), k);
  const Area area = WholeIcon();
  for (int y = area.y2; y >= area.y1; --y) {
    const uint32_t* img = w.Pic_Image.Row(y);
    const uint32_t* msk = w.Pic_Mask.Row(y);
    for (int x = area.x1; x <= area.x2; ++x) {
      const Rgb c = WordToRgb(img[x]);
      // Of the pixels under a white mask only the inverted ones take a
      // colour: the white their file entry needs.
      if (WhiteWord(msk[x]) && c != kInvertedWhite) continue;
      // Black is collected only where the mask is exactly black.
      if (c == 0 && (msk[x] & 0xFFFFFF) != 0) continue;
      if (known.Find(static_cast<uint32_t>(c)) >= 0) continue;
      if (ic.ColorsUsed >= capacity) {
        if (rebuild) RebuildPalette(true, ownLevel);
        SetBusyPointer(false);
        return false;
      }
      row[kPaletteBase + ic.ColorsUsed] = c;
      known.Insert(static_cast<uint32_t>(c), ic.ColorsUsed);
      ++ic.ColorsUsed;
    }
  }
  SetBusyPointer(false);
  return true;
}

void RebuildPalette(bool redraw, bool ownLevel) {
  Workspace& w = W();
  IconRecord& ic = w.Icon();
  if (ic.BitCount == 4 || ic.BitCount == 8) {
    SetBusyPointer(true);
    if (ownLevel && !ImportDialogOn()) Shell().SaveGetUndo(QStringLiteral("SAVE"), false, false);
    bool tooMany = false;
    int16_t x2 = static_cast<int16_t>(ic.Width - 1), y2 = static_cast<int16_t>(ic.Height - 1);
    int32_t count = 0;
    std::vector<Rgb> list;
    CountImageColors(true, tooMany, false, 0, 0, x2, y2, false, count, list);
    // Black keeps the first place, for the transparent pixels, even when no
    // pixel shows it: the least used colours that found no place then show
    // their nearest palette colour at once, as the saved file will hold them.
    if (tooMany) RemapToPalette(true);
    StoreWorkPictures(QStringLiteral("Pic_Icons"));
    SortPalette();
    ClearColorPalette();
    SetColorPalette(false, false);
    MarkEditedSinceUndo();
    SetIconChanged(true);
    SetBusyPointer(false);
  } else if ((ic.BitCount == 24 || ic.BitCount == 32) && redraw) {
    ClearColorPalette();
    SetColorPalette(false, true);
  }
}

}  // namespace

void CollectImageColors() { CollectColours(true); }

bool CollectImageColorsUnlessFull() { return CollectColours(false, false); }

void RebuildPallette(bool redraw) { RebuildPalette(redraw, true); }

void SetFirstBlackColor(bool redraw) {
  Workspace& w = W();
  IconRecord& ic = w.Icon();
  PaletteRow& row = w.Palette();
  if (row[kPaletteBase] == 0) return;
  const int used = UsedColours();
  bool placed = false;
  for (int k = 1; k < used && !placed; ++k) {
    if (row[kPaletteBase + k] == 0) {
      row[kPaletteBase + k] = row[kPaletteBase];
      placed = true;
    }
  }
  // A palette icon's table holds 2^bits colours (a true-colour slot's row,
  // the panel's default palette, 256).
  const int capacity = ic.BitCount == 1 || ic.BitCount == 4 || ic.BitCount == 8 ? 1 << ic.BitCount : kMaxPaletteColours;
  if (!placed && used < capacity) {
    row[kPaletteBase + used] = row[kPaletteBase];
    ic.ColorsUsed = used + 1;
  }
  // A full table without black gives up its first colour for black; the
  // colours collected when the icon is opened or saved then meet that
  // colour's pixels and rebuild the table, and what no entry keeps takes
  // its nearest colour on the canvas too.
  row[kPaletteBase] = 0;
  if (redraw) SetColorPalette(false, false);
}

// ------------------------------------------------------------ deciding ----

void HandleTooManyColors(int16_t button, Rgb newColor, bool full, bool wholeIcon, bool pastedBlock,
                         bool blockMoved, bool canvasEdit) {
  Workspace& w = W();
  const int slot = w.CurIndex + 1;
  auto icon = [&]() -> IconRecord& { return w.IconInfo[slot]; };
  if (icon().BitCount == 24) return;
  if (newColor == -1 && button >= 1 && button <= 4) newColor = w.CurrentColors[button - 1];
  int16_t& pending = PaletteFullPending();

  // Adds the new colour; true when the palette was full.  A transparent
  // colour is never put into a palette.
  auto addNewColour = [&]() {
    bool isNew = false, isFull = full;
    if (newColor < 0) return icon().BitCount >= 24 ? full : false;
    AddPaletteColor(newColor, isNew, isFull);
    return isFull;
  };

  bool tooMany = false;
  bool singleColourEffect = false;
  if (canvasEdit || w.EffectID == -1 || pending) {
    // A pasted block (a paste, a screen capture) brings its colours
    // whatever tool is current: only whether they fit counts.
    if (pastedBlock) tooMany = full;
    else if (w.CurrentTool == 2 && BucketGradient().FillOn != 0) tooMany = full;
    else if (full && pending) tooMany = true;
    else if ((w.CurrentTool >= 1 && w.CurrentTool <= 7) || w.CurrentTool == 20) tooMany = addNewColour();
    else tooMany = full && (pastedBlock || w.CurrentTool == 21 || Dialog3DState().Visible);
  } else {
    const int e = w.EffectID;
    if (e == 3 || e == 4 || e == 12 || e == 30 || e == 116) {
      tooMany = addNewColour();
      singleColourEffect = true;
    } else {
      tooMany = full;
    }
  }

  if (!tooMany) {
    ShowMouseColors();
    SetColorPalette(false, false);
    icon().TooManyChoice = 0;
    return;
  }

  int choice = 0;
  if (icon().TooManyNoAsk) {
    // The remembered answer: the most similar palette colours.
    if (!pastedBlock && w.CurrentTool != 21) {
      if (pending) {
        if (TextGradientColor().GradientOn == 0) SetMouseButtonColor(button, newColor, true);
        else RemapToPalette(wholeIcon);
        pending = 0;
      } else {
        SetMouseButtonColor(button, newColor, false);
      }
    } else {
      RemapToPalette(wholeIcon);
    }
  } else {
    for (;;) {
      SetBusyPointer(false);
      Shell().SetPic_EditP(false, true);
      ShowDialog3();
      Shell().SetPic_EditP(false, false);
      choice = icon().TooManyChoice;
      if (choice != 1) break;
      // Erase the colours that are not used; when the image still holds
      // more than the depth allows, ask again (answer 1 is then disabled).
      bool still = false;
      int16_t x2 = static_cast<int16_t>(icon().Width - 1), y2 = static_cast<int16_t>(icon().Height - 1);
      int32_t count = 0;
      std::vector<Rgb> list;
      CountImageColors(true, still, false, 0, 0, x2, y2, false, count, list);
      ClearColorPalette();
      SetColorPalette(false, false);
      if (!still) break;
    }
    switch (choice) {
      case 2:
        if ((pastedBlock || w.CurrentTool == 21 || w.EffectID != -1) && !singleColourEffect && !pending) {
          RemapToPalette(wholeIcon);
          ClearColorPalette();
          SetColorPalette(false, false);
        } else if (pending) {
          if (TextGradientColor().GradientOn == 0) {
            SetMouseButtonColor(button, newColor, true);
          } else {
            RemapToPalette(wholeIcon);
            ClearColorPalette();
            SetColorPalette(false, false);
          }
          pending = 0;
        } else {
          SetMouseButtonColor(button, newColor, wholeIcon);
        }
        break;
      case 3: {
        IconRecord& ic = icon();
        if (ic.BitCount == 1) ic.BitCount = 4;
        else if (ic.BitCount == 4) ic.BitCount = 8;
        else if (ic.BitCount == 8) ic.BitCount = 24;
        ic.DepthComboLock = kTrue;
        DocCalls().SetComboSizeColor();
        icon().DepthComboLock = 0;
        break;
      }
      case 4:
        if (Dialog3DState().Visible && Dialog3DState().TakeBack) {
          // The 3D dialog puts back what it found when it loaded: the slot
          // stores and the one-step copies may already hold the try.
          Dialog3DState().TakeBack();
          Dialog3DState().CommandUndoEnabled = false;
          Dialog3DState().ApplyButtonEnabled = true;
        } else if ((pastedBlock && blockMoved) || w.EffectID >= 0 || pending) {
          DocCalls().MenuEditUndo();
          if (Dialog3DState().Visible) {
            Dialog3DState().CommandUndoEnabled = false;
            Dialog3DState().ApplyButtonEnabled = true;
          }
        } else {
          // The edit is taken back from the one-step copies.
          if (!w.ImageUndoImage.IsEmpty() && !w.ImageUndoMask.IsEmpty()) {
            w.Pic_Image.Assign(w.ImageUndoImage.Image());
            w.Pic_Mask.Assign(w.ImageUndoMask.Image());
            w.ImageImageTemp[w.CurIndex].Assign(w.Pic_Image.Image());
            w.ImageMaskTemp[w.CurIndex].Assign(w.Pic_Mask.Image());
            w.Pic_TempImage.Assign(w.Pic_Image.Image());
            w.Pic_TempMask.Assign(w.Pic_Mask.Image());
          }
          RedrawWholeIcon();
          Shell().SaveGetUndoPalette(NewestUndoBase(), QStringLiteral("GET"));
        }
        break;
      default:
        break;
    }
  }
  if (choice != 4) {
    StoreWorkPictures(QStringLiteral("Pic_Icons"));
    RedrawWholeIcon();
    // The gradient tool's commit leaves an overflowing gradient unmarked;
    // unless the answer took it back, it is a change like any other.
    if (canvasEdit && w.CurrentTool == 21) {
      SetIconChanged(true);
      MarkEditedSinceUndo();
    }
  }
  icon().TooManyChoice = 0;
}

void HandleTransparentStrokeColors(bool inverted) {
  if (W().Icon().BitCount == 24) return;
  // The stroke took its level before it drew: the table's rebuild belongs
  // to that edit, so that one Undo gives back picture and table together.
  if (inverted) CollectColours(false);
  ShowMouseColors();
  SetColorPalette(false, false);
  W().Icon().TooManyChoice = 0;
}

// ------------------------------------------------------------- Dialog3 ----

Dialog3Layout Dialog3FormLoad() {
  Workspace& w = W();
  IconRecord& ic = w.Icon();
  w.ModalFormOpen = true;
  Dialog3Layout d;
  d.option[0] = QStringLiteral("In the Color Palette, erase any colors that are not used.");
  if (ic.BitCount == 1) d.option[2] = QStringLiteral("Convert the color depth to 4 bits.");
  else if (ic.BitCount == 4) d.option[2] = QStringLiteral("Convert the color depth to 8 bits.");
  else d.option[2] = QStringLiteral("Convert the color depth to 24 bits.");
  if (DepthChanging()) {
    const int depth = std::min<int>(SelectedComboDepth(), 24);
    const QString n = QString::number(1LL << depth);
    d.label1 = QStringLiteral("The number of the used colors is beyond ") + n + QStringLiteral(".");
    d.optionEnabled[2] = false;
    d.option[1] =
        QStringLiteral("Replace the surplus colors with the ") + n + QStringLiteral(" frequently-used colors in the icon.");
    d.option[3] = QStringLiteral("Cancel");
  } else {
    const int depth = std::clamp<int>(ic.BitCount, 0, 24);
    d.label1 = QStringLiteral("The number of the used colors is beyond ") + QString::number(1LL << depth) +
               QStringLiteral(".");
    d.option[1] = QStringLiteral("Replace the surplus colors with the colors most similar within the pallette.");
    d.option[3] = QStringLiteral("Cancel the last operation.");
  }
  if (ic.TooManyChoice == 1) {
    d.selected = 1;
    d.optionEnabled[0] = false;
  }
  ic.TooManyNoAsk = 0;
  return d;
}

void Dialog3OkQuit(int selectedOption, bool dontShowNextTime) {
  IconRecord& ic = W().Icon();
  ic.TooManyChoice = static_cast<uint8_t>(std::clamp(selectedOption, 0, 3) + 1);
  if (dontShowNextTime) ic.TooManyNoAsk = kTrue;
  PasteFollowsPointer() = kTrue;
}

void Dialog3Unload(bool okPressed, bool answerDue, int selectedOption, bool dontShowNextTime) {
  if (!okPressed && answerDue) {
    selectedOption = 3;
    dontShowNextTime = false;
  }
  if (answerDue) Dialog3OkQuit(selectedOption, dontShowNextTime);
  W().ModalFormOpen = false;
}

std::function<void()>& Dialog3Runner() {
  static std::function<void()> runner;
  return runner;
}

void ShowDialog3() {
  if (Dialog3Runner()) {
    Dialog3Runner()();
    return;
  }
  const Dialog3Layout d = Dialog3FormLoad();
  Dialog3Unload(false, true, d.selected, false);
}

std::function<void()>& Dialog5Runner() {
  static std::function<void()> runner;
  return runner;
}

void ShowDialog5() {
  if (Dialog5Runner()) {
    Dialog5Runner()();
    return;
  }
  W().ModalFormOpen = true;
  Dialog5Convert(W().Icon().Channel);
}

}  // namespace gly
