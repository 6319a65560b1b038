#include "app/Startup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <exception>

#include "animation/RemoveAniTemp.h"
#include "document/AniFrameIds.h"
#include "document/Caption.h"
#include "document/EditorControls.h"
#include "app/Exit.h"
#include "app/InitControls.h"
#include "app/Layout.h"
#include "app/LoadExternal.h"
#include "iconfile/HandOver.h"
#include "document/ResumeNext.h"
#include "document/SettingsFile.h"
#include "document/SettingsRecords.h"
#include "document/ShownSlots.h"
#include "app/Settings.h"
#include "document/SharedProcs.h"
#include "app/SingleInstance.h"
#include "app/SlotSwitch.h"
#include "document/Undo.h"
#include "document/Workspace.h"
#include "canvas/Zoom.h"
#include "canvas/CanvasView.h"
#include "canvas/ClipboardExchange.h"
#include "colour/ColourPanel.h"
#include "colour/MouseColours.h"
#include "colour/Palettes.h"
#include "colour/RgbSliders.h"
#include "document/EditMenuState.h"
#include "gradient/GradientColor.h"
#include "commands/RecentFiles.h"
#include "platform/AppFolder.h"
#include "platform/Numbers.h"
#include "platform/SafeFile.h"
#include "platform/SaveFolders.h"
#include "platform/WorkingFile.h"
#include "platform/Prompter.h"
#include "platform/ScreenMetrics.h"

