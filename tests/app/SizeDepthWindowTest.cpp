// New icons, sizes and depths through the main window as a person uses it:
// File > New and the toolbar's New button with the new-icon dialog
// answered, the size list and the custom-size entry, the depth list; the
// saved icons read by Pillow and icotool.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <functional>

#include "ProgramRun.h"
#include "Outside.h"
#include "TestSupport.h"
#include "WindowKit.h"
#include "WindowRun.h"
#include "canvas/Grid.h"
#include "iconfile/CursorFile.h"
#include "app/Startup.h"
#include "app/ViewBackground.h"
#include "app/forms/Editor.h"
#include "app/forms/Panels.h"
#include "canvas/CanvasView.h"
#include "canvas/forms/CanvasWidgets.h"
#include "colour/ColourRun.h"
#include "colour/NewIcon.h"
#include "colour/TooManyColours.h"
#include "colour/forms/Dialog5.h"
#include "colour/forms/FormNewIcon.h"
#include "document/ComboSizeColor.h"
#include "commands/ControlRefresh.h"
#include "commands/EditMenuUndo.h"
#include "document/EditorControls.h"
#include "document/SettingsRecords.h"
#include "document/Workspace.h"
#include "commands/FileMenu.h"
#include "effects/forms/Dialog2.h"
#include "iconfile/IconWriter.h"
#include "platform/Prompter.h"
#include "platform/ScreenMetrics.h"

namespace gly {
namespace {

using namespace gly::test;

constexpr Rgb kWhite = RGB(255, 255, 255);

class SizeDepthWindow : public testing::Test {
 protected:
  void SetUp() override {
    ResetColourState();
    Prompter::Install(&prompter_);
    editor_ = LoadMainWindow();
    ASSERT_TRUE(editor_);
  }
  void TearDown() override {
    editor_.reset();
    ResetColourState();
    Prompter::Install(nullptr);
    ScreenMetrics::Inject(std::nullopt);
    CloseIconFileList();
  }

  // The new-icon dialog answered by `answer` on the real form.
  void AnswerNewIcon(std::function<void(FormNewIcon&)> answer) {
    FormNewIconRunner() = [this, answer] {
      FormNewIcon d(editor_.get());
      ++dialogs_;
      answer(d);
    };
  }
  // An icon file of the size and depth, opened into the current slot.
  void OpenIcon(int size, int bits) {
    EditCurrentSlot(3, size, size, bits);
    const QString path = Home() + "/opened.ico";
    ASSERT_TRUE(SaveIconFile(path));
    SetIconChanged(false);
    uint8_t kind = 0;
    ASSERT_TRUE(NowOpenIconFile(Home() + "/", "opened.ico", kind));
    QApplication::processEvents();
  }
  // A person picks an item of a list with the mouse.
  static void Pick(QComboBox* box, int index) {
    box->setCurrentIndex(index);
    Q_EMIT box->activated(index);
  }
  // The 32 x 32 cursor arrow.cur with the hot spot, a red 3 x 3 mark centred
  // on it, saved and opened into the current slot.
  void OpenCursor(QPoint hotSpot, const char* name = "arrow.cur") {
    Workspace& w = W();
    EditCurrentSlot(3, 32, 32, 24);
    for (int y = std::max(hotSpot.y() - 1, 0); y <= std::min(hotSpot.y() + 1, 31); ++y)
      for (int x = std::max(hotSpot.x() - 1, 0); x <= std::min(hotSpot.x() + 1, 31); ++x) {
        w.Pic_Image.SetPixel(x, y, RGB(255, 0, 0));
        w.Pic_Mask.SetPixel(x, y, RGB(0, 0, 0));
      }
    StoreWorkPictures(QStringLiteral("Pic_Icons"));
    w.Icon().Kind = 1;
    w.Icon().HotSpotX = static_cast<uint8_t>(hotSpot.x());
    w.Icon().HotSpotY = static_cast<uint8_t>(hotSpot.y());
    ASSERT_TRUE(WriteCursor(Home() + "/", name));
    SetIconChanged(false);
    uint8_t kind = 1;
    ASSERT_TRUE(NowOpenIconFile(Home() + "/", name, kind));
    QApplication::processEvents();
    ASSERT_EQ(w.Icon().Kind, 1);
    ASSERT_EQ(QPoint(w.Icon().HotSpotX, w.Icon().HotSpotY), hotSpot);
  }
  // Runs Python with the program's output as text.
  static QString Python(const QString& code, const QString& path) {
    QString out;
    const int rc = RunProgram(Python3(), {"-c", code, path}, &out);
    EXPECT_EQ(rc, 0) << out.toStdString();
    return out.trimmed();
  }

