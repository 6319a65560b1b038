#include "iconfile/SaveAll.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "animation/AniFiles.h"
#include "animation/LoadAnimation.h"
#include "canvas/Preview.h"
#include "canvas/PreviewVisible.h"
#include "colour/ShellServices.h"
#include "document/Caption.h"
#include "document/DocumentCalls.h"
#include "document/ResumeNext.h"
#include "document/SettingsRecords.h"
#include "document/SharedProcs.h"
#include "document/SlotRecord.h"
#include "document/Undo.h"
#include "document/WindowHold.h"
#include "document/Workspace.h"
#include "effects/EffectsDialogState.h"
#include "iconfile/CommonDialogs.h"
#include "iconfile/CursorFile.h"
#include "iconfile/FileCalls.h"
#include "iconfile/IconFormat.h"
#include "iconfile/IconWriter.h"
#include "iconfile/MultiIcon.h"
#include "iconfile/SaveAs.h"
#include "platform/AppFolder.h"
#include "platform/Prompter.h"
#include "platform/SafeFile.h"

namespace gly {

namespace {

QString SaveMultiPath(int k) { return AppFolder() + QStringLiteral("/SaveMulti-") + QString::number(k) + ".ico"; }

void RemoveSaveMultiFiles() {
  QDir folder(AppFolder());
  folder.setNameFilters({QStringLiteral("SaveMulti-*.ico")});
  for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden)) folder.remove(name);
}

bool WorthSaving(const OpenFileRecord& f) { return !(f.FileName == QLatin1String("Untitled") && !f.Changed); }

// The slot becomes the one being edited again: its stored pictures, then
// the whole activation (controls, caption, views).
void ReturnToSlot(int16_t slot) {
  Workspace& w = W();
  w.CurIndex = slot;
  Step(TakeStoredPictures);
  // The slot was never left: it takes no level of pictures it shows
  // unchanged (one at its first level would take Redo away).
  w.PrevActiveSlot = -1;
  DocCalls().ActivateIconSlot(false, QString());
  w.PrevActiveSlot = slot;
}

}  // namespace

QString MultiFormatTooFewText() { return QStringLiteral("A Mutlti-Format icon needs two standard icons at least."); }

void KeepCurrentSlot() {
  Step([] { DocCalls().SettleChannelView(); });
  Step([] { StoreWorkPictures(QStringLiteral("Pic_Icons")); });
  if (W().Icon().BitCount == 32) Step([] { DocCalls().SaveGetAlphaFile(QStringLiteral("SAVE"), true); });
}

void TakeStoredPictures() {
  Workspace& w = W();
  const IconRecord& ic = w.Icon();
  w.Pic_Image.Assign(w.ImageImageTemp[w.CurIndex].Image());
  w.Pic_Mask.Assign(w.ImageMaskTemp[w.CurIndex].Image());
  if (w.Pic_Image.Width() != ic.Width || w.Pic_Image.Height() != ic.Height) {
    w.Pic_Image.SetSize(ic.Width, ic.Height);
    w.Pic_Mask.SetSize(ic.Width, ic.Height);
  }
  w.WorkingSlot = w.CurIndex;
  if (ic.BitCount == 32) {
    DocCalls().SetXpCopySize();
    DocCalls().SaveGetAlphaFile(QStringLiteral("GET"), true);
  }
}

void SaveAllicons(bool multi, int16_t& count) {
  Workspace& w = W();
  const int16_t remembered = w.CurIndex;
  KeepCurrentSlot();
  // The files this round has written: a slot naming one of them no longer
  // has its pictures there, and is saved under a name of its own; so is a
  // slot whose file holds bytes it has not seen (another save, another
  // program).
  QStringList written;
  auto ownPath = [&w] { return w.File().FilePath + w.File().FileName; };
  // A file reached through a link, another mount or by its own name is one
  // file.
  auto writtenBefore = [&] {
    const QString own = ownPath();
    return std::any_of(written.cbegin(), written.cend(), [&](const QString& f) { return SameFile(f, own); });
  };
  // Each slot's pictures pass through the working pictures to be written:
  // meanwhile the window, behind every question and message, stays on the
  // slot it showed, until that slot is shown again below.
  {
    WindowHold hold;
    for (int k = 0; k < kSlots; ++k) {
      w.CurIndex = static_cast<int16_t>(k);
      if (!WorthSaving(w.File())) continue;
      const uint8_t kind = w.Icon().Kind;
      if (kind == 2) {
        // The slot's pictures are its current frame as the canvas showed it;
        // the animated-cursor writer asks for its own file name.
        if (!multi) {
          TakeStoredPictures();
          if (SaveAnimation()) written << ownPath();
        }
        continue;
      }
      TakeStoredPictures();
      if (multi) {
        if (SaveIconFile(SaveMultiPath(k))) ++count;
      } else {
        CommonDialog1().DialogTitle =
            QStringLiteral("Save All : ") + w.File().FileName + " ( #" + QString::number(k + 1) + " )";
        const bool named = w.File().FileName != QLatin1String("Untitled");
        int16_t mode = named && (writtenBefore() || !SlotMayWriteOwnFile(k)) ? 3 : 2;
        if (SaveIconAsType(mode) && w.File().FileName != QLatin1String("Untitled")) written << ownPath();
      }
    }
  }
  ReturnToSlot(remembered);
}

