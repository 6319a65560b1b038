// Blocks that land in a palette icon through the real main window: a screen
// capture and typed text bring more colours than the palette holds, the
// too-many-colours question is asked, and the saved icon, read by Pillow,
// holds exactly what the canvas shows, in no more colours than the depth
// allows.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QPushButton>
#include <QToolButton>
#include <set>

#include "Outside.h"
#include "TestSupport.h"
#include "WindowKit.h"
#include "WindowRun.h"
#include "canvas/Capture.h"
#include "colour/ColourRun.h"
#include "colour/ColourValues.h"
#include "colour/TooManyColours.h"
#include "colour/forms/Dialog3.h"
#include "colour/forms/FormNewIcon.h"
#include "canvas/CanvasRedrawCalls.h"
#include "canvas/FloatingBlockFlags.h"
#include "canvas/ToolModel.h"
#include "canvas/forms/CanvasWidgets.h"
#include "gradient/forms/DialogText.h"
#include "colour/NewIcon.h"
#include "app/SlotSwitch.h"
#include "canvas/CanvasView.h"
#include "document/MenuState.h"
#include "document/Workspace.h"
#include "iconfile/CursorFile.h"
#include "iconfile/IconWriter.h"
#include "platform/Clipboard.h"
#include "platform/Prompter.h"
#include "platform/ScreenGrabber.h"

namespace gly {
namespace {

using namespace gly::test;

class PaletteFitWindow : public testing::Test {
 protected:
  void SetUp() override {
    ResetColourState();
    Prompter::Install(&prompter_);
    editor_ = LoadMainWindow();
    ASSERT_TRUE(editor_);
  }
  void TearDown() override {
    Dialog3Runner() = nullptr;
    ScreenGrabber::Install(nullptr);
    ResetCapture();
    EndMainWindow(editor_);
    ResetColourState();
    Prompter::Install(nullptr);
  }

  // File > New, 32 x 32 at the depth of the dialog's colour option
  // (0 monochrome, 1 sixteen colours, 2 256 colours).
  void NewIcon(int colourOption) { FileNewIcon(*editor_, colourOption); }
  // A 32 x 32 sixteen-colour icon whose palette is full, opened from a
  // file: sixteen colours in stripes two pixels wide.
  void OpenFullPaletteIcon(const QString& name) {
    Workspace& w = W();
    w.Icon().Width = w.Icon().Height = 32;
    w.Icon().BitCount = 4;
    SetPicSize(QStringLiteral("3"));
    for (int e = kPaletteBase; e <= 273; ++e) w.Palette()[e] = kNoColour;
    for (int k = 0; k < 16; ++k) w.Palette()[kPaletteBase + k] = RGB(k * 16, 255 - k * 16, k % 2 ? 200 : 40);
    w.Icon().ColorsUsed = 16;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        w.Pic_Image.SetPixel(x, y, w.Palette()[kPaletteBase + x / 2]);
        w.Pic_Mask.SetPixel(x, y, 0);
      }
    ASSERT_TRUE(SaveIconFile(Home() + "/" + name));
    uint8_t kind = 0;
    ASSERT_TRUE(NowOpenIconFile(Home() + "/", name, kind));
    ActivateIconSlot(true, Home() + "/" + name);
    QApplication::processEvents();
  }
  // The too-many-colours question answered on the real form with option
  // `option` (1: the most similar palette colours).
  void AnswerTooMany(int option) { AnswerTooManyColours(editor_.get(), option, asked_); }
  // The saved icon shows what the canvas holds, pixel for pixel, in at
  // most `colours` opaque colours.
  void ExpectSavedAsShown(const QString& name, int colours) {
    const Workspace& w = W();
    const QStringList pixels = SavedPixelsByPillow(name);
    const int iw = w.Icon().Width, ih = w.Icon().Height;
    ASSERT_EQ(pixels.size(), iw * ih);
    std::set<QString> used;
    int differ = 0;
    for (int y = 0; y < ih; ++y)
      for (int x = 0; x < iw; ++x) {
        const QString& p = pixels[y * iw + x];
        const bool transparent = w.Pic_Mask.Point(x, y) == RGB(255, 255, 255);
        QString shown = transparent ? QStringLiteral("00") : QStringLiteral("ff");
        if (!transparent) {
          int r = 0, g = 0, b = 0;
          SplitRGB(w.Pic_Image.Point(x, y), r, g, b);
          shown = QStringLiteral("%1%2%3ff").arg(r, 2, 16, QChar('0')).arg(g, 2, 16, QChar('0')).arg(b, 2, 16, QChar('0'));
          used.insert(p);
          differ += p != shown;
        } else {
          differ += !p.endsWith(shown);
        }
      }
    EXPECT_EQ(differ, 0) << "pixels of the saved icon differ from the canvas";
    EXPECT_LE(static_cast<int>(used.size()), colours);
  }

