#include "app/OpenIcon.h"

#include <QFileInfo>

#include "app/Settings.h"
#include "app/SharedProcs.h"
#include "app/Undo.h"
#include "app/Workspace.h"
#include "canvas/CanvasView.h"
#include "colour/Alpha.h"
#include "commands/MenuState.h"
#include "iconfile/ColourCalls.h"
#include "iconfile/CursorFile.h"
#include "iconfile/ImportFlow.h"
#include "iconfile/IconReader.h"
#include "platform/AppFolder.h"
#include "platform/Prompter.h"

namespace gly {

bool ConfirmDiscardChanges() {
  Workspace& w = W();
  if (!w.File().Changed) return true;
  RedrawEditFrame();
  const QChar cr(13);
  const QString text = QStringLiteral("Icon: No.") + QString::number(w.CurIndex + 1) + cr + "Name: " +
                       w.File().FileName + cr + "Path: " + w.File().FilePath + cr + cr + "Discard changes?";
  return MsgBox(text, MsgButtons::YesNo, MsgIcon::Question, QStringLiteral("Icon has changed.")) == MsgResult::Yes;
}

namespace {

// Puts a checked image into the working pictures and the slot's stores.
void CommitIcon(const ParsedIcon& icon) {
  Workspace& w = W();
  ApplyIconPalette(icon);
  SetPicSize(QStringLiteral("1"));
  w.Pic_Image.Assign(icon.colour);
  w.Pic_Mask.SetSize(icon.width, icon.height);
  ApplyIconTransparency(icon);
  SetXpCopySize();
  if (icon.bitCount == 32) {
    w.Pic_TempXP = Picture(icon.width, icon.height);
    for (int y = 0; y < icon.height; ++y)
      for (int x = 0; x < icon.width; ++x) {
        const int a = icon.alpha[static_cast<size_t>(y) * icon.width + x];
        w.Pic_TempXP.SetPixel(x, y, RGB(255 - a, 255 - a, 255 - a));
      }
    w.Imag_XpCopy[1] = w.Pic_TempXP;
    SaveGetAlphaFile(QStringLiteral("SAVE"), true);
  }
  w.ImageImageTemp[w.CurIndex] = w.Pic_Image;
  w.ImageMaskTemp[w.CurIndex] = w.Pic_Mask;
  StoreWorkPictures(QStringLiteral("Pic_Icons"));
}

}  // namespace

void OpenIconFile(const QString& path, const QString& name, bool& opened) {
  Workspace& w = W();
  SetBusyPointer(true);
  w.IconSource[w.CurIndex].Taken = 0;
  const QFileInfo fi(path + name);
  if (!fi.exists() || !fi.isFile() || fi.isHidden()) {
    MsgBox(QStringLiteral("File not found."), MsgButtons::Ok, MsgIcon::Exclamation);
    SetBusyPointer(false);
    return;
  }
  const QString ext = w.File().FileName.right(3).toUpper();
  QString file;
  if (w.Icon().Kind == 1) {
    ConvCurtoIco(path + name);
    file = AppFolder() + "/CurtoIcontemp.ico";
  } else if (w.Icon().Kind == 0 || ext == QLatin1String("ANI")) {
    file = path + name;
  }
  SaveGetUndo(QStringLiteral("SAVE"), false, false);
  if (!ConfirmDiscardChanges()) {
    opened = false;
    CollectImageColors();
    SetBusyPointer(false);
    return;
  }
  const auto icon = ReadSingleImageIcon(file);
  if (!icon) {
    const QString upper = file.toUpper();
    if (upper.indexOf(QLatin1String(".ICO")) == upper.size() - 4 && upper.endsWith(QLatin1String(".ICO")))
      ShowImpportForm00(path, name);
    else
      MsgBox(QStringLiteral("This is not an icon file. Please use [File->Import from...] function."),
             MsgButtons::Ok, MsgIcon::Information);
    SetBusyPointer(false);
    return;
  }
  if (ext != QLatin1String("ANI")) {
    w.File().FileName = name;
    w.File().FilePath = path;
    SetIconChanged(false);
    // The slot's File-menu entry lists the file (and checks it); the path
    // goes to the top of the recent files.
    GetMenuAndList(path + name, w.CurIndex + 1, false);
  }
  CommitIcon(*icon);
  UndoLevel[0][w.CurIndex].Width = w.Icon().Width;
  UndoLevel[0][w.CurIndex].Height = w.Icon().Height;
  SaveGetUndo(QStringLiteral("SAVE"), false, true);
  w.EditedSinceUndo[w.CurIndex] = kTrue;
  ResetUndoLevels(false, false);
  SetIconChanged(false);
  opened = true;
  CollectImageColors();
  SetBusyPointer(false);
}

}  // namespace gly
