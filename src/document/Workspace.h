#pragma once
// The document slots: ten icons open at once, their records, the working
// pictures of the current slot and the stores that keep every other slot.
//
// One Workspace lives for the whole run (W()); the main window owns it, every
// other area works on the current slot in place.  Arrays of eleven entries
// (IconInfo, PaletteTable rows) are indexed CurIndex + 1, arrays of ten
// entries CurIndex; every access is checked.
#include <QPoint>
#include <QString>
#include <cstdint>
#include <optional>

#include "document/Checked.h"
#include "platform/Picture.h"
#include "platform/Rgb.h"

namespace gly {

constexpr int kSlots = 10;
constexpr int kPaletteEntries = 275;  // entries 0..274 of a PaletteTable row
constexpr int kPaletteBase = 18;      // entry 18 + k is colour k of the slot
constexpr int16_t kTrue = -1;         // the 16-bit Boolean of records and files
constexpr int16_t kFalse = 0;
inline int16_t VbBool(bool b) { return b ? kTrue : kFalse; }

struct IconRecord {
  int16_t BitCount = 0;
  int16_t Width = 0;
  int16_t Height = 0;
  int32_t ColorsUsed = 0;
  int16_t TooManyNoAsk = 0;
  uint8_t TooManyChoice = 0;
  int16_t PasteColorCheck = 0;
  int16_t DepthComboLock = 0;
  uint8_t Channel = 0;  // 0 colour, 1 alpha, 2 composite
  uint8_t Kind = 0;     // 0 icon, 1 cursor, 2 animated cursor
  int16_t AniFrame = 0;
  int16_t AniFrames = 0;
  int16_t AniScroll = 0;
  uint8_t HotSpotX = 0;
  uint8_t HotSpotY = 0;
};

// A cursor's hot spot goes with its picture.  ScaleHotSpot: the picture was
// resampled from oldWidth x oldHeight onto the record's size; the hot spot
// is scaled the same way and kept on the picture.  TurnHotSpot: the whole
// square picture was turned a quarter, right (clockwise) or left.
// MirrorHotSpot: the whole picture was flipped left-right or top-bottom.
// SwingHotSpot: the whole picture was turned by `radians`, counter-clockwise
// on the screen, its pixel `from` landing on `to`; the hot spot `start` of
// the unturned picture is turned the same way to the nearest pixel and kept
// on the picture.
void ScaleHotSpot(IconRecord& ic, int oldWidth, int oldHeight);
void TurnHotSpot(IconRecord& ic, bool right);
void MirrorHotSpot(IconRecord& ic, bool horizontal);
void SwingHotSpot(IconRecord& ic, QPoint start, QPoint from, QPoint to, float radians);

struct OpenFileRecord {
  QString FileName = QStringLiteral("Untitled");
  QString FilePath;  // the folder, ending with the separator
  int16_t Changed = 0;
};

// Where an icon taken from inside another file came from.
struct IconSourceRecord {
  int16_t Taken = 0;
  QString SourcePath;
  int32_t Position = 0;  // 1-based position of the image's 40-byte header
  int32_t Length = 0;
  int16_t Width = 0;
  int16_t Height = 0;
  int16_t BitCount = 0;
};

using PaletteRow = Checked<int32_t, kPaletteEntries>;

struct Workspace {
  Workspace() { Pic_TempImage.Font = Pic_TempMask.Font = WindowTextFont(); }
  // ---- slots and records ----
  int16_t CurIndex = 0;
  Checked<IconRecord, 11> IconInfo;
  Checked<OpenFileRecord, kSlots> OpenFiles;
  Checked<PaletteRow, 11> PaletteTable;
  Checked<int16_t, kSlots> EditedSinceUndo;
  Checked<IconSourceRecord, kSlots> IconSource;
  Checked<Checked<int16_t, 2>, kSlots> SlotZoom;

  IconRecord& Icon() { return IconInfo[CurIndex + 1]; }
  const IconRecord& Icon() const { return IconInfo[CurIndex + 1]; }
  PaletteRow& Palette() { return PaletteTable[CurIndex + 1]; }
  OpenFileRecord& File() { return OpenFiles[CurIndex]; }