  // A mouse event on the canvas at the centre of icon pixel (ix, iy).
  void Send(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, int ix, int iy) {
    SendToCanvas(*editor_, type, button, held, ix, iy);
  }
  void Click(int ix, int iy) {
    Send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, ix, iy);
    Send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, ix, iy);
  }

  ScriptedPrompter prompter_;
  std::unique_ptr<Editor> editor_;
  int asked_ = 0;
};

// A capture of a screen block of 1024 colours into a monochrome and a
// sixteen-colour icon, with the Selection tool or the Pencil current.
TEST_F(PaletteFitWindow, ACaptureIntoAPaletteIconAsksAndTheSavedIconHoldsWhatTheCanvasShows) {
  REQUIRE_OUTSIDE(Outside::Pillow);
  const struct {
    int option, bits, colours, tool;
  } cases[] = {{0, 1, 2, kToolSelection}, {1, 4, 16, kToolPencil}, {0, 1, 2, kToolPencil}};
  FakeScreen screen;
  screen.screen = QImage(300, 200, QImage::Format_RGB32);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 300; ++x) screen.screen.setPixel(x, y, qRgb(x * 7 % 256, y * 9 % 256, (x + y) % 256));
  screen.pointer = QPoint(100, 80);
  ScreenGrabber::Install(&screen);
  int captures = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bits << " bits, tool " << c.tool);
    SetIconChanged(false);
    NewIcon(c.option);
    ASSERT_EQ(W().Icon().BitCount, c.bits);
    editor_->ImageDrawtool.at(c.tool)->click();
    AnswerTooMany(1);
    asked_ = 0;
    // The Ctrl notice (the first two times), the paste question.
    if (captures++ < 2) prompter_.answers = {MsgResult::Ok, MsgResult::Yes};
    else prompter_.answers = {MsgResult::Yes};
    editor_->ImageTool.at(4)->click();
    ASSERT_TRUE(TimerGraspEnabled);
    TimerGrasp_Timer();
    QKeyEvent ctrl(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
    QApplication::sendEvent(editor_.get(), &ctrl);
    QApplication::processEvents();
    EXPECT_FALSE(TimerGraspEnabled);
    EXPECT_EQ(asked_, 1);
    EXPECT_LE(W().Icon().ColorsUsed, c.colours);
    ExpectSavedAsShown(QStringLiteral("capture%1.ico").arg(c.bits), c.colours);
  }
}

