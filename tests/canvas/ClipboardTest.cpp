// Cut, Copy, Paste and Delete with the clipboard (in-process on the
// offscreen platform): what goes out, how the program knows its own copy
// from a foreign picture, the masks and alpha a paste gets back, and the
// paste-size choice for a picture larger than the icon.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>

#include "DrawingKit.h"
#include "platform/Prompter.h"
#include "canvas/ClipboardExchange.h"
#include "canvas/PasteSize.h"
#include "commands/EditMenuCommands.h"
#include "document/EditMenuState.h"
#include "import/ImportState.h"
#include "platform/BmpFile.h"
#include "platform/Clipboard.h"

namespace gly {
namespace {

using namespace test;

constexpr Rgb kYellow = RGB(255, 255, 0);

void PressOutsideAt(int x, int y) {
  Pic_Edit_MouseDown(1, 0, At(x), At(y));
  Pic_Edit_MouseUp(1, 0, At(x), At(y));
}

QImage Solid(int w, int h, QRgb c) {
  QImage im(w, h, QImage::Format_RGB32);
  im.fill(c);
  return im;
}

// A 16 x 16 icon at zoom 8 with a 3 x 2 block at (2, 2): red, an opaque
// white, green on the first row; a transparent, an inverted and a blue
// pixel on the second.
class ClipboardTest : public testing::Test {
 protected:
  void SetUp() override { Start(24); }
  void TearDown() override { PasteSizeDialogRunner() = nullptr; }
  static void Start(int bits) {
    StartDrawingRun(16, 16, bits, 8);
    Clipboard::SetImage(QImage());
    ResetClipboardExchange();
    ClipboardHasBitmap = false;
    PutPixel(2, 2, kRed);
    PutPixel(3, 2, kWhite);
    PutPixel(4, 2, kGreen);
    PutPixel(3, 3, kWhite, true);
    PutPixel(4, 3, kBlue);
    KeepPictures();
  }
};

TEST_F(ClipboardTest, CopyPutsOpaqueColoursAndWhiteElsewhereAndKeepsTheIcon) {
  SelectPixels(2, 2, 5, 4);
  Menu_EditSelection_Click(4);
  const QImage got = Clipboard::Image();
  ASSERT_EQ(got.size(), QSize(3, 2));
  EXPECT_EQ(got.pixel(0, 0), qRgb(255, 0, 0));
  EXPECT_EQ(got.pixel(1, 0), qRgb(255, 255, 255));
  EXPECT_EQ(got.pixel(2, 0), qRgb(0, 160, 0));
  EXPECT_EQ(got.pixel(0, 1), qRgb(255, 255, 255)) << "transparent";
  EXPECT_EQ(got.pixel(1, 1), qRgb(255, 255, 255)) << "inverted";
  EXPECT_EQ(got.pixel(2, 1), qRgb(0, 0, 255));
  EXPECT_FALSE(W().PasteOpaque) << "the block has a transparent pixel";
  EXPECT_TRUE(W().SelActive) << "Copy keeps the selection";
  EXPECT_EQ(W().File().Changed, kFalse);
  EXPECT_TRUE(Opaque(2, 2, kRed));
  EXPECT_TRUE(Ctl().Item(QStringLiteral("Menu_EditSelection"), 5).Enabled);
}

TEST_F(ClipboardTest, CopyBeyondTheIconTakesThePartInsideAndInvertedCountsAsOpaque) {
  // Dragged from (14, 14) to beyond the canvas: only 2 x 2 pixels are inside.
  ToolClick(kToolSelection);
  PutPixel(14, 14, kRed);
  for (auto [x, y] : {std::pair{15, 14}, {14, 15}, {15, 15}}) PutPixel(x, y, kWhite, true);
  Pic_Edit_MouseDown(1, 0, GridLine(14), GridLine(14));
  Pic_Edit_MouseMove(1, 0, GridLine(20), GridLine(20));
  Pic_Edit_MouseUp(1, 0, GridLine(20), GridLine(20));
  Menu_EditSelection_Click(4);
  EXPECT_EQ(Clipboard::Image().size(), QSize(2, 2));
  EXPECT_TRUE(W().PasteOpaque) << "transparent pixels that are all inverted count as opaque";
}

TEST_F(ClipboardTest, CutClearsTheAreaAndMarksTheSlot) {
  SelectPixels(2, 2, 5, 4);
  Menu_EditSelection_Click(3);
  EXPECT_EQ(Clipboard::Image().size(), QSize(3, 2));
  EXPECT_EQ(DrawnPixels(), 0);
  EXPECT_FALSE(W().SelActive);
  EXPECT_EQ(W().File().Changed, kTrue);
}

// Without an active selection Cut and Copy do nothing: Ctrl+X on the canvas
// after a shape, or with nothing ever selected, leaves the icon and the
// clipboard alone.
TEST_F(ClipboardTest, CtrlXWithoutASelectionCutsNothing) {
  Clipboard::SetImage(Solid(5, 5, qRgb(1, 2, 3)));
  ToolClick(kToolRectangle);
  Pic_Edit_MouseDown(1, 0, At(1), At(1));
  Pic_Edit_MouseMove(1, 0, At(6), At(6));
  Pic_Edit_MouseUp(1, 0, At(6), At(6));
  const int drawn = DrawnPixels();
  const int level = Level();
  Pic_Edit_KeyDown(17, 2);
  Pic_Edit_KeyDown(88, 2);
  EXPECT_EQ(DrawnPixels(), drawn);
  EXPECT_EQ(Level(), level);
  EXPECT_EQ(Clipboard::Image().size(), QSize(5, 5));
  Menu_EditSelection_Click(4);
  EXPECT_EQ(Clipboard::Image().size(), QSize(5, 5));
}

// Pasting the program's own copy: its transparent pixels come back
// transparent, an opaque white one stays opaque; another picture (even one
// that shares the copy's corners and size) is foreign: pasted with an
// all-black mask, the alpha file deleted and the palette check set.
TEST_F(ClipboardTest, OwnCopyKeepsItsTransparencyAForeignPictureIsOpaque) {
  Start(32);
  SelectPixels(2, 2, 5, 4);
  Menu_EditSelection_Click(4);
  ASSERT_TRUE(QFile::exists(TempCopyAlphaPath()));
  Menu_EditSelection_Click(5);
  const Workspace& w = W();
  EXPECT_TRUE(w.PasteOn && w.SelMoving && ClipPasteOn());
  EXPECT_EQ(w.Pic_TempMask.Point(0, 1), kWhite) << "transparent";
  EXPECT_EQ(w.Pic_TempMask.Point(1, 1), kWhite) << "inverted: white in the copy";
  EXPECT_EQ(w.Pic_TempMask.Point(1, 0), kBlack) << "opaque white stays opaque";
  EXPECT_EQ(w.Pic_TempImage.Point(1, 0), kWhite);
  EXPECT_FALSE(w.Icon().PasteColorCheck) << "same slot";
  ASSERT_FALSE(FloatingBlockAlpha().Own.IsEmpty());

  // A foreign picture with the same corners and size.
  QImage foreign = Clipboard::Image();
  foreign.setPixel(1, 1, qRgb(9, 9, 9));
  Clipboard::SetImage(foreign);
  Menu_EditSelection_Click(5);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(W().Pic_TempMask.Point(x, y), kBlack) << x << "," << y;
  EXPECT_TRUE(W().Icon().PasteColorCheck);
  EXPECT_FALSE(QFile::exists(TempCopyAlphaPath()));
  EXPECT_TRUE(FloatingBlockAlpha().Own.IsEmpty());
}

TEST_F(ClipboardTest, PasteOpaqueSkipsTheCheckAndAnotherSlotChecksThePalette) {
  SelectPixels(2, 2, 5, 4);
  Menu_EditSelection_Click(4);
  W().CurIndex = 1;  // the copy came from slot 0
  Menu_EditSelection_Click(6);
  EXPECT_EQ(W().Pic_TempMask.Point(0, 1), kBlack) << "Paste Opaque: every pixel opaque";
  EXPECT_EQ(W().Pic_TempImage.Point(0, 1), kWhite);
  EXPECT_TRUE(W().Icon().PasteColorCheck);
}

TEST_F(ClipboardTest, MonochromePasteIsBlackAndWhite) {
  Start(1);
  QImage im(2, 1, QImage::Format_RGB32);
  im.setPixel(0, 0, qRgb(188, 0, 0));
  im.setPixel(1, 0, qRgb(187, 187, 187));
  Clipboard::SetImage(im);
  Menu_EditSelection_Click(5);
  EXPECT_EQ(W().Pic_TempImage.Point(0, 0), kWhite);
  EXPECT_EQ(W().Pic_TempImage.Point(1, 0), kBlack);
}

// The alpha of a 32-bit block goes to TempCopyAlpha.bmp, which Pillow reads
// as the grey 255 - alpha.
TEST_F(ClipboardTest, TempCopyAlphaIsTheGreyAlpha) {
  Start(32);
  W().Pic_TempXP.SetPixel(2, 2, RGB(40, 40, 40));
  W().Pic_TempXP.SetPixel(3, 2, RGB(200, 200, 200));
  SyncXpCopy(2);
  SelectPixels(2, 2, 4, 3);
  Menu_EditSelection_Click(4);
  QString out;
  const QString script = QStringLiteral(
      "import sys\nfrom PIL import Image\nim = Image.open(sys.argv[1]).convert('RGB')\n"
      "print(im.size[0], im.size[1], *[im.getpixel((x, 0))[0] for x in range(im.size[0])])");
  ASSERT_EQ(RunProgram(Python3(), {QStringLiteral("-c"), script, TempCopyAlphaPath()}, &out), 0)
      << "python3-pil: " << out.toStdString();
  EXPECT_EQ(out.trimmed(), QStringLiteral("2 1 40 200"));
}

TEST_F(ClipboardTest, DeleteClearsASelectionAndDropsAFloatingBlock) {
  SelectPixels(2, 2, 5, 4);
  Menu_EditSelection_Click(7);
  EXPECT_EQ(DrawnPixels(), 0);
  // A lifted block dropped by the toolbar's Delete: the lifted pixels are
  // gone, at their old place and at the new one.
  Start(24);
  SelectPixels(2, 2, 5, 4);
  Pic_Edit_MouseDown(1, 0, At(2), At(2));
  Pic_Edit_MouseMove(1, 0, At(8), At(8));
  Pic_Edit_MouseUp(1, 0, At(8), At(8));
  Menu_EditSelection_Click(-7);
  EXPECT_TRUE(Transparent(2, 2));
  EXPECT_TRUE(Transparent(8, 8));
  EXPECT_FALSE(W().SelActive || W().SelMoving || W().PasteOn);
}

// Undo while a pasted block floats: the block lands first, then the step
// back gives the icon before the paste; Redo brings the block back.
TEST_F(ClipboardTest, UndoOfAFloatingPasteGoesBackToBeforeIt) {
  SelectPixels(2, 2, 5, 4);
  Menu_EditSelection_Click(4);
  PressOutsideAt(15, 15);
  Menu_EditSelection_Click(5);
  Pic_Edit_MouseDown(1, 0, At(0), At(0));
  Pic_Edit_MouseMove(1, 0, At(10), At(10));
  Pic_Edit_MouseUp(1, 0, At(10), At(10));
  ASSERT_TRUE(Opaque(10, 10, kRed));
  Menu_EditSelection_Click(0);
  EXPECT_TRUE(Transparent(10, 10));
  EXPECT_TRUE(Opaque(2, 2, kRed));
  EXPECT_FALSE(W().SelActive || W().SelMoving || W().PasteOn);
  Menu_EditSelection_Click(1);
  EXPECT_TRUE(Opaque(10, 10, kRed));
}

// A block dragged partly beyond the icon is clipped where it is left.
TEST_F(ClipboardTest, ABlockLeftPartlyBeyondTheIconIsClipped) {
  SelectPixels(2, 2, 5, 4);
  Pic_Edit_MouseDown(1, 0, At(2), At(2));
  Pic_Edit_MouseMove(1, 0, At(15), At(15));
  Pic_Edit_MouseUp(1, 0, At(15), At(15));
  PressOutsideAt(0, 0);
  EXPECT_TRUE(Opaque(15, 15, kRed));
  EXPECT_EQ(DrawnPixels(), 1);
}

TEST_F(ClipboardTest, ClearAllMakesEverythingTransparentAlphaToo) {
  Start(32);
  W().Pic_TempXP.SetPixel(2, 2, RGB(0, 0, 0));
  SyncXpCopy(2);
  Menu_EditSelection_Click(10);
  EXPECT_EQ(DrawnPixels(), 0);
  SyncXpCopy(1);
  EXPECT_EQ(W().Pic_TempXP.Point(2, 2), kWhite);
}

// A picture with alpha from another program comes in flattened over white.
TEST(ClipboardAdapter, PictureWithAlphaComesInOverWhite) {
  QImage im(2, 1, QImage::Format_ARGB32);
  im.setPixel(0, 0, qRgba(255, 0, 0, 255));
  im.setPixel(1, 0, qRgba(0, 0, 0, 0));
  QGuiApplication::clipboard()->setImage(im);
  ASSERT_TRUE(Clipboard::HasImage());
  const QImage got = Clipboard::Image();
  EXPECT_EQ(got.format(), QImage::Format_RGB32);
  EXPECT_EQ(got.pixel(0, 0), qRgb(255, 0, 0));
  EXPECT_EQ(got.pixel(1, 0), qRgb(255, 255, 255));
  Clipboard::SetText(QStringLiteral("#FF0000"));
  EXPECT_FALSE(Clipboard::HasImage());
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("#FF0000"));
}

// ---- the paste-size choice ----

TEST(PasteSize, FitKeepsThePicturesProportion) {
  struct Case {
    int pw, ph, w, h, nw, nh;
  };
  for (const Case& c : {Case{100, 50, 32, 32, 32, 16}, Case{50, 100, 32, 32, 16, 32}, Case{60, 60, 32, 32, 32, 32},
                        Case{100, 90, 48, 32, 48, 43}}) {
    int nw = 0, nh = 0;
    FitSize(c.pw, c.ph, c.w, c.h, nw, nh);
    EXPECT_EQ(std::pair(nw, nh), std::pair(c.nw, c.nh)) << c.pw << "x" << c.ph;
  }
}

TEST_F(ClipboardTest, ALargerPictureAsksHowToFit) {
  struct Case {
    int option;  // 0 actual, 1 fit, 2 fill, 3 import
    QSize block;
  };
  Clipboard::SetImage(Solid(100, 50, qRgb(10, 20, 30)));
  for (const Case& c : {Case{1, {16, 8}}, Case{2, {16, 16}}, Case{0, {100, 50}}}) {
    SCOPED_TRACE(c.option);
    PasteDialogState shown;
    PasteSizeDialogRunner() = [&] {
      shown = SetPasteDialog();
      std::array<bool, 4> options{};
      options[c.option] = true;
      PasteDialogButton(0, options, shown.CheckTran);
    };
    Menu_EditSelection_Click(5);
    EXPECT_EQ(shown.LabelMsg[1], QStringLiteral("Pasted image: 100 x 50"));
    EXPECT_EQ(shown.LabelMsg[2], QStringLiteral("Current icon: 16 x 16"));
    EXPECT_TRUE(shown.OptionSel[3]) << "the import option is selected at first";
    EXPECT_TRUE(shown.CheckTran) << "Paste: Transparent checked";
    EXPECT_EQ(QSize(W().Pic_TempImage.Width(), W().Pic_TempImage.Height()), c.block);
    EXPECT_EQ(W().Pic_TempMask.Point(0, 0), kBlack) << "a foreign picture is opaque";
    EXPECT_EQ(W().Pic_TempImage.Point(3, 3), RGB(10, 20, 30));
    EXPECT_TRUE(W().SelMoving && PasteFollowsPointer());
  }
}

TEST_F(ClipboardTest, OKAtOnceRunsTheImportFromTheClipboard) {
  // The import window gets the clipboard's picture; no block is composed.
  ScriptedPrompter prompter;
  PrompterScope scope(prompter);
  Clipboard::SetImage(Solid(40, 40, qRgb(10, 20, 30)));
  ImportPath.clear();
  QImage seen;
  DialogImpRunner() = [&seen] { seen = ImportPicture(); };
  PasteSizeDialogRunner() = [] {
    const PasteDialogState d = SetPasteDialog();
    PasteDialogButton(0, d.OptionSel, d.CheckTran);
  };
  prompter.answers = {MsgResult::Yes};  // the drawn icon may be replaced
  Menu_EditSelection_Click(5);
  DialogImpRunner() = nullptr;
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_TRUE(prompter.shown[0].text.endsWith("Discard changes?"));
  EXPECT_EQ(seen.size(), QSize(40, 40));
  EXPECT_EQ(seen.pixel(3, 3), qRgb(10, 20, 30));
  EXPECT_TRUE(ImportPath.isEmpty());
  EXPECT_FALSE(W().PasteOn || ClipPasteOn() || W().SelMoving) << "no block was composed";
  EXPECT_EQ(DrawnPixels(), 5);
}

TEST_F(ClipboardTest, CancelKeepsTheTransparentBoxAndPastesNothing) {
  Clipboard::SetImage(Solid(40, 40, qRgb(10, 20, 30)));
  PasteSizeDialogRunner() = [] {
    const PasteDialogState d = SetPasteDialog();
    EXPECT_FALSE(d.CheckTran) << "Paste Opaque: Transparent unchecked";
    PasteDialogButton(1, d.OptionSel, true);
  };
  Menu_EditSelection_Click(6);
  EXPECT_FALSE(W().PasteOpaque) << "Cancel too takes the box over";
  EXPECT_FALSE(W().PasteOn || ClipPasteOn() || W().SelMoving);
  EXPECT_EQ(DrawnPixels(), 5);
}

// The program's own copy fitted to the icon keeps its transparency: the own
// copy is recognised before the fitting, and the resampled mask is made
// two-valued again.
TEST_F(ClipboardTest, OwnCopyFittedKeepsItsMask) {
  Start(32);
  // A 32 x 32 block: left half opaque red, right half transparent.
  StartDrawingRun(32, 32, 32, 8);
  Clipboard::SetImage(QImage());
  ResetClipboardExchange();
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 16; ++x) {
      PutPixel(x, y, kRed);
      W().Pic_TempXP.SetPixel(x, y, RGB(60, 60, 60));
    }
  SyncXpCopy(2);
  KeepPictures();
  SelectPixels(0, 0, 32, 32);
  Menu_EditSelection_Click(4);
  // Into a 16 x 16 icon of another run: Fill halves it.
  const QImage own = Clipboard::Image();
  const Picture ownMask = W().Pic_WorkMask;
  const QImage put = ClipCopy().Put;
  StartDrawingRun(16, 16, 32, 8);
  Clipboard::SetImage(own);
  ClipCopy().Put = put;
  W().Pic_WorkMask = ownMask;
  PasteSizeDialogRunner() = [] { PasteDialogButton(0, {false, false, true, false}, true); };
  Menu_EditSelection_Click(5);
  const Workspace& w = W();
  ASSERT_EQ(w.Pic_TempMask.Width(), 16);
  for (int x = 0; x < 16; ++x) {
    const Rgb m = w.Pic_TempMask.Point(x, 5);
    EXPECT_TRUE(m == kBlack || m == kWhite) << x;
  }
  EXPECT_EQ(w.Pic_TempMask.Point(2, 5), kBlack);
  EXPECT_EQ(w.Pic_TempMask.Point(13, 5), kWhite) << "the transparent half stays transparent";
  const Picture& alpha = FloatingBlockAlpha().Own;
  ASSERT_EQ(alpha.Width(), 16) << "the alpha is fitted with the picture";
  EXPECT_EQ(alpha.Point(2, 5), RGB(60, 60, 60));
  EXPECT_EQ(alpha.Point(13, 5), kWhite);
  EXPECT_FALSE(w.Icon().PasteColorCheck);
}

}  // namespace
}  // namespace gly
