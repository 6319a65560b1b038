#include "app/OpenIcon.h"

#include <QFile>
#include <QFileInfo>
#include <exception>
#include <optional>

#include "commands/FileMenu.h"
#include "document/AniEditState.h"
#include "document/Caption.h"
#include "document/CanvasFreeze.h"
#include "document/EditorControls.h"
#include "document/ResumeNext.h"
#include "app/Settings.h"
#include "document/SharedProcs.h"
#include "document/SlotRecord.h"
#include "app/SlotSwitch.h"
#include "document/Undo.h"
#include "document/Workspace.h"
#include "canvas/CanvasView.h"
#include "canvas/FloatingBlock.h"
#include "canvas/PreviewWindow.h"
#include "colour/Alpha.h"
#include "commands/ControlRefresh.h"
#include "commands/EditDelete.h"
#include "document/MenuState.h"
#include "document/ToolsMenuState.h"
#include "iconfile/ColourCalls.h"
#include "iconfile/CursorFile.h"
#include "iconfile/IconReader.h"
#include "iconfile/ImportFlags.h"
#include "iconfile/ImportFlow.h"
#include "platform/AppFolder.h"
#include "platform/Prompter.h"

namespace gly {

namespace {

void FileItemEnabled(int item, bool enabled) {
  Ctl().Item(QStringLiteral("Menu_FileSelection"), item).Enabled = enabled;
}

// A message with the canvas frozen behind its cover meanwhile.
MsgResult FrozenMsgBox(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title = QString()) {
  SetPic_EditP(false, true);
  const MsgResult answer = MsgBox(text, buttons, icon, title);
  SetPic_EditP(false, false);
  return answer;
}

// The record, palette and alpha of a checked icon; the pictures follow in
// the activation.
void CommitIconRecords(const ParsedIcon& icon) {
  Workspace& w = W();
  ApplyIconPalette(icon);
  SetXpCopySize();
  if (icon.bitCount == 32 && !icon.alpha.empty()) {
    Picture alpha(icon.width, icon.height, RGB(255, 255, 255));
    for (int y = 0; y < icon.height; ++y) {
      uint32_t* row = alpha.Row(y);
      const uint8_t* a = icon.alpha.data() + static_cast<size_t>(y) * icon.width;
      for (int x = 0; x < icon.width; ++x) {
        const uint32_t g = 255u - a[x];
        row[x] = 0xFF000000u | (g << 16) | (g << 8) | g;
      }
    }
    w.Pic_TempXP = alpha;
    w.Imag_XpCopy[1] = alpha;
    // The slot's alpha file: the activation takes the alpha back from it.
    SaveGetAlphaFile(QStringLiteral("SAVE"), true);
  }
  ShowXpControls();
}

// What the canvas shows: the slot's pictures, depth and colours.
struct ShownPicture {
  Picture image, mask, alpha;
  int16_t bitCount = 0;
  int32_t colorsUsed = 0;
  PaletteRow palette;

