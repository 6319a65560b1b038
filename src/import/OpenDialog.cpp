#include "import/OpenDialog.h"

#include <QFileInfo>
#include <utility>

#include "document/SettingsRecords.h"
#include "document/SharedProcs.h"
#include "iconfile/IconExtract.h"
#include "import/CloseOpenPreview.h"
#include "import/ImportState.h"
#include "platform/MainWindowFrame.h"
#include "platform/Numbers.h"
#include "platform/PictureControl.h"
#include "platform/UserFolders.h"
#include "platform/Prompter.h"

namespace gly {

namespace {

FileDialogRequest Request(const CdlgEx& d, bool save) {
  FileDialogRequest r;
  r.save = save;
  r.title = d.DialogTitle;
  r.filter = d.Filter;
  r.filterIndex = d.FilterIndex;
  r.initDir = d.InitDir.isEmpty() ? UserStartFolder() : d.InitDir;
  r.fileName = d.FileName;
  r.defaultExt = d.DefaultExt;
  // The caller's flags with the explorer style and the hook, read-only hidden.
  r.flags = (d.flags | 0x80020) + 4;
  if (d.Left != 0 || d.Top != 0) {
    const ScreenMetrics screen = ScreenMetrics::Current();
    r.geometry = PlaceOpenDialog(screen, MainWindowFrame().top() * screen.twipsPerPixelY);
  }
  return r;
}

void TakeResult(CdlgEx& d, const FileDialogResult& chosen) {
  d.FileName = chosen.path;
  d.FileTitle = QFileInfo(chosen.path).fileName();
}

}  // namespace

FileDialogRequest CdlgEx::BuildOpenFileName(bool save) const { return Request(*this, save); }

bool CdlgEx::ShowOpen() {
  const auto chosen = Dialogs::Current().OpenWithPreview(BuildOpenFileName(false), PreviewSelectedFile);
  if (!chosen) {
    if (CancelError) ImportPath.clear();
    return false;
  }
  TakeResult(*this, *chosen);
  return true;
}

bool CdlgEx::ShowSave() {
  const auto chosen = Dialogs::Current().File(BuildOpenFileName(true));
  if (!chosen) return !CancelError;
  TakeResult(*this, *chosen);
  return true;
}

CdlgEx& OpenDlg() {
  static CdlgEx dialog;
  return dialog;
}

uint8_t ImportKindOf(const QString& path) {
  const QString lower = path.toLower();
  struct Group {
    uint8_t kind;
    const char* ext[3];
  };
  static const Group kGroups[] = {
      {1, {".icl", ".il", ".nil"}},  {3, {".bmp", ".gif", ".jpg"}},  {4, {".wmf", ".png", ".wbmp"}},
      {5, {".dib", ".pcx", ".jpeg"}}, {6, {".tga", ".tif", ".tiff"}}, {7, {".emf", ".icb", ".pbm"}},
      {8, {".pcd", ".pgm", ".ppm"}}, {9, {".psd", ".psp", ".rle"}},  {10, {".sgi", ".vda", ".vst"}},
  };
  for (const Group& g : kGroups)
    for (const char* ext : g.ext)
      if (lower.endsWith(QLatin1String(ext))) return g.kind;
  return 2;
}

QString ImportOpenFilter() {
  static const char* const kParts[] = {
      "All Supported Files (*.*)|*.ico;*.cur;*.ani;*.icl;*.il;*.nil;*.dll;*.exe;*.ocx;*.cpl;*.drv;*.src;*.bmp;*.gif;"
      "*.jpg;*.wmf;*.png;*.wbmp;*.jpeg;*.dib;*.pcx;*.tga;*.tif;*.tiff;*.emf;*.icb;*.pbm;*.pcd;*.pgm;*.ppm;*.psd;*.psp;"
      "*.rle;*.sgi;*.vda;*.vst|",
      "Icon (*.ico)|*.ico|",
      "Cursor (*.cur)|*.cur|",
      "Animation Cursors (*.ani)|*.ani|",
      "Icon Library (*.icl, *.il, *.nil)|*.icl;*.il;*.nil|",
      "Program file (*.dll, *.exe, *.ocx, *.cpl, *.drv, *.src)|*.dll;*.exe;*.ocx;*.cpl;*.drv;*.src|",
      "Graphic Files (*.bmp, *.gif, *.jpg)|*.bmp;*.gif;*.jpg|",
      "Graphic Files (*.wmf, *.png, *.wbmp)|*.wmf;*.png;*.wbmp|",
      "Graphic Files (*.jpeg, *.dib, *.pcx)|*.jpeg;*.dib;*.pcx|",
      "Graphic Files (*.tga, *.tif, *.tiff)|*.tga;*.tif;*.tiff|",
      "Graphic Files (*.emf, *.icb, *.pbm)|*.emf;*.icb;*.pbm|",
      "Graphic Files (*.pcd, *.pgm, *.ppm)|*.pcd;*.pgm;*.ppm|",
      "Graphic Files (*.psd, *.psp, *.rle)|*.psd;*.psp;*.rle|",
      "Graphic Files (*.sgi, *.vda, *.vst)|*.sgi;*.vda;*.vst|",
      "All Files (*.*)|*.*",
  };
  QString filter;
  for (const char* part : kParts) filter += QLatin1String(part);
  return filter;
}

QRect PlaceOpenDialog(const ScreenMetrics& screen, int mainTopTwips) {
  const int tppX = std::max(screen.twipsPerPixelX, 1), tppY = std::max(screen.twipsPerPixelY, 1);
  const int x = static_cast<int>(RoundHalfEven((screen.WidthTwips() / static_cast<double>(tppX) - 547) / 2 - 26));
  const int y = static_cast<int>(RoundHalfEven(mainTopTwips / static_cast<double>(tppY) + 30));
  return {x, y, 547, 416};
}

void TrimNulls(QString& text) {
  auto blank = [](QChar c) { return c == QChar(0) || c == QLatin1Char(' '); };
  qsizetype first = 0, last = text.size();
  while (first < last && blank(text.at(first))) ++first;
  while (last > first && blank(text.at(last - 1))) --last;
  if (first == last) return;
  text = text.mid(first, last - first);
}

QString NotSupportedText() { return QStringLiteral("This format is not supported"); }

namespace {

// The file chosen last in the dialog, when the program folder could not
// take the icons found in it: that is not said while the user types or
// picks names, but when the file is opened.
QString g_refusedWhileChosen;

// Examines a file; `choosing`: the dialog is up, and a refusal of the
// program folder waits for Open.
PreviewPane Examine(const QString& path, bool choosing) {
  PreviewPane pane;
  const QFileInfo info(path);
  // A folder, a file that has gone, a pipe or a device: no preview (a pipe
  // would block the dialog for ever).
  if (!info.isFile()) {
    pane.keep = true;
    return pane;
  }
  g_refusedWhileChosen.clear();
  ImportKind = ImportKindOf(path);
  ImportPath = path;
  LastOpenPath = ImportPath;
  ImportPicture() = QImage();
  if (ImportKind < 3) {
    // The pane has no preview of icons.
    if (LoadIconsOfFile(0, choosing) == IconListing::FolderRefused && choosing) g_refusedWhileChosen = path;
    return pane;
  }
  PictureControl control;
  if (!control.Load(path)) {
    pane.text = NotSupportedText();
    ImportPath.clear();
    return pane;
  }
  ImportPicture() = control.Image();
  pane.picture = control.Image();
  return pane;
}

}  // namespace

PreviewPane PreviewSelectedFile(const QString& path) { return Examine(path, true); }

void ShowEditorOpenDialog() {
  CdlgEx& d = OpenDlg();
  d.Left = 200;
  d.Top = 200;
  d.CancelError = true;
  if (!LastOpenPath.isEmpty()) {
    QString folder, name;
    CutPathFile(LastOpenPath, folder, name);
    d.InitDir = folder.isEmpty() ? UserStartFolder() : folder;
    d.FileName.clear();
  }
  d.Filter = ImportOpenFilter();
  d.FilterIndex = 0;
  SetCloseOpenPreviewHook([] { Dialogs::Current().EndOpenWithPreview(); });
  g_refusedWhileChosen.clear();
  const bool chosen = d.ShowOpen();
  SetCloseOpenPreviewHook(nullptr);
  const QString refused = std::exchange(g_refusedWhileChosen, QString());
  if (!chosen) return;
  // A name typed into the box was not previewed, and a file whose icons the
  // program folder refused was not refused yet: it is examined now, and
  // what stops it is said.
  if (d.FileName != LastOpenPath || d.FileName == refused) {
    const PreviewPane pane = Examine(d.FileName, false);
    if (pane.keep) ImportPath.clear();
    if (pane.text == NotSupportedText()) MsgBox(NotSupportedText(), MsgButtons::Ok, MsgIcon::Exclamation);
  }
}

}  // namespace gly
