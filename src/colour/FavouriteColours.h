#pragma once
// The favourite-colours strip Pic_FavColor: 128 cells over the lower left
// corner of the canvas viewport showing the colours of favocolor.pal in two
// pages (colours 0-127 and 128-255), with two arrows to turn the page.  A
// click makes a favourite the clicked button's colour; a double-click hides
// the strip.  Its place and visibility are Ctl().Pic_FavColor (in the
// viewport's pixels); the window paints the cells from here.
#include <QByteArray>
#include <QString>
#include <array>
#include <functional>

#include "document/Checked.h"
#include "document/EditorControls.h"
#include "platform/Rgb.h"

namespace gly {

constexpr int kFavouriteCells = 128;
constexpr int kFavouriteStripWidth = 81, kFavouriteStripHeight = 161;

struct FavouriteStrip {
  // Shape06(0..127): the fills of the cells, numbered row by row.
  Checked<Rgb, kFavouriteCells> Shape06{};
  bool Built = false;  // FavoriteStripBuilt
  // ImageArrow0(0) back and (1) forward: places (viewport pixels), enabled.
  Checked<ControlBox, 2> Arrow{};
  Checked<bool, 2> ArrowEnabled{{false, true}};
  QString ToolTip = QStringLiteral("Favorite Colors");
};

FavouriteStrip& FavouriteColours();
void ResetFavouriteColours();
void SetFavouriteColoursHook(std::function<void()> hook);

// The 128 cells of one page read from the bytes of a favourites file: the
// value at offset 72 + 4j (page 1) or 584 + 4j (page 2) when the file holds
// all four of its bytes, is a colour and its number lies within the count
// (32 bits at offset 1096, missing bytes as zero); grey otherwise.
std::array<Rgb, kFavouriteCells> FavouriteCells(const QByteArray& bytes, bool secondPage);

// Shows (and loads page 1) or hides the strip; rebuild places it anew.
void ShowPaletteColors(bool show, bool rebuild);
// Fills the cells from favocolor.pal; a missing file is offered to be made
// from the current or the default palette.
void LoadFavoriteColors(bool secondPage);
void Pic_FavColor_MouseUp(int16_t button, double x, double y);
void Pic_FavColor_DblClick();
// The strip's tooltip (the sample palette it shows).
void SetFavouriteStripToolTip(const QString& tip);
void ImageArrow0_Click(int index);

}  // namespace gly
