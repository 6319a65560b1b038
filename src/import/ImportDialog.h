#pragma once
// What the import window "Import from..." does, without its widgets: the
// size options, the region rule, the preview of a region at the target size
// with its mask, the real-size window's layout, the picture import into the
// current slot, and the import of icons found in a file into the slots.
#include <QImage>
#include <QRect>
#include <QString>
#include <optional>
#include <vector>

#include "platform/Picture.h"
#include "platform/PictureControl.h"

namespace gly {

// The sides of the size options 0 to 6; option 7 is "Custom Size" and 8
// "256x256 (Vista)".
constexpr int kImportOptionSides[7] = {16, 32, 40, 48, 64, 72, 80};
constexpr int kCustomOption = 7;
constexpr int kVistaOption = 8;
// The option that matches an icon of width x height.
int SizeOptionFor(int width, int height);

// The end of a drag: whether it takes a new region.  Not when it is the
// region of the last preview, nor when it is 3 pixels or less wide or high.
bool RegionRebuilds(const PictureControl::Selection& selection,
                    const std::optional<PictureControl::Selection>& last);

// The preview of a region at the target size: scaled by the program's one
// scaler, or (dontResize) the region's top-left width x height pixels
// unscaled, over white where the region is smaller.
QImage RegionPreview(const QImage& region, int width, int height, bool dontResize);
// The mask that lines up with that preview: the region's mask scaled the
// same way, or cropped (then `unscaled`).  A target the size of the whole
// picture takes the whole picture's mask unscaled when the whole picture is
// the region.  White marks transparent pixels, black opaque ones.
QImage RegionPreviewMask(const QImage& regionMask, int width, int height, bool dontResize, bool& unscaled);

// The import's mask rule on the target's pixels.  Scaled: a mask pixel that
// is neither white nor black becomes opaque, with a white image pixel when
// it is above F3F3F3; every white mask pixel gets a black image pixel.
// Unscaled: only the white mask pixels get a black image pixel.
void ApplyImportMask(QImage& image, QImage& mask, bool unscaled);

// The real-size preview window while the import window is open, laid out
// for a target of width x height beside a dialog at dialogTwips (left, top,
// width, height in twips); the window then shows `preview` (it stays shown
// or hidden as it is).
void ShowImportPreviewWindow(const QImage& preview, int width, int height, const QRect& dialogTwips);

// A found icon (a one-image icon or cursor file) as a picture at its own
// size over `back`: its colours where it is opaque, blended by its alpha;
// inverted pixels as they show over `back` (InvertedOver).
// Null when the file holds no such image.  bitCount: its depth.
QImage FoundIconPicture(const QString& path, uint32_t backRgb, int* bitCount = nullptr);

// Removes leading blanks; a text of blanks only is left as it was.
void KillSp1(QString& text);
// Paints the GIF file's transparency into `picture` (white transparent,
// black opaque) under the busy pointer; hasTransparency: the GIF has a
// transparent colour.  False when the file cannot be read.
bool LoadGifMask(const QString& path, Picture& picture, bool& hasTransparency);

// The name of a colour depth in the window's labels: 1 "Monochrome", 4 "16
// Colors", 8 "256 Colors", 24 "True Colors", 32 "32-Bit Colors"; none else.
QString DepthName(int bitCount);

// Writes the preview into the current slot as a 24-bit icon of width x
// height, after an undo level, with a mask from `mask` (null: opaque)
// through the mask rule.  False, and nothing changed and no undo level
// taken, without a preview or below 2 x 2.
bool ImportPictureIntoSlot(const QImage& preview, const QImage& mask, bool maskUnscaled, int width, int height);

// Found icon n (1-based) of the last listing into the current slot, after
// an undo level; its source record follows ImportPath.  ok: it was opened.
void LoadExtractedIcon(int n, bool& ok);
// The current slot is named "Untitled" (its File-menu entry and the title).
void ResetSlotTitle();
// "Import Current Icon": found icon n into the current slot, which is
// marked changed when it received it.  True when it did.
bool ImportChosenIcon(int n);
// "Import Multi Icons": the selected found icons (selected[i] for icon
// i + 1) into consecutive slots from the current one, as many as there are
// slots left.  Only the slots that received an icon are marked changed; the
// slot that received the last becomes current.  Every selected icon that
// did not come in (no slot was left, or its slot kept its changes) is
// counted in a message (NotImportedText).  Returns how many came in.
int ImportSelectedIcons(const std::vector<bool>& selected);
// The message for `left` selected images that were not imported; noFreeSlot:
// the only reason was that no slot was left for them.
QString NotImportedText(int left, bool noFreeSlot);

}  // namespace gly
