/*
 * Shows the main window's common dialogs through the Dialogs adapter, chosen by Commdial's mode
 * word. ShowFile builds each file request from the shared CommonDialog1 control and copies the
 * chosen path and filter back into it. The Open and Save modes then split that path with
 * CutPathFileDrv and store the folder. The colour, font and background modes write their results
 * into the workspace colours, the font or the view record.
 */
#include "iconfile/CommonDialogs.h"

#include <QFile>
#include <QFileInfo>

#include "document/DocumentCalls.h"
#include "document/AniEditState.h"
#include "document/SettingsRecords.h"
#include "document/SettingsFile.h"
#include "canvas/CanvasView.h"
#include "canvas/TextPlacement.h"
#include "document/Workspace.h"
#include "colour/MouseColours.h"
#include "colour/RgbSliders.h"
#include "import/ImportState.h"
#include "platform/AppFolder.h"
#include "platform/Dialogs.h"
#include "platform/RecordFile.h"
#include "platform/UserFolders.h"
#include "system/PrintWindow.h"

namespace gly {

namespace {

// Marks the end of a usable path: CutPathFileDrv drops it and all that follows.
const QString kEndMark = QStringLiteral("////");

// Entry k of OpenFilterEntry lives at index k + 1, so entry -1 is the combined entry and entry 13
// is All Files.
const char* const kOpenFilterEntries[15] = {
    "All Supported Files (*.*)|*.ico;*.cur;*.ani;*.icl;*.il;*.nil;*.dll;*.exe;*.ocx;*.cpl;*.drv;*.src;*.bmp;*.gif;"
    "*.jpg;*.wmf;*.png;*.wbmp;*.jpeg;*.dib;*.pcx;*.tga;*.tif;*.tiff;*.emf;*.icb;*.pbm;*.pcd;*.pgm;*.ppm;*.psd;*.psp;"
    "*.rle;*.sgi;*.vda;*.vst|",
    "Icons (*.ico)|*.ico|",
    "Cursors (*.cur)|*.cur|",
    "Animation Cursors (*.ani)|*.ani|",
    "Icon Libraries (*.icl, *.il, *.nil)|*.icl;*.il;*.nil|",
    "Program Files (*.dll, *.exe, *.ocx, *.cpl, *.drv, *.src)|*.dll;*.exe;*.ocx;*.cpl;*.drv;*.src|",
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

// Dialog flags (the values of the original dialogs; the adapter reads what
// it can use of them).
constexpr int kFlagsOpen = 0x101C;
constexpr int kFlagsSave = 0x201E;
constexpr int kFlagsPalette = 0x201A;
constexpr int kFlagsColour = 3;

// The filter index always starts at 1; a cancelled dialog leaves CommonDialog1 untouched and
// returns no result.
std::optional<FileDialogResult> ShowFile(bool save, const QString& filter, const QString& initDir,
                                         const QString& nameBox, int flags) {
  CommonDialogControl& cd = CommonDialog1();
  FileDialogRequest r;
  r.save = save;
  r.title = cd.DialogTitle;
  r.filter = filter;
  r.filterIndex = 1;
  r.initDir = initDir;
  r.fileName = nameBox;
  r.flags = flags;
  auto result = Dialogs::Current().File(r);
  if (result) {
    cd.FileName = result->path;
    cd.FilterIndex = result->filterIndex;
  }
  return result;
}

// An empty path fails before any file check; folders do not count.
bool ExistingFile(const QString& path) {
  const QFileInfo fi(path);
  return !path.isEmpty() && fi.exists() && fi.isFile();
}

}  // namespace

CommonDialogControl& CommonDialog1() {
  static CommonDialogControl control;
  return control;
}

QString OpenFilterEntry(int index) {
  // An index out of range gives an empty string, which adds nothing to a joined filter.
  if (index < -1 || index > 13) return QString();
  return QString::fromLatin1(kOpenFilterEntries[index + 1]);
}

QString OpenFilter(bool pictureOnly) {
  QString f;
  // Example: pictureOnly starts at entry 5, so the filter holds the eight graphic entries and All
  // Files, without the combined, icon and program entries.
  for (int k = pictureOnly ? 5 : -1; k <= 13; ++k) f += OpenFilterEntry(k);
  return f;
}

void CutPathFileDrv(QString& Path, QString& Folder, QString& Drive, QString& FolderRest) {
  const int mark = Path.indexOf(kEndMark);
  if (mark >= 0) Path = Path.left(mark);
  // Example: "C:/a/b.ico" gives Folder "C:/a/", Path "b.ico", Drive "C:" and FolderRest "/a/".
  const int slash = Path.lastIndexOf('/');
  if (slash < 0) return;
  Folder = Path.left(slash + 1);
  Path = Path.mid(slash + 1);
  Drive = Folder.left(2);
  FolderRest = Folder.mid(2);
}

void GetFileIndex(const QString& FileName) {
  // Endings are compared in lower case; the five-character one catches .wbmp, .jpeg and .tiff.
  const QString e4 = FileName.right(4).toLower();
  const QString e5 = FileName.right(5).toLower();
  auto any = [&](std::initializer_list<const char*> list) {
    for (const char* e : list)
      if (e4 == QLatin1String(e)) return true;
    return false;
  };
  // Kind 2 stays for every ending not listed, .ico and the program files among them.
  uint8_t kind = 2;
  if (e4 == QLatin1String(".cur")) kind = 0;
  else if (any({".icl", ".nil"})) kind = 1;
  else if (any({".bmp", ".gif", ".jpg"})) kind = 3;
  else if (any({".wmf", ".png"}) || e5 == QLatin1String(".wbmp")) kind = 4;
  else if (any({".dib", ".pcx"}) || e5 == QLatin1String(".jpeg")) kind = 5;
  else if (any({".tga", ".tif"}) || e5 == QLatin1String(".tiff")) kind = 6;
  else if (any({".emf", ".icb", ".pbm"})) kind = 7;
  else if (any({".pcd", ".pgm", ".ppm"})) kind = 8;
  else if (any({".psd", ".psp", ".rle"})) kind = 9;
  else if (any({".sgi", ".vda", ".vst"})) kind = 10;
  ImportKind = kind;
}

void Commdial(QString& Mode, const QString& Title, QString& Folder, QString& Drive, QString& FolderRest,
              QString& FileName) {
  Workspace& w = W();
  // The caller's own Mode variable is upper-cased, so every check below compares upper-case words.
  Mode = Mode.toUpper();
  FitFormTempToScreen();
  CommonDialogControl& cd = CommonDialog1();
  cd.DialogTitle = Title;

  if (Mode == QLatin1String("OPEN") || Mode == QLatin1String("OPEN PICTURE FILE")) {
    ImportKind = 0;
    const bool picture = Mode != QLatin1String("OPEN");
    // The insert title narrows a plain Open to icon files only.
    const QString filter = (!picture && Title == QLatin1String("Insert an external icon"))
                               ? QStringLiteral("Icon(*.ico)|*.ico|")
                               : OpenFilter(picture);
    if (LastOpenFolder.isEmpty()) {
      // A first run starts in the user's own folders, never in the program's.
      LastOpenFolder = ReadStoredPath(kLastOpenFolderPos).value_or(UserStartFolder());
      // A stored or default folder equal to the program folder is replaced by its sample
      // subfolder.
      if (LastOpenFolder == AppFolder()) LastOpenFolder = AppFolder() + "/sample";
    }
    const auto r = ShowFile(false, filter, LastOpenFolder, cd.FileName, kFlagsOpen);
    if (!r) {
      // Each cancel clears FileName and returns early, so no folder is stored and the canvas is
      // not repainted.
      FileName.clear();
      return;
    }
    FileName = r->path;
    // The slot's kind is the open's to set, once the file has opened.
    if (!picture && !AniEditing) {
      const QString ext = FileName.right(4).toUpper();
      // ImportKind stays 0 for icon and cursor files; picture opens and animation editing skip the
      // classification.
      if (ext != QLatin1String(".ICO") && ext != QLatin1String(".CUR")) GetFileIndex(FileName);
    }
  } else if (Mode == QLatin1String("SAVE")) {
    if (LastSaveFolder.isEmpty()) {
      // The first Save starts in the stored Save folder, or else the user's start folder.
      LastSaveFolder = ReadStoredPath(kLastSaveFolderPos).value_or(UserStartFolder());
    }
    const auto r = ShowFile(true, QStringLiteral("Icon(*.ico)|*.ico|All Files(*.*)|*.*"), LastSaveFolder, FileName,
                            kFlagsSave);
    if (!r) {
      FileName.clear();
      return;
    }
    FileName = r->path;
  } else if (Mode == QLatin1String("SAVEANI")) {
    // The animation save starts in the caller's Folder and is not split below, so FileName keeps
    // the full path.
    const auto r = ShowFile(true, QStringLiteral("Animation Cursor(*.ani)|*.ani|All Files(*.*)|*.*"), Folder,
                            FileName, kFlagsSave);
    if (!r) {
      FileName.clear();
      return;
    }
    FileName = r->path;
  } else if (Mode == QLatin1String("COLOR") || Mode == QLatin1String("GDCOLOR")) {
    // Both colour modes start from ColorDialogColor; GDCOLOR returns right after storing the
    // choice, skipping the repaint at the end.
    const auto c = Dialogs::Current().ColourTitled(w.ColorDialogColor, Title);
    if (!c) {
      FileName.clear();
      return;
    }
    w.ColorDialogColor = *c;
    if (Mode == QLatin1String("GDCOLOR")) return;
  } else if (Mode == QLatin1String("BACKCOLOR")) {
    ViewSettings& view = ViewRecord();
    const auto c = Dialogs::Current().ColourTitled(view.BackColor, Title);
    if (!c) {
      FileName.clear();
      return;
    }
    // A chosen colour turns the background colour on and the picture off, then reapplies the
    // background.
    view.BackColor = *c;
    view.BackColorOn = kTrue;
    view.BackPictureOn = kFalse;
    DocCalls().SetBackSkin(false, QStringLiteral("SETBACK"));
  } else if (Mode == QLatin1String("BACKPICTURE")) {
    ViewSettings& view = ViewRecord();
    QString nameBox;
    QString initDir = AppFolder() + "/picture";
    if (view.BackPictureOn) {
      // The stored path is preferred over the record's ANSI field; the last picture is proposed
      // only while it still exists, else the dialog opens in the program's picture folder.
      FileName = view.BackPicturePath().value_or(FromAnsi(view.BackPicture));
      CutPathFileDrv(FileName, Folder, Drive, FolderRest);
      if (ExistingFile(Folder + FileName)) {
        nameBox = FileName;
        initDir = Folder;
      }
    }
    const auto r = ShowFile(false, QStringLiteral("Picture files(*.jpg; *.bmp; *.gif)|*.jpg;*.bmp;*.gif|All Files(*.*)|*.*"),
                            initDir, nameBox, kFlagsColour);
    if (!r) {
      FileName.clear();
      return;
    }
    FileName = r->path;
    // A path too long for the record is kept through a copy of the picture.
    const QString kept = ExistingFile(FileName) ? KeepBackPicture(FileName) : QString();
    // A missing file or a failed copy falls back to the colour background.
    if (!kept.isEmpty()) {
      view.BackColorOn = kFalse;
      view.BackPictureOn = kTrue;
      view.SetBackPicturePath(kept);
    } else {
      view.BackColorOn = kTrue;
      view.BackPictureOn = kFalse;
    }
    DocCalls().SetBackSkin(false, QStringLiteral("SETBACK"));
  } else if (Mode == QLatin1String("FONT")) {
    // Font sizes run from 6 to ten times the icon width: for a 32-pixel icon, 6 to 320.
    const int maxSize = w.Icon().Width * 10;
    FontChoice initial;
    initial.font = TextFont();
    const Rgb left = w.CurrentColors[0];
    bool standard = false;
    // The left colour is proposed only when it matches one of palette entries 2 to 17; otherwise
    // the dialog starts with colour 0.
    for (int k = 2; k <= 17; ++k)
      if (w.Palette()[k] == left) standard = true;
    initial.colour = standard ? left : 0;
    const Rgb remembered = initial.colour;
    const auto f = Dialogs::Current().FontTitled(initial, 6, maxSize, Title);
    if (!f) {
      FileName.clear();
      return;
    }
    TextFont() = f->font;
    // The chosen colour becomes the left colour when it changed, and always when a palette colour
    // was proposed; the mouse colours and slider then follow it.
    if (f->colour != remembered || standard) {
      w.CurrentColors[0] = f->colour;
      w.ColorDialogColor = f->colour;
      ShowMouseColors();
      SetSlider();
    }
  } else if (Mode == QLatin1String("SAVECOLOR") || Mode == QLatin1String("GETCOLOR")) {
    // SAVECOLOR shows a save dialog and GETCOLOR an open dialog, both starting in the program
    // folder.
    const auto r = ShowFile(Mode == QLatin1String("SAVECOLOR"),
                            QStringLiteral("Color Palette(*.pal)|*.pal|All Files(*.*)|*.*"), AppFolder(), FileName,
                            kFlagsPalette);
    if (!r) {
      FileName.clear();
      return;
    }
    FileName = r->path;
  } else if (Mode == QLatin1String("SETUPPRINTER")) {
    if (!Dialogs::Current().PrintSetup()) {
      FileName.clear();
      return;
    }
  }

  if (Mode == QLatin1String("OPEN") || Mode == QLatin1String("SAVE") || Mode == QLatin1String("SAVECOLOR") ||
      Mode == QLatin1String("GETCOLOR")) {
    // Only these four modes cut FileName down to the bare name; OPEN and SAVE also remember the
    // folder.
    CutPathFileDrv(FileName, Folder, Drive, FolderRest);
    if (Mode == QLatin1String("OPEN")) WriteLastOpenFolder(Folder);
    else if (Mode == QLatin1String("SAVE")) WriteLastSaveFolder(Folder);
  }
  // Reached by every mode that was not cancelled except GDCOLOR, and by an unknown mode word.
  Pic_Edit_Paint();
}

}  // namespace gly
