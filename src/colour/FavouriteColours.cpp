/*
 * Keeps the favourite-colours strip: its placement, its two page arrows and its cells Shape06.
 * LoadFavoriteColors fills the cells from the favourites file through FavouriteCells. When that
 * file is missing, it asks the user and, on Yes, saves the palette with SaveGetColorPalette before
 * reading. ShowPaletteColors shows and lays out the strip, or hides it. A click on a cell sets the
 * colour of the mouse button, and a double-click hides the strip. Each change ends in the hook set
 * by SetFavouriteColoursHook.
 */
#include "colour/FavouriteColours.h"

#include <QFile>

#include "document/EditorControls.h"
#include "document/Workspace.h"
#include "colour/ColourPanel.h"
#include "colour/MouseColours.h"
#include "colour/Palettes.h"
#include "colour/RgbSliders.h"
#include "colour/ShellServices.h"
#include "platform/Prompter.h"
#include "platform/RecordFile.h"

namespace gly {

namespace {

// Stays empty until the window sets it; until then, Changed() does nothing.
std::function<void()> g_hook;

void Changed() {
  if (g_hook) g_hook();
}

MenuItem& UseFavouritesItem() { return Ctl().Item(QStringLiteral("Menu_ColorSelection"), 9); }

// The 32-bit value at `at`; bytes beyond the data count as zero.
int32_t LittleEndian32(const QByteArray& bytes, qsizetype at) {
  uint8_t b[4] = {0, 0, 0, 0};
  // Reads up to 4 bytes, so a value cut off by the end of the data keeps its low bytes with zeros
  // above them: a trailing 01 02 reads as 0x0201.
  for (int i = 0; i < 4 && at + i < bytes.size(); ++i) b[i] = static_cast<uint8_t>(bytes[at + i]);
  return static_cast<int32_t>(GetLE32(b));
}

void SetArrows(bool secondPage) {
  FavouriteStrip& f = FavouriteColours();
  // On the second page only arrow 0 is enabled; on the first page only arrow 1.
  f.ArrowEnabled[0] = secondPage;
  f.ArrowEnabled[1] = !secondPage;
}

}  // namespace

FavouriteStrip& FavouriteColours() {
  static FavouriteStrip f;
  return f;
}

void ResetFavouriteColours() { FavouriteColours() = FavouriteStrip{}; }
void SetFavouriteColoursHook(std::function<void()> hook) { g_hook = std::move(hook); }

std::array<Rgb, kFavouriteCells> FavouriteCells(const QByteArray& bytes, bool secondPage) {
  std::array<Rgb, kFavouriteCells> cells{};
  // The count at offset 1096 limits both pages: cell j holds a colour only when its number (1 + j,
  // or 129 + j on the second page) is at most the count.
  const int32_t count = LittleEndian32(bytes, 1096);
  const qsizetype start = secondPage ? 584 : 72;
  const int first = secondPage ? 129 : 1;
  for (int j = 0; j < kFavouriteCells; ++j) {
    const qsizetype at = start + 4 * j;
    // A cell past the end of the data, or one whose value lies outside 0..0xFFFFFF, shows the
    // empty-cell grey.
    const bool held = at + 4 <= bytes.size();
    const int32_t v = held ? LittleEndian32(bytes, at) : -1;
    const bool colour = v >= 0 && v <= 0xFFFFFF;
    cells[static_cast<size_t>(j)] = colour && first + j <= count ? v : kEmptyCellColour;
  }
  return cells;
}

void ShowPaletteColors(bool show, bool rebuild) {
  FavouriteStrip& f = FavouriteColours();
  ControlBox& strip = Ctl().Pic_FavColor;
  if (!show) {
    strip.Visible = false;
    f.Arrow[0].Visible = f.Arrow[1].Visible = false;
    UseFavouritesItem().Checked = false;
    Changed();
    return;
  }
  // The layout is redone on request or on the first showing. The cells are greyed only the first
  // time, so a rebuild keeps the loaded colours until the load below replaces them.
  if (rebuild || !f.Built) {
    strip.Visible = false;
    strip.Width = kFavouriteStripWidth;
    strip.Height = kFavouriteStripHeight;
    strip.Top = Ctl().PictureEdit00.Height - kFavouriteStripHeight - 6;
    strip.Left = 1;
    for (int i = 0; i < 2; ++i) {
      ControlBox& a = f.Arrow[i];
      a.Left = kFavouriteStripWidth + 3;
      a.Top = strip.Top + kFavouriteStripHeight - 15 + 6 * i;
      a.Width = 12;
      a.Height = 6;
      a.Visible = false;
    }
    if (!f.Built)
      for (int k = 0; k < kFavouriteCells; ++k) f.Shape06[k] = kEmptyCellColour;
  }
  // The first page is loaded on every showing, and the arrows are reset to match it.
  LoadFavoriteColors(false);
  strip.Visible = true;
  f.Arrow[0].Visible = f.Arrow[1].Visible = true;
  SetArrows(false);
  f.Built = true;
  f.ToolTip = QStringLiteral("Favorite Colors");
  Changed();
}

void SetFavouriteStripToolTip(const QString& tip) {
  FavouriteColours().ToolTip = tip;
  Changed();
}

void LoadFavoriteColors(bool secondPage) {
  FavouriteStrip& f = FavouriteColours();
  const QString path = FavoriteColorsPath();
  // With no file, option 0 is selected and the user is asked. No returns with the cells as they
  // were; Yes saves a palette file, which is then read.
  if (!QFile::exists(path)) {
    Shell().SetPic_EditP(true, false);
    SelectOptionPalSel(0);
    const QString question =
        QStringLiteral("You have no Favorite Colors.\r\r") +
        (W().Icon().ColorsUsed != 0 ? QStringLiteral("Do you want to use current palette as your first Favorite Colors?")
                                    : QStringLiteral("Do you want to use the default 256-Colors as your first Favorite Colors?"));
    if (MsgBox(question, MsgButtons::YesNo, MsgIcon::Question) != MsgResult::Yes) {
      Shell().SetPic_EditP(false, false);
      return;
    }
    SaveGetColorPalette(QStringLiteral("SAVE"), true);
    Shell().SetPic_EditP(false, false);
  }
  QFile file(path);
  // An unreadable file leaves the cells unchanged and sends no change.
  if (!file.open(QIODevice::ReadOnly)) return;
  // A palette file is 1100 bytes at most; what lies beyond is not read.
  const QByteArray bytes = file.read(1100);
  const std::array<Rgb, kFavouriteCells> cells = FavouriteCells(bytes, secondPage);
  for (int k = 0; k < kFavouriteCells; ++k) f.Shape06[k] = cells[static_cast<size_t>(k)];
  Changed();
}

void Pic_FavColor_MouseUp(int16_t button, double x, double y) {
  Workspace& w = W();
  const int k = FavouriteCellAt(x, y);
  if (k < 0 || k >= kFavouriteCells) return;
  const Rgb c = FavouriteColours().Shape06[k];
  w.ColorDialogColor = c;
  // Buttons 1..4 set CurrentColors[0..3]; any other button changes only ColorDialogColor. Only
  // button 1 moves the sliders.
  const int entry = button - 1;
  if (entry >= 0 && entry <= 3) w.CurrentColors[entry] = c;
  ShowMouseColors();
  if (button == 1) SetSlider();
}

void Pic_FavColor_DblClick() {
  ShowPaletteColors(false, false);
  // The canvas popup's "Use Favorite Colors" follows the Colors item.
  EditorControls& c = Ctl();
  c.Item(QStringLiteral("Menu_PopSelection"), 28).Checked = c.Item(QStringLiteral("Menu_ColorSelection"), 9).Checked;
}

void ImageArrow0_Click(int index) {
  // Index 1 shows the second page and index 0 the first; any other index does nothing.
  if (index != 0 && index != 1) return;
  LoadFavoriteColors(index == 1);
  SetArrows(index == 1);
  Changed();
}

}  // namespace gly