  ScriptedPrompter prompter_;
  std::unique_ptr<Editor> editor_;
  int dialogs_ = 0;
};

// The Square check box wears its word: beside the box, readable also while
// the custom size is greyed, and a click on the word ticks the box.
TEST_F(SizeDepthWindow, NewIconSquareCheckBoxHasItsLabel) {
  bool seen = false;
  AnswerNewIcon([&seen](FormNewIcon& d) {
    seen = true;
    d.OptionSize[1]->click();  // 32x32 pixels: the custom frame greyed
    d.show();
    QApplication::processEvents();
    EXPECT_EQ(d.Check1->text(), "Square");
    EXPECT_FALSE(d.Check1->isEnabled());
    const QImage shot = d.Check1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const int back = qGray(d.FrameCustom->palette().color(QPalette::Window).rgb());
    int inked = 0;
    for (int y = 0; y < shot.height(); ++y)
      for (int x = 20; x < shot.width(); ++x) inked += std::abs(qGray(shot.pixel(x, y)) - back) > 50;
    EXPECT_GT(inked, 20) << "the word is not readable on the frame";
    d.OptionSize[7]->click();  // Custom Size
    const int word = 20 + d.Check1->fontMetrics().horizontalAdvance(QStringLiteral("Squ"));
    QTest::mouseClick(d.Check1, Qt::LeftButton, {}, QPoint(word, d.Check1->height() / 2));
    EXPECT_TRUE(d.Check1->isChecked());
    d.Command1[1]->click();
  });
  editor_->Action("Menu_FileSelection", 0)->trigger();
  EXPECT_TRUE(seen);
}

TEST_F(SizeDepthWindow, FileNewAndToolbarNewMakeTheChosenIcon) {
  OpenIcon(32, 24);
  SetIconChanged(false);
  AnswerNewIcon([](FormNewIcon& d) {
    d.OptionSize[3]->click();   // 48x48 pixels
    d.OptionColor[4]->click();  // True Colors + Alpha (XP)
    d.Command1[0]->click();
  });
  editor_->Action("Menu_FileSelection", 0)->trigger();
  EXPECT_EQ(dialogs_, 1);
  Workspace& w = W();
  EXPECT_EQ(w.Icon().Width, 48);
  EXPECT_EQ(w.Icon().BitCount, 32);
  EXPECT_EQ(w.File().FileName, "Untitled");
  EXPECT_EQ(editor_->windowTitle(), "Glyphora Editor v6.10 : 1 - Untitled");
  EXPECT_EQ(editor_->ComboSize->currentText(), "48x48");
  EXPECT_EQ(editor_->ComboColor->currentText(), "32-bit Colors(XP)");
  EXPECT_TRUE(editor_->TabStripXP->isVisible());
  for (int y = 0; y < 48; y += 7)
    for (int x = 0; x < 48; x += 7) EXPECT_EQ(w.Pic_Mask.Point(x, y), kWhite);
  EXPECT_FALSE(editor_->Action("Menu_FileSelection", 10)->isEnabled());  // Save Back
  EXPECT_TRUE(editor_->Action("Menu_FileSelection", 24)->isEnabled());
  EXPECT_FALSE(w.ModalFormOpen);

  // The toolbar's New button, the dialog's defaults: 32 x 32 at 8 bits.
  AnswerNewIcon([](FormNewIcon& d) {
    d.Command1[2]->click();
    d.Command1[0]->click();
  });
  editor_->ImageTool[1]->click();
  EXPECT_EQ(dialogs_, 2);
  EXPECT_EQ(w.Icon().Width, 32);
  EXPECT_EQ(w.Icon().BitCount, 8);
  EXPECT_EQ(editor_->ComboColor->currentText(), "256 Colors");
  EXPECT_FALSE(editor_->TabStripXP->isVisible());

  // Cancel changes nothing.
  AnswerNewIcon([](FormNewIcon& d) {
    d.OptionSize[0]->click();
    d.Command1[1]->click();
  });
  editor_->ImageTool[1]->click();
  EXPECT_EQ(w.Icon().Width, 32);
}

TEST_F(SizeDepthWindow, TheDialogOpensOnTheCurrentIcon) {
  struct Case {
    int width, height, bits;
    int option, colour;
    const char* boxes[2];
    int scroll[2];
  };
  const Case cases[] = {
      {48, 48, 8, 3, 2, {"48", "48"}, {207, 207}},
      {100, 60, 24, 7, 3, {"100", "60"}, {155, 195}},
      {256, 256, 32, 8, 4, {"256", "256"}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    EditCurrentSlot(5, c.width, c.height, c.bits);
    SetComboSizeColor();
    FormNewIcon d(editor_.get());
    EXPECT_EQ(d.windowTitle(), "New Icon...");
    for (int i = 0; i < 9; ++i) EXPECT_EQ(d.OptionSize[i]->isChecked(), i == c.option) << i;
    EXPECT_TRUE(d.OptionColor[c.colour]->isChecked());
    EXPECT_EQ(d.TextSize[0]->text(), c.boxes[0]);
    EXPECT_EQ(d.TextSize[1]->text(), c.boxes[1]);
    EXPECT_EQ(d.VScrollSize[0]->value(), c.scroll[0]);
    EXPECT_EQ(d.VScrollSize[1]->value(), c.scroll[1]);
    EXPECT_EQ(d.FrameCustom->isEnabled(), c.option == 7);
    EXPECT_EQ(d.NewWidth, c.width);
    EXPECT_EQ(d.NewBitCount, c.bits);
    EXPECT_TRUE(W().ModalFormOpen);
    d.Command1[1]->click();
    EXPECT_FALSE(W().ModalFormOpen);
  }
}

TEST_F(SizeDepthWindow, TheDialogsCustomSizeAndItsRefusals) {
  OpenIcon(32, 24);
  SetIconChanged(false);
  const QString name = W().File().FileName;
  AnswerNewIcon([this](FormNewIcon& d) {
    d.OptionSize[7]->click();
    // "Custom Size" is kept apart from the framed sizes by the code.
    for (int i = 0; i < 9; ++i) EXPECT_EQ(d.OptionSize[i]->isChecked(), i == 7) << i;
    EXPECT_TRUE(d.TextSize[0]->isEnabled());
    d.TextSize[0]->setText("300");
    EXPECT_EQ(d.TextSize[0]->text(), "255");
    d.TextSize[0]->setText("abc");
    EXPECT_EQ(d.TextSize[0]->text(), "0");
    d.TextSize[0]->setText("1");
    d.Command1[0]->click();  // refused: the dialog stays
    ASSERT_EQ(prompter_.shown.size(), 1u) << prompter_.shown[0].text.toStdString();
    EXPECT_EQ(prompter_.shown[0].text, "The Icon Size is too small.");
    EXPECT_EQ(prompter_.shown[0].icon, MsgIcon::Information);
    EXPECT_EQ(W().Icon().Width, 32);
    EXPECT_TRUE(W().ModalFormOpen);
    // Square after the height moved last: the width takes the height.
    d.VScrollSize[1]->setValue(255 - 20);
    d.Check1->click();
    EXPECT_EQ(d.TextSize[0]->text(), "20");
    EXPECT_EQ(d.NewWidth, 20);
    d.TextSize[1]->setText("12");
    EXPECT_EQ(d.TextSize[0]->text(), "12");
    d.Check1->click();
    d.TextSize[0]->setText("30");
    // Enter in the width box moves on to the height box, never to OK.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(d.TextSize[0], &press);
    EXPECT_EQ(W().Icon().Width, 32);
    d.Command1[0]->click();
  });
  editor_->ImageTool[1]->click();
  EXPECT_EQ(W().Icon().Width, 30);
  EXPECT_EQ(W().Icon().Height, 12);
  EXPECT_NE(W().File().FileName, name);
  EXPECT_EQ(editor_->ComboSize->currentText(), "Custom...");
  EXPECT_FALSE(editor_->ImageDrawtool.at(16)->icon().isNull());
  EXPECT_EQ(editor_->PictureNumber(editor_->ImageDrawtool.at(16)), 38) << "a non-square icon greys rotate 90";
}

// File > New with View > Grid checked: the new icon is on the screen at
// once with its grid and the transparency pattern, before any stroke; after
// Cancel the icon before stays on the screen.
TEST_F(SizeDepthWindow, FileNewShowsTheGridAndThePatternAtOnce) {
  editor_->show();
  QAction* grid = editor_->Action("Menu_ViewSelection", 6);
  if (!grid->isChecked()) grid->trigger();
  ASSERT_TRUE(grid->isChecked());
  // 32 x 32 XP, 48 x 48 16 colours, 16 x 16 256 colours, and a cancelled one.
  const struct {
    int size, colours;
    bool cancel;
  } cases[] = {{1, 4, false}, {3, 1, false}, {0, 2, false}, {1, 3, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    AnswerNewIcon([&c](FormNewIcon& d) {
      d.OptionSize[static_cast<size_t>(c.size)]->click();
      d.OptionColor[static_cast<size_t>(c.colours)]->click();
      d.Command1[c.cancel ? 1 : 0]->click();
    });
    SetIconChanged(false);
    editor_->Action("Menu_FileSelection", 0)->trigger();
    const QImage shown = OnScreen(editor_->Pic_Edit);
    const int z = W().ZoomFactor;
    ASSERT_GT(z, 2);
    int lines = 0, pattern = 0;
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x) {
        const Rgb p = FromQRgb(shown.pixel(x, y));
        lines += p == W().GridLineColor;
        pattern += p == kPatternColour;
      }
    EXPECT_GT(lines, W().Icon().Width * z) << "no grid on the screen";
    EXPECT_GT(pattern, shown.width() * shown.height() / 4) << "no transparency pattern on the screen";
    EXPECT_TRUE(UpToDateOnScreen(editor_->Pic_Edit));
  }
}

TEST_F(SizeDepthWindow, TheSizeListResamplesAnOpenedIconAndMakesAnUntouchedOneAnew) {
  OpenIcon(32, 24);
  const Rgb inside = W().Pic_Image.Point(10, 10);
  Pick(editor_->ComboSize, 3);
  Workspace& w = W();
  EXPECT_EQ(w.Icon().Width, 48);
  EXPECT_EQ(w.File().FileName, "opened.ico");
  EXPECT_TRUE(w.File().Changed);
  EXPECT_EQ(editor_->Pic_Edit->width(), 48 * w.ZoomFactor);
  EXPECT_EQ(Ctl().Slider_Zoom.SmallChange, 48);
  // The same item again changes nothing; Undo brings the old size back.
  Pick(editor_->ComboSize, 3);
  EXPECT_EQ(w.Icon().Width, 48);
  editor_->Action("Menu_EditSelection", 0)->trigger();
  EXPECT_EQ(w.Icon().Width, 32);
  EXPECT_EQ(w.Pic_Image.Point(10, 10), inside);
  EXPECT_EQ(editor_->ComboSize->currentText(), "32x32");

  // An untouched untitled icon becomes a new one of the size.
  AnswerNewIcon([](FormNewIcon& d) { d.Command1[0]->click(); });
  SetIconChanged(false);
  editor_->ImageTool[1]->click();
  ASSERT_EQ(w.File().FileName, "Untitled");
  Pick(editor_->ComboSize, 0);
  EXPECT_EQ(w.Icon().Width, 16);
  EXPECT_FALSE(w.File().Changed);
  EXPECT_EQ(w.Pic_Mask.Point(8, 8), kWhite);
}

TEST_F(SizeDepthWindow, APaletteIconsPaletteFollowsTheResampledColours) {
  Workspace& w = W();
  EditCurrentSlot(2, 16, 16, 8);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      w.Pic_Image.SetPixel(x, y, x < 8 ? RGB(220, 20, 20) : 0);
      w.Pic_Mask.SetPixel(x, y, x < 8 ? 0 : kWhite);
    }
  StoreWorkPictures("Pic_Icons");
  for (int e = kPaletteBase; e <= 273; ++e) w.Palette()[e] = kNoColour;
  w.Palette()[kPaletteBase] = 0;
  w.Palette()[kPaletteBase + 1] = RGB(220, 20, 20);
  w.Icon().ColorsUsed = 2;
  SetComboSizeColor();
  Pick(editor_->ComboSize, 3);
  ASSERT_EQ(w.Icon().Width, 48);
  EXPECT_GT(w.Icon().ColorsUsed, 2) << "the blended edge colours came in";
  std::vector<Rgb> palette;
  for (int k = 0; k < w.Icon().ColorsUsed; ++k) palette.push_back(w.Palette()[kPaletteBase + k]);
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 48; ++x)
      if (w.Pic_Mask.Point(x, y) == 0)
        EXPECT_NE(std::find(palette.begin(), palette.end(), w.Pic_Image.Point(x, y)), palette.end()) << x << "," << y;
  EXPECT_EQ(w.EffectID, -1);
}

TEST_F(SizeDepthWindow, TheCustomSizeEntry) {
  EditCurrentSlot(4, 20, 10, 24);
  SetComboSizeColor();
  Pick(editor_->ComboSize, 8);  // Custom...
  EXPECT_TRUE(editor_->TextSize[0]->isVisible());
  EXPECT_TRUE(editor_->CommandSize->isVisible());
  EXPECT_FALSE(editor_->ComboColor->isVisible());
  EXPECT_FALSE(editor_->LabelIconColor->isVisible());
  EXPECT_EQ(editor_->TextSize[0]->text(), "20");
  EXPECT_EQ(editor_->TextSize[1]->text(), "10");
  EXPECT_EQ(editor_->VScrollSize[0]->value(), 235);
  EXPECT_EQ(editor_->VScrollSize[1]->value(), 245);
  EXPECT_EQ(Ctl().CustomWidth, 20);

  const std::pair<const char*, const char*> typed[] = {{"300", "255"}, {"-5", "0"}, {"abc", "0"}, {"24", "24"}};
  for (const auto& [text, shown] : typed) {
    editor_->TextSize[0]->setText(text);
    EXPECT_EQ(editor_->TextSize[0]->text(), shown) << text;
  }
  EXPECT_EQ(Ctl().CustomWidth, 24);
  // Width 1: refused, the entry stays.
  editor_->TextSize[0]->setText("1");
  editor_->CommandSize->click();
  ASSERT_EQ(prompter_.shown.size(), 1u);
  EXPECT_EQ(prompter_.shown[0].text, "The Icon Size is too small.");
  EXPECT_EQ(W().Icon().Width, 20);
  EXPECT_TRUE(editor_->CommandSize->isVisible());
  // Square after the height moved last; Enter in the height box applies.
  editor_->VScrollSize[1]->setValue(255 - 44);
  editor_->Check1->click();
  EXPECT_EQ(editor_->TextSize[0]->text(), "44");
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(editor_->TextSize[1], &release);
  EXPECT_EQ(W().Icon().Width, 44);
  EXPECT_EQ(W().Icon().Height, 44);
  EXPECT_EQ(W().Pic_Image.Width(), 44);
  EXPECT_FALSE(editor_->CommandSize->isVisible());
  EXPECT_TRUE(editor_->ComboColor->isVisible());
  EXPECT_EQ(editor_->ComboSize->currentText(), "Custom...");
}

TEST_F(SizeDepthWindow, AnimatedCursorsStay32AndKeysNeverChangeALlist) {
  W().Icon().Kind = 2;
  Pick(editor_->ComboSize, 0);
  ASSERT_EQ(prompter_.shown.size(), 1u);
  EXPECT_EQ(prompter_.shown[0].text,
            "Animation cursors can only be 32x32 in size, you cannot choose another size.");
  EXPECT_EQ(editor_->ComboSize->currentText(), "32x32");
  EXPECT_EQ(W().Icon().Width, 32);
  W().Icon().Kind = 0;

  for (QComboBox* box : {editor_->ComboSize, editor_->ComboColor}) {
    const int before = box->currentIndex();
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_End, Qt::Key_M}) {
      QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QStringLiteral("m"));
      QApplication::sendEvent(box, &press);
      QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
      QApplication::sendEvent(box, &release);
    }
    EXPECT_EQ(box->currentIndex(), before) << box->objectName().toStdString();
  }
  EXPECT_EQ(W().Icon().BitCount, 24);
}

