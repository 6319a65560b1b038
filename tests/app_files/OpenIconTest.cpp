// Opening an icon into a slot and switching slots: the canvas shows the
// file's pixels at every size and depth, refused files leave the slot as it
// was, the discard question, the title and the undo record follow the
// opened icon, and a slot switch reloads the slot from its stores.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <sys/stat.h>

#include "Outside.h"
#include "ProgramRun.h"
#include "TestSupport.h"
#include "document/Caption.h"
#include "document/EditorControls.h"
#include "app/OpenIcon.h"
#include "app/Settings.h"
#include "app/SlotSwitch.h"
#include "document/Undo.h"
#include "document/Workspace.h"
#include "canvas/CanvasView.h"
#include "canvas/PreviewWindow.h"
#include "document/MenuState.h"
#include "iconfile/CursorFile.h"
#include "iconfile/ImportFlow.h"
#include "platform/AppFolder.h"
#include "platform/Prompter.h"

namespace gly {
namespace {

using namespace gly::test;

// The fixtures, written by Pillow and icotool from PNG pictures that stay
// beside them: a pattern with a transparent top-left triangle; for 32 bits
// and the 256 x 256 PNG icon an alpha that changes from pixel to pixel.
const char* const kFixtureScript = R"(
import subprocess, sys
from PIL import Image
d = sys.argv[1]
def pattern(size, colours, alphas=None):
    im = Image.new('RGBA', (size, size), (0, 0, 0, 0))
    for y in range(size):
        for x in range(size):
            if x + y >= size // 3:
                c = colours[(x // 3 + y // 2) % len(colours)]
                a = 255 if alphas is None else alphas[(x + 2 * y) % len(alphas)]
                im.putpixel((x, y), c + (a,))
    return im
bw = [(0, 0, 0), (255, 255, 255)]
four = [(200, 30, 40), (20, 160, 60), (30, 40, 220), (250, 250, 0)]
many = [((i * 37) % 256, (i * 91) % 256, (i * 53) % 256) for i in range(40)]
soft = [255, 200, 128, 40, 1]
def icotool(*args):
    subprocess.run(['icotool', '-c'] + list(args), check=True)
for name, size, colours, alphas, bits in (('i1', 16, bw, None, 1), ('i4', 32, four, None, 4),
                                          ('i8', 48, many, None, 8), ('i24', 48, many, None, 24),
                                          ('i32', 128, many, soft, 32)):
    pattern(size, colours, alphas).save(f'{d}/{name}.png')
    icotool('-b', str(bits), '-o', f'{d}/{name}.ico', f'{d}/{name}.png')
pattern(256, many, soft).save(f'{d}/i256.png')
pattern(256, many, soft).save(f'{d}/i256.ico', sizes=[(256, 256)])
pattern(32, four).save(f'{d}/arrow.png')
icotool('--cursor', '-X', '5', '-Y', '7', '-o', f'{d}/arrow.cur', f'{d}/arrow.png')
icotool('-o', f'{d}/two.ico', f'{d}/i1.png', f'{d}/i4.png')
icotool('--cursor', '-o', f'{d}/two.cur', f'{d}/i1.png', f'{d}/i4.png')
)";

class OpenIcon : public testing::Test {
 protected:
  void SetUp() override {
    ResetProgramState();
    ResetEditorControls();
    ResetCanvasState();
    StartRun();
    fx_ = Home() + "/fx/";
    QDir().mkpath(fx_);
    REQUIRE_OUTSIDE(Outside::Pillow, Outside::Icotool);
    QString out;
    ASSERT_EQ(RunProgram(Python3(), {"-c", kFixtureScript, fx_}, &out), 0) << out.toStdString();
  }
  void TearDown() override {
    Prompter::Install(nullptr);
    SetPreviewWindowHooks(nullptr, nullptr);
  }

  // Opens a fixture through the program's own entrance for icon files.
  bool Open(const QString& name) {
    uint8_t kind = 0;
    return NowOpenIconFile(fx_, name, kind);
  }

  // The state of the current slot that a refused open must not touch.
  struct SlotSnapshot {
    IconRecord icon;
    OpenFileRecord file;
    std::vector<int32_t> palette;
    QImage image, mask, alpha;
  };
  static SlotSnapshot Snapshot() {
    Workspace& w = W();
    return {w.Icon(), w.File(), std::vector<int32_t>(w.Palette().items.begin(), w.Palette().items.end()),
            w.Pic_Image.Image(), w.Pic_Mask.Image(), w.Pic_TempXP.Image()};
  }
  static void ExpectUnchanged(const SlotSnapshot& s) {
    Workspace& w = W();
    EXPECT_EQ(w.Icon().Width, s.icon.Width);
    EXPECT_EQ(w.Icon().Height, s.icon.Height);
    EXPECT_EQ(w.Icon().BitCount, s.icon.BitCount);
    EXPECT_EQ(w.Icon().ColorsUsed, s.icon.ColorsUsed);
    EXPECT_EQ(w.Icon().Kind, s.icon.Kind);
    EXPECT_EQ(w.Icon().HotSpotX, s.icon.HotSpotX);
    EXPECT_EQ(w.Icon().HotSpotY, s.icon.HotSpotY);
    EXPECT_EQ(w.File().FileName, s.file.FileName);
    EXPECT_EQ(w.File().FilePath, s.file.FilePath);
    EXPECT_EQ(w.File().Changed, s.file.Changed);
    EXPECT_EQ(std::vector<int32_t>(w.Palette().items.begin(), w.Palette().items.end()), s.palette);
    EXPECT_TRUE(w.Pic_Image.Image() == s.image);
    EXPECT_TRUE(w.Pic_Mask.Image() == s.mask);
    EXPECT_TRUE(w.Pic_TempXP.Image() == s.alpha);
  }

  // Every icon pixel's block on the composed canvas (at its centre, away
  // from the grid lines) shows the source picture's colour, or for a
  // transparent pixel the pattern under the canvas.
  void ExpectCanvasShows(const QString& pngName) {
    const QImage src = QImage(fx_ + pngName).convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(src.isNull());
    Workspace& w = W();
    ASSERT_EQ(w.Icon().Width, src.width());
    ASSERT_EQ(w.Icon().Height, src.height());
    const int z = w.ZoomFactor;
    ASSERT_GE(z, 1);
    ASSERT_GE(w.Pic_Edit.Width(), src.width() * z);
    ASSERT_GE(w.Pic_Edit.Height(), src.height() * z);
    const bool pattern = !w.NoGridView && !w.Pic_Grid.IsEmpty();
    int wrong = 0;
    for (int y = 0; y < src.height(); ++y)
      for (int x = 0; x < src.width(); ++x) {
        const int cx = x * z + (z - 1) / 2, cy = y * z + (z - 1) / 2;
        const QRgb s = src.pixel(x, y);
        const Rgb want = qAlpha(s) == 0 ? (pattern ? w.Pic_Grid.Point(cx, cy) : RGB(255, 255, 255))
                                        : FromQRgb(s & 0xFFFFFF);
        const Rgb got = w.Pic_Edit.Point(cx, cy);
        if (got != want && ++wrong <= 3)
          ADD_FAILURE() << "pixel " << x << "," << y << ": canvas " << std::hex << got << " want " << want;
      }
    EXPECT_EQ(wrong, 0);
  }

  static void ExpectNoWorkingFilesLeft() {
    for (const char* name : {"CurtoIcontemp.ico", "Xptemp.ico", "Bmptemptemp.png", "Bmptemptemp.bmp"})
      EXPECT_FALSE(QFile::exists(AppFolder() + "/" + name)) << name;
  }

  QString fx_;
};

TEST_F(OpenIcon, EverySizeAndDepthShowsTheFilesPixelsOnTheCanvas) {
  QGuiApplication::clipboard()->setText(QStringLiteral("the user's own text"));
  struct Case {
    const char* icon;
    const char* png;
    int bits;
  };
  for (const Case& c : {Case{"i1.ico", "i1.png", 1}, Case{"i4.ico", "i4.png", 4}, Case{"i8.ico", "i8.png", 8},
                        Case{"i24.ico", "i24.png", 24}, Case{"i32.ico", "i32.png", 32},
                        Case{"i256.ico", "i256.png", 32}, Case{"arrow.cur", "arrow.png", 4}}) {
    SCOPED_TRACE(c.icon);
    ScriptedPrompter p;
    PrompterScope scope(p);
    ASSERT_TRUE(Open(QString::fromLatin1(c.icon)));
    EXPECT_TRUE(p.shown.empty());
    EXPECT_EQ(W().Icon().BitCount, c.bits);
    ExpectCanvasShows(QString::fromLatin1(c.png));
    ExpectNoWorkingFilesLeft();
  }
  // The last one was the cursor: its kind and hot spot.
  EXPECT_EQ(W().Icon().Kind, 1);
  EXPECT_EQ(W().Icon().HotSpotX, 5);
  EXPECT_EQ(W().Icon().HotSpotY, 7);
  // The PNG icon was decoded in memory: the clipboard is the user's.
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("the user's own text"));
  EXPECT_FALSE(QGuiApplication::clipboard()->mimeData()->hasImage());
}

TEST_F(OpenIcon, AThirtyTwoBitIconKeepsItsRealColoursAndItsAlpha) {
  ASSERT_TRUE(Open("i32.ico"));
  const QImage src = QImage(fx_ + "i32.png").convertToFormat(QImage::Format_ARGB32);
  Workspace& w = W();
  for (int y = 0; y < src.height(); y += 7)
    for (int x = 0; x < src.width(); x += 5) {
      const QRgb s = src.pixel(x, y);
      EXPECT_EQ(w.Pic_TempXP.Point(x, y), RGB(255 - qAlpha(s), 255 - qAlpha(s), 255 - qAlpha(s))) << x << "," << y;
      if (qAlpha(s) != 0) EXPECT_EQ(w.Pic_Image.Point(x, y), FromQRgb(s & 0xFFFFFF)) << x << "," << y;
    }
  // The slot's stores hold the real colours too.
  EXPECT_TRUE(w.ImageImageTemp[0].Image() == w.Pic_Image.Image());
}

TEST_F(OpenIcon, TheTitleTheMenuAndTheUndoRecordFollowTheOpenedIcon) {
  int previewShown = 0;
  SetPreviewWindowHooks([] { return false; }, [&] { ++previewShown; });
  Pic_Icons_MouseDown(2, 1, 0, 0, 0);
  ASSERT_TRUE(Open("i8.ico"));
  Workspace& w = W();
  EXPECT_EQ(WindowCaption(), "Glyphora Editor v6.10 : 3 - " + fx_ + "i8.ico");
  EXPECT_EQ(w.File().FileName, "i8.ico");
  EXPECT_EQ(w.File().FilePath, fx_);
  EXPECT_EQ(w.File().Changed, 0);
  EXPECT_EQ(UndoLevel[0][2].Width, 48);
  EXPECT_EQ(UndoLevel[0][2].Height, 48);
  EXPECT_EQ(UndoLevel[0][2].BitCount, 8);
  EXPECT_TRUE(SlotMenu(3).Listed);
  EXPECT_TRUE(SlotMenu(3).Caption.endsWith("i8.ico"));
  EXPECT_FALSE(Ctl().Item("Menu_FileSelection", 10).Enabled);  // Save Back
  EXPECT_TRUE(Ctl().Item("Menu_FileSelection", 24).Enabled);   // Reload Current Icon
  EXPECT_EQ(previewShown, 1);
  EXPECT_EQ(Ctl().Slider_Zoom.SmallChange, 48);
}

TEST_F(OpenIcon, AMissingFileSaysFileNotFoundAndChangesNothing) {
  ASSERT_TRUE(Open("i4.ico"));
  SetIconChanged(true);
  const SlotSnapshot before = Snapshot();
  ScriptedPrompter p;
  PrompterScope scope(p);
  bool opened = true;
  OpenIconFile(fx_, "missing.ico", opened);
  EXPECT_TRUE(opened) << "left as it was";
  ASSERT_EQ(p.shown.size(), 1u);
  EXPECT_EQ(p.shown[0].text, "File not found.");
  EXPECT_EQ(p.shown[0].icon, MsgIcon::Exclamation);
  EXPECT_EQ(p.shown[0].buttons, MsgButtons::Ok);
  EXPECT_EQ(p.shown[0].title, ApplicationTitle());
  ExpectUnchanged(before);
  // A folder is not a file either.
  uint8_t kind = 0;
  EXPECT_FALSE(NowOpenIconFile(Home() + "/", "fx", kind));
}

TEST_F(OpenIcon, TheDiscardQuestionAndNoKeepsTheIcon) {
  Pic_Icons_MouseDown(2, 1, 0, 0, 0);
  ASSERT_TRUE(Open("arrow.cur"));
  SetIconChanged(true);
  const SlotSnapshot before = Snapshot();
  const uint8_t levelBefore = UndoState[2].CurLevel;
  ScriptedPrompter p;
  PrompterScope scope(p);
  p.answers = {MsgResult::No};
  EXPECT_FALSE(Open("i24.ico"));
  ASSERT_EQ(p.shown.size(), 1u);
  const QChar cr(13);
  EXPECT_EQ(p.shown[0].text, QStringLiteral("Icon: No.3") + cr + "Name: arrow.cur" + cr + "Path: " + fx_ + cr + cr +
                                 "Discard changes?");
  EXPECT_EQ(p.shown[0].title, "Icon has changed.");
  EXPECT_EQ(p.shown[0].icon, MsgIcon::Question);
  EXPECT_EQ(p.shown[0].buttons, MsgButtons::YesNo);
  EXPECT_EQ(p.shown[0].defaultButton, 0);
  // The cursor stays a cursor with its own hot spot, and No takes no undo
  // level: Redo stays too.
  ExpectUnchanged(before);
  EXPECT_EQ(UndoState[2].CurLevel, levelBefore);

  p.answers = {MsgResult::Yes};
  EXPECT_TRUE(Open("i24.ico"));
  EXPECT_EQ(W().Icon().Kind, 0);
  EXPECT_EQ(W().File().FileName, "i24.ico");
  ExpectCanvasShows("i24.png");
}

TEST_F(OpenIcon, FilesThatAreNoOneImageIconLeaveTheSlotAsItWas) {
  ASSERT_TRUE(Open("i32.ico"));
  QDir().mkpath(fx_ + "my.icons");
  QFile::copy(fx_ + "two.ico", fx_ + "my.icons/two.ico");
  QFile text(fx_ + "notes.ico");
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  text.write("not an icon at all");
  text.close();
  ASSERT_EQ(::mkfifo(QFile::encodeName(fx_ + "pipe.ico").constData(), 0644), 0);
  ASSERT_TRUE(QFile::link("/dev/null", fx_ + "null.cur"));
  struct Case {
    QString folder, name;
    bool toImport;  // else the not-an-icon message
    bool noIcons = false;  // the import's search finds none: it says so, with no window
  };
  const std::vector<Case> cases = {
      {fx_, "two.ico", true},             // several images: the import dialog picks one
      {fx_, "two.cur", true},             // a cursor is tested as its converted .ico copy
      {fx_, "notes.ico", true, true},     // any .ico the reader refuses goes there too
      {fx_ + "my.icons/", "two.ico", true},   // the file's own name counts, not its folder's
      {fx_, "pipe.ico", false},           // a named pipe is not waited on
      {fx_, "null.cur", false},           // nor is a device read
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((c.folder + c.name).toStdString());
    // The import window (none here) takes the file; nothing is asked.
    W().File().Changed = kFalse;
    const SlotSnapshot before = Snapshot();
    const int level = UndoState[W().CurIndex].CurLevel;
    LastImportRequest().clear();
    ScriptedPrompter p;
    PrompterScope scope(p);
    uint8_t kind = 0;
    EXPECT_FALSE(NowOpenIconFile(c.folder, c.name, kind));
    if (c.toImport) {
      EXPECT_EQ(LastImportRequest(), c.folder + c.name);
      if (c.noIcons) {
        ASSERT_EQ(p.shown.size(), 1u);
        EXPECT_EQ(p.shown[0].text, "No icon found in this file.");
      } else {
        EXPECT_TRUE(p.shown.empty());
      }
      EXPECT_EQ(UndoState[W().CurIndex].CurLevel, level) << "no undo level taken";
    } else {
      EXPECT_TRUE(LastImportRequest().isEmpty());
      ASSERT_EQ(p.shown.size(), 1u);
      EXPECT_EQ(p.shown[0].text, "This is not an icon file. Please use [File->Import from...] function.");
      EXPECT_EQ(p.shown[0].icon, MsgIcon::Information);
    }
    ExpectUnchanged(before);
    ExpectNoWorkingFilesLeft();
  }
  ExpectCanvasShows("i32.png");
}

TEST_F(OpenIcon, ASlotSwitchReloadsEachSlotFromItsStores) {
  ASSERT_TRUE(Open("i4.ico"));
  Pic_Icons_MouseDown(1, 1, 0, 0, 0);
  EXPECT_EQ(W().Icon().Width, 32);
  EXPECT_EQ(W().File().FileName, "Untitled");
  ASSERT_TRUE(Open("i256.ico"));
  Pic_Icons_MouseDown(0, 1, 0, 0, 0);
  EXPECT_EQ(WindowCaption(), "Glyphora Editor v6.10 : 1 - " + fx_ + "i4.ico");
  EXPECT_EQ(W().Icon().BitCount, 4);
  ExpectCanvasShows("i4.png");
  Pic_Icons_MouseDown(1, 1, 0, 0, 0);
  EXPECT_EQ(W().Icon().Width, 256);
  ExpectCanvasShows("i256.png");
  // The right button switches nothing.
  Pic_Icons_MouseDown(0, 2, 0, 0, 0);
  EXPECT_EQ(W().CurIndex, 1);
}

TEST_F(OpenIcon, OnlyTheSlotInTheWorkingPicturesTakesTheSnapshot) {
  ASSERT_TRUE(Open("i4.ico"));
  Workspace& w = W();
  // Slot 0 changed and left: it takes a level of its own pictures.
  SetIconChanged(true);
  const uint8_t level0 = UndoState[0].CurLevel;
  Pic_Icons_MouseDown(1, 1, 0, 0, 0);
  EXPECT_EQ(UndoState[0].CurLevel, level0 + 1);
  EXPECT_EQ(UndoLevel[UndoState[0].CurLevel][0].BitCount, 4);
  EXPECT_EQ(w.PrevActiveSlot, 1);
  // A changed slot whose pictures are not in the working pictures is never
  // given another slot's icon as its level.
  w.OpenFiles[5].Changed = kTrue;
  w.PrevActiveSlot = 5;
  const uint8_t level5 = UndoState[5].CurLevel;
  Pic_Icons_MouseDown(3, 1, 0, 0, 0);
  EXPECT_EQ(UndoState[5].CurLevel, level5);
  EXPECT_EQ(w.PrevActiveSlot, 3);
}

TEST_F(OpenIcon, PrepareForNewIconOnTheTenthSlot) {
  Pic_Icons_MouseDown(9, 1, 0, 0, 0);
  ASSERT_TRUE(Open("i24.ico"));
  SetIconChanged(true);
  Prepare_For_New_Icon();
  Workspace& w = W();
  EXPECT_EQ(SlotMenu(10).Caption, "&0 - Untitled") << "the tenth entry is numbered 0, as in the File menu";
  EXPECT_TRUE(WindowCaption().endsWith(" : 10 - Untitled"));
  EXPECT_EQ(w.File().FileName, "Untitled");
  EXPECT_EQ(w.File().Changed, 0);
  EXPECT_EQ(UndoState[9].CurLevel, 0);
  EXPECT_EQ(UndoState[9].TopLevel, 0);
  for (int y = 0; y < 48; y += 3)
    for (int x = 0; x < 48; x += 3) EXPECT_EQ(w.Pic_Mask.Point(x, y), RGB(255, 255, 255)) << x << "," << y;
  EXPECT_TRUE(w.ImageMaskTemp[9].Image() == w.Pic_Mask.Image());
}

}  // namespace
}  // namespace gly
