#pragma once
// The alpha channel of 32-bit icons and the channel views of the canvas.
//
// Pic_TempXP holds the alpha as a grey picture, grey = 255 - alpha (black
// opaque, white fully transparent).  Imag_XpCopy(1) is its kept copy and the
// authority: an edit first restores Pic_TempXP from it (SyncXpCopy 1) and
// afterwards keeps Pic_TempXP back into it (SyncXpCopy 2).  Imag_XpCopy(0)
// holds the last composite view.  Between slot switches the alpha lives in
// "Alpha-<slot>.bmp" in the program folder.
//
// A channel view (alpha or composite) is laid over Pic_Image for the time of
// a redraw.  While one lies there, Pic_Image does not hold the icon's
// colours; the real colours are kept aside, and every step that keeps or
// edits the pictures takes the view off first (SyncXpCopy in both
// directions, StoreXpPictures, SettleChannelView), so that a view never
// becomes the slot's colour picture unless ShowChannel is asked to commit it.
#include <QImage>
#include <QString>
#include <cstdint>
#include <vector>

#include "platform/Rgb.h"

namespace gly {

// ---- the composite blend ----
// Each of r, g, b becomes c + t * (192 - c) / 255, to the nearest whole
// number (t = 255 - alpha, the alpha picture's grey).
void BlendToGray(int t, uint8_t& r, uint8_t& g, uint8_t& b);
// The blend of colour with t taken from the red part of alphaColour.
void BlendWithAlpha(Rgb& result, Rgb alphaColour, Rgb colour);

// ---- files ----
// The alpha file of the current slot: AppFolder/Alpha-<CurIndex>.bmp.
QString AlphaFilePath();
// Keeps the alpha picture of a 32-bit slot in its alpha file (any mode but
// "GET") or loads it back ("GET"; unless noView, the composite view is built).
void SaveGetAlphaFile(const QString& mode, bool noView);
// Reads the alpha of a one-image icon file whose image is a PNG stream
// (256 x 256).  bitCount receives 24 for PNG colour types 0, 2 and 3 and 32
// for types 4 and 6.  previewMode paints the fully transparent pixels white
// into the import dialog's preview picture instead; noFile keeps the alpha
// file and the kept copy as they are.
void LoadPngAlpha(const QString& path, bool previewMode, bool noFile, int16_t& bitCount);
// Writes AppFolder/Xptemp.ico, a 24-bit version of a one-image 32-bit icon
// file at the current slot's size: the colours unchanged (previewMode clear)
// or blended by their alpha, white where the alpha is 0 (previewMode set).
// With previewMode clear the alpha goes into Pic_TempXP, and unless noFile
// into the alpha file and the kept copy.  False when the source could not be
// read or Xptemp.ico could not be written.
bool MakeXpPreviewIcon(const QString& path, bool previewMode, bool noFile);
// The bytes of such a 24-bit icon made from the bytes of the 32-bit one, for
// a width w and height h (missing source bytes count as zero).  alphaOut,
// when given, receives the alpha values (rows from the top).
QByteArray XpPreviewIconBytes(const QByteArray& source, int w, int h, bool previewMode,
                              std::vector<uint8_t>* alphaOut = nullptr);

// ---- views ----
// Builds the view of a channel in Pic_Image: 0 the colours, 1 the alpha as
// grey (fully transparent pixels black), 2 the composite.  With commit the
// view becomes the slot's colour picture.  Only for a 32-bit slot.
void ShowChannel(uint8_t channel, bool commit);
// Builds the composite view into Imag_XpCopy(0); Pic_Image keeps the colours.
void ApplyAlphaToView();
// keepImage: Pic_Image -> ImageImageTemp(CurIndex); keepMask: Pic_Mask ->
// ImageMaskTemp(CurIndex); restoreImage and restoreMask the other way.
void StoreXpPictures(bool keepImage, bool keepMask, bool restoreImage, bool restoreMask);
// 1: put the kept copy Imag_XpCopy(1) back into Pic_TempXP; any other value
// (callers pass 2): keep Pic_TempXP in Imag_XpCopy(1).  Only for a 32-bit
// slot.  Both directions first take a channel view off Pic_Image.
void SyncXpCopy(int mode);
// Takes a channel view off Pic_Image: the real colours come back.  Nothing
// when no view lies there.  The icon writer and the undo store call it
// before they read Pic_Image.
void SettleChannelView();
// True while a channel view lies over Pic_Image.
bool ChannelViewShown();
// Forgets a channel view without touching Pic_Image (a fresh run).
void ForgetChannelView();

// ---- commands and controls ----
// Returns a 32-bit slot to the colour channel and redraws.
void ResetXpTab();
// Shows the channel tabs and the alpha controls for a 32-bit slot only.
void ShowXpControls();
// The change-all-alpha command, run on the release of SliderRGB(5).
void ChangeAllAlphaData();
// The click of the channel tab strip: the slot's Channel follows the tab.
void TabStripXP_Click();

// ---- the channel-conversion dialog Dialog5 ----
// The conversion Dialog5 runs when it unloads: the chosen channel's view
// becomes the slot's colour picture; ModalFormOpen is cleared.
void Dialog5Convert(uint8_t chosenChannel);

}  // namespace gly