// Text in a colour the full palette of a sixteen-colour icon does not hold,
// plain and with a gradient, landing when the Pencil is pressed or when the
// canvas is clicked beside the block; Cancel gives the icon back without
// the text.
TEST_F(PaletteFitWindow, TextOnAFullPaletteAsksWhenTheBlockLands) {
  REQUIRE_OUTSIDE(Outside::Pillow);
  const struct {
    bool gradient, byPencil, cancel;
  } cases[] = {{false, true, false}, {false, false, false}, {true, true, false}, {true, false, false},
               {false, true, true}, {true, false, true}};
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "gradient " << c.gradient << ", by the pencil " << c.byPencil << ", cancel "
                                    << c.cancel);
    OpenFullPaletteIcon(QStringLiteral("stripes%1.ico").arg(n));
    Workspace& w = W();
    ASSERT_EQ(w.Icon().BitCount, 4);
    ASSERT_EQ(w.Icon().ColorsUsed, 16);
    const QImage before = w.Pic_Image.Image();
    w.CurrentColors[0] = RGB(10, 200, 30);  // in no palette entry
    w.CurrentColors[1] = RGB(250, 120, 5);
    DialogTextRunner() = [&c](DialogText& d) {
      d.TextInput->setText(QStringLiteral("Wm"));
      d.CheckGrad->setChecked(c.gradient);
      d.OKButton->click();
    };
    editor_->Action(QStringLiteral("Menu_EffectsSelection"), 32)->trigger();
    DialogTextRunner() = nullptr;
    ASSERT_EQ(w.CurrentTool, kToolText);
    AnswerTooMany(c.cancel ? 3 : 1);
    asked_ = 0;
    Click(3, 4);
    ASSERT_EQ(TextBlockState, 1);
    EXPECT_EQ(asked_, 0) << "asked before the block landed";
    if (c.byPencil) editor_->ImageDrawtool.at(kToolPencil)->click();
    else Click(30, 30);
    EXPECT_EQ(TextBlockState, 0);
    EXPECT_EQ(asked_, 1);
    int text = 0;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) text += w.Pic_Image.Image().pixel(x, y) != before.pixel(x, y);
    if (c.cancel) EXPECT_EQ(text, 0) << "the text stayed";
    else EXPECT_GT(text, 10) << "the text did not land";
    EXPECT_LE(w.Icon().ColorsUsed, 16);
    ExpectSavedAsShown(QStringLiteral("text%1.ico").arg(n++), 16);
  }
}

// File > New at 16 or 256 colours in a slot that held a 256-colour icon
// of other colours or a true-colour icon: the new icon starts with the default palette of its
// depth, the Current palette option at once, and a pencil stroke in one of
// its colours is drawn in that colour without a question.
TEST_F(PaletteFitWindow, FileNewAtAPaletteDepthStartsWithTheDefaultPaletteOfThatDepth) {
  REQUIRE_OUTSIDE(Outside::Pillow);
  const struct {
    int option, bits, colours;
    bool fromTrueColour;  // the slot held a true-colour icon
  } cases[] = {{1, 4, 16, false}, {2, 8, 256, false}, {1, 4, 16, true}, {2, 8, 256, true}};
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bits << " bits, from true colour " << c.fromTrueColour);
    Workspace& w = W();
    // A 256-colour icon whose palette holds none of the standard colours.
    w.Icon().Width = w.Icon().Height = 32;
    w.Icon().BitCount = 8;
    for (int k = 0; k < 256; ++k) w.Palette()[kPaletteBase + k] = RGB(k, 255 - k, 77);
    w.Icon().ColorsUsed = 256;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        w.Pic_Image.SetPixel(x, y, w.Palette()[kPaletteBase + (y * 32 + x) / 4]);
        w.Pic_Mask.SetPixel(x, y, 0);
      }
    const QString name = QStringLiteral("full256-%1.ico").arg(n);
    ASSERT_TRUE(SaveIconFile(Home() + "/" + name));
    uint8_t kind = 0;
    ASSERT_TRUE(NowOpenIconFile(Home() + "/", name, kind));
    ActivateIconSlot(true, Home() + "/" + name);
    QApplication::processEvents();
    ASSERT_EQ(w.Icon().ColorsUsed, 256);
    SetIconChanged(false);
    if (c.fromTrueColour) {
      NewIcon(3);
      ASSERT_FALSE(editor_->OptionPalSel[0]->isEnabled());
    }

    NewIcon(c.option);
    ASSERT_EQ(w.Icon().BitCount, c.bits);
    EXPECT_EQ(w.Icon().ColorsUsed, c.colours);
    const auto first = [&](const PaletteRow& row) {
      return std::vector<Rgb>(row.begin() + kPaletteBase, row.begin() + kPaletteBase + c.colours);
    };
    EXPECT_EQ(first(w.Palette()), first(w.PaletteTable[0])) << "not the default palette";
    EXPECT_TRUE(editor_->OptionPalSel[0]->isEnabled()) << "the Current palette option";

    const Rgb green = kStandardColours[2];
    w.CurrentColors[0] = green;
    AnswerTooMany(1);
    asked_ = 0;
    PencilStroke(*editor_, 5);
    EXPECT_EQ(asked_, 0) << "Too Many Colors was asked";
    EXPECT_EQ(w.Pic_Image.Point(4, 5), green);
    ExpectSavedAsShown(QStringLiteral("new%1.ico").arg(n++), c.colours);
  }
}