TEST_F(SizeDepthWindow, TheDepthListAndSavedFilesReadOutside) {
  REQUIRE_OUTSIDE(test::Outside::Icotool, test::Outside::Pillow);
  OpenIcon(32, 24);
  Pick(editor_->ComboSize, 3);  // 48 x 48
  Pick(editor_->ComboColor, 4);  // 32 bits
  Workspace& w = W();
  EXPECT_EQ(w.Icon().BitCount, 32);
  EXPECT_TRUE(editor_->TabStripXP->isVisible());
  const QString deep = Home() + "/deep.ico";
  ASSERT_TRUE(SaveIconFile(deep));
  Pick(editor_->ComboColor, 1);  // 16 colours: the question is closed at once: nothing changes
  Pick(editor_->ComboColor, 0);  // monochrome
  EXPECT_EQ(w.Icon().BitCount, 1);
  EXPECT_FALSE(editor_->TabStripXP->isVisible());
  const QString mono = Home() + "/mono.ico";
  ASSERT_TRUE(SaveIconFile(mono));

  const QString pillow = QStringLiteral(
      "import sys\nfrom PIL import Image\nim = Image.open(sys.argv[1])\ne = im.ico.entry[0]\nim.load()\n"
      "print(e['width'], e['height'], e['bpp'], im.size[0], im.size[1])");
  EXPECT_EQ(Python(pillow, deep), "48 48 32 48 48");
  EXPECT_EQ(Python(pillow, mono), "48 48 1 48 48");
  QString out;
  ASSERT_EQ(RunProgram("icotool", {"-l", deep}, &out), 0);
  EXPECT_TRUE(out.contains("--width=48 --height=48 --bit-depth=32")) << out.toStdString();
  ASSERT_EQ(RunProgram("icotool", {"-l", mono}, &out), 0);
  EXPECT_TRUE(out.contains("--width=48 --height=48 --bit-depth=1")) << out.toStdString();
}

