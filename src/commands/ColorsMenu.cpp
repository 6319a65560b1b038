/*
 * Carries out the Colors menu: it greys items to suit the icon's depth, changes depth through the
 * depth list, and loads, saves or rebuilds palettes. Favourite colours come from a chosen file or
 * a bundled sample palette, copied over the favourites file by ReplaceFavouritesWith, after which
 * the strip is switched on and redrawn. Most commands end with Hooks().ControlsChanged() so the
 * window shows the new item states.
 */
#include "commands/ColorsMenu.h"

#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <system_error>

#include "document/CanvasFreeze.h"
#include "document/EditorControls.h"
#include "document/Workspace.h"
#include "colour/ColourValues.h"
#include "colour/FavouriteColours.h"
#include "colour/MouseColours.h"
#include "colour/Palettes.h"
#include "colour/TooManyColours.h"
#include "commands/ClikTool.h"
#include "commands/ControlRefresh.h"
#include "document/ComboSizeColor.h"
#include "colour/DepthChange.h"
#include "iconfile/CommonDialogs.h"
#include "platform/AppFolder.h"
#include "platform/Prompter.h"
#include "platform/SafeFile.h"

namespace gly {

namespace {

constexpr SamplePalette kSamples[kSamplePalettes] = {
    {"Xpicons.pal", "Main Colors for XP Icons"},
    {"AllXpColors.pal", "All Windows XP Sample Colors"},
    {"XPBasecolors.pal", "Windows XP Basic Colors"},
    {"XPControlcolors.pal", "Windows XP Control Colors"},
    {"XPFrameTaskbar.pal", "Windows XP Frame and Taskbar Colors"},
    {"XPScreencolors.pal", "Windows XP Welcome Screen Colors"},
    {"XPFoldercolors.pal", "Windows XP Folder Colors"},
};

// A palette file is 1098 to 1100 bytes; anything much larger is not one.
constexpr qint64 kMaxPaletteBytes = 1 << 20;

MenuItem& UseFavourites() { return Ctl().Item(QStringLiteral("Menu_ColorSelection"), 9); }

// The file's colours become the favourite colours.  The copy is complete
// beside favocolor.pal before the old favourites are kept or let go, so
// that a failing copy loses nothing.  False when they were not replaced.
bool ReplaceFavouritesWith(const QString& source) {
  const QString favourites = FavoriteColorsPath();
  QByteArray bytes;
  if (!ReadWholeFile(source, bytes, kMaxPaletteBytes)) return false;
  const QString fresh = favourites + QStringLiteral(".new");
  // A leftover .new file from an earlier run is removed so the write starts from nothing.
  QFile::remove(fresh);
  {
    QFile out(fresh);
    // A short write or a failed flush counts as failure: the partial copy is deleted and the
    // favourites file is left untouched.
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.flush()) {
      out.close();
      QFile::remove(fresh);
      return false;
    }
  }
  // The old favourites are replaced only when they were kept or let go.
  if (!BackupFavoriteColors()) {
    QFile::remove(fresh);
    return false;
  }
  std::error_code ec;
  std::filesystem::rename(QFile::encodeName(fresh).toStdString(), QFile::encodeName(favourites).toStdString(), ec);
  if (ec) QFile::remove(fresh);
  return !ec;
}

// Item 11: a palette file chosen by the user becomes the favourite colours.
void GetFavouritesFromFile() {
  SetPic_EditP(false, true);
  QString mode = QStringLiteral("GETCOLOR"), folder, drive, rest, name;
  Commdial(mode, QStringLiteral("Get Favorite Colors from File"), folder, drive, rest, name);
  SetPic_EditP(false, false);
  // An empty folder or name returns before any file or menu state changes.
  if (folder.isEmpty() || name.isEmpty()) return;
  const QString chosen = folder + name;
  if (!QFileInfo::exists(chosen)) return;
  // The favourites file itself, under whatever name it was reached, is
  // only shown.
  if (!SameFile(chosen, FavoriteColorsPath())) ReplaceFavouritesWith(chosen);
  // The strip is switched on and redrawn from the favourites file whether or not the copy
  // succeeded.
  UseFavourites().Checked = true;
  ShowPaletteColors(true, false);
}

void SavePaletteAsFavourites() {
  // A 24- or 32-bit icon gets only an explanation, and nothing is saved.
  if (W().Icon().BitCount >= 24) {
    SetPic_EditP(false, true);
    MsgBox(QStringLiteral("You can't use this function directly for 24bit/32bit icons.\r\rPlease read following "
                          "section in Help Document's [Questions and Answers] chapter:\r\r[ How do I save Favorite "
                          "Colors when I edit 24bit/32bit icons? ]"),
           MsgButtons::Ok, MsgIcon::Information);
    SetPic_EditP(false, false);
    return;
  }
  SaveGetColorPalette(QStringLiteral("SAVE"), true);
  UseFavourites().Checked = true;
  ShowPaletteColors(UseFavourites().Checked, false);
}

}  // namespace

