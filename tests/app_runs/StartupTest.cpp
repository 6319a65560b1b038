// The program's start: the entry checks, the main window's load in its
// order with its start values and questions, the file named on the command
// line, and a restored palette icon that keeps its own colours.
#include <gtest/gtest.h>

#include <chrono>

#include <QDir>
#include <QTemporaryDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include "Outside.h"
#include "ProgramRun.h"
#include "TestSupport.h"
#include "document/Caption.h"
#include "document/EditorControls.h"
#include "app/Exit.h"
#include "app/LoadExternal.h"
#include "app/Settings.h"
#include "document/SettingsFile.h"
#include "document/SettingsRecords.h"
#include "app/Startup.h"
#include "document/Undo.h"
#include "document/Workspace.h"
#include "canvas/CanvasView.h"
#include "document/MenuState.h"
#include "iconfile/CursorFile.h"
#include "platform/AppFolder.h"
#include "platform/Prompter.h"
#include "platform/ScreenMetrics.h"
#include "system/Splash.h"

namespace gly {
namespace {

using namespace gly::test;

ScreenMetrics Screen(int w, int h, int tpp = 15) {
  ScreenMetrics m;
  m.widthPx = w;
  m.heightPx = h;
  m.twipsPerPixelX = m.twipsPerPixelY = tpp;
  return m;
}

// A 32 x 32 icon of four colours that are not among the default palette's
// first entries, with a transparent corner, written by icotool.
QString WriteFourColourIcon(const QString& folder, int bits = 4) {
  const QString script = QStringLiteral(R"(
import subprocess, sys
from PIL import Image
d, bits = sys.argv[1], sys.argv[2]
four = [(200, 30, 40), (20, 160, 60), (30, 40, 220), (250, 250, 0)]
im = Image.new('RGBA', (32, 32), (0, 0, 0, 0))
for y in range(32):
    for x in range(32):
        if x + y >= 10:
            im.putpixel((x, y), four[(x // 3 + y // 2) % 4] + (255,))
im.save(f'{d}/four.png')
subprocess.run(['icotool', '-c', '-b', bits, '-o', f'{d}/four.ico', f'{d}/four.png'], check=True)
)");
  QDir().mkpath(folder);
  if (!HaveOutside({Outside::Pillow, Outside::Icotool})) return QString();
  QString out;
  EXPECT_EQ(RunProgram(Python3(), {"-c", script, folder, QString::number(bits)}, &out), 0) << out.toStdString();
  return folder + "/four.ico";
}

class Startup : public testing::Test {
 protected:
  void SetUp() override {
    ResetProgramState();
    ResetEditorControls();
    ResetCanvasState();
    StartRun();
    CommandLine.clear();
    SetApplicationTitle(QStringLiteral("Glyphora Editor"));  // as a new process has it
    ScreenMetrics::Inject(Screen(1280, 1024));
  }
  void TearDown() override {
    Prompter::Install(nullptr);
    ScreenMetrics::Inject(std::nullopt);
    CommandLine.clear();
    CloseIconFileList();
    SplashFormUnload();
  }

  // A window that records the steps asked of it; the splash window's load
  // and unload run as the form runs them.
  StartWindow Recorder() {
    StartWindow win;
    auto note = [this](const char* step) { return [this, step] { steps_.push_back(step); }; };
    win.Hide = note("hide");
    win.ShowSplash = [this] {
      steps_.push_back("splash");
      SplashFormLoad();
    };
    win.SplashPointerDefault = note("splash pointer");
    win.SelectPaletteOption = [this](int n) { steps_.push_back("option " + std::to_string(n)); };
    win.Maximise = note("maximise");
    win.Show = [this] {
      steps_.push_back("show");
      loadingAtShow_ = W().IsLoading;
      modalAtShow_ = W().ModalFormOpen;
    };
    win.PlaceSplash = note("place splash");
    win.UnloadSplash = [this] {
      steps_.push_back("unload splash");
      SplashFormUnload();
    };
    return win;
  }

  std::vector<std::string> steps_;
  bool loadingAtShow_ = false;
  bool modalAtShow_ = false;
};

TEST(StartupMain, TheScreenCheckAndTheVArgument) {
  struct Case {
    ScreenMetrics screen;
    QString commandLine;
    MainResult result;
  };
  const Case cases[] = {
      {Screen(640, 466), "", MainResult::ScreenTooSmall},  // 6990 twips high
      {Screen(640, 467), "", MainResult::WindowShown},     // 7005
      {Screen(1280, 1024), "v", MainResult::NoWindow},
      {Screen(1280, 1024), "Vfile.ico", MainResult::NoWindow},
      {Screen(1280, 1024), "file.ico", MainResult::WindowShown},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.commandLine.toStdString());
    ScreenMetrics::Inject(c.screen);
    ScriptedPrompter p;
    PrompterScope scope(p);
    int shown = 0;
    EXPECT_EQ(Main(QStringList{c.commandLine}, [&] { ++shown; }), c.result);
    EXPECT_EQ(shown, c.result == MainResult::WindowShown ? 1 : 0);
    if (c.result == MainResult::ScreenTooSmall) {
      ASSERT_EQ(p.shown.size(), 1u);
      EXPECT_EQ(p.shown[0].text, "Glyphora requires EGA or Better.");
      EXPECT_EQ(p.shown[0].title, "Glyphora Editor");
      EXPECT_EQ(p.shown[0].icon, MsgIcon::Critical);
    } else {
      EXPECT_TRUE(p.shown.empty());
    }
  }
  ScreenMetrics::Inject(std::nullopt);
  // No window and no file: the program folder was never touched.
  EXPECT_TRUE(QDir(Home()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());

  // A command line that names an existing file opens it whatever its first
  // letter (a relative name, as a user types it); the rule stays for the rest.
  QTemporaryDir where;
  WriteFileBytes(where.path() + "/vacation.ico", "x");
  QDir(where.path()).mkdir("vfolder");
  const QString cwd = QDir::currentPath();
  QDir::setCurrent(where.path());
  ScreenMetrics::Inject(Screen(1280, 1024));
  struct Named {
    QStringList args;
    MainResult result;
  };
  for (const Named& c : {Named{{"vacation.ico"}, MainResult::WindowShown},
                         Named{{"vanished.ico", "vacation.ico"}, MainResult::WindowShown},
                         Named{{"vanished.ico"}, MainResult::NoWindow},
                         Named{{"v", "acation.ico"}, MainResult::NoWindow},
                         Named{{"vfolder"}, MainResult::NoWindow}}) {
    int shown = 0;
    EXPECT_EQ(Main(c.args, [&] { ++shown; }), c.result) << c.args.join(' ').toStdString();
    EXPECT_EQ(shown, c.result == MainResult::WindowShown ? 1 : 0);
  }
  QDir::setCurrent(cwd);
  ScreenMetrics::Inject(std::nullopt);
}

TEST_F(Startup, TheLoadRunsInOrderAndGivesTheStartValues) {
  for (const char* name : {"Openfile.src", "TempCopyAlpha.bmp", "FromMyFriendPics00.ico"})
    WriteFileBytes(AppFolder() + "/" + name, "x");
  ScriptedPrompter p;
  PrompterScope scope(p);
  ASSERT_EQ(Form_Load(Recorder()), LoadResult::Ready);
  EXPECT_TRUE(p.shown.empty()) << p.shown[0].text.toStdString();
  EXPECT_EQ(steps_, (std::vector<std::string>{"hide", "splash", "option 0", "splash pointer", "maximise", "option 2",
                                              "show", "place splash", "unload splash"}));
  EXPECT_TRUE(loadingAtShow_);
  EXPECT_TRUE(modalAtShow_);

  Workspace& w = W();
  EXPECT_FALSE(w.IsLoading);
  EXPECT_FALSE(w.ModalFormOpen);
  EXPECT_EQ(w.CurIndex, 0);
  EXPECT_EQ(w.CurrentTool, 0);
  EXPECT_EQ(w.PenSize, 1);
  EXPECT_EQ(w.CurrentColors[0], 0x800000);
  EXPECT_EQ(w.CurrentColors[1], 0xFFFF00);
  EXPECT_EQ(w.CurrentColors[2], 0xFFFFFF);
  EXPECT_EQ(w.CurrentColors[3], 0);
  EXPECT_EQ(w.ColorDialogColor, 0x800000);
  for (int s = 0; s < kSlots; ++s) {
    EXPECT_EQ(w.OpenFiles[s].FileName, "Untitled");
    EXPECT_EQ(w.IconInfo[s + 1].Width, 32);
    EXPECT_EQ(w.IconInfo[s + 1].BitCount, 24);
  }
  EXPECT_EQ(WindowCaption(), "Glyphora Editor v6.10 : 1 - Untitled");
  EXPECT_EQ(ApplicationTitle(), "Glyphora Editor v6.10");
  EXPECT_EQ(BuildText(), "( Build 120518 )");
  EXPECT_EQ(TppX, 15);

  // The strip's cells: two columns of five, the first row two units taller.
  const EditorControls& c = Ctl();
  const int lefts[2] = {14, 60}, tops[5] = {7, 50, 93, 136, 179};
  for (int k = 0; k < kSlots; ++k) {
    EXPECT_EQ(c.ImageIcon[k].Left, lefts[k % 2]) << k;
    EXPECT_EQ(c.ImageIcon[k].Top, tops[k / 2]) << k;
    EXPECT_EQ(c.ImageIcon[k].Width, 34) << k;
    EXPECT_EQ(c.ImageIcon[k].Height, k < 2 ? 36 : 34) << k;
  }
  EXPECT_FALSE(c.Slider_Zoom.Visible);
  EXPECT_TRUE(ViewItem(6).Checked);
  EXPECT_TRUE(ViewItem(7).Checked);
  EXPECT_FALSE(ViewItem(8).Checked);
  EXPECT_TRUE(ViewItem(8).Enabled);
  EXPECT_EQ(c.ViewportBackColor, ViewRecord().BackColor);  // the view record's background applied

  // The tool names: the codes the table names, the others empty.
  const std::vector<std::pair<int, const char*>> names = {
      {0, "Selection"},          {2, "Paint Bucket / Options"}, {9, "Eraser for Current Color"},
      {11, "Text Tool / Options"}, {12, ""},                     {15, ""},
      {16, "Rotate 90 Right"},   {19, "Flip Vertical"},         {20, "Spray"},
      {21, "Gradient Tool / Options"}, {22, ""},                {25, ""}};
  for (const auto& [code, name] : names) EXPECT_EQ(DrawToolNames[code], QString::fromLatin1(name)) << code;

  // Working files of an earlier run are gone; the undo folder is there.
  for (const char* name : {"Openfile.src", "TempCopyAlpha.bmp", "FromMyFriendPics00.ico"})
    EXPECT_FALSE(QFile::exists(AppFolder() + "/" + name)) << name;
  EXPECT_TRUE(QFileInfo(AppFolder() + "/UndoTemp").isDir());
}

TEST_F(Startup, ADisplayNotAtNinetySixDpiGetsTheAdvice) {
  ScreenMetrics::Inject(Screen(1280, 1024, 12));
  ScriptedPrompter p;
  PrompterScope scope(p);
  EXPECT_EQ(Form_Load(Recorder()), LoadResult::Ready);
  ASSERT_EQ(p.shown.size(), 1u);
  const QString twoCr = QString(QChar(13)) + QChar(13);
  EXPECT_EQ(p.shown[0].text,
            "This programme works in the Normal DPI mode(96 DPI or Small Text Size) properly, we recommend to use the "
            "following steps to change your DPI mode or text size:" +
                twoCr + "GNOME:   Settings -> Displays -> Scale -> 100%" + twoCr +
                "KDE Plasma:   System Settings -> Display Configuration -> Scale -> 100%" + twoCr +
                "Xfce:   Settings -> Appearance -> Fonts -> Custom DPI setting -> 96");
  EXPECT_EQ(p.shown[0].icon, MsgIcon::Information);
  EXPECT_EQ(p.shown[0].title, "Glyphora Editor");
  EXPECT_EQ(TppX, 12);
}

TEST_F(Startup, AScreenBelow800x600AsksAndOnlyYesGoesOn) {
  struct Case {
    int w, h;
    bool asked;
    MsgResult answer;
    LoadResult result;
  };
  const Case cases[] = {{800, 600, false, MsgResult::No, LoadResult::Ready},
                        {799, 600, true, MsgResult::No, LoadResult::EndProgram},
                        {1024, 599, true, MsgResult::Yes, LoadResult::Ready}};
  const QString base = Home();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    // Each start in a program folder of its own.
    const QString home = base + QStringLiteral("/%1x%2").arg(c.w).arg(c.h);
    QDir().mkpath(home);
    qputenv("GLYPHORA_HOME", home.toLocal8Bit());
    SetUp();
    steps_.clear();
    ScreenMetrics::Inject(Screen(c.w, c.h));
    ScriptedPrompter p;
    PrompterScope scope(p);
    p.answers = {c.answer};
    EXPECT_EQ(Form_Load(Recorder()), c.result);
    if (c.asked) {
      ASSERT_EQ(p.shown.size(), 1u);
      EXPECT_EQ(p.shown[0].text, "The required resolution is above 640x480, continue anyway?");
      EXPECT_EQ(p.shown[0].icon, MsgIcon::Question);
      EXPECT_EQ(p.shown[0].buttons, MsgButtons::YesNo);
    } else {
      EXPECT_TRUE(p.shown.empty());
    }
    const bool shown = std::find(steps_.begin(), steps_.end(), "show") != steps_.end();
    EXPECT_EQ(shown, c.result == LoadResult::Ready);
    // Refused: nothing was read or written.
    if (c.result == LoadResult::EndProgram) EXPECT_FALSE(QFile::exists(AppFolder() + "/IconFileList.src"));
    TearDown();
  }
}

TEST_F(Startup, ALoadDuringTheExitEndsAtOnce) {
  Exiting = true;
  EXPECT_EQ(Form_Load(Recorder()), LoadResult::EndProgram);
  EXPECT_TRUE(steps_.empty());
  EXPECT_FALSE(W().IsLoading);
  Exiting = false;
}

TEST_F(Startup, TheFileOnTheCommandLineOpensInTheFirstFreeSlot) {
  REQUIRE_OUTSIDE(Outside::Pillow, Outside::Icotool);
  const QString icon = WriteFourColourIcon(Home() + "/in");
  CommandLine = QStringList{icon};
  ScriptedPrompter p;
  PrompterScope scope(p);
  ASSERT_EQ(Form_Load(Recorder()), LoadResult::Ready);
  EXPECT_TRUE(p.shown.empty());
  Workspace& w = W();
  EXPECT_EQ(w.CurIndex, 0);
  EXPECT_EQ(w.File().FileName, "four.ico");
  EXPECT_EQ(w.File().FilePath, Home() + "/in/");
  EXPECT_EQ(w.Icon().BitCount, 4);
  EXPECT_EQ(w.File().Changed, kTrue) << "a file handed over counts as not saved";
  EXPECT_EQ(WindowCaption(), "Glyphora Editor v6.10 : 1 - " + icon);
}

TEST_F(Startup, UseCommandIgnoresWhatNamesNoFile) {
  REQUIRE_OUTSIDE(Outside::Pillow, Outside::Icotool);
  const QString icon = WriteFourColourIcon(Home() + "/in");
  ScriptedPrompter p;
  PrompterScope scope(p);
  for (const QString& path : {QString(), Home() + "/in/missing.ico", "\"" + icon + "\"", Home() + "/in"}) {
    UseCommand(path);
    EXPECT_EQ(W().File().FileName, "Untitled") << path.toStdString();
  }
  EXPECT_TRUE(p.shown.empty());
  // A relative name is taken from the working folder.
  const QString cwd = QDir::currentPath();
  QDir::setCurrent(Home() + "/in");
  UseCommand("four.ico");
  QDir::setCurrent(cwd);
  EXPECT_EQ(W().File().FilePath, Home() + "/in/");
}

TEST_F(Startup, TheReceivingSlot) {
  REQUIRE_OUTSIDE(Outside::Pillow, Outside::Icotool);
  Workspace& w = W();
  EXPECT_EQ(ReceivingSlot(), 0);
  w.OpenFiles[0].FileName = "a.ico";
  w.OpenFiles[1].FileName = "b.ico";
  w.OpenFiles[2].Changed = kTrue;  // untitled but changed: not free
  EXPECT_EQ(ReceivingSlot(), 3);
  for (int s = 0; s < kSlots; ++s) w.OpenFiles[s].FileName = "x.ico";
  w.CurIndex = 9;
  EXPECT_EQ(ReceivingSlot(), 0);
  w.CurIndex = 4;
  EXPECT_EQ(ReceivingSlot(), 5);
  // Opened there through the slot switch; the slot keeps its name when the
  // file is handed over into a slot that held one.
  const QString icon = WriteFourColourIcon(Home() + "/in");
  QString path = icon;
  ScriptedPrompter p;
  PrompterScope scope(p);
  LoadExternalFile(path);
  EXPECT_EQ(path, "four.ico");
  EXPECT_EQ(w.CurIndex, 5);
  EXPECT_EQ(w.File().FileName, "four.ico");
  EXPECT_EQ(w.File().Changed, 0);
}

// A run ends without its exit; the next start restores its 4-bit icon, whose
// colour table must not be replaced by the default palette.
TEST_F(Startup, ARestoredPaletteIconKeepsItsOwnColours) {
  REQUIRE_OUTSIDE(Outside::Pillow, Outside::Icotool);
  const QString icon = WriteFourColourIcon(Home() + "/in");
  {
    ScriptedPrompter p;
    PrompterScope scope(p);
    ASSERT_EQ(Form_Load(Recorder()), LoadResult::Ready);
    uint8_t kind = 0;
    ASSERT_TRUE(NowOpenIconFile(Home() + "/in/", "four.ico", kind));
    SaveGetUndo(QStringLiteral("SAVE"), false, false);
  }
  const std::vector<int32_t> palette(W().Palette().items.begin(), W().Palette().items.end());
  const int32_t used = W().Icon().ColorsUsed;
  ASSERT_NE(palette[kPaletteBase + 1], W().PaletteTable[0][kPaletteBase + 1]);
  EndWithoutExit();

  ResetProgramState();
  ResetEditorControls();
  ResetCanvasState();
  StartRun();
  UndoState.fill(UndoStateRecord{});
  ScriptedPrompter p;
  PrompterScope scope(p);
  p.answers = {MsgResult::Yes};
  ASSERT_EQ(Form_Load(Recorder()), LoadResult::Ready);
  ASSERT_EQ(p.shown.size(), 1u);
  EXPECT_EQ(p.shown[0].text, kRestoreQuestion);
  EXPECT_EQ(W().CurIndex, 0);
  EXPECT_EQ(W().Icon().BitCount, 4);
  EXPECT_EQ(W().Icon().ColorsUsed, used);
  for (int k = 0; k < used; ++k) EXPECT_EQ(W().Palette()[kPaletteBase + k], palette[kPaletteBase + k]) << k;
}

TEST_F(Startup, TheSplashWindowShowsVersionAndBuildWhileLoaded) {
  SetCaption();
  EXPECT_FALSE(GlyphoraSplashState().Loaded) << "the caption never loads the splash window";
  EXPECT_FALSE(W().ModalFormOpen);
  SplashFormLoad();
  EXPECT_TRUE(W().ModalFormOpen);
  EXPECT_EQ(GlyphoraSplashState().LabelVer, "v6.10");
  EXPECT_EQ(GlyphoraSplashState().LabelBuild, "( Build 120518 )");
  SplashFormUnload();
  EXPECT_FALSE(W().ModalFormOpen);
}

// GLYPHORA_QUIT_AFTER_SHOW=1, the switch that measures the start: the
// program ends once its window has painted, also when a multi-image icon
// on the command line has opened the import window, and it ends as File >
// Exit does, asking nothing, so that the next start in the same folder
// asks nothing either.
// The program's environment under the switch, in its own folder home.
QProcessEnvironment QuitAfterShowEnvironment(const QString& home) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("GLYPHORA_HOME", home);
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("GLYPHORA_QUIT_AFTER_SHOW", "1");
  env.insert("GLYPHORA_TEST_REPORT", home + "/report.txt");  // a box is written out, not shown
  return env;
}

TEST(QuitAfterShow, EndsAsFileExitDoesAlsoOverTheImportWindow) {
  const QString program = QStringLiteral(GLYPHORA_BIN_DIR "/glyphora");
  const QString home = Home() + "/program";
  ASSERT_TRUE(QDir().mkpath(home));
  const QProcessEnvironment env = QuitAfterShowEnvironment(home);
  const QString multi = QStringLiteral(GLYPHORA_TEST_DATA "/resources/multi.ico");
  for (const QStringList& args : {QStringList{multi}, QStringList{multi}, QStringList{}}) {
    SCOPED_TRACE(args.join(' ').toStdString());
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    const bool ended = p.waitForFinished(kWaitGuardMs);
    if (!ended) {
      p.kill();
      p.waitForFinished();
    }
    ASSERT_TRUE(ended) << "the program did not end by itself";
    EXPECT_EQ(p.exitCode(), 0);
    const QString out = QString::fromLocal8Bit(p.readAll());
    EXPECT_FALSE(out.contains("not properly closed")) << qPrintable(out);
    const QByteArray view = WholeFile(home + "/IconFileList.src").mid(kViewRecordPos - 1, kViewRecordBytes);
    ASSERT_EQ(view.size(), kViewRecordBytes);
    EXPECT_EQ(ViewSettings::FromBytes(view).ClosedProperly, kTrue);
  }
}

// Under the same switch the program writes when its first paint was done,
// on the monotonic clock of the one who started it: once, on a line of its
// own, and between the start and the end of the process.
TEST(QuitAfterShow, WritesWhenItsFirstPaintWasDone) {
  const QString home = Home() + "/painted";
  ASSERT_TRUE(QDir().mkpath(home));
  auto now = [] {
    return static_cast<long long>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
  };
  QProcess p;
  p.setProcessEnvironment(QuitAfterShowEnvironment(home));
  const long long started = now();
  p.start(QStringLiteral(GLYPHORA_BIN_DIR "/glyphora"), {});
  const bool ended = p.waitForFinished(kWaitGuardMs);
  const long long finished = now();
  if (!ended) {
    p.kill();
    p.waitForFinished();
  }
  ASSERT_TRUE(ended) << "the program did not end by itself";
  const QStringList lines = QString::fromLatin1(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
  const QStringList painted = lines.filter(QRegularExpression("^first paint at \\d+$"));
  ASSERT_EQ(painted.size(), 1) << qPrintable(lines.join('|'));
  const long long at = painted[0].mid(QStringLiteral("first paint at ").size()).toLongLong();
  EXPECT_LT(started, at);
  EXPECT_LT(at, finished);
}

}  // namespace
}  // namespace gly
