// The common dialogs: the modes of Commdial, the last folders in
// IconFileList.src, the path splitter and the file kinds.
#include <gtest/gtest.h>

#include "FileTestKit.h"
#include "canvas/TextPlacement.h"
#include "document/AniEditState.h"
#include "document/SettingsRecords.h"
#include "platform/AppFolder.h"
#include "platform/BmpFile.h"

namespace gly {
namespace {

using namespace gly::test;

// Scripted dialogs that also record what the colour and font dialogs were
// opened with.
class RecordingDialogs : public ScriptedDialogs {
 public:
  std::optional<Rgb> Colour(Rgb initial) override {
    colourInitial = initial;
    return ScriptedDialogs::Colour(initial);
  }
  std::optional<FontChoice> Font(const FontChoice& initial, int minSize, int maxSize) override {
    fontInitial = initial;
    fontMin = minSize;
    fontMax = maxSize;
    return ScriptedDialogs::Font(initial, minSize, maxSize);
  }
  Rgb colourInitial = -2;
  FontChoice fontInitial;
  int fontMin = 0, fontMax = 0;
};

class CommonDialogsTest : public testing::Test {
 protected:
  void SetUp() override { StartFileRun(); }
  // Whether the canvas was repainted since the last call.
  bool Repainted() {
    const bool painted = !Ctl().CanvasStale;
    Ctl().CanvasStale = true;
    return painted;
  }
  // Commdial with fresh out-variables; the name passed in is the proposal.
  QString Run(const QString& mode, const QString& title = QString(), const QString& proposal = QString()) {
    Ctl().CanvasStale = true;
    QString m = mode;
    folder.clear();
    drive.clear();
    rest.clear();
    name = proposal;
    Commdial(m, title, folder, drive, rest, name);
    return name;
  }
  QByteArray Field(int pos, int n = 200) { return IconFileList().ReadBytes(pos, n); }