// An index outside 0..6 falls back to the first sample, so SamplePaletteOf(9) gives Xpicons.pal.
const SamplePalette& SamplePaletteOf(int index) { return kSamples[index >= 0 && index < kSamplePalettes ? index : 0]; }

void Menu_Color_Click() {
  const int bits = W().Icon().BitCount;
  auto item = [](int k) -> MenuItem& { return Ctl().Item(QStringLiteral("Menu_ColorSelection"), k); };
  // The second loop overrides items 3, 5 and 7. A 1-bit icon greys all four items, a 4-bit icon
  // enables all four, and a 24-bit icon enables only item 0.
  for (int k : {0, 3, 5, 7}) item(k).Enabled = bits != 1;
  for (int k : {3, 5, 7}) item(k).Enabled = bits > 1 && bits <= 8;
  for (int k = 0; k < static_cast<int>(ColorDepthList.size()); ++k)
    Ctl().Item(QStringLiteral("mnChangeColor"), k).Enabled = ColorDepthList[static_cast<size_t>(k)] != bits;
  Hooks().ControlsChanged();
}

void mnXP_Click(int16_t index) {
  // The index is checked before kSamples is read. A sample missing from the data folder leaves the
  // favourites as they are.
  if (index < 0 || index >= kSamplePalettes) return;
  const QString source = DataFolder() + "/" + QString::fromLatin1(kSamples[index].file);
  if (!QFileInfo(source).isFile()) return;
  ReplaceFavouritesWith(source);
  UseFavourites().Checked = true;
  ShowPaletteColors(true, false);
  SetFavouriteStripToolTip(QStringLiteral("Favorite Colors - ") + QString::fromLatin1(kSamples[index].caption));
  Hooks().ControlsChanged();
}

void mnChangeColor_Click(int16_t index) {
  if (index < 0 || index >= static_cast<int>(ColorDepthList.size())) return;
  // The list entry is selected first, and then the depth list's own click handler acts on it as if
  // the user had picked it.
  Combos().ComboColorIndex = index;
  ComboColor_Click();
  // The list shows the depth the icon has now (also after a refusal).
  SetComboSizeColor();
  Hooks().ControlsChanged();
}

void Menu_ColorSelection_Click(int16_t index) {
  // A floating block is settled before any item acts, including items this switch ignores.
  ClikTool(QString());
  switch (index) {
    case 0:
      PickedEntry() = 0;
      // Item 0 clears the picked entry and sends the indicator a release at (5, 10) with button
      // and shift codes 1, as a click on the widget would.
      PictureMouse_MouseUp(1, 1, 5, 10);
      break;
    case 3: SaveGetColorPalette(QStringLiteral("GET"), false); break;
    case 5: SaveGetColorPalette(QStringLiteral("SAVE"), false); break;
    case 7: RebuildPallette(true); break;
    case 9:
      UseFavourites().Checked = !UseFavourites().Checked;
      ShowPaletteColors(UseFavourites().Checked, false);
      break;
    case 11: GetFavouritesFromFile(); break;
    case 12: SavePaletteAsFavourites(); break;
    default: break;
  }
  Hooks().ControlsChanged();
}

}  // namespace gly