// A 32-bit icon (colours with a pattern of alpha and transparent pixels)
// taken to a lower depth with a channel chosen in the channel window: the
// canvas shows the converted picture as soon as the window closes, not
// only after a save, and the saved icon holds what it shows.
TEST_F(SizeDepthWindow, TheChosenChannelShowsOnTheCanvasAsSoonAsTheChannelWindowCloses) {
  REQUIRE_OUTSIDE(test::Outside::Pillow);
  const struct {
    int depthItem, bits, channel;  // channel: 1 alpha, 2 composite
  } cases[] = {{3, 24, 1}, {3, 24, 2}, {2, 8, 1}};
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bits << " bits, channel " << c.channel);
    OpenIcon(32, 32);
    Workspace& w = W();
    ASSERT_EQ(w.Icon().BitCount, 32);
    const QImage colours = w.Pic_Image.Image();
    int asked = 0;
    Dialog5Runner() = [&] {
      Dialog5 d(editor_.get());
      ++asked;
      d.Option1[static_cast<size_t>(c.channel)]->click();
      d.OKButton->click();
    };
    Pick(editor_->ComboColor, c.depthItem);
    Dialog5Runner() = nullptr;
    QApplication::processEvents();
    ASSERT_EQ(asked, 1);
    ASSERT_EQ(w.Icon().BitCount, c.bits);
    ASSERT_NE(w.Pic_Image.Image(), colours) << "the channel became the colours";
    // Every opaque pixel of the canvas shows the converted colour.
    const int z = w.ZoomFactor;
    int wrong = 0;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        if (w.Pic_Mask.Point(x, y) != RGB(0, 0, 0)) continue;
        const Rgb got = w.Pic_Edit.Point(x * z + (z - 1) / 2, y * z + (z - 1) / 2), want = w.Pic_Image.Point(x, y);
        if (got != want && ++wrong <= 3)
          ADD_FAILURE() << "pixel " << x << "," << y << ": canvas " << std::hex << got << " want " << want;
      }
    EXPECT_EQ(wrong, 0);
    EXPECT_TRUE(UpToDateOnScreen(editor_->Pic_Edit));
    // The saved icon holds the canvas's colours.
    const QString name = QString("channel%1.ico").arg(n++);
    const QStringList saved = SavedPixelsByPillow(name);
    ASSERT_EQ(saved.size(), 32 * 32);
    int differ = 0;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x)
        if (w.Pic_Mask.Point(x, y) == RGB(0, 0, 0) &&
            saved[y * 32 + x] != Hex(w.Pic_Edit.Point(x * z + (z - 1) / 2, y * z + (z - 1) / 2)) && ++differ <= 3)
          ADD_FAILURE() << "pixel " << x << "," << y << ": saved " << saved[y * 32 + x].toStdString();
    EXPECT_EQ(differ, 0) << "saved pixels that differ from the canvas";
  }
}

