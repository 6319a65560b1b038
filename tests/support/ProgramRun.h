#pragma once
// Helpers for the tests of the start-up reading, the exit and the recent
// files: a program start as far as the settings go, the state a test must
// put back, and edits of a slot as the editing commands make them.
#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "TestSupport.h"
#include "app/Background.h"
#include "app/Exit.h"
#include "app/Settings.h"
#include "app/SingleInstance.h"
#include "document/SettingsFile.h"
#include "document/SettingsRecords.h"
#include "app/SlotSwitch.h"
#include "document/Undo.h"
#include "document/Workspace.h"
#include "canvas/CanvasView.h"
#include "canvas/Capture.h"
#include "canvas/StopGrasp.h"
#include "canvas/TextPlacement.h"
#include "document/HelpWindow.h"
#include "document/MenuState.h"
#include "commands/RecentFiles.h"

namespace gly::test {

// The settings-related state of a new process.
inline void ResetProgramState() {
  CloseIconFileList();
  StopListening();
  ResetSettingsState();
  ResetRecentFiles();
  ResetBackground();
  SetExitWindows({});
  SetSlotMenuHook(nullptr);
  SetViewportSizeQuery(nullptr);
  SetViewportBackgroundHook(nullptr);
  CloseRefused = QuitNow = Exiting = PreviewPlaceHome = false;
  HelpOpened = false;
  ResetCapture();  // capture mode off, its timer stopped
  ResetTextPlacement();
  SetCloseHelpWindowHook(nullptr);
}

// A program start as the main window's load makes it: the slots at their
// start values, the undo folder, the options, the settings file (with the
// restore question) and the recent files, while IsLoading is set.
inline void StartProgram() {
  ResetProgramState();
  StartRun();
  Workspace& w = W();
  w.IsLoading = true;
  Pic_Icons_MouseDown(1, 1, 1, 255, 255);
  Pic_Icons_MouseDown(0, 1, 1, 255, 255);
  QDir().mkpath(UndoFolder());
  SetOptions(true);
  GetIconFileList();
  SetFileList(true, QString(), false);
  w.IsLoading = false;
}

// A run that ends without its exit: the events of its last command are
// done (the program waits for the next one), then the process is gone and
// its open files are closed by the system and nobody listens on its socket.
inline void EndWithoutExit() {
  QCoreApplication::processEvents();
  CloseIconFileList();
  StopListening();
}

// The current slot takes an icon of this size and depth painted with a
// pattern only `id` gives, the way an editing command changes it: an undo
// level first, the pictures, the stores, the slot marked changed.
inline void EditCurrentSlot(int id, int width, int height, int bitCount) {
  Workspace& w = W();
  SaveGetUndo(QStringLiteral("SAVE"), false, false);
  IconRecord& ic = w.Icon();
  ic.Width = static_cast<int16_t>(width);
  ic.Height = static_cast<int16_t>(height);
  ic.BitCount = static_cast<int16_t>(bitCount);
  SetPicSize(QStringLiteral("3"));
  SetXpCopySize();
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      w.Pic_Image.SetPixel(x, y, RGB((x * 11 + id * 37) & 255, (y * 13 + id * 5) & 255, (id * 71) & 255));
      w.Pic_Mask.SetPixel(x, y, (x + y + id) % 4 ? RGB(0, 0, 0) : RGB(255, 255, 255));
      const int g = (x * 7 + y * 3 + id * 17) & 255;
      w.Pic_TempXP.SetPixel(x, y, RGB(g, g, g));
    }
  w.Imag_XpCopy[1] = w.Pic_TempXP;
  w.Palette()[kPaletteBase + 1] = RGB(id, 2 * id, 3);
  ic.ColorsUsed = id % 200 + 2;
  StoreWorkPictures(QStringLiteral("Pic_Icons"));
  w.EditedSinceUndo[w.CurIndex] = kTrue;
  SetIconChanged(true);
}

// The caption of File-menu entry n (1..10) listing `path` (the menu shows it
// so while the file name has at most 40 characters): a path in the test's
// folder is shortened by the program's own rule when the machine's
// temporary folder makes it long.
inline QString EntryCaptionFor(int n, const QString& path) { return SlotEntryCaption(n, ListedPathText(path)); }

// Whole file as bytes (empty when missing).
inline QByteArray WholeFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void WriteFileBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes);
}

}  // namespace gly::test
