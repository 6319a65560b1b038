#include "app/Exit.h"

#include <QDir>
#include <exception>
#include <optional>

#include "animation/RemoveAniTemp.h"
#include "document/CanvasFreeze.h"
#include "document/ResumeNext.h"
#include "app/Settings.h"
#include "document/SettingsFile.h"
#include "document/Undo.h"
#include "document/ShownSlots.h"
#include "document/Workspace.h"
#include "canvas/CanvasView.h"
#include "canvas/StopGrasp.h"
#include "document/HelpWindow.h"
#include "commands/RecentFiles.h"
#include "import/CloseOpenPreview.h"
#include "platform/AppFolder.h"
#include "platform/BmpFile.h"
#include "platform/Prompter.h"

namespace gly {

namespace {

ExitWindows g_windows;

void Call(const std::function<void()>& f) {
  if (f) Step(f);
}

// The working files of a run, matched without regard to case.
const char* const kWorkingFiles[] = {"xptemp.*",          "alpha-*.bmp",       "Pic_image_temp.bmp",
                                     "CurtoIcontemp.ico", "TempCopyAlpha.bmp", "Openfile.src",
                                     "FromMyFriendPics00.ico"};

bool FolderHoldsFiles(const QString& folder) {
  return !QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System).isEmpty();
}

// The closing tail of a kept program: the preview window goes back home.
void KeepProgram() {
  Exiting = false;
  PreviewPlaceHome = true;
  Call(g_windows.PlacePreviewHome);
  PreviewPlaceHome = false;
}

// A level of slot s (not the current one) from its own stores: the working
// pictures take the slot's stored pictures and alpha for the length of the
// level and are put back afterwards.  A slot whose stores do not match its
// record, or a 32-bit slot without its alpha picture, keeps the levels it has.
void SaveLevelFromStores(int slot) {
  Workspace& w = W();
  const int16_t current = w.CurIndex;
  const Picture image = w.Pic_Image, mask = w.Pic_Mask, alpha = w.Pic_TempXP, alphaCopy = w.Imag_XpCopy[1];
  const Picture undoImage = w.ImageUndoImage, undoMask = w.ImageUndoMask;

  const IconRecord& ic = w.IconInfo[slot + 1];
  const Picture& storedImage = w.ImageImageTemp[slot];
  const Picture& storedMask = w.ImageMaskTemp[slot];
  bool usable = storedImage.Width() == ic.Width && storedImage.Height() == ic.Height &&
                storedMask.Width() == ic.Width && storedMask.Height() == ic.Height;
  std::optional<QImage> storedAlpha;
  if (usable && ic.BitCount == 32) {
    storedAlpha = ReadSlotAlpha(slot);
    usable = storedAlpha && storedAlpha->width() == ic.Width && storedAlpha->height() == ic.Height;
  }
  if (usable) {
    Step([&] {
      w.CurIndex = static_cast<int16_t>(slot);
      w.Pic_Image = storedImage;
      w.Pic_Mask = storedMask;
      if (storedAlpha) {
        w.Pic_TempXP.Assign(*storedAlpha);
        w.Imag_XpCopy[1] = w.Pic_TempXP;
      }
      SaveGetUndo(QStringLiteral("SAVE"), false, false);
    });
  }
  w.CurIndex = current;
  w.Pic_Image = image;
  w.Pic_Mask = mask;
  w.Pic_TempXP = alpha;
  w.Imag_XpCopy[1] = alphaCopy;
  w.ImageUndoImage = undoImage;
  w.ImageUndoMask = undoMask;
}

}  // namespace

void SetExitWindows(ExitWindows windows) { g_windows = std::move(windows); }

QString UnsavedList(bool& icons, bool& cursors) {
  const Workspace& w = W();
  icons = cursors = false;
  QString list;
  for (int s = 0; s < kSlots; ++s) {
    if (!w.OpenFiles[s].Changed) continue;
    const bool cursor = w.IconInfo[s + 1].Kind != 0;
    (cursor ? cursors : icons) = true;
    list += (cursor ? QStringLiteral("Cursor No.") : QStringLiteral("Icon No.")) + QString::number(s + 1) +
            QLatin1Char(' ') + w.OpenFiles[s].FileName + QChar(13);
  }
  return list;
}

