#include "commands/FileMenu.h"

#include <QFileInfo>

#include "document/SlotRecord.h"
#include "document/DocumentCalls.h"
#include "animation/AniFiles.h"
#include "animation/LoadAnimation.h"
#include "document/SharedProcs.h"
#include "document/Undo.h"
#include "document/EditorControls.h"
#include "document/Caption.h"
#include "document/SettingsRecords.h"
#include "document/SettingsFile.h"
#include "document/ResumeNext.h"
#include "commands/RecentFiles.h"
#include "document/Workspace.h"
#include "canvas/CanvasView.h"
#include "canvas/FloatingBlock.h"
#include "document/EditMenuState.h"
#include "document/MenuState.h"
#include "colour/ColourPanelCalls.h"
#include "colour/NewIcon.h"
#include "colour/ShellServices.h"
#include "commands/ControlRefresh.h"
#include "commands/CommandFrame.h"
#include "effects/EffectsDialogState.h"
#include "iconfile/CommonDialogs.h"
#include "iconfile/CursorFile.h"
#include "iconfile/FileCalls.h"
#include "iconfile/IconWriter.h"
#include "iconfile/ImportFlow.h"
#include "iconfile/ImportForm.h"
#include "iconfile/SaveAll.h"
#include "iconfile/SaveAs.h"
#include "iconfile/SaveBack.h"
#include "import/ImportState.h"
#include "platform/AppFolder.h"
#include "platform/Prompter.h"
#include "system/PrintWindow.h"

