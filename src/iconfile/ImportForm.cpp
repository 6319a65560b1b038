#include "iconfile/ImportForm.h"

#include <QFile>

#include "canvas/Preview.h"
#include "document/EditMenuState.h"
#include "document/CanvasFreeze.h"
#include "document/DocumentCalls.h"
#include "document/EditorControls.h"
#include "document/ResumeNext.h"
#include "document/SharedProcs.h"
#include "iconfile/FileCalls.h"
#include "iconfile/IconExtract.h"
#include "iconfile/ImportFlags.h"
#include "import/CloseOpenPreview.h"
#include "import/ImportState.h"
#include "import/OpenDialog.h"
#include "platform/AppFolder.h"
#include "platform/Clipboard.h"
#include "platform/PictureControl.h"
#include "platform/Prompter.h"
#include "platform/ScreenMetrics.h"

namespace gly {

namespace {

// A twips value as the 16-bit integer it is kept in; 0 outside its range.
int Twips16(double v) { return v < -32768 || v > 32767 ? 0 : static_cast<int>(v); }

// Where the preview window goes after the import.
QPoint PreviewPlaceAfter() {
  const PreviewWindow& p = PreviewWindowState();
  const ScreenMetrics s = ScreenMetrics::Current();
  if (p.Visible) return {Twips16(p.Left), Twips16(p.Top)};
  const ControlBox& view = Ctl().PictureEdit00;
  return {Twips16((view.Left + view.Width) * s.twipsPerPixelX - 1600.0 * s.twipsPerPixelX / 15),
          Twips16(80.0 * s.twipsPerPixelY)};
}

void SetPreviewShown(bool shown) {
  PreviewWindowState().Visible = shown;
  if (PreviewHooks().WindowChanged) PreviewHooks().WindowChanged();
}

// The picture of a given file, or of the clipboard, for the import window;
// false (with the message for an unreadable file) when there is none.
bool TakeGivenPicture() {
  ImportPicture() = QImage();
  if (ImportPath == ClipboardKeeperPath()) {
    ImportPicture() = Clipboard::Image();
    return !ImportPicture().isNull();
  }
  PictureControl control;
  SetBusyPointer(true);
  const bool loaded = control.Load(ImportPath);
  SetBusyPointer(false);
  if (!loaded) {
    MsgBox(NotSupportedText(), MsgButtons::Ok, MsgIcon::Exclamation);
    return false;
  }
  ImportPicture() = control.Image();
  return true;
}

// The user's clipboard picture while an import runs (none: the clipboard
// held no picture when it began).
QImage& KeptPicture() {
  static QImage kept;
  return kept;
}

// The icons of a given file, listed for the import window before it is
// shown; false (after "No icon found in this file.") when it holds none.
bool ListGivenIcons() {
  LoadIconsOfFile(0);
  return !ImportPath.isEmpty();
}

}  // namespace

QString ClipboardKeeperPath() { return AppFolder() + QStringLiteral("/SaveClipboardtemp.bmp"); }

void GetSaveClip(QString& mode) {
  mode = mode.toUpper();
  if (mode == QLatin1String("SAVE")) {
    KeptPicture() = Clipboard::Held();
    return;
  }
  Clipboard::PutBack(KeptPicture());
  CheckClipboardPaste();
}

bool ShowImportForm() {
  const uint32_t landed = ImportsLanded;
  SetPic_EditP(false, true);
  QString mode = QStringLiteral("SAVE");
  GetSaveClip(mode);
  const QPoint previewPlace = PreviewPlaceAfter();
  SetBusyPointer(true);
  // Set from the start, so that closing the preview window never starts a
  // blank icon in its place.
  ImportDialogOn() = kTrue;
  ImportDiscardAgreed().fill(false);

  bool ready = true;
  if (!ImportDirect) {
    CloseOpenPreview();
    Step(ConfirmEffectsDialogIfShown);
    SetPreviewShown(false);
    SetBusyPointer(false);
    ShowEditorOpenDialog();
    CloseOpenPreview();
    if (!ImportPath.isEmpty() && ImportKind >= 3 && ImportPicture().isNull()) ready = false;
  } else {
    SetBusyPointer(false);
    ready = ImportKind >= 3 ? TakeGivenPicture() : ListGivenIcons();
  }

  if (ready && !ImportPath.isEmpty() && DocCalls().ConfirmDiscardChanges && DocCalls().ConfirmDiscardChanges()) {
    Step([] { DocCalls().UpdatePreview(true, false); });
    PreviewWindowState().Top = 80 * ScreenMetrics::Current().twipsPerPixelY;
    SetPreviewShown(true);
    if (DialogImpRunner()) DialogImpRunner()();
    Step([] { DocCalls().UpdatePreview(true, false); });
    SetPreviewShown(true);
    PreviewWindowState().Left = previewPlace.x();
    PreviewWindowState().Top = previewPlace.y();
    // The place from before the import held the window at the icon's size
    // then: one that grew keeps its right edge where a window of its size
    // stays clear of the strip and the size and depth lists.
    KeepPreviewOnScreen(PreviewWindowState(), ScreenMetrics::Current());
    if (PreviewHooks().WindowChanged) PreviewHooks().WindowChanged();
  }
  ImportPath.clear();
  ImportPicture() = QImage();
  ImportDialogOn() = kFalse;
  ImportDiscardAgreed().fill(false);

  mode = QStringLiteral("GET");
  GetSaveClip(mode);
  KeptPicture() = QImage();
  SetBusyPointer(false);
  SetPic_EditP(false, false);

  const bool imported = ImportsLanded != landed;
  // The window's "Open..." chooses another file once it has closed.
  const int again = ImportOpenAgainItem;
  ImportOpenAgainItem = -1;
  if (again >= 0) {
    ImportDirect = kFalse;
    DocCalls().Menu_FileSelection_Click(static_cast<int16_t>(again));
  }
  return imported;
}

}  // namespace gly