  RecordingDialogs dialogs;
  DialogsScope scope{dialogs};
  QString folder, drive, rest, name;
};

TEST(FileKinds, GetFileIndexByExtension) {
  const std::vector<std::pair<const char*, int>> cases = {
      {"a.cur", 0},  {"A.CUR", 0},   {"a.icl", 1},  {"a.nil", 1},  {"a.ico", 2},  {"a.il", 2},   {"a.ani", 2},
      {"a.drv", 2},  {"a.exe", 2},   {"a.dll", 2},  {"a.xyz", 2},  {"noext", 2},  {"a.bmp", 3},  {"a.GIF", 3},
      {"a.jpg", 3},  {"a.wmf", 4},   {"b.png", 4},  {"a.wbmp", 4}, {"a.dib", 5},  {"a.pcx", 5},  {"a.jpeg", 5},
      {"a.tga", 6},  {"a.tif", 6},   {"a.tiff", 6}, {"a.emf", 7},  {"a.icb", 7},  {"a.pbm", 7},  {"a.pcd", 8},
      {"a.pgm", 8},  {"a.ppm", 8},   {"a.psd", 9},  {"a.psp", 9},  {"a.rle", 9},  {"a.sgi", 10}, {"a.vda", 10},
      {"a.vst", 10},
  };
  for (const auto& [file, kind] : cases) {
    ImportKind = 99;
    GetFileIndex(QString::fromLatin1(file));
    EXPECT_EQ(ImportKind, kind) << file;
  }
}

TEST(PathSplit, CutPathFileDrv) {
  QString path = QStringLiteral("/home/u/icons/a.ico"), folder = "f", drive = "d", rest = "r";
  CutPathFileDrv(path, folder, drive, rest);
  EXPECT_EQ(path, "a.ico");
  EXPECT_EQ(folder, "/home/u/icons/");
  EXPECT_EQ(drive, "/h");
  EXPECT_EQ(rest, "ome/u/icons/");

  // A record field: cut at its end mark first.
  path = QStringLiteral("/pics/back.bmp////          ");
  CutPathFileDrv(path, folder, drive, rest);
  EXPECT_EQ(path, "back.bmp");
  EXPECT_EQ(folder, "/pics/");

  // No folder in it: the outputs keep what they held.
  path = QStringLiteral("plain.ico");
  folder = "f";
  drive = "d";
  rest = "r";
  CutPathFileDrv(path, folder, drive, rest);
  EXPECT_EQ(path, "plain.ico");
  EXPECT_EQ(folder, "f");
  EXPECT_EQ(drive, "d");
  EXPECT_EQ(rest, "r");
}

TEST_F(CommonDialogsTest, OpenFiltersAndFlags) {
  Run("Open", "Open File");
  ASSERT_EQ(dialogs.fileRequests.size(), 1u);
  const FileDialogRequest& r = dialogs.fileRequests[0];
  EXPECT_FALSE(r.save);
  EXPECT_EQ(r.title, "Open File");
  EXPECT_EQ(r.flags, 0x101C);
  EXPECT_TRUE(r.filter.startsWith(
      "All Supported Files (*.*)|*.ico;*.cur;*.ani;*.icl;*.il;*.nil;*.dll;*.exe;*.ocx;*.cpl;*.drv;*.src;*.bmp;"));
  EXPECT_TRUE(r.filter.contains("|Icons (*.ico)|*.ico|Cursors (*.cur)|*.cur|Animation Cursors (*.ani)|*.ani|"));
  EXPECT_TRUE(r.filter.endsWith("|Graphic Files (*.sgi, *.vda, *.vst)|*.sgi;*.vda;*.vst|All Files (*.*)|*.*"));
  EXPECT_EQ(r.filter.split('|').size(), 30) << "fifteen entries";

  Run("OPEN", "Insert an external icon");
  EXPECT_EQ(dialogs.fileRequests[1].filter, "Icon(*.ico)|*.ico|");

  Run("Open Picture File", "Choose Picture Files");
  EXPECT_TRUE(dialogs.fileRequests[2].filter.startsWith("Graphic Files (*.bmp, *.gif, *.jpg)|*.bmp;*.gif;*.jpg|"));
  EXPECT_FALSE(Repainted()) << "a cancelled dialog repaints nothing";
}

TEST_F(CommonDialogsTest, OpenStartsInThePicturesThenInTheLastFolderAlsoAfterARestart) {
  // A first run starts in the user's pictures folder.
  const QByteArray home = QFile::encodeName(Home() + "/user");
  EnvScope homeScope("HOME", &home);
  QDir().mkpath(Home() + "/user/Pictures");
  dialogs.files.push_back(FileDialogResult{"/x/icons/a.ico", 1});
  EXPECT_EQ(Run("OPEN", "Open File"), "a.ico");
  EXPECT_EQ(dialogs.fileRequests[0].initDir, Home() + "/user/Pictures");
  EXPECT_EQ(folder, "/x/icons/");
  EXPECT_EQ(drive, "/x");
  EXPECT_EQ(rest, "/icons/");
  EXPECT_EQ(LastOpenFolder, "/x/icons/");
  EXPECT_TRUE(Field(2001).startsWith("/x/icons////"));
  EXPECT_TRUE(Repainted());

  // The dialog proposes the last chosen file again.
  Run("OPEN", "Open File");
  EXPECT_EQ(dialogs.fileRequests[1].initDir, "/x/icons/");
  EXPECT_EQ(dialogs.fileRequests[1].fileName, "/x/icons/a.ico");

  // A new run reads the folder back from the settings file.
  LastOpenFolder.clear();
  CloseIconFileList();
  OpenIconFileList();
  Run("OPEN", "Open File");
  EXPECT_EQ(dialogs.fileRequests[2].initDir, "/x/icons");
}

TEST_F(CommonDialogsTest, TheProgramFolderItselfGivesWayToSample) {
  WriteLastOpenFolder(AppFolder() + "/");
  LastOpenFolder.clear();
  Run("OPEN", "Open File");
  EXPECT_EQ(dialogs.fileRequests[0].initDir, AppFolder() + "/sample");
}

// Choosing a file opens nothing yet: the slot keeps its kind (the open
// decides it once the file is in), and a picture's import kind is set.
TEST_F(CommonDialogsTest, OpenLeavesTheSlotsKindAndSetsThePicturesImportKind) {
  W().Icon().Kind = 2;
  dialogs.files.push_back(FileDialogResult{"/d/a.cur", 1});
  dialogs.files.push_back(FileDialogResult{"/d/b.png", 1});
  dialogs.files.push_back(FileDialogResult{"/d/c.ico", 1});
  Run("OPEN", "Open File");
  EXPECT_EQ(W().Icon().Kind, 2);
  Run("OPEN", "Open File");
  EXPECT_EQ(ImportKind, 4);
  Run("OPEN", "Open File");
  EXPECT_EQ(W().Icon().Kind, 2);
}

TEST_F(CommonDialogsTest, OpenPictureFileReturnsTheFullPath) {
  dialogs.files.push_back(FileDialogResult{"/p/pic.jpg", 1});
  EXPECT_EQ(Run("Open Picture File", "Choose Picture Files"), "/p/pic.jpg");
  EXPECT_EQ(ImportKind, 0);
  EXPECT_EQ(Field(2001, 4), QByteArray(4, '\0')) << "no folder is kept";
}

TEST_F(CommonDialogsTest, SaveKeepsItsFolderAndACancelChangesNothing) {
  // A first run without a pictures folder starts in the home folder.
  const QByteArray home = QFile::encodeName(Home() + "/user");
  EnvScope homeScope("HOME", &home);
  QDir().mkpath(Home() + "/user");
  Run("SAVE", "Save all as Multi-Format Icon - Select File Name", "multi.ico");
  ASSERT_EQ(dialogs.fileRequests.size(), 1u);
  const FileDialogRequest& r = dialogs.fileRequests[0];
  EXPECT_TRUE(r.save);
  EXPECT_EQ(r.filter, "Icon(*.ico)|*.ico|All Files(*.*)|*.*");
  EXPECT_EQ(r.flags, 0x201E);
  EXPECT_EQ(r.initDir, Home() + "/user");
  EXPECT_EQ(r.fileName, "multi.ico");
  EXPECT_EQ(name, "") << "cancelled";
  EXPECT_EQ(Field(2201, 4), QByteArray(4, '\0'));

  dialogs.files.push_back(FileDialogResult{"/s/out/multi.ico", 1});
  EXPECT_EQ(Run("SAVE", "t", "multi.ico"), "multi.ico");
  EXPECT_EQ(folder, "/s/out/");
  EXPECT_EQ(LastSaveFolder, "/s/out/");
  EXPECT_TRUE(Field(2201).startsWith("/s/out////"));

  // A later cancel leaves folder and field as they were.
  EXPECT_EQ(Run("SAVE", "t", "m.ico"), "");
  EXPECT_EQ(dialogs.fileRequests.back().initDir, "/s/out/");
  EXPECT_EQ(LastSaveFolder, "/s/out/");
  EXPECT_TRUE(Field(2201).startsWith("/s/out////"));
}

TEST_F(CommonDialogsTest, AnimationAndPaletteDialogs) {
  dialogs.files.push_back(FileDialogResult{"/a/run.ani", 1});
  QString m = "SaveAni";
  folder = "/a/";
  name = "run.ani";
  Commdial(m, "Save Animation Cursor...", folder, drive, rest, name);
  EXPECT_EQ(m, "SAVEANI") << "the mode is upper-cased in the caller's variable";
  EXPECT_EQ(name, "/a/run.ani");
  EXPECT_EQ(dialogs.fileRequests[0].initDir, "/a/");
  EXPECT_EQ(dialogs.fileRequests[0].filter, "Animation Cursor(*.ani)|*.ani|All Files(*.*)|*.*");

  dialogs.files.push_back(FileDialogResult{"/pal/warm.pal", 1});
  EXPECT_EQ(Run("GETCOLOR", "Get Color Palette from file", "x.pal"), "warm.pal");
  EXPECT_EQ(folder, "/pal/");
  EXPECT_FALSE(dialogs.fileRequests[1].save);
  EXPECT_EQ(dialogs.fileRequests[1].initDir, AppFolder());
  EXPECT_EQ(dialogs.fileRequests[1].filter, "Color Palette(*.pal)|*.pal|All Files(*.*)|*.*");
  EXPECT_EQ(dialogs.fileRequests[1].flags, 0x201A);

  EXPECT_EQ(Run("SAVECOLOR", "Save Color Palette to file", "x.pal"), "");
  EXPECT_TRUE(dialogs.fileRequests[2].save);
  EXPECT_TRUE(LastOpenFolder.isEmpty());
  EXPECT_TRUE(LastSaveFolder.isEmpty());
}

TEST_F(CommonDialogsTest, ColourModes) {
  W().ColorDialogColor = RGB(1, 2, 3);
  dialogs.colours.push_back(RGB(9, 8, 7));
  Run("Color", "Colour Palette");
  EXPECT_EQ(dialogs.colourInitial, RGB(1, 2, 3));
  EXPECT_EQ(W().ColorDialogColor, RGB(9, 8, 7));
  EXPECT_TRUE(Repainted());

  // Cancelled: nothing taken.
  Run("Color", "Colour Palette");
  EXPECT_EQ(W().ColorDialogColor, RGB(9, 8, 7));
  EXPECT_EQ(name, "");

  // The gradient dialogs' mode ends right after its dialog: no repaint.
  dialogs.colours.push_back(RGB(4, 5, 6));
  Run("GDColor", "Colour Palette");
  EXPECT_EQ(W().ColorDialogColor, RGB(4, 5, 6));
  EXPECT_FALSE(Repainted());
}

TEST_F(CommonDialogsTest, BackgroundColourAndPicture) {
  ViewSettings& view = ViewRecord();
  view.BackPictureOn = kTrue;
  view.BackColorOn = kFalse;
  view.BackColor = RGB(20, 60, 120);
  view.SetBackPicturePath(QStringLiteral("/gone/old.bmp"));

  dialogs.colours.push_back(RGB(1, 1, 1));
  Run("BackColor", "Change Background Color");
  EXPECT_EQ(dialogs.colourInitial, RGB(20, 60, 120));
  EXPECT_EQ(view.BackColor, RGB(1, 1, 1));
  EXPECT_TRUE(view.BackColorOn);
  EXPECT_FALSE(view.BackPictureOn);
  EXPECT_EQ(ViewSettings::FromBytes(IconFileList().ReadBytes(kViewRecordPos, kViewRecordBytes)).BackColor,
            RGB(1, 1, 1))
      << "the record is stored";

  // The picture: a missing current picture starts in the picture folder.
  const QString pic = Home() + "/bg.bmp";
  ASSERT_TRUE(WriteBmp24(pic, Picture(8, 8, RGB(10, 200, 30))));
  view.BackPictureOn = kTrue;
  dialogs.files.push_back(FileDialogResult{pic, 1});
  Run("BackPicture", "Change Background Picture");
  const FileDialogRequest& r = dialogs.fileRequests[0];
  EXPECT_EQ(r.initDir, AppFolder() + "/picture");
  EXPECT_EQ(r.fileName, "");
  EXPECT_EQ(r.filter, "Picture files(*.jpg; *.bmp; *.gif)|*.jpg;*.bmp;*.gif|All Files(*.*)|*.*");
  EXPECT_TRUE(view.BackPictureOn);
  EXPECT_FALSE(view.BackColorOn);
  // The picture as the record keeps it: its own path, or, where the
  // machine's temporary folder makes that too long for the record, the
  // program folder's copy.
  const QString kept = KeepBackPicture(pic);
  const QFileInfo stored(kept.startsWith('/') ? kept : AppFolder() + "/" + kept);
  EXPECT_EQ(view.BackPicturePath().value_or(QString()), stored.filePath());
  EXPECT_EQ(FileBytes(stored.filePath()), FileBytes(pic));

  // Now the picture exists: the dialog starts at it.  A typed name of a
  // missing file goes back to the colour.
  dialogs.files.push_back(FileDialogResult{Home() + "/nothing.bmp", 1});
  Run("BackPicture", "Change Background Picture");
  EXPECT_EQ(dialogs.fileRequests[1].initDir, stored.path() + "/");
  EXPECT_EQ(dialogs.fileRequests[1].fileName, stored.fileName());
  EXPECT_TRUE(view.BackColorOn);
  EXPECT_FALSE(view.BackPictureOn);

  // A cancel changes nothing.
  Run("BackPicture", "Change Background Picture");
  EXPECT_TRUE(view.BackColorOn);
  EXPECT_EQ(name, "");
}

TEST_F(CommonDialogsTest, FontSizesAndTheLeftButtonColour) {
  Workspace& w = W();
  w.CurrentColors[0] = RGB(12, 34, 56);
  FontChoice chosen;
  chosen.font = IconFont(14, true);
  chosen.colour = 0;
  dialogs.fonts.push_back(chosen);
  Run("Font", "Select Font");
  EXPECT_EQ(dialogs.fontMin, 6);
  EXPECT_EQ(dialogs.fontMax, 320);
  EXPECT_EQ(dialogs.fontInitial.colour, 0) << "a colour outside the standard sixteen opens as black";
  EXPECT_EQ(w.CurrentColors[0], RGB(12, 34, 56)) << "left at black: the button colour stays";
  EXPECT_EQ(TextFont().pointSize(), 14);
  EXPECT_TRUE(TextFont().bold());

  // A standard colour opens as itself and takes the dialog's colour.
  w.CurrentColors[0] = w.Palette()[5];
  chosen.colour = RGB(255, 0, 0);
  dialogs.fonts.push_back(chosen);
  Run("Font", "Select Font");
  EXPECT_EQ(dialogs.fontInitial.colour, w.Palette()[5]);
  EXPECT_EQ(w.CurrentColors[0], RGB(255, 0, 0));
  EXPECT_EQ(w.ColorDialogColor, RGB(255, 0, 0));
}

TEST_F(CommonDialogsTest, PrinterSetupCancelled) {
  dialogs.printSetups.push_back(false);
  EXPECT_EQ(Run("SETUPPRINTER", QString(), "x"), "");
  EXPECT_FALSE(Repainted());
  dialogs.printSetups.push_back(true);
  Run("SETUPPRINTER");
  EXPECT_TRUE(Repainted());
}

}  // namespace
}  // namespace gly