namespace gly {

namespace {

void Call(const std::function<void()>& f) {
  if (f) Step(f);
}

void RemoveAppFile(const QString& name) { QFile::remove(AppFolder() + QLatin1Char('/') + name); }

// A save stopped before its new file took the old one's place left its
// temporary file beside the user's file (beside the file a link leads to):
// such files go from the folders of the files the slots hold or list, of
// the files the last run's slots named (also those the restore gave back
// untitled), of the last save and of the folders every save noted before
// it began (also those of a link since deleted, or of a Save As elsewhere),
// and from no other (each folder is read once; the start does not walk the
// disk).
void RemoveSaveLeftoversBesideSlotFiles() {
  QStringList folders;
  const auto add = [&folders](const QString& folder) {
    if (folder.isEmpty() || !QDir::isAbsolutePath(folder)) return;
    const QString clean = QDir::cleanPath(folder);
    if (!folders.contains(clean)) folders << clean;
  };
  // A file reached through a link was saved beside the file it leads to.
  const auto addFileFolder = [&add](const QString& file) {
    add(QFileInfo(file).path());
    const QString end = SaveTargetOf(file);
    if (end != file) add(FileIdentity(QFileInfo(end).path()));
  };
  for (int s = 0; s < kSlots; ++s) {
    const OpenFileRecord& file = W().OpenFiles[s];
    if (file.FileName != QLatin1String("Untitled")) addFileFolder(file.FilePath + file.FileName);
    if (!SlotListPath[s].isEmpty()) addFileFolder(SlotListPath[s]);
  }
  // A slot the restore gave back untitled (or that was not restored) saved
  // where its record named.
  for (const QString& file : LastRunSlotFiles()) addFileFolder(file);
  add(LastSaveFolder);
  for (const QString& folder : SaveFolders()) add(folder);
  for (const QString& folder : folders) RemoveSaveLeftovers(folder);
}

// A kill during a write of a working file leaves its new file beside the
// old one (the name and kScratchSuffix) until that name is written again.
// Such files of the program's own names go from the program folder and its
// working folders, and nothing else: no other name, no link, no folder, no
// file of another user, nothing outside.
void RemoveWorkingLeftovers() {
  const auto name = [](const QString& path) { return QRegularExpression::escape(QFileInfo(path).fileName()); };
  const QString top = QStringList{name(IconFileListPath()), name(RecentFilesPath()), QStringLiteral("Options\\.cfg"),
                                  QStringLiteral("HandOver\\.queue"), QStringLiteral("CurtoIcontemp\\.ico"),
                                  QStringLiteral("Alpha-[0-9]\\.bmp"), name(TempCopyAlphaPath()),
                                  QStringLiteral("TestHotSpot\\.(cur|ani)"),
                                  QRegularExpression::escape(QLatin1String(kSaveFoldersFile))}
                          .join(QLatin1Char('|'));
  RemoveScratchLeftovers(AppFolder(), QRegularExpression(top));
  // The undo levels, their records and each slot's seen store.
  RemoveScratchLeftovers(UndoFolder(),
                         QRegularExpression(QStringLiteral(
                             "[0-9]-(100|[1-9][0-9]?)(-Img\\.bmp|-Msk\\.bmp|-Alp\\.bmp|\\.pal|-Src\\.dat)|[0-9]-Seen\\.dat")));
  // The icons an import found in a file, and where it found them.
  RemoveScratchLeftovers(AppFolder() + QStringLiteral("/IconTempPriv"),
                         QRegularExpression(QStringLiteral("[1-9][0-9]{0,9}\\.(ico|cur)|ExtAddLong\\.dat")));
  RemoveScratchLeftovers(QFileInfo(ShownBase(0)).path(),
                         QRegularExpression(QStringLiteral(
                             "[0-9](-[1-9][0-9]{0,17})?(-Img\\.bmp|-Msk\\.bmp|-Alp\\.bmp|\\.pal)|[0-9]\\.dat")));
  for (int s = 0; s < kSlots; ++s)
    RemoveScratchLeftovers(AniFrameFolder(s), QRegularExpression(QStringLiteral("Frames\\.dat|Frame-[1-9][0-9]{0,8}\\.ico")));
}

// The frame stores of the last run go, but those of the animations the
// restore gave back to their slots.
void RemoveUnusedAniTemp() {
  bool kept = false;
  for (int s = 0; s < kSlots; ++s) {
    if (W().IconInfo[s + 1].Kind == 2) {
      kept = true;
      continue;
    }
    QDir(AniTempFolder() + QLatin1Char('/') + QString::number(s)).removeRecursively();
  }
  if (!kept) RemoveAniTemp();
  else QDir(AniTempFolder() + QStringLiteral("/scratch")).removeRecursively();
}

// From here until the window shows, the canvas is only marked stale: the
// window composes it once as it shows, at its final zoom and slot.
class CanvasWaitsForShow {
 public:
  CanvasWaitsForShow() { CanvasFlags().ComposeAtShow = true; }
  ~CanvasWaitsForShow() { End(); }
  void End() { CanvasFlags().ComposeAtShow = false; }
};

}  // namespace

QString DpiAdvice() {
  const QString twoCr = QString(QChar(13)) + QChar(13);
  return QStringLiteral(
             "This programme works in the Normal DPI mode(96 DPI or Small Text Size) properly, we recommend to use "
             "the following steps to change your DPI mode or text size:") +
         twoCr + QStringLiteral("GNOME:   Settings -> Displays -> Scale -> 100%") + twoCr +
         QStringLiteral("KDE Plasma:   System Settings -> Display Configuration -> Scale -> 100%") + twoCr +
         QStringLiteral("Xfce:   Settings -> Appearance -> Fonts -> Custom DPI setting -> 96");
}

QStringList CommandLineFiles(const QStringList& args) {
  QStringList files;
  for (const QString& a : args)
    if (!a.isEmpty() && QFileInfo(a).isFile()) files << QFileInfo(a).absoluteFilePath();
  const QString whole = args.join(QLatin1Char(' '));
  if (files.isEmpty() && args.size() > 1 && QFileInfo(whole).isFile()) files << QFileInfo(whole).absoluteFilePath();
  return files;
}

MainResult Main(const QStringList& args, const std::function<void()>& showEditor) {
  const ScreenMetrics screen = ScreenMetrics::Current();
  if (screen.HeightTwips() < 7000) {
    MsgBox(kEgaMessage, MsgButtons::Ok, MsgIcon::Critical, QStringLiteral("Glyphora Editor"));
    return MainResult::ScreenTooSmall;
  }
  const QString commandLine = args.join(QLatin1Char(' '));
  if (commandLine.left(1).toUpper() == QLatin1String("V") && CommandLineFiles(args).isEmpty())
    return MainResult::NoWindow;
  if (showEditor) showEditor();
  return MainResult::WindowShown;
}

LoadResult Form_Load(const StartWindow& window) {
  Workspace& w = W();
  EditorControls& c = Ctl();
  // 1-3: an exit under way ends the program; the window loads hidden.
  if (Exiting) return LoadResult::EndProgram;
  Call(window.Hide);
  w.IsLoading = true;
  CanvasWaitsForShow canvasWaits;
  Step([] { RemoveAppFile(QStringLiteral("Openfile.src")); });

  // 4-7: one copy of the program works at a time.  The files a running
  // copy did not take are this copy's own.
  QStringList files = CommandLineFiles(CommandLine);
  if (SecondCopyMustEnd(files)) {
    QuitNow = true;
    return LoadResult::EndProgram;
  }

  // 11-12: the display.
  const ScreenMetrics screen = ScreenMetrics::Current();
  TppX = static_cast<int16_t>(screen.twipsPerPixelX);
  TppY = static_cast<int16_t>(screen.twipsPerPixelY);
  if (TppX != 15 || TppY != 15) MsgBox(DpiAdvice(), MsgButtons::Ok, MsgIcon::Information);

  // 13-14: the splash window while the start works.
  Call(window.ShowSplash);
  w.ModalFormOpen = true;

  // 15-16: the program's folders and the title of untitled message boxes.
  Step([] {
    AppFolder();
    DataFolder();
    SystemFolder();
  });
  SetApplicationTitle(AppTitle());
  Step(RemoveWorkingLeftovers);

  // 17: the colour panel's cells.
  Step(InitPaletteBoxes);

  // 18: a screen below 800 x 600 pixels.
  if (TppX > 0 && TppY > 0 && (screen.WidthTwips() / TppX < 800 || screen.HeightTwips() / TppY < 600)) {
    if (MsgBox(kResolutionQuestion, MsgButtons::YesNo, MsgIcon::Question) != MsgResult::Yes) {
      Call(window.UnloadSplash);
      w.IsLoading = false;
      return LoadResult::EndProgram;
    }
  }

  // 19-23: the viewport, the slot, the zoom slider and the strip's cells.
  SetBusyPointer(true);
  c.ViewportBackColor = RGB(160, 160, 160);
  w.CurIndex = 0;
  Step([] { SetZoomSliderValue(300); });
  for (int k = 0; k < kSlots; ++k) {
    c.ImageIcon[k] = StripCellBox(k);
    c.ImageIcon[k].Visible = true;
  }

  // 24-26: the screen scaling and the first placement of the panels are the
  // window's own, made when it was built.  25: the work area's top.
  c.WorkAreaTop = 31;

  // 27-29: the colour panel and the grid.
  Step([] { SetColorPalette(true, false); });
  InitEditorControls(window.InitControls);
  Step(ToggleGrid);

  // 30: a screen exactly 7000 twips high starts at 0.87 of its size, centred.
  if (screen.HeightTwips() == 7000 && window.PlaceWindow) {
    const WindowSize size = StartWindowSize(screen);
    const long long width = RoundHalfEven(size.Width), height = RoundHalfEven(size.Height);
    const double left = static_cast<double>(IntDiv(screen.WidthTwips() - width, 2));
    const double top = static_cast<double>(IntDiv(screen.HeightTwips() - height, 2));
    Step([&] { window.PlaceWindow(left, top, static_cast<double>(width), static_cast<double>(height)); });
  }

  // 31-38: the start values of the tools and colours; every slot untitled.
  Step([&] { SetZoomSliderValue(c.Slider_Zoom.Max); });
  c.CanvasBackColor = RGB(255, 255, 255);
  w.CurrentTool = 0;
  Step([] { SetCanvasPointer(0, 0); });
  w.PenSize = 1;
  w.CurrentColors[0] = 0x800000;
  w.CurrentColors[1] = 0xFFFF00;
  w.CurrentColors[2] = 0xFFFFFF;
  w.CurrentColors[3] = 0;
  w.ColorDialogColor = w.CurrentColors[0];
  Step(SetSlider);
  for (int s = 0; s < kSlots; ++s) w.OpenFiles[s].FileName = QStringLiteral("Untitled");
  Step(ShowMouseColors);
  SetBusyPointer(false);

  // 39-41: the grid's menu items, the zoom items, the working pictures.
  for (int k : {6, 7, 8}) ViewItem(k).Enabled = true;
  ViewItem(6).Checked = true;
  ViewItem(7).Checked = true;
  ViewItem(8).Checked = false;
  Step([] {
    bool canIn = false, canOut = false;
    SetZoominOutButtMenu(canIn, canOut);
  });
  c.Slider_Zoom.Visible = false;
  Step([] { SetPicSize(QStringLiteral("3")); });

  // 42: slot 1 and slot 0 made current in turn, so both have filled stores.
  Pic_Icons_MouseDown(1, 1, 1, 255, 255);
  Pic_Icons_MouseDown(0, 1, 1, 255, 255);

  // 43: the one zoom step of a screen 1024 pixels wide is taken by the
  // window's first maximised layout.  44: every cell shows cell 0's picture.
  for (int k = 1; k < kSlots; ++k) w.ImageIcon[k] = w.ImageIcon[0];

  // 45-46: the undo folder, the options, the settings file (which may
  // restore the icons of a run that did not end properly) and the recent
  // files.  The default palettes come first, so that a restored palette
  // icon keeps its own colours.
  Step([] {
    const QString undo = AppFolder() + QStringLiteral("/UndoTemp");
    if (!QFileInfo::exists(undo)) QDir().mkpath(undo);
  });
  Step(InitDefaultPalettes);
  Step([] { SetOptions(true); });
  Step(GetIconFileList);
  Step(RemoveSaveLeftoversBesideSlotFiles);
  Step([] { SetFileList(true, QString(), false); });
  Step(SetupGradColor);
  Step(CheckClipboardPaste);

  // 47-53.
  if (window.SelectPaletteOption) Step([&] { window.SelectPaletteOption(0); });
  Call(window.SplashPointerDefault);
  Step([] { SetColorPalette(false, true); });
  Call(window.Maximise);
  Step(RemoveUnusedAniTemp);
  Step([] { RemoveAppFile(QStringLiteral("TempCopyAlpha.bmp")); });
  SetDrawToolTip();
  if (window.SelectPaletteOption) Step([&] { window.SelectPaletteOption(2); });

  // 54-61: the window shows; the caption, the channel tabs and the file
  // named on the command line; the splash window goes.
  canvasWaits.End();
  Call(window.Show);
  Call(window.PlaceSplash);
  Step(SetCaption);
  Step(SetTabXp);
  Step(OpenRestoredAnimations);
  Step([] { RemoveAppFile(QStringLiteral("FromMyFriendPics00.ico")); });
  // Several files open each in a slot of its own, in their order.
  for (const QString& file : files) Step([&] { UseCommand(file); });
  if (!files.isEmpty()) ReportSlots();
  Call(window.UnloadSplash);
  w.ModalFormOpen = false;

  // 62-63.
  Step(RedrawEditFrame);
  w.IsLoading = false;
  Hooks().ControlsChanged();
  return LoadResult::Ready;
}

void UseCommand(const QString& path) {
  if (path.isEmpty()) return;
  const QFileInfo fi(path);
  if (!fi.isFile()) return;
  QString full = fi.absoluteFilePath();
  LoadExternalFile(full);
}

void SetDrawToolTip() {
  static const char* const kNames[26] = {"Selection",
                                         "Pencil",
                                         "Paint Bucket / Options",
                                         "Line",
                                         "Rectangle",
                                         "Filled Rectangle",
                                         "Ellipse",
                                         "Filled Ellipse",
                                         "Color Picker",
                                         "Eraser for Current Color",
                                         "Eraser for All Colors",
                                         "Text Tool / Options",
                                         "",
                                         "",
                                         "",
                                         "",
                                         "Rotate 90 Right",
                                         "Rotate 90 Left",
                                         "Flip Horizontal",
                                         "Flip Vertical",
                                         "Spray",
                                         "Gradient Tool / Options",
                                         "",
                                         "",
                                         "",
                                         ""};
  for (int k = 0; k < 26; ++k)
    if (*kNames[k]) DrawToolNames[k] = QString::fromLatin1(kNames[k]);
}

}  // namespace gly
