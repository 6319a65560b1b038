#include "iconfile/SaveAs.h"

#include <QFile>
#include <QFileInfo>

#include "iconfile/Gif.h"
#include "document/Caption.h"
#include "document/DocumentCalls.h"
#include "document/EditorControls.h"
#include "document/SettingsRecords.h"
#include "document/SharedProcs.h"
#include "document/SlotRecord.h"
#include "document/Undo.h"
#include "document/Workspace.h"
#include "colour/ShellServices.h"
#include "canvas/CanvasView.h"
#include "document/MenuState.h"
#include "effects/FillTransparent.h"
#include "iconfile/CommonDialogs.h"
#include "iconfile/CursorFile.h"
#include "iconfile/FileCalls.h"
#include "iconfile/IconLibrary.h"
#include "iconfile/IconWriter.h"
#include "platform/AppFolder.h"
#include "platform/BmpFile.h"
#include "platform/Dialogs.h"
#include "platform/PictureControl.h"
#include "platform/Prompter.h"
#include "platform/SafeFile.h"
#include "platform/UserFolders.h"
#include "system/PrintWindow.h"

namespace gly {

namespace {

struct FilterEntry {
  const char* description;
  const char* pattern;
  const char* extension;
};
const FilterEntry kFilters[13] = {
    {"Icon Files (*.ico)", "*.ico", ".ICO"},     {"Cursor (*.cur)", "*.cur", ".CUR"},
    {"Icon Library (*.icl)", "*.icl", ".ICL"},   {"GIF Files (*.gif)", "*.gif", ".GIF"},
    {"JPG Files (*.jpg)", "*.jpg", ".JPG"},      {"PNG Files (*.png)", "*.png", ".PNG"},
    {"WBMP Files (*.wbmp)", "*.wbmp", ".WBMP"},  {"Windows Bitmap (*.bmp)", "*.bmp", ".BMP"},
    {"TIF Files (*.tif)", "*.tif", ".TIF"},      {"TGA Files (*.tga)", "*.tga", ".TGA"},
    {"WMF Files (*.wmf)", "*.wmf", ".WMF"},      {"EMF Files (*.emf)", "*.emf", ".EMF"},
    {"All Files (*.*)", "*.*", ".ICO"},
};

const char* const kSupported[12] = {".ICO", ".CUR", ".ICL", ".BMP", ".JPG", ".GIF",
                                    ".PNG", ".WBMP", ".TGA", ".TIF", ".WMF", ".EMF"};
const char* const kExported[7] = {".GIF", ".JPG", ".WBMP", ".TGA", ".TIF", ".WMF", ".EMF"};

// OFN_OVERWRITEPROMPT, OFN_EXTENSIONDIFFERENT, OFN_PATHMUSTEXIST.
constexpr int kSaveAsFlags = 0xC02;

std::function<void()>& JpgRunner() {
  static std::function<void()> runner;
  return runner;
}

QString Joined(const QString& folder, const QString& name) {
  if (folder.isEmpty() || folder.endsWith('/')) return folder + name;
  return folder + '/' + name;
}

// Types whose extension is also spelled with four letters: a name typed
// with such an extension names that type, as ".jpg" does.
struct LongSpelling {
  const char* typed;
  const char* type;
};
const LongSpelling kLongSpellings[3] = {{".WBMP", ".WBMP"}, {".JPEG", ".JPG"}, {".TIFF", ".TIF"}};

// The type a name's four-letter extension names, or nothing.
QString LongSpelledType(const QString& name) {
  const QString end = name.right(5).toUpper();
  for (const LongSpelling& l : kLongSpellings)
    if (end == QLatin1String(l.typed)) return QLatin1String(l.type);
  return QString();
}

bool OneOf(const QString& ext, const char* const* list, int n) {
  for (int i = 0; i < n; ++i)
    if (ext == QLatin1String(list[i])) return true;
  return false;
}

}  // namespace

bool ConfirmReplace(const QString& path) {
  if (!QFileInfo::exists(path)) return true;
  Shell().SetPic_EditP(false, true);
  const MsgResult answer =
      MsgBox(ReplaceQuestion(QFileInfo(path).fileName()), MsgButtons::YesNo, MsgIcon::Exclamation, QString(), 1);
  Shell().SetPic_EditP(false, false);
  return answer == MsgResult::Yes;
}

QString SaveAsFilter() {
  QStringList parts;
  for (const FilterEntry& f : kFilters) parts << QLatin1String(f.description) << QLatin1String(f.pattern);
  return parts.join('|');
}

QString SaveAsFilterExtension(int filterIndex) {
  if (filterIndex < 1 || filterIndex > 13) return QStringLiteral(".ICO");
  return QLatin1String(kFilters[filterIndex - 1].extension);
}

bool IsSupportedSaveExtension(const QString& extension) { return OneOf(extension, kSupported, 12); }

void SetDialogJpgRunner(std::function<void()> runner) { JpgRunner() = std::move(runner); }

void ShowDialogJpg() {
  if (JpgRunner()) JpgRunner()();
}

Picture ExportPreviewPicture() {
  Workspace& w = W();
  const int iw = w.Icon().Width, ih = w.Icon().Height;
  // The background the real-size preview composes the icon over.
  Picture p(iw, ih, Ctl().BackColor);
  BitBlt(p, 0, 0, iw, ih, w.Pic_Mask, 0, 0, SRCAND);
  BitBlt(p, 0, 0, iw, ih, w.Pic_Image, 0, 0, SRCINVERT);
  return p;
}

bool WriteBmp(const QString& Folder, const QString& FileName, const QString& Extension) {
  const QString path = Joined(Folder, FileName);
  if (Extension.toUpper() == QLatin1String(".GIF")) {
    FillTransparentWithUnusedColor(false);
    return SaveFileWithMessage(path, EncodeBmp24(W().Pic_TempImage));
  }
  return SaveFileWithMessage(path, EncodeBmp24(ExportPreviewPicture()));
}

bool WritePNG(const QString& Folder, const QString& FileName, const QString&) {
  return SaveFileWithMessage(Joined(Folder, FileName), MakePNGIconData(false));
}

bool ExportPicture(const QString& SourcePath, const QString& TargetPath, const QString& Extension) {
  const QString ext = Extension.toUpper();
  PictureControl& pc = wpdlx2();
  pc.SetSize(W().Icon().Width, W().Icon().Height);
  pc.Load(SourcePath);
  SafeWriteResult written;
  if (ext == QLatin1String(".GIF")) {
    written = pc.SaveEncoded(TargetPath, EncodeGifPicture(pc.Image(), true, FillMarkColor));
  } else if (ext == QLatin1String(".JPG")) {
    SetBusyPointer(false);
    Shell().SetPic_EditP(false, true);
    ShowDialogJpg();
    Shell().SetPic_EditP(false, false);
    written = pc.SaveJpeg(TargetPath, JpgQuality, JpgGrayscale != 0, JpgProgressive != 0);
  } else if (ext == QLatin1String(".WBMP")) {
    written = pc.SaveWbmp(TargetPath);
  } else if (ext == QLatin1String(".TGA")) {
    written = pc.SaveTga(TargetPath);
  } else if (ext == QLatin1String(".TIF")) {
    written = pc.SaveTiff(TargetPath);
  } else if (ext == QLatin1String(".WMF")) {
    written = pc.SaveWmf(TargetPath);
  } else if (ext == QLatin1String(".EMF")) {
    written = pc.SaveEmf(TargetPath);
  }
  pc.Clear();
  QFile::remove(SourcePath);
  return ReportSaveResult(written);
}

// The slot holds the file just written: its name and folder, the kind the
// file is (an icon or a cursor), the slot list, the title, and no changes.
void RecordSlotFile(const QString& folder, const QString& name, uint8_t kind) {
  Workspace& w = W();
  SlotWroteOwnFile(folder, name);
  w.File().FileName = name;
  w.File().FilePath = folder;
  w.Icon().Kind = kind;
  SetIconChanged(false);
  DocCalls().GetMenuAndList(folder + name, w.CurIndex + 1, false);
  SetWindowCaption(CaptionFor(w.CurIndex));
}

bool SaveIconAs(QString& Folder, QString& FileName, bool, bool Record) {
  if (!Folder.isEmpty() && !Folder.endsWith('/')) Folder += '/';
  // The slot takes the file only once it is written, so that a failed write
  // leaves the slot's name and its changed flag as they were.
  const SlotOwnSave own(Record);
  const bool ok = SaveIconFile(Folder + FileName);
  if (ok && Record) RecordSlotFile(Folder, FileName, 0);
  return ok;
}

bool SaveIconAsType(int16_t& Mode) {
  Workspace& w = W();
  FileCalls& calls = Calls();
  FitFormTempToScreen();
  if (SaveAsFilterIndex == 0) SaveAsFilterIndex = 1;
  SetBusyPointer(true);

  const bool untitled = w.File().FileName == QLatin1String("Untitled");
  QString ext, folder, title;
  if (Mode == 3 || untitled) {
    CommonDialogControl& cd = CommonDialog1();
    if (!untitled) {
      SaveAsFolder = w.File().FilePath;
      SaveAsName = w.File().FileName;
    }
    QString base = SaveAsName;
    if (base.size() >= 4 && base.at(base.size() - 4) == '.') base.chop(4);
    cd.FileName = Joined(SaveAsFolder, base);
    QString s;
    for (;;) {
      FileDialogRequest r;
      r.save = true;
      r.title = cd.DialogTitle;
      r.filter = SaveAsFilter();
      r.filterIndex = SaveAsFilterIndex;
      // No folder yet (an untitled icon in a fresh run): the user's own.
      r.initDir = SaveAsFolder.isEmpty() ? UserStartFolder() : SaveAsFolder;
      r.fileName = cd.FileName;
      // A name typed without an extension takes the chosen type's in the
      // dialog (the same rule as below), so that the dialog's overwrite
      // question is about the file that is written.
      r.flags = kSaveAsFlags;
      const auto chosen = Dialogs::Current().File(r);
      if (!chosen) {
        SetBusyPointer(false);
        return false;
      }
      s = chosen->path;
      cd.FileName = s;
      SaveAsFilterIndex = static_cast<int16_t>(chosen->filterIndex);
      if (s.isEmpty() || s.toUpper().startsWith(QLatin1String("*."))) {
        SetBusyPointer(false);
        return false;
      }
      // The extension typed goes before the type chosen, whatever its length.
      const QString spelled = LongSpelledType(s);
      ext = spelled.isEmpty() ? s.right(4).toUpper() : spelled;
      if (!ext.startsWith('.')) ext = SaveAsFilterExtension(SaveAsFilterIndex);
      if (!IsSupportedSaveExtension(ext)) {
        Pic_Edit_Paint();
        Shell().SetPic_EditP(false, true);
        MsgBox(QStringLiteral("The file type cannot be supported  by Glyphora Editor."), MsgButtons::Ok,
               MsgIcon::Exclamation);
        Shell().SetPic_EditP(false, false);
        continue;
      }
      title = s.mid(s.lastIndexOf('/') + 1);
      folder = s.left(s.size() - title.size());
      const bool dotted = (title.size() >= 4 && title.at(title.size() - 4) == '.') || !spelled.isEmpty();
      if (!dotted) title += ext.toLower();
      // The dialog asked before replacing the file it returned; a name that
      // took its extension here is asked about here.
      if (Joined(folder, title) == s || ConfirmReplace(Joined(folder, title))) break;
    }
    SaveAsFolder = folder;
    SaveAsName = title;
  }

  // The save goes ahead: a block that floated through the dialog lands where
  // the canvas shows it, so that the file holds what the canvas shows.
  if (w.CurIndex == w.WorkingSlot) DocCalls().SettleFloatingBlock();
  calls.SetSettleOnMove(true);
  Pic_Edit_Paint();

  // Whether the slot's own file was written: only then does it count as
  // saved.  Every writer reports its own failure.
  bool ownFile = false, written = false;
  const uint8_t kind = w.Icon().Kind;
  if (kind == 1 && ext.isEmpty()) {
    const SlotOwnSave own;
    written = ownFile = WriteCursor(w.File().FilePath, w.File().FileName);
    if (written) RecordSlotFile(w.File().FilePath, w.File().FileName, 1);
  } else if (ext == QLatin1String(".CUR")) {
    const SlotOwnSave own(kind == 1);
    written = WriteCursor(folder, title);
    // A cursor written from a cursor slot is the slot's file, as an icon
    // file is an icon slot's; from an icon it is a copy.
    if (written && kind == 1) {
      RecordSlotFile(Joined(folder, QString()), title.left(title.size() - 4) + ".cur", 1);
      ownFile = true;
    }
  } else if (ext == QLatin1String(".BMP")) {
    written = WriteBmp(folder, title, QString());
  } else if (ext == QLatin1String(".PNG")) {
    written = WritePNG(folder, title, QString());
  } else if (OneOf(ext, kExported, 7)) {
    // A picture that could not be prepared is not converted (its failure
    // has been reported).
    const QString temp = AppFolder() + "/temp.bmp";
    written = WriteBmp(AppFolder(), QStringLiteral("temp.bmp"), ext) && ExportPicture(temp, Joined(folder, title), ext);
  } else if (ext == QLatin1String(".ICL")) {
    written = SaveIconLibrary(folder, title);
  } else if (kind == 2) {
    // One frame of an animation is a copy: the slot stays the animation.
    written = SaveIconAs(folder, title, true, false);
  } else if (Mode == 3) {
    written = ownFile = SaveIconAs(folder, title, true, true);
  } else {
    QString path = untitled ? folder : w.File().FilePath;
    QString name = untitled ? title : w.File().FileName;
    written = ownFile = SaveIconAs(path, name, false, true);
  }
  if (Mode != 3 && ownFile) SetIconChanged(false);
  // A copy written over a file a slot names (this one's too) has left that
  // slot's pictures in no file (SlotFileReplaced).
  SetBusyPointer(false);
  return written;
}

}  // namespace gly