// A cursor's hot spot goes with its picture: a smaller size scales it, a
// quarter turn turns it, Undo and Redo give it back with the picture, and
// the saved cursor holds it inside its picture for outside readers.
TEST_F(SizeDepthWindow, ACursorsHotSpotFollowsItsPictureThroughSizeAndTurns) {
  REQUIRE_OUTSIDE(test::Outside::Icotool, test::Outside::Pillow);
  Workspace& w = W();
  ASSERT_NO_FATAL_FAILURE(OpenCursor({25, 5}));
  auto hotSpot = [&w] { return QPoint(w.Icon().HotSpotX, w.Icon().HotSpotY); };

  Pick(editor_->ComboSize, 0);  // 16 x 16
  ASSERT_EQ(w.Icon().Width, 16);
  EXPECT_EQ(hotSpot(), QPoint(12, 2));
  editor_->Action("Menu_FileSelection", 2)->trigger();  // Save
  const QString saved = Home() + "/arrow.cur";
  QString out;
  ASSERT_EQ(RunProgram("icotool", {"-l", saved}, &out), 0);
  EXPECT_TRUE(out.contains("--width=16 --height=16")) << out.toStdString();
  EXPECT_TRUE(out.contains("--hotspot-x=12 --hotspot-y=2")) << out.toStdString();
  EXPECT_EQ(Python("import sys\nfrom PIL import Image\nim = Image.open(sys.argv[1])\nprint(im.format, *im.size)", saved),
            "CUR 16 16");

  editor_->Action("Menu_EditSelection", 0)->trigger();  // Undo
  ASSERT_EQ(w.Icon().Width, 32);
  EXPECT_EQ(hotSpot(), QPoint(25, 5));
  editor_->Action("Menu_EditSelection", 1)->trigger();  // Redo
  ASSERT_EQ(w.Icon().Width, 16);
  EXPECT_EQ(hotSpot(), QPoint(12, 2));
  editor_->Action("Menu_EditSelection", 0)->trigger();
  ASSERT_EQ(w.Icon().Width, 32);

  // A quarter turn of the whole picture turns the hot spot with it.
  editor_->Action("Menu_EffectsSelection", 5)->trigger();  // right
  EXPECT_EQ(hotSpot(), QPoint(26, 25));
  editor_->Action("Menu_EffectsSelection", 6)->trigger();  // left
  EXPECT_EQ(hotSpot(), QPoint(25, 5));
  editor_->Action("Menu_EffectsSelection", 6)->trigger();  // left
  EXPECT_EQ(hotSpot(), QPoint(5, 6));
  editor_->Action("Menu_EditSelection", 0)->trigger();  // Undo the last turn
  EXPECT_EQ(hotSpot(), QPoint(25, 5));
}

