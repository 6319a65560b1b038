#include "commands/ColorsMenu.h"

#include <QFile>
#include <QFileInfo>

#include "document/CanvasFreeze.h"
#include "document/EditorControls.h"
#include "document/Workspace.h"
#include "colour/ColourValues.h"
#include "colour/FavouriteColours.h"
#include "colour/MouseColours.h"
#include "colour/Palettes.h"
#include "colour/TooManyColours.h"
#include "commands/ClikTool.h"
#include "iconfile/CommonDialogs.h"
#include "platform/Prompter.h"

namespace gly {

namespace {

MenuItem& UseFavourites() { return Ctl().Item(QStringLiteral("Menu_ColorSelection"), 9); }

// Item 11: a palette file chosen by the user becomes the favourite colours.
void GetFavouritesFromFile() {
  SetPic_EditP(false, true);
  QString mode = QStringLiteral("GETCOLOR"), folder, drive, rest, name;
  Commdial(mode, QStringLiteral("Get Favorite Colors from File"), folder, drive, rest, name);
  SetPic_EditP(false, false);
  if (folder.isEmpty() || name.isEmpty()) return;
  const QString chosen = folder + name;
  if (!QFileInfo::exists(chosen)) return;
  const QString favourites = FavoriteColorsPath();
  if (QFileInfo(chosen).absoluteFilePath().compare(QFileInfo(favourites).absoluteFilePath(), Qt::CaseInsensitive) != 0) {
    // The old favourites are replaced only when they were kept or let go.
    if (!BackupFavoriteColors()) return;
    QFile::remove(favourites);
    QFile::copy(chosen, favourites);
  }
  UseFavourites().Checked = true;
  ShowPaletteColors(true, false);
}

void SavePaletteAsFavourites() {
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

void Menu_ColorSelection_Click(int16_t index) {
  ClikTool(QString());
  switch (index) {
    case 0:
      PickedEntry() = 0;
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