  // ---- working pictures of the current slot (one pixel per icon pixel) ----
  Picture Pic_Image;
  Picture Pic_Mask;
  Picture Pic_TempXP;                 // alpha as grey: 255 - alpha
  Checked<Picture, 2> Imag_XpCopy;    // 1: kept copy of Pic_TempXP; 0: last composite view
  Picture Pic_TempImage, Pic_TempMask;
  Picture Pic_Work, Pic_WorkMask;
  Picture Pic_Grid;                   // pattern under the canvas (icon size x zoom)
  Picture Pic_Edit;                   // the zoomed canvas (back buffer of the view)
  Picture Pic_EditP;                  // cover that freezes the canvas
  Picture ImageUndoImage, ImageUndoMask;
  Checked<Picture, 11> ImageImageTemp;  // slot stores; element 10 is the preview's scratch pair
  Checked<Picture, 11> ImageMaskTemp;
  Picture Pic_Icons;                  // scratch thumbnail
  Checked<Picture, kSlots> ImageIcon; // the open-icon strip cells

  // ---- canvas view shared with the redraw (the back buffer and its flags) ----
  Picture Pic_TranTemp;               // off-screen composition buffer of the canvas
  Picture Pic_EditTemp;               // back buffer of the background picture
  bool NoGridView = false;            // canvas below twice the icon: no pattern, no grid
  Rgb GridLineColor = RGB(190, 190, 190);
  Rgb GridDotColor = RGB(160, 160, 160);

  // ---- shared view and tool state ----
  int ZoomFactor = 8;
  int16_t CurrentTool = 0;
  int16_t LastDrawTool = 0;
  int16_t OutlinedTool = 0;
  int16_t PenSize = 1;
  Checked<Rgb, 4> CurrentColors{{{0, 0xFFFFFF, kNoColour, kNoColour}}};
  Rgb ColorDialogColor = 0;
  Rgb AlphaDrawColor = 0;
  int EffectID = -1;
  bool ModalFormOpen = false;
  bool IsLoading = false;

  // ---- selection (canvas pixels) and floating block ----
  int SelX1 = 0, SelY1 = 0, SelX2 = 0, SelY2 = 0;
  int SelOrgX1 = 0, SelOrgY1 = 0, SelOrgX2 = 0, SelOrgY2 = 0;
  int MarqueeX1 = 0, MarqueeY1 = 0, MarqueeX2 = 0, MarqueeY2 = 0;
  int16_t SelActive = 0, SelMoving = 0, PasteOn = 0, MoveOn = 0, PasteOpaque = 0;

  // ---- slot flags and memories ----
  int16_t SlotLoading = 0;
  int16_t LoadAllBusy = 0;
  std::optional<int> LastRedrawnSlot;  // empty at start
  std::optional<int> PrevActiveSlot;   // empty at start (counts as slot 0)

  // ---- the slot whose pictures the working pictures hold (set by the slot activation) ----
  int16_t WorkingSlot = 0;
};

// The workspace of this run.
Workspace& W();
// Starts over with a fresh workspace (the start of a run, and every test).
void ResetWorkspace();

// Select All is in force.
extern int16_t SelectAllOn;

// Start values of the slots (every slot 32 x 32, 24 bits, "Untitled"; the
// working pictures and stores 32 x 32).  The default palette rows are filled
// by InitDefaultPalettes.
void InitSlots();

// The sixteen standard colours, k = 0..15.
extern const Rgb kStandardColours[16];

// Moves pictures between the working pictures and the stores.
//   "Pic_Icons": compose the thumbnail, store the current slot.
//   "ImageUndoImage": the one-step copy of the image and mask.
void StoreWorkPictures(const QString& target, bool flag = false);
void RestoreWorkPictures(const QString& source, bool skip);
void RestoreTempPictures();

template <typename T>
void SwapVar(T& a, T& b) {
  T t = a;
  a = b;
  b = t;
}
inline void SwapInt(int& a, int& b) { SwapVar(a, b); }
struct RgbTriple {
  uint8_t b = 0, g = 0, r = 0;
};
inline void SwapRGB(RgbTriple& a, RgbTriple& b) { SwapVar(a, b); }

// Converts the selection between canvas pixels (SelX1..SelY2) and icon pixels.
void SelectionCoords(bool toIcon, int& x1, int& y1, int& x2, int& y2, bool ordered);
// Draws (or, drawn again, erases) the selection marquee on Pic_Edit.
void DrawSelectionRect(bool flag = false);
// Inverts the whole of a picture (the canvas flashing under a drag).
void InvertPictureArea(Picture& pic);

}  // namespace gly