// A pasted picture of many colours, none of them black, lands in a new
// palette icon: the most similar colours replace the surplus ones and the
// saved icon holds what the canvas shows.
TEST_F(PaletteFitWindow, APastedPictureIntoAPaletteIconIsSavedAsShown) {
  REQUIRE_OUTSIDE(Outside::Pillow);
  const struct {
    int option, bits, colours;
    bool opened;  // into an opened icon whose full palette has no black
  } cases[] = {{1, 4, 16, false}, {2, 8, 256, false}, {1, 4, 16, true}};
  QImage picture(32, 32, QImage::Format_RGB32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) picture.setPixel(x, y, qRgb(40 + x * 6, 60 + y * 5, 250 - (x + y) * 3));
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bits << " bits");
    if (c.opened) OpenFullPaletteIcon(QStringLiteral("stripes-paste%1.ico").arg(n));
    else NewIcon(c.option);
    ASSERT_EQ(W().Icon().BitCount, c.bits);
    Clipboard::SetImage(picture);
    AnswerTooMany(1);
    asked_ = 0;
    editor_->Action(QStringLiteral("Menu_EditSelection"), 5)->trigger();
    QApplication::processEvents();
    ASSERT_TRUE(W().PasteOn);
    editor_->ImageDrawtool.at(kToolPencil)->click();
    EXPECT_FALSE(W().PasteOn);
    EXPECT_EQ(asked_, 1);
    ExpectSavedAsShown(QStringLiteral("pasted%1.ico").arg(n++), c.colours);
  }
  Clipboard::SetImage(QImage());
}

// A palette icon whose canvas shows as many colours as its depth holds,
// none of them black (as a capture or paste can leave it): rebuilding the
// palette keeps black first, and the colour that finds no place shows its
// nearest palette colour on the canvas at once, as the saved file holds it.
TEST_F(PaletteFitWindow, RebuildingAFullPaletteWithoutBlackShowsWhatTheFileHolds) {
  REQUIRE_OUTSIDE(Outside::Pillow);
  const struct {
    int option, bits, colours;
  } cases[] = {{1, 4, 16}, {2, 8, 256}};
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bits << " bits");
    NewIcon(c.option);
    Workspace& w = W();
    ASSERT_EQ(w.Icon().BitCount, c.bits);
    for (int k = 0; k < c.colours; ++k) w.Palette()[kPaletteBase + k] = RGB(k + 1, 255 - k, k % 2 ? 200 : 40);
    w.Icon().ColorsUsed = c.colours;
    const int run = 32 * 32 / c.colours;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        w.Pic_Image.SetPixel(x, y, w.Palette()[kPaletteBase + (y * 32 + x) / run]);
        w.Pic_Mask.SetPixel(x, y, 0);
      }
    StoreWorkPictures(QStringLiteral("Pic_Icons"));
    editor_->Action(QStringLiteral("Menu_ColorSelection"), 7)->trigger();
    QApplication::processEvents();
    EXPECT_EQ(w.Palette()[kPaletteBase], RGB(0, 0, 0));
    EXPECT_EQ(w.Icon().ColorsUsed, c.colours);
    ExpectSavedAsShown(QStringLiteral("rebuilt%1.ico").arg(n++), c.colours);
  }
}

}  // namespace
}  // namespace gly