QString QuitQuestion(const QString& unsavedList, bool icons, bool cursors) {
  const QString kind = icons && cursors ? QStringLiteral("icons & cursors")
                       : cursors        ? QStringLiteral("cursors")
                                        : QStringLiteral("icons");
  return unsavedList + QChar(13) + QStringLiteral("The ") + kind +
         QStringLiteral(" listed have not been saved.  Quit anyway?");
}

CloseRequest QueryUnload() {
  if (CloseRefused) {
    Prompter::Current().Beep();
    CloseRefused = false;
    KeepProgram();
    return CloseRequest::Kept;
  }
  if (QuitNow) {
    Call(g_windows.EndProgram);
    return CloseRequest::EndAtOnce;
  }
  Exiting = true;
  Call(g_windows.UnloadSplash);
  Call(g_windows.UnloadPreview);
  Step([] { StopGrasp(TimerGraspEnabled); });
  bool icons = false, cursors = false;
  QString list;
  try {
    list = UnsavedList(icons, cursors);
  } catch (const std::exception&) {
    KeepProgram();  // the slots cannot be checked: nothing is lost by staying
    return CloseRequest::Kept;
  }
  if (!list.isEmpty() && !ExitWithoutQuestions) {
    Step([] { RedrawEditFrame(); });
    SetPic_EditP(false, true);
    const MsgResult answer =
        MsgBox(QuitQuestion(list, icons, cursors), MsgButtons::YesNo, MsgIcon::Information, kQuitTitle, 1);
    SetPic_EditP(false, false);
    if (answer != MsgResult::Yes) {
      KeepProgram();
      return CloseRequest::Kept;
    }
  }
  return CloseRequest::Proceed;
}

void KeepUndoData() {
  Workspace& w = W();
  const int16_t current = w.CurIndex;
  for (int s = 0; s < kSlots; ++s) {
    if (s == current) Step([] { SaveGetUndo(QStringLiteral("SAVE"), false, false); });
    else SaveLevelFromStores(s);
  }
  w.CurIndex = current;
  // The changes the user quits without are given up: their levels no longer
  // name the files they were never written to.
  for (int s = 0; s < kSlots; ++s)
    if (w.OpenFiles[s].Changed) Step([s] { ForgetUnsavedLevelNames(s); });
  Step([] { UndoIndexFile(QStringLiteral("Save"), 0, 9); });
}

void Unload() {
  const QString app = AppFolder();
  // The undo data, only when there is some on disk.
  if (FolderHoldsFiles(UndoFolder())) {
    const bool keep = AutoSaveUndo || ExitWithoutQuestions ||
                      MsgBox(kSaveUndoQuestion, MsgButtons::YesNo, MsgIcon::Question) == MsgResult::Yes;
    if (keep) {
      KeepUndoData();
    } else {
      Step([] { UndoIndexFile(QStringLiteral("KIll"), 0, 9); });
      Step([] {
        if (FolderHoldsFiles(UndoFolder())) DeleteMatching(UndoFolder(), QStringLiteral("*"));
      });
    }
  }
  Step([] { SetFileList(false, QString(), true); });
  // A run whose end cannot be noted (the folder full or read-only) is taken
  // at the next start for one that did not end properly: what its restore
  // reads, the slots' records and pictures and the animations' frames, stays.
  bool endNoted = false;
  Step([&endNoted] {
    ViewSettings& v = ViewRecord();
    v.ClosedProperly = kTrue;
    v.RunInProgress = kFalse;
    endNoted = WriteViewRecord();
  });
  Step([] { StopGrasp(TimerGraspEnabled); });
  Call(g_windows.UnloadPreview);
  W().ModalFormOpen = true;
  CloseIconFileList();

  for (const char* pattern : kWorkingFiles) Step([&] { DeleteMatching(app, QString::fromLatin1(pattern)); });
  Step([&] {
    const QString priv = app + QStringLiteral("/IconTempPriv");
    if (FolderHoldsFiles(priv)) DeleteMatching(priv, QStringLiteral("*"));
  });
  if (endNoted) Step([] { RemoveAniTemp(); });
  Step([endNoted] { EndShownSlots(endNoted); });
  Step([] { KillOverUndoFile(); });
  if (HelpOpened) Step([] { CloseHelpWindow(); });
  Call(g_windows.UnloadEffectsDialog);
  Step([] { CloseOpenPreview(); });
  Call(g_windows.EndProgram);
}

void Form_Unload(bool& cancel) {
  const CloseRequest request = QueryUnload();
  cancel = request == CloseRequest::Kept;
  if (request == CloseRequest::Proceed) Unload();
}

}  // namespace gly