// A flip of the whole picture mirrors the hot spot with it and the effects
// dialog's rotation turns it with the picture, from the hot spot the dialog
// opened with however many previews ran, kept inside the picture; the saved
// cursor holds it, on the pixel it marked.  A flipped selection leaves it.
TEST_F(SizeDepthWindow, ACursorsHotSpotFollowsFlipsAndRotationsOfTheWholePicture) {
  REQUIRE_OUTSIDE(test::Outside::Icotool, test::Outside::Pillow);
  Workspace& w = W();
  const QString saved = Home() + "/arrow.cur";
  auto hotSpot = [&w] { return QPoint(w.Icon().HotSpotX, w.Icon().HotSpotY); };
  // The effects dialog's rotation: the angles typed into its box, then OK,
  // Esc or the window closed.
  enum End { Ok, Esc, Close };
  auto rotate = [&](const QList<int>& angles, End end) {
    editor_->Action("Menu_EffectsSelection", 7)->trigger();  // Arbitrary Rotation
    QApplication::processEvents();
    Dialog2Window* dialog = EffectsWindow();
    ASSERT_TRUE(dialog && dialog->isVisible());
    for (int angle : angles) {
      dialog->Text1[1]->selectAll();
      QTest::keyClicks(dialog->Text1[1], QString::number(angle));
      ASSERT_EQ(dialog->Slider1[1]->value(), angle);
    }
    if (end == Ok) dialog->OKButton[0]->click();
    else if (end == Esc) QTest::keyClick(dialog->Slider1[1], Qt::Key_Escape);
    else dialog->close();
    QApplication::processEvents();
    ASSERT_FALSE(EffectsWindow());
  };
  auto savedHotSpot = [&] {
    editor_->Action("Menu_FileSelection", 2)->trigger();  // Save
    QString out;
    EXPECT_EQ(RunProgram("icotool", {"-l", saved}, &out), 0);
    const QRegularExpressionMatch m = QRegularExpression("--hotspot-x=(\\d+) --hotspot-y=(\\d+)").match(out);
    EXPECT_TRUE(m.hasMatch()) << out.toStdString();
    return QPoint(m.captured(1).toInt(), m.captured(2).toInt());
  };

  struct Case {
    const char* what;
    QPoint start;
    std::function<void()> act;
    QPoint expected;
    bool onMark;  // the mark is still under the hot spot
  };
  const Case cases[] = {
      {"Flip Horizontal", {25, 5}, [&] { editor_->Action("Menu_EffectsSelection", 9)->trigger(); }, {6, 5}, true},
      {"the palette's Flip Vertical", {25, 5}, [&] { editor_->ImageDrawtool.at(19)->click(); }, {25, 26}, true},
      {"rotation by 90", {25, 5}, [&] { rotate({30, 90}, Ok); }, {5, 6}, true},
      {"rotation by 180", {25, 5}, [&] { rotate({180}, Ok); }, {6, 26}, true},
      {"rotation by 45", {25, 5}, [&] { rotate({90, 45}, Ok); }, {15, 2}, true},
      // The corner turns out of the frame: the hot spot stays on its edge.
      {"rotation by 45 of a corner", {31, 0}, [&] { rotate({45}, Ok); }, {15, 0}, false},
      {"a rotation cancelled", {25, 5}, [&] { rotate({45}, Esc); }, {25, 5}, true},
      {"a rotation whose window is closed", {25, 5}, [&] { rotate({45}, Close); }, {25, 5}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NO_FATAL_FAILURE(OpenCursor(c.start));
    const QImage before = w.Pic_Image.Image();
    c.act();
    EXPECT_EQ(hotSpot(), c.expected);
    EXPECT_EQ(savedHotSpot(), c.expected);
    if (c.onMark)
      EXPECT_EQ(Python("import sys\nfrom PIL import Image\nim = Image.open(sys.argv[1]).convert('RGBA')\n"
                       "print(*im.getpixel((" + QString::number(c.expected.x()) + ", " +
                           QString::number(c.expected.y()) + ")))",
                       saved),
                "255 0 0 255");
    if (w.Pic_Image.Image() != before) {
      editor_->Action("Menu_EditSelection", 0)->trigger();  // Undo
      EXPECT_EQ(w.Pic_Image.Image(), before);
      EXPECT_EQ(hotSpot(), c.start);
    }
  }

  // A flipped selection moves its pixels only: the hot spot stays.
  ASSERT_NO_FATAL_FAILURE(OpenCursor({25, 5}));
  editor_->ImageDrawtool.at(kToolSelection)->click();
  const int z = w.ZoomFactor;
  auto mouse = [&](QEvent::Type type, Qt::MouseButton b, Qt::MouseButtons held, int x, int y) {
    const QPointF p(x * z + z / 2.0, y * z + z / 2.0);
    QMouseEvent e(type, p, editor_->Pic_Edit->mapToGlobal(p), b, held, Qt::NoModifier);
    QApplication::sendEvent(editor_->Pic_Edit, &e);
  };
  mouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, 20, 2);
  mouse(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, 28, 10);
  mouse(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, 28, 10);
  QApplication::processEvents();
  ASSERT_TRUE(w.SelActive);
  const QImage before = w.Pic_Image.Image();
  editor_->Action("Menu_EffectsSelection", 9)->trigger();
  ASSERT_NE(w.Pic_Image.Image(), before);
  EXPECT_EQ(hotSpot(), QPoint(25, 5));
  editor_->Action("Menu_EffectsSelection", 10)->trigger();
  EXPECT_EQ(hotSpot(), QPoint(25, 5));
  EXPECT_EQ(savedHotSpot(), QPoint(25, 5));
}