void AllasMulti() {
  SetBusyPointer(true);
  RemoveSaveMultiFiles();
  Shell().SetPic_EditP(false, true);
  int16_t n = 0;
  SaveAllicons(true, n);
  if (n < 2) {
    MsgBox(MultiFormatTooFewText(), MsgButtons::Ok, MsgIcon::Exclamation);
  } else {
    QString mode = QStringLiteral("SAVE"), folder, drive, rest, name;
    Commdial(mode, QStringLiteral("Save all as Multi-Format Icon - Select File Name"), folder, drive, rest, name);
    // A name typed without an extension is an icon's: it takes ".ico", and
    // the file of that name is asked about as Save As asks.
    if (!name.isEmpty() && name.toUpper() != QLatin1String("*.ICO") && QFileInfo(name).suffix().isEmpty()) {
      name += QStringLiteral(".ico");
      if (!ConfirmReplace(folder + name)) name.clear();
    }
    if (!name.isEmpty() && name.toUpper() != QLatin1String("*.ICO")) {
      std::vector<QByteArray> icons;
      for (int k = 0; k < kSlots; ++k) {
        QByteArray bytes;
        if (ReadWholeFile(SaveMultiPath(k), bytes, kMaxIconFileBytes)) icons.push_back(bytes);
      }
      int entries = 0;
      const QByteArray file = BuildMultiFormatIcon(icons, &entries);
      // The failed writes have said why; with no image left there is no icon.
      // A slot that names the file, the current one too, no longer has its
      // pictures there (SlotFileReplaced).
      if (entries > 0) ReportSaveResult(SafeWriteFile(folder + name, file));
    }
  }
  Shell().SetPic_EditP(false, false);
  DocCalls().RefreshAllControls(false);
  RemoveSaveMultiFiles();
  SetBusyPointer(false);
}

void OpenMultIcon(const QString& mode, bool& animationLoaded) {
  Workspace& w = W();
  const int16_t start = w.CurIndex;
  if (EffectsDialogVisible()) Calls().ConfirmEffectsDialog();
  // The slot being left keeps its latest pictures and alpha.
  KeepCurrentSlot();
  w.LoadAllBusy = kTrue;
  PreviewWindowState().Visible = false;
  Step([] { PreviewHooks().WindowChanged(); });
  SetBusyPointer(true);

  int last = -1;
  QStringList missing;
  if (mode == QLatin1String("EDITOR")) {
    for (int k = 0; k < kSlots; ++k) {
      animationLoaded = false;
      QString folder, name;
      CutPathFile(SlotListPath[k], folder, name);
      if ((folder + name).isEmpty()) continue;
      if (!QFileInfo(folder + name).isFile()) {
        missing << QStringLiteral("Icon No.") + QString::number(k + 1) + QStringLiteral(": ") + folder + name;
        continue;
      }
      w.CurIndex = static_cast<int16_t>(k);
      last = k;
      Step(TakeStoredPictures);
      SetWindowCaption(AppTitle() + QStringLiteral(" : "));
      if (name.right(4).toUpper() == QLatin1String(".ANI")) {
        LoadAnimation(folder, name, animationLoaded, true);
      } else {
        uint8_t slotKind = 0;
        NowOpenIconFile(folder, name, slotKind);
      }
    }
  }

  w.CurIndex = static_cast<int16_t>(last >= 0 ? last : start);
  Step([&] { DocCalls().Pic_Icons_MouseDown(w.CurIndex, 1, 0, 0, 0); });
  Step([&] {
    int x1 = 0, y1 = 0, x2 = w.Icon().Width - 1, y2 = w.Icon().Height - 1;
    DocCalls().RefreshRegion(x1, y1, x2, y2);
  });
  SetBusyPointer(false);
  w.LoadAllBusy = kFalse;
  // The preview window comes back, whether or not it was shown before.
  Step(ShowPreviewWindow);
  if (!missing.isEmpty()) MsgBox(LoadAllMissingText(missing), MsgButtons::Ok, MsgIcon::Exclamation);
}

QString LoadAllMissingText(const QStringList& missing) {
  return missing.join(QChar(13)) + QChar(13) + QChar(13) +
         (missing.size() == 1 ? QStringLiteral("The file listed was not found.")
                              : QStringLiteral("The files listed were not found."));
}

}  // namespace gly