  static ShownPicture Now() {
    Workspace& w = W();
    return {w.Pic_Image, w.Pic_Mask, w.Pic_TempXP, w.Icon().BitCount, w.Icon().ColorsUsed, w.Palette()};
  }
  bool operator==(const ShownPicture& o) const {
    if (!(image == o.image && mask == o.mask && bitCount == o.bitCount && colorsUsed == o.colorsUsed)) return false;
    if (bitCount == 32 && !(alpha == o.alpha)) return false;
    for (int k = 0; k < kPaletteEntries; ++k)
      if (palette[k] != o.palette[k]) return false;
    return true;
  }
};

}  // namespace

bool ConfirmDiscardChanges() {
  Workspace& w = W();
  if (AniEditing || !w.File().Changed) return true;
  // An import asks about a slot once, however many steps replace it.
  const bool importing = ImportDialogOn() != 0 && w.CurIndex >= 0 && w.CurIndex < kSlots;
  if (importing && ImportDiscardAgreed()[static_cast<size_t>(w.CurIndex)]) return true;
  Step(RedrawEditFrame);
  const QChar cr(13);
  const QString text = QStringLiteral("Icon: No.") + QString::number(w.CurIndex + 1) + cr + "Name: " +
                       w.File().FileName + cr + "Path: " + w.File().FilePath + cr + cr + "Discard changes?";
  const bool discard =
      FrozenMsgBox(text, MsgButtons::YesNo, MsgIcon::Question, QStringLiteral("Icon has changed.")) == MsgResult::Yes;
  if (discard && importing) ImportDiscardAgreed()[static_cast<size_t>(w.CurIndex)] = true;
  return discard;
}

void OpenIconFile(const QString& path, const QString& name, bool& opened) {
  Workspace& w = W();
  SetBusyPointer(true);
  w.IconSource[w.CurIndex].Taken = 0;
  FileItemEnabled(10, false);
  FileItemEnabled(24, true);
  Hooks().ControlsChanged();

  // Only a normal file counts: a folder or a hidden file is not found.
  const QFileInfo fi(path + name);
  if (!fi.exists() || fi.isDir() || fi.isHidden()) {
    FrozenMsgBox(QStringLiteral("File not found."), MsgButtons::Ok, MsgIcon::Exclamation);
    SetBusyPointer(false);
    return;
  }
  // A named pipe, a device or a socket (or a link to one) is there but
  // cannot hold an icon; it is never opened, so no pipe is waited on.
  if (!fi.isFile()) {
    FrozenMsgBox(QStringLiteral("This is not an icon file. Please use [File->Import from...] function."),
                 MsgButtons::Ok, MsgIcon::Information);
    SetBusyPointer(false);
    return;
  }

  // A frame of the slot's animation keeps the slot's name (a new animation
  // is still "Untitled", so the title cannot tell).  Frames are icons.
  const bool frame = AniFrameOpen || w.Icon().Kind == 2;
  const uint8_t hotX = w.Icon().HotSpotX, hotY = w.Icon().HotSpotY;
  QString file;
  std::optional<ParsedIcon> icon;
  if (!frame && w.Icon().Kind == 1) {
    // A cursor is read as the icon it becomes with type 1; the converted
    // copy is removed as soon as it is read.
    file = AppFolder() + QStringLiteral("/CurtoIcontemp.ico");
    if (ConvCurtoIco(path + name)) icon = ReadSingleImageIcon(file);
    QFile::remove(file);
  } else {
    file = path + name;
    icon = ReadSingleImageIcon(file);
  }
  auto keepHotSpot = [&] {
    w.Icon().HotSpotX = hotX;
    w.Icon().HotSpotY = hotY;
  };
  // An icon or cursor file that is no one-image icon goes to the import
  // window, which lists its images; the file's own name decides (a folder
  // such as my.icons/ does not).
  const QString ownExt = name.right(4).toUpper();
  const bool toImport = !icon && (ownExt == QLatin1String(".ICO") || ownExt == QLatin1String(".CUR"));

  if (toImport) {
    // The import window takes the file: it asks about the slot's changes
    // and takes its own undo level when it imports.  The open happened
    // when the window took an image of the file.
    keepHotSpot();
    opened = false;
    if (!ImportDialogOn()) {
      opened = ShowImpportForm00(path, name);
    } else {
      // Inside the import window an image that is no icon is only
      // reported: the import never starts again from within itself.
      FrozenMsgBox(QStringLiteral("This is not an icon file. Please use [File->Import from...] function."),
                   MsgButtons::Ok, MsgIcon::Information);
    }
    SetBusyPointer(false);
    return;
  }

  // The user keeps the slot's changes.
  auto keepChanges = [&] {
    keepHotSpot();
    w.Pic_Icons.Cls();
    opened = false;
    Step(CollectImageColors);
    SetBusyPointer(false);
  };
  // The question comes before the level below: No leaves the slot as it
  // was, its Undo and Redo and a block that floats (the level lands it)
  // included.
  if (!frame && !ConfirmDiscardChanges()) {
    keepChanges();
    return;
  }

  // The level of what the slot held keeps the hot spot it had, not the one
  // of the cursor being opened.
  const uint8_t openedX = w.Icon().HotSpotX, openedY = w.Icon().HotSpotY;
  keepHotSpot();
  Step([] { SaveGetUndo(QStringLiteral("SAVE"), false, false); });
  w.Icon().HotSpotX = openedX;
  w.Icon().HotSpotY = openedY;

  if (!icon) {
    // Not a one-image icon: nothing of the slot changes.
    keepHotSpot();
    SetPic_EditP(false, true);
    MsgBox(QStringLiteral("This is not an icon file. Please use [File->Import from...] function."),
           MsgButtons::Ok, MsgIcon::Information);
    SetPic_EditP(false, false);
    Step([] { RefreshAllControls(false); });
    SetBusyPointer(false);
    return;
  }
  if (icon->fittedFromWidth > 0) {
    // A frame larger than the editor holds opens fitted, and says so.
    FrozenMsgBox(FittedFrameMessage(*icon), MsgButtons::Ok, MsgIcon::Information);
  }

  if (!frame) {
    w.File().FileName = name;
    w.File().FilePath = path;
    SetIconChanged(false);
    Step([&] { GetMenuAndList(path + name, w.CurIndex + 1, false); });
    SetSlotMenuListed(w.CurIndex + 1, true);
  }
  Step([&] { CommitIconRecords(*icon); });
  // The scratch thumbnail takes the file's picture, as the activation reads it.
  w.Pic_Icons.SetSize(icon->width, icon->height);
  w.Pic_Icons.Assign(icon->colour);
  UndoLevel[0][w.CurIndex].Width = w.Icon().Width;
  UndoLevel[0][w.CurIndex].Height = w.Icon().Height;
  // The builder's closing opens the frame it ends on: when that brings back
  // the very picture the canvas showed, nothing was edited, and the levels
  // above the current one (after an Undo) stay within Redo's reach.
  const bool builderClosing = AniFrameOpen && AniEditing;
  std::optional<ShownPicture> before;
  if (builderClosing) before = ShownPicture::Now();
  ActivateOpenedIcon(*icon);
  // The slot's hot spot stays where the opened picture still has it, else
  // goes to its last column or row (scaled from the picture's own size, it
  // is only kept on the picture).
  ScaleHotSpot(w.Icon(), w.Icon().Width, w.Icon().Height);
  Step([] { SaveGetUndo(QStringLiteral("SAVE"), false, true); });
  if (!before || !(*before == ShownPicture::Now())) MarkEditedSinceUndo();
  Step([] { ResetUndoLevels(false, false); });
  if (!frame) SlotDocumentBegins(w.CurIndex);
  Step([&] {
    if (!PreviewWindowShown() && !w.LoadAllBusy) ShowPreviewWindow();
  });
  SetIconChanged(false);
  opened = true;
  Step(CollectImageColors);
  SetBusyPointer(false);
}

void Prepare_For_New_Icon() {
  Workspace& w = W();
  w.SelActive = w.SelMoving = kFalse;
  Step(Menu_Tools_Click);
  int x1 = 0, y1 = 0, x2 = w.Icon().Width, y2 = w.Icon().Height;
  SelectionCoords(false, x1, y1, x2, y2, false);
  Step(EditDeleteSelection);
  w.File().FileName = QStringLiteral("Untitled");
  SetIconChanged(false);
  SetSlotMenuCaption(w.CurIndex + 1, SlotEntryCaption(w.CurIndex + 1, QStringLiteral("Untitled")));
  SetCaption();
  UndoState[w.CurIndex].CurLevel = 0;
  UndoState[w.CurIndex].TopLevel = 0;
}

}  // namespace gly