// A rotation previewed on a cursor, ended by another slot chosen from the
// File menu (and the cursor chosen back) or by a click on the strip: the
// dialog is answered on the cursor it turned, as OK answers it, so the
// saved cursor holds the turned picture with the turned hot spot on the
// mark, as icotool and Pillow read it.
TEST_F(SizeDepthWindow, ARotationPreviewEndedByAnotherSlotKeepsThePictureAndItsHotSpotTogether) {
  REQUIRE_OUTSIDE(test::Outside::Icotool, test::Outside::Pillow);
  Workspace& w = W();
  const QString saved = Home() + "/a.cur";
  auto hotSpot = [&w] { return QPoint(w.Icon().HotSpotX, w.Icon().HotSpotY); };
  auto previewQuarterTurn = [&] {
    editor_->Action("Menu_EffectsSelection", 7)->trigger();  // Arbitrary Rotation
    QApplication::processEvents();
    Dialog2Window* dialog = EffectsWindow();
    ASSERT_TRUE(dialog && dialog->isVisible());
    dialog->Text1[1]->selectAll();
    QTest::keyClicks(dialog->Text1[1], QStringLiteral("90"));
    QTest::keyClick(dialog->Text1[1], Qt::Key_Tab);
    QApplication::processEvents();
  };
  auto fileEntry = [&](int slot) {
    QAction* entry = editor_->Action("Menu_FileSelection", kFileMenuSlotBase + slot);
    ASSERT_TRUE(entry && entry->isVisible()) << "no File menu entry for slot " << slot + 1;
    entry->trigger();
    QApplication::processEvents();
  };
  // b.cur in slot 2, a.cur in slot 1.
  ClickMiddle(editor_->ImageIcon.at(1));
  ASSERT_NO_FATAL_FAILURE(OpenCursor({3, 3}, "b.cur"));
  ClickMiddle(editor_->ImageIcon.at(0));
  ASSERT_EQ(w.CurIndex, 0);
  // What OK keeps.
  ASSERT_NO_FATAL_FAILURE(OpenCursor({12, 20}, "a.cur"));
  ASSERT_NO_FATAL_FAILURE(previewQuarterTurn());
  EffectsWindow()->OKButton[0]->click();
  QApplication::processEvents();
  const QPoint turned = hotSpot();
  const QImage turnedImage = w.Pic_Image.Image();
  ASSERT_NE(turned, QPoint(12, 20));

  const std::pair<const char*, std::function<void()>> roads[] = {
      {"the File menu's entries", [&] {
         fileEntry(1);
         fileEntry(0);
       }},
      {"the strip", [&] {
         ClickMiddle(editor_->ImageIcon.at(1));
         ClickMiddle(editor_->ImageIcon.at(0));
       }},
  };
  for (const auto& [road, run] : roads) {
    SCOPED_TRACE(road);
    ASSERT_NO_FATAL_FAILURE(OpenCursor({12, 20}, "a.cur"));
    ASSERT_NO_FATAL_FAILURE(previewQuarterTurn());
    run();
    QApplication::processEvents();
    ASSERT_FALSE(EffectsWindow());
    ASSERT_EQ(w.CurIndex, 0);
    EXPECT_EQ(w.Pic_Image.Image(), turnedImage);
    EXPECT_EQ(hotSpot(), turned);
    editor_->Action("Menu_FileSelection", 2)->trigger();  // Save
    EXPECT_FALSE(w.File().Changed) << "File > Save wrote nothing";
    EXPECT_EQ(IcotoolHotSpot(saved), QStringLiteral("%1 %2").arg(turned.x()).arg(turned.y()));
    EXPECT_EQ(Python("import sys\nfrom PIL import Image\nim = Image.open(sys.argv[1]).convert('RGBA')\n"
                     "print(*im.getpixel((" + QString::number(turned.x()) + ", " + QString::number(turned.y()) + ")))",
                     saved),
              "255 0 0 255")
        << "the hot spot is off the mark";
  }
}

}  // namespace
}  // namespace gly