namespace gly {

namespace {

void Freeze() { Shell().SetPic_EditP(false, true); }
void Release() { Shell().SetPic_EditP(false, false); }

}  // namespace

void GetMenuAndList(const QString& path, int n, bool fromList) {
  if (n < 1 || n > kSlots) return;
  if (!path.startsWith(AppFolder() + QStringLiteral("/IconTempPriv")))
    Step([&] { SetFileList(false, path, false); });
  ListSlotEntry(n, path, !fromList);
}

void Menu_File_Click() { SetFileItemEnabled(8, ClipboardHoldsBitmap()); }

void OpenFile00(const QString& Folder, const QString& FileName, bool& AnimationLoaded, uint8_t& SlotKind) {
  const QString ext = FileName.right(4).toUpper();
  if (ext == QLatin1String(".ANI")) LoadAnimation(Folder, FileName, AnimationLoaded, false);
  else if (ext == QLatin1String(".CUR") || ext == QLatin1String(".ICO")) NowOpenIconFile(Folder, FileName, SlotKind);
  else ShowImpportForm00(Folder, FileName);
}

namespace {

// A File menu entry of a slot that switches to it or opens its file.
bool SlotEntryActs(int16_t Index) {
  const int s = Index - FileMenuSlotBase;
  if (s < 0 || s >= kSlots) return false;
  if (SlotMenu(s + 1).Listed) return true;
  QString folder, name;
  CutPathFile(SlotListPath[s], folder, name);
  return !folder.isEmpty();
}

// The first steps of every item: a running capture stops, whatever floats
// lands where the canvas shows it, and the selection goes.
void FirstSteps() {
  Workspace& w = W();
  Calls().ClikTool(QString());
  CopyPasteMoveEnd1(false);
  // The selection goes, and its marquee with it.  Nothing floats any more:
  // the canvas is composed again, which takes the marquee off whether or not
  // it still shows (a frozen canvas released since has lost it already, and
  // drawing it inverted once more would put it back).  Without a selection
  // there is no marquee to take off.
  if (w.SelActive) {
    w.SelActive = kFalse;
    Shell().RefreshRegion(0, 0, w.Icon().Width - 1, w.Icon().Height - 1);
  }
}

// An item that may end at a question answered No or Cancel before it
// changes anything.  A block that floats stays floating until the item goes
// ahead, and its own road lands it before it reads or writes the slot's
// pictures: the level that an open, a new icon or an import takes first,
// the write of a save, the level the exit keeps.  An animation's frame goes
// into the animation before its questions, so its block lands first.
bool AsksBeforeItActs(int16_t Index) {
  if (W().Icon().Kind == 2) return false;
  switch (Index) {
    case 0: case 1: case 2: case 3: case 5: case 7: case 8: case 10: case 24: case 27: case 29:
      return true;
    default:
      return false;
  }
}

}  // namespace

void Menu_FileSelection_Click(int16_t Index) {
  Workspace& w = W();
  FileCalls& calls = Calls();

  // The effects dialog is answered on the slot it works on, as its OK does,
  // before a road that opens into a slot or switches to another begins.
  if (Index == 23 || SlotEntryActs(Index)) ConfirmEffectsDialogIfShown();
  const bool held = BlockToSettle() && AsksBeforeItActs(Index);
  if (!held) FirstSteps();
  uint8_t kind = w.Icon().Kind;
  bool animationLoaded = false;

  try {
    switch (Index) {
      case 0: {  // New
        if (w.Icon().Kind == 2) {
          Freeze();
          const MsgResult answer = MsgBox(QStringLiteral("You are editing an animation cursor.") + QChar(13) + QChar(13) +
                                              QStringLiteral("Do you want to close it?"),
                                          MsgButtons::YesNo, MsgIcon::Question);
          Release();
          if (answer != MsgResult::Yes) return;
          if (w.File().Changed) SaveAnimation();
          // The question names the animation whose changes would go; No
          // keeps it as it is.
          if (!DocCalls().ConfirmDiscardChanges()) break;
          // The animation is closed: the slot holds no file now.
          w.Icon().Kind = 0;
          w.File().FileName = QStringLiteral("Untitled");
          w.File().FilePath.clear();
          SetIconChanged(false);
          UnlistSlotEntry(w.CurIndex + 1);
          SetCaption();
        } else if (!DocCalls().ConfirmDiscardChanges()) {
          break;
        }
        if (!NewFromPreview) {
          Freeze();
          ShowNewIconDialog();
          Release();
          RefreshAllControls(false);
          // The canvas is cleared and shows the icon the dialog left (the
          // new one, or the old one after Cancel) with its pattern and grid
          // at once, not only after the first stroke.
          w.Pic_Edit.Cls();
          RefreshEditArea(true);
        } else {
          const IconRecord ic = w.Icon();
          MakeNewIcon(ic.Width, ic.Height, ic.BitCount);
        }
        break;
      }
      case 1: {  // Open
        QString folder, name;
        if (!DropOpenOn) {
          Freeze();
          QString mode = QStringLiteral("OPEN"), drive, rest;
          Commdial(mode, QStringLiteral("Open File"), folder, drive, rest, name);
          Release();
          RefreshAllControls(false);
          // What a cancelled dialog leaves.
          const QString upper = name.toUpper();
          if (name.isEmpty() || name == QLatin1String("*.*") || upper == QLatin1String("*.ICO") ||
              upper == QLatin1String("*.CUR") || upper == QLatin1String("*.ANI"))
            break;
        } else {
          folder = DropFolder;
          name = DropFile;
        }
        OpenFile00(folder, name, animationLoaded, kind);
        break;
      }
      case 2:
      case 3:
      case 4: {  // Save, Save as, Save all
        SetBusyPointer(true);
        if (!held && (w.PasteOn || w.MoveOn)) {
          if (w.SelActive) Commit_Selection(true);
          SaveGetUndo(QStringLiteral("SAVE"), false, false);
        }
        if (Index == 2 && w.Icon().Kind == 2) {
          // An animation is saved from the builder window.
          CreateAnimationFromIcon();
        } else if (Index == 2 || Index == 3) {
          CommonDialog1().DialogTitle = (Index == 3 ? QStringLiteral("Save As : ") : QStringLiteral("Save : ")) +
                                        w.File().FileName + " ( No." + QString::number(w.CurIndex + 1) + " )";
          if (Index == 3) Freeze();
          // A slot whose file holds bytes it has not seen (another slot's
          // save, another program's, a name Undo gave back) asks for the
          // name, as Save all does, rather than put its pictures over them.
          int16_t mode = Index == 2 && !SlotMayWriteOwnFile(w.CurIndex) ? 3 : Index;
          SaveIconAsType(mode);
          if (Index == 3) {
            Release();
            RefreshAllControls(false);
          }
        } else {
          int16_t count = 0;
          SaveAllicons(false, count);
        }
        SetBusyPointer(false);
        break;
      }
      case 5: {  // Save all as Multi-Format Icon
        Freeze();
        const MsgResult answer = MsgBox(QStringLiteral("Do you want to save all listed icons as a Multi-Format Icon? "),
                                        MsgButtons::YesNo, MsgIcon::Question);
        Release();
        if (answer != MsgResult::Yes) return;
        if (held) FirstSteps();
        AllasMulti();
        break;
      }
      case 7:
        ShowImportForm();
        break;
      case 8:
        ImportDirect = kTrue;
        ImportKind = 3;
        ImportPath = AppFolder() + "/SaveClipboardtemp.bmp";
        ShowImportForm();
        SetFileItemEnabled(10, false);
        ImportDirect = kFalse;
        break;
      case 10:
        ResaveIcon();
        break;
      case 23: {
        OpenMultIcon(QStringLiteral("EDITOR"), animationLoaded);
        DocCalls().Pic_Icons_MouseDown(0, 1, 0, 1, 1);
        break;
      }
      case 24: {  // Reload Current Icon
        QString folder, name;
        CutPathFile(SlotListPath[w.CurIndex], folder, name);
        const QFileInfo fi(folder + name);
        if ((folder + name).isEmpty() || !fi.exists() || !fi.isFile()) break;
        if (name.right(4).toUpper() == QLatin1String(".ANI")) {
          LoadAnimation(folder, name, animationLoaded, true);
        } else {
          uint8_t slotKind = 0;
          NowOpenIconFile(folder, name, slotKind);
        }
        break;
      }
      case 26:  // Print
        Pic_Edit_Paint();
        Freeze();
        ShowPrintWindow();
        Release();
        break;
      case 27: {  // Printer Setup
        Freeze();
        QString mode = QStringLiteral("SETUPPRINTER"), folder, drive, rest, name;
        Commdial(mode, QString(), folder, drive, rest, name);
        Release();
        break;
      }
      case 29:  // Exit
        calls.UnloadMainWindow();
        break;
      default:
        if (Index >= FileMenuSlotBase && Index < FileMenuSlotBase + kSlots) {
          const int s = Index - FileMenuSlotBase;
          if (SlotMenu(s + 1).Listed) {
            DocCalls().Pic_Icons_MouseDown(static_cast<int16_t>(s), 1, 0, 0, 0);
          } else {
            QString folder, name;
            CutPathFile(SlotListPath[s], folder, name);
            if (folder.isEmpty()) break;
            // The slot is made current through the slot switch, so that its
            // stores hold its own pictures before the open takes a level.
            DocCalls().Pic_Icons_MouseDown(static_cast<int16_t>(s), 1, 0, 0, 0);
            if (w.CurIndex != s) break;
            if (name.right(4).toUpper() == QLatin1String(".ANI")) {
              LoadAnimation(folder, name, animationLoaded, false);
            } else {
              uint8_t slotKind = 0;
              NowOpenIconFile(folder, name, slotKind);
            }
          }
        }
        break;
    }
  } catch (const std::exception&) {
    // A failing step ends the command; the closing steps still run.
  }

  // A block held through the questions is shown again where it floats; one
  // that went down on the item's road leaves with the rest of the first
  // steps (the program that closed has none left to take).
  if (held && !ShowBlockStillFloating() && Index != 29) FirstSteps();

  // Closing steps.  Every open road puts the slot's record back itself when
  // its open does not happen, and a save that gave the slot its file keeps
  // it: nothing of the slot's file is restored here.
  SetEditMenuState(false, false);
  SetBusyPointer(false);
}

void SendtoClipboard() {
  Workspace& w = W();
  const QString tag = w.CurIndex < 9 ? QString::number(w.CurIndex + 1) : QStringLiteral("A");
  QString name;
  if (w.File().FileName != QLatin1String("Untitled")) {
    name = "Editor-" + tag + "-" + w.File().FileName;
  } else {
    ++ClipboardCopies;
    name = "Editor-" + tag + "-Untitled-" + QString::number(ClipboardCopies) + ".ico";
  }
  SaveIconFile(AppFolder() + "/IconClipBoard/" + name);
}

}  // namespace gly
