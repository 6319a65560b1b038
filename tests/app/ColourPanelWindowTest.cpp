// The colour panel on the real main window: the cells and pickers as they
// are painted and clicked, the RGBA sliders and value boxes as a person
// moves and types in them, the palette-entry edit from a real double-click
// with its undo, the HTML colour dialog, and the favourite-colours strip from
// the Colors menu.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProcess>
#include <QRadioButton>
#include <QScrollArea>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <cerrno>
#include <memory>
#include <sys/stat.h>

#include "ControlsInReachKit.h"
#include "ProgramRun.h"
#include "Outside.h"
#include "TestSupport.h"
#include "WindowKit.h"
#include "WindowRun.h"
#include "app/SlotSwitch.h"
#include "app/Startup.h"
#include "app/ViewBackground.h"
#include "app/forms/Editor.h"
#include "canvas/CanvasView.h"
#include "canvas/ToolModel.h"
#include "canvas/forms/CanvasWidgets.h"
#include "colour/ColourPanel.h"
#include "colour/ColourRun.h"
#include "colour/FavouriteColours.h"
#include "colour/HtmlColour.h"
#include "colour/Palettes.h"
#include "colour/RgbSliders.h"
#include "colour/forms/DialogHtml.h"
#include "document/EditorControls.h"
#include "document/Workspace.h"
#include "iconfile/CursorFile.h"
#include "iconfile/IconWriter.h"
#include "platform/Dialogs.h"
#include "platform/Prompter.h"
#include "platform/SafeFile.h"
#include "platform/forms/WindowFit.h"
#include "platform/ScreenMetrics.h"

namespace gly {
namespace {

using namespace gly::test;

constexpr Rgb kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255), kGreen = RGB(0, 255, 0);
constexpr Rgb kMid = RGB(10, 200, 30);

void Send(QWidget* w, QEvent::Type type, Qt::MouseButton button, QPoint p) {
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
  QMouseEvent e(type, QPointF(p), w->mapToGlobal(QPointF(p)), button, held, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &e);
}
void Click(QWidget* w, QPoint p, Qt::MouseButton button = Qt::LeftButton) {
  Send(w, QEvent::MouseButtonPress, button, p);
  Send(w, QEvent::MouseButtonRelease, button, p);
}
// What the toolkit delivers for a double-click: press, release,
// double-click, release.
void DoubleClick(QWidget* w, QPoint p) {
  Click(w, p);
  Send(w, QEvent::MouseButtonDblClick, Qt::LeftButton, p);
  Send(w, QEvent::MouseButtonRelease, Qt::LeftButton, p);
}
QPoint CellCentre(int k) { return {10 * (k / 8) + 5, 10 * (k % 8) + 5}; }
Rgb GrabbedAt(QWidget* w, QPoint p) { return FromQRgb(w->grab().toImage().pixel(p)); }

class ColourPanelWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetColourState();
    Prompter::Install(&prompter);
    Dialogs::Install(&dialogs);
    editor = LoadMainWindow();
    ASSERT_TRUE(editor);
  }
  void TearDown() override {
    InjectWorkArea(std::nullopt);
    editor.reset();
    ResetColourState();
    Prompter::Install(nullptr);
    Dialogs::Install(nullptr);
    EndWithoutExit();
  }

  // Opens an 8 x 8 icon of the depth through the open path: red on its top
  // row, kMid on its second, blue elsewhere, one transparent corner.  A
  // palette icon carries the table black, red, kMid, blue.
  void OpenIcon(int bits) {
    Workspace& w = W();
    w.Icon().Width = w.Icon().Height = 8;
    w.Icon().BitCount = static_cast<int16_t>(bits);
    SetPicSize(QStringLiteral("3"));
    SetXpCopySize();
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) {
        w.Pic_Image.SetPixel(x, y, y == 0 ? kRed : y == 1 ? kMid : kBlue);
        w.Pic_Mask.SetPixel(x, y, 0);
        w.Pic_TempXP.SetPixel(x, y, 0);
      }
    w.Pic_Image.SetPixel(7, 7, 0);
    w.Pic_Mask.SetPixel(7, 7, RGB(255, 255, 255));
    w.Pic_TempXP.SetPixel(7, 7, RGB(255, 255, 255));
    w.Imag_XpCopy[1] = w.Pic_TempXP;
    for (int e = kPaletteBase; e <= 273; ++e) w.Palette()[e] = kNoColour;
    const Rgb table[4] = {0, kRed, kMid, kBlue};
    for (int k = 0; k < 4; ++k) w.Palette()[kPaletteBase + k] = table[k];
    w.Icon().ColorsUsed = 4;
    const QString name = QStringLiteral("panel%1.ico").arg(bits);
    ASSERT_TRUE(SaveIconFile(Home() + "/" + name));
    uint8_t kind = 0;
    ASSERT_TRUE(NowOpenIconFile(Home() + "/", name, kind));
    ActivateIconSlot(true, Home() + "/" + name);
    editor->ApplyControls();
    QApplication::processEvents();
    ASSERT_EQ(w.Icon().BitCount, bits);
  }

  QLineEdit* Box(int k) { return editor->TextRGB.at(k); }
  QSlider* Slider(int k) { return editor->SliderRGB.at(static_cast<size_t>(k)); }
  // The left colour is c, and the swatch, the R, G, B sliders with their
  // boxes and the brightness slider all show it.
  void ExpectLeftColourShown(Rgb c) {
    EXPECT_EQ(W().CurrentColors[0], c);
    EXPECT_EQ(GrabbedAt(editor->PictureMouse, QPoint(6, 12)), c);
    const int rgb[3] = {RedOf(c), GreenOf(c), BlueOf(c)};
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(Slider(k)->value(), rgb[k]) << k;
      EXPECT_EQ(Box(k)->text(), QString::number(rgb[k])) << k;
    }
    EXPECT_EQ(Slider(3)->value(), std::max({rgb[0], rgb[1], rgb[2]}));
  }

  ScriptedPrompter prompter;
  ScriptedDialogs dialogs;
  std::unique_ptr<Editor> editor;
};

TEST_F(ColourPanelWindowTest, CellsShowThePaletteAndAClickSetsButtonIndicatorAndSliders) {
  OpenIcon(4);
  Workspace& w = W();
  // The open may add black for the transparent pixel: n colours in all.
  const int n = w.Icon().ColorsUsed;
  ASSERT_GE(n, 4);
  editor->OptionPalSel[0]->click();
  QApplication::processEvents();
  ASSERT_TRUE(editor->Pic256TrueColor->isVisible());
  EXPECT_FALSE(editor->Picture256->isVisible());
  EXPECT_EQ(GrabbedAt(editor->Pic256TrueColor, CellCentre(1)), kRed);
  EXPECT_EQ(GrabbedAt(editor->Pic256TrueColor, CellCentre(2)), kMid);
  EXPECT_EQ(GrabbedAt(editor->Pic256TrueColor, CellCentre(3)), kBlue);
  EXPECT_EQ(GrabbedAt(editor->Pic256TrueColor, CellCentre(n)), Ctl().PanelBackColor);
  EXPECT_EQ(GrabbedAt(editor->Pic256TrueColor, QPoint(11, 11)), kCellFrameColour);
  EXPECT_EQ(GrabbedAt(editor->PictureColBut, CellCentre(12)), RGB(255, 0, 0));
  EXPECT_EQ(GrabbedAt(editor->PictureColBut, CellCentre(15)), RGB(255, 255, 255));

  Click(editor->Pic256TrueColor, CellCentre(2));
  QApplication::processEvents();
  ExpectLeftColourShown(kMid);  // 10, 200, 30, brightness 200

  // The tooltip counts the colours; the options show the other pickers.
  Send(editor->Pic256TrueColor, QEvent::MouseMove, Qt::NoButton, CellCentre(0));
  EXPECT_EQ(editor->Pic256TrueColor->toolTip(), QString::number(n) + " Colors used in current icon");
  editor->OptionPalSel[1]->click();
  EXPECT_TRUE(editor->PictureTrue->isVisible());
  EXPECT_FALSE(editor->Pic256TrueColor->isVisible());
  Click(editor->PictureTrue, QPoint(0, 40), Qt::RightButton);
  EXPECT_EQ(w.CurrentColors[1], kRed);
  EXPECT_EQ(Slider(0)->value(), 10);  // a right pick leaves the sliders
  editor->OptionPalSel[2]->click();
  EXPECT_TRUE(editor->Picture256->isVisible());
  // The picker options do not take the mouse options' choice away.
  auto* plain = editor->findChild<QRadioButton*>(QStringLiteral("Opt_Mouse0"));
  ASSERT_NE(plain, nullptr);
  EXPECT_TRUE(plain->isChecked());
  EXPECT_EQ(GrabbedAt(editor->Picture256, QPoint(15, 45)), kStandardColours[12]);

  // The transparent/inverted button.
  Click(editor->CommandColor0, QPoint(5, 20));
  EXPECT_EQ(w.ColorDialogColor, kNoColour);
  EXPECT_FALSE(Slider(0)->isEnabled());
  EXPECT_FALSE(Box(1)->isEnabled());
  EXPECT_EQ(w.CurrentColors[0], kMid);
}

TEST_F(ColourPanelWindowTest, TrueColourIconShowsTheSpectrumWithCurrentDisabled) {
  OpenIcon(24);
  EXPECT_FALSE(editor->OptionPalSel[0]->isEnabled());
  EXPECT_TRUE(editor->OptionPalSel[1]->isChecked());
  EXPECT_TRUE(editor->PictureTrue->isVisible());
  EXPECT_FALSE(Slider(4)->isVisible());
  EXPECT_FALSE(Box(5)->isVisible());
}

TEST_F(ColourPanelWindowTest, ValueBoxesReadTheirLeadingNumberAndClamp) {
  struct Case {
    int box;
    const char* typed;
    const char* shown;
    int slider;
  };
  const Case cases[] = {
      {0, "&H80", "128", 128}, {0, "300", "255", 255}, {1, "-7", "0", 0},  {2, "", "0", 0},
      {2, "-", "0", 0},        {1, "+", "0", 0},       {0, "&", "0", 0},   {4, "255", "254", 254},
      {4, "17abc", "17", 17},  {5, "150", "+100%", 100}, {5, "-250", "-100%", -100}, {5, "-20", "-20%", -20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Box(c.box)->setText(QStringLiteral("5"));
    Box(c.box)->setText(QString::fromLatin1(c.typed));
    EXPECT_EQ(Box(c.box)->text(), QString::fromLatin1(c.shown));
    EXPECT_EQ(Slider(c.box)->value(), c.slider);
  }
  EXPECT_EQ(Box(0)->toolTip(), QStringLiteral("&H0"));
  Box(0)->setText(QStringLiteral("200"));
  EXPECT_EQ(Box(0)->toolTip(), QStringLiteral("&HC8"));
  // The percentage box: its font shrinks for four characters; moving the
  // percentage by the box asks nothing and changes no alpha.
  Box(5)->setText(QStringLiteral("150"));
  EXPECT_EQ(Box(5)->font().pointSize(), 7);
  Box(5)->setText(QStringLiteral("8"));
  EXPECT_EQ(Box(5)->text(), QStringLiteral("+8%"));
  EXPECT_EQ(Box(5)->font().pointSize(), 8);
  EXPECT_TRUE(prompter.shown.empty());
  // The alpha box sets the alpha drawing value.
  Box(4)->setText(QStringLiteral("40"));
  EXPECT_EQ(W().AlphaDrawColor, RGB(40, 40, 40));
  // The colour boxes set the left button's colour.
  Box(0)->setText(QStringLiteral("1"));
  Box(1)->setText(QStringLiteral("2"));
  Box(2)->setText(QStringLiteral("3"));
  EXPECT_EQ(W().CurrentColors[0], RGB(1, 2, 3));
}

TEST_F(ColourPanelWindowTest, EnterMovesTheSliderAndTheFocusOn) {
  // The test platform activates every window it shows, the preview too:
  // the keyboard comes back to the main window once the platform says so.
  editor->activateWindow();
  ASSERT_TRUE(TurnUntil([&] { return QApplication::activeWindow() == editor.get(); }))
      << "the main window never became active";
  Box(0)->setFocus();
  Box(0)->setText(QStringLiteral("77"));
  QKeyEvent up(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
  QCoreApplication::sendEvent(Box(0), &up);
  EXPECT_EQ(Slider(0)->value(), 77);
  EXPECT_TRUE(Box(1)->hasFocus());
}

// The value boxes of a window made narrow, then wide again.  Restored to
// 630 x 425 in a work area of 640 x 480, the colour panel reaches past the
// client area: no control out of sight is a Tab stop, and what is typed
// after a click on the visible part of the R slider ("255", Enter, "200",
// Enter) changes no box out of sight.  As wide as before, every R, G and B
// box is a Tab stop again and takes a value typed after a click into it.
// (Boxes past the client area took the digits unseen.)
TEST_F(ColourPanelWindowTest, BoxesOutOfSightTakeNoKeysAndComeBackWhenTheWindowWidens) {
  Editor& e = *editor;
  QWidget* central = e.centralWidget();
  auto activate = [&] {
    e.activateWindow();
    return TurnUntil([&] { return QApplication::activeWindow() == &e; });
  };
  const QSize wide = e.size();
  InjectWorkArea(QRect(0, 0, 640, 480));
  e.showNormal();
  e.resize(630, 425);  // held to the least size the work area leaves
  ASSERT_TRUE(TurnUntil(
      [&] { return !e.isMaximized() && e.size() == QSize(630, 425).expandedTo(e.minimumSize()) && e.width() < 640; }))
      << "the window is " << e.width() << " x " << e.height();
  ASSERT_TRUE(activate()) << "the main window never became active";
  std::map<QLineEdit*, QString> unseen;
  for (const auto& [k, box] : e.TextRGB)
    if (box->isVisible() && !WholeInSight(e, box)) unseen[box] = box->text();
  ASSERT_FALSE(unseen.empty()) << "every value box is in sight: nothing to watch";
  for (QWidget* stop : TabRound(e))
    EXPECT_FALSE(central->isAncestorOf(stop) && !WholeInSight(e, stop)) << NameOf(stop) << " is a Tab stop out of sight";
  const QRect seen = InWindow(Slider(0), central) & central->rect();
  ASSERT_FALSE(seen.isEmpty()) << "no part of the R slider shows";
  ClickThroughWindow(Slider(0), Slider(0)->mapFrom(central, seen.center()));
  for (const char* typed : {"255", "200"}) {
    ASSERT_TRUE(QApplication::focusWidget());
    QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(typed));
    KeyThroughWindow(Qt::Key_Return);
  }
  for (const auto& [box, text] : unseen) EXPECT_EQ(box->text(), text) << NameOf(box) << " took the keys unseen";

  InjectWorkArea(std::nullopt);
  e.resize(wide);
  ASSERT_TRUE(TurnUntil([&] { return e.size() == wide; }));
  ASSERT_TRUE(activate());
  const std::vector<QWidget*> round = TabRound(e);
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(NameOf(Box(k)));
    ASSERT_TRUE(WholeInSight(e, Box(k)));
    EXPECT_TRUE(std::find(round.begin(), round.end(), Box(k)) != round.end()) << "not a Tab stop";
    ClickThroughWindow(Box(k), Box(k)->rect().center());
    ASSERT_TRUE(Box(k)->hasFocus()) << "a click gives the box no keyboard";
    QTest::keyClick(Box(k), Qt::Key_End);
    for (int n = 0; n < 4; ++n) QTest::keyClick(Box(k), Qt::Key_Backspace);
    QTest::keyClicks(Box(k), QString::number(60 + k));
    KeyThroughWindow(Qt::Key_Return);
    EXPECT_EQ(Slider(k)->value(), 60 + k);
  }
}

TEST_F(ColourPanelWindowTest, BrightnessMovesTheColourByFiveAtMost) {
  W().ColorDialogColor = RGB(100, 253, 20);
  SetSlider();
  ASSERT_EQ(Slider(3)->value(), 253);
  Slider(3)->setValue(253 + 2);
  EXPECT_EQ(Slider(0)->value(), 102);
  EXPECT_EQ(Slider(1)->value(), 255);
  Slider(3)->setValue(255 - 12);
  EXPECT_EQ(Slider(0)->value(), 97);
  EXPECT_EQ(Slider(1)->value(), 250);
  EXPECT_EQ(Slider(2)->value(), 17);
  EXPECT_EQ(Box(0)->text(), QStringLiteral("97"));
  EXPECT_EQ(W().CurrentColors[0], RGB(97, 250, 17));
}

TEST_F(ColourPanelWindowTest, AlphaControlsOfA32BitIconDrawAndChangeAllAlpha) {
  OpenIcon(32);
  Workspace& w = W();
  ASSERT_TRUE(Slider(4)->isVisible());
  EXPECT_TRUE(Slider(5)->isVisible());
  EXPECT_TRUE(Box(4)->isVisible());
  EXPECT_TRUE(editor->LabelRGB.at(9)->isVisible());

  // Slider 4, then a pencil dab writes that alpha.
  Slider(4)->setValue(100);
  EXPECT_EQ(Box(4)->text(), QStringLiteral("100"));
  EXPECT_EQ(w.AlphaDrawColor, RGB(100, 100, 100));
  editor->ImageDrawtool.at(kToolPencil)->click();
  const int z = w.ZoomFactor;
  const QPoint p(3 * z + z / 2, 4 * z + z / 2);
  Send(editor->Pic_Edit, QEvent::MouseButtonPress, Qt::LeftButton, p);
  Send(editor->Pic_Edit, QEvent::MouseButtonRelease, Qt::LeftButton, p);
  QApplication::processEvents();
  EXPECT_EQ(w.Imag_XpCopy[1].Point(3, 4), RGB(100, 100, 100));
  EXPECT_EQ(w.Imag_XpCopy[1].Point(2, 4), 0);

  // Slider 5 moves without a question; its release asks, No changes nothing.
  Slider(5)->setValue(-40);
  EXPECT_EQ(Box(5)->text(), QStringLiteral("-40%"));
  EXPECT_TRUE(prompter.shown.empty());
  prompter.answers.push_back(MsgResult::No);
  Send(Slider(5), QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(2, 2));
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].text, QStringLiteral("All Alpha will be changed. Are you sure?"));
  EXPECT_EQ(w.Imag_XpCopy[1].Point(2, 4), 0);
  EXPECT_EQ(Slider(5)->value(), 0);
  EXPECT_EQ(Box(5)->text(), QStringLiteral("0"));
  // Yes: every opaque pixel's grey moves by 20% of 255.
  Slider(5)->setValue(20);
  prompter.answers.push_back(MsgResult::Yes);
  Send(Slider(5), QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(2, 2));
  EXPECT_EQ(w.Imag_XpCopy[1].Point(2, 4), RGB(51, 51, 51));
  EXPECT_EQ(w.Imag_XpCopy[1].Point(3, 4), RGB(151, 151, 151));
  EXPECT_EQ(Slider(5)->value(), 0);

  // The colour picker's read-out shows the pixel's values as the tooltip.
  editor->ImageDrawtool.at(8)->click();
  Send(editor->Pic_Edit, QEvent::MouseMove, Qt::NoButton, QPoint(z / 2, z / 2));
  EXPECT_EQ(editor->Pic_Edit->toolTip(), QStringLiteral("R:255 G:0 B:0 A:51"));
  Send(editor->Pic_Edit, QEvent::MouseMove, Qt::NoButton, QPoint(7 * z + z / 2, 7 * z + z / 2));
  EXPECT_EQ(editor->Pic_Edit->toolTip(), QStringLiteral("R:192 G:192 B:192 A:192"));
  editor->ImageDrawtool.at(kToolPencil)->click();
  Send(editor->Pic_Edit, QEvent::MouseMove, Qt::NoButton, QPoint(z / 2, z / 2));
  EXPECT_TRUE(editor->Pic_Edit->toolTip().isEmpty());
}

// The change-all percentage typed key by key into its box, as the effects
// dialog's value boxes take it: the number goes on after the "%" the box
// shows, a lone minus stands while a negative number is begun, and a value
// past the range beeps and is put back inside it.
TEST_F(ColourPanelWindowTest, ThePercentageBoxTakesANumberTypedKeyByKey) {
  OpenIcon(32);
  ASSERT_TRUE(Box(5)->isVisible());
  struct Case {
    const char* typed;
    const char* shown;
    int slider;
    int beeps;
  };
  const Case cases[] = {
      {"50", "+50%", 50, 0}, {"-30", "-30%", -30, 0}, {"-", "-", 0, 0},
      {"7", "+7%", 7, 0},    {"150", "+100%", 100, 1}, {"-1000", "-100%", -100, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Slider(5)->setValue(0);
    prompter.beeps = 0;
    Box(5)->setFocus();
    Box(5)->selectAll();
    QTest::keyClicks(Box(5), QString::fromLatin1(c.typed));
    EXPECT_EQ(Box(5)->text().toStdString(), c.shown);
    EXPECT_EQ(Slider(5)->value(), c.slider);
    EXPECT_EQ(prompter.beeps, c.beeps);
  }
  // Typing into the "0" an emptied box shows: a minus begins a negative
  // number, a digit a positive one.
  Slider(5)->setValue(0);
  Box(5)->end(false);
  QTest::keyClicks(Box(5), QStringLiteral("-25"));
  EXPECT_EQ(Box(5)->text().toStdString(), "-25%");
  EXPECT_EQ(Slider(5)->value(), -25);
  EXPECT_TRUE(prompter.shown.empty()) << "typing runs no change of all alpha";
}

// A pick from the canvas with the colour picker: the swatch, the R, G, B
// sliders and boxes and, on a 32-bit icon, the alpha slider and box all
// show the picked pixel, also after a right-button pick in the panel; a
// slider touched afterwards edits the picked colour.
TEST_F(ColourPanelWindowTest, TheCanvasPickerBringsSlidersBoxesAndSwatchInStep) {
  OpenIcon(32);
  Workspace& w = W();
  const int z = w.ZoomFactor;
  auto pick = [&](int x, int y, Qt::MouseButton button) {
    editor->ImageDrawtool.at(8)->click();
    Click(editor->Pic_Edit, QPoint(x * z + z / 2, y * z + z / 2), button);
    QApplication::processEvents();
  };
  // The alpha slider somewhere else first, and a right pick in the panel.
  Slider(4)->setValue(100);
  Click(editor->PictureColBut, CellCentre(12), Qt::RightButton);
  ASSERT_EQ(Box(4)->text(), QStringLiteral("100"));

  pick(3, 1, Qt::LeftButton);  // kMid, alpha grey 0
  ExpectLeftColourShown(kMid);
  EXPECT_EQ(Slider(4)->value(), 0);
  EXPECT_EQ(Box(4)->text(), QStringLiteral("0"));
  EXPECT_EQ(w.AlphaDrawColor, RGB(0, 0, 0));

  // A right pick sets the right colour and its alpha; the colour sliders
  // keep the left colour, the alpha box follows its slider.
  w.Pic_TempXP.SetPixel(4, 0, RGB(70, 70, 70));
  w.Imag_XpCopy[1].SetPixel(4, 0, RGB(70, 70, 70));
  pick(4, 0, Qt::RightButton);
  EXPECT_EQ(w.CurrentColors[1], kRed);
  EXPECT_EQ(Slider(0)->value(), 10);
  EXPECT_EQ(Box(0)->text(), QStringLiteral("10"));
  EXPECT_EQ(Slider(4)->value(), 70);
  EXPECT_EQ(Box(4)->text(), QStringLiteral("70"));
  EXPECT_EQ(w.AlphaDrawColor, RGB(70, 70, 70));

  // The red slider touched now edits the picked colour.
  Slider(0)->setValue(11);
  EXPECT_EQ(w.CurrentColors[0], RGB(11, 200, 30));
  EXPECT_EQ(GrabbedAt(editor->PictureMouse, QPoint(6, 12)), RGB(11, 200, 30));

  // Another right pick in the panel, then the exchange button: the group
  // shows the new left colour.
  Click(editor->PictureColBut, CellCentre(9), Qt::RightButton);
  const Rgb right = w.CurrentColors[1];
  editor->ImageExchmousecolor->click();
  QApplication::processEvents();
  ExpectLeftColourShown(right);
}

TEST_F(ColourPanelWindowTest, DoubleClickEditsTheEntryAndOneUndoTakesItBack) {
  OpenIcon(4);
  Workspace& w = W();
  editor->OptionPalSel[0]->click();
  dialogs.colours.push_back(kGreen);
  DoubleClick(editor->Pic256TrueColor, CellCentre(1));  // red
  QApplication::processEvents();
  EXPECT_TRUE(dialogs.colours.empty());
  EXPECT_EQ(w.Palette()[kPaletteBase + 1], kGreen);
  EXPECT_EQ(w.Pic_Image.Point(4, 0), kGreen);
  EXPECT_EQ(GrabbedAt(editor->Pic256TrueColor, CellCentre(1)), kGreen);
  EXPECT_TRUE(w.File().Changed);
  EXPECT_FALSE(ColourPanel().PaletteEditPending);

  editor->ImageTool[5]->click();  // Undo
  QApplication::processEvents();
  EXPECT_EQ(w.Palette()[kPaletteBase + 1], kRed);
  EXPECT_EQ(w.Pic_Image.Point(4, 0), kRed);
  EXPECT_EQ(w.Pic_Image.Point(4, 1), kMid);

  // The spectrum and the chart arm no edit: their double-click picks twice.
  editor->OptionPalSel[1]->click();
  dialogs.colours.push_back(kBlue);
  DoubleClick(editor->PictureTrue, QPoint(0, 40));
  EXPECT_EQ(dialogs.colours.size(), 1u);
  EXPECT_EQ(w.CurrentColors[0], kRed);
  Click(editor->PictureTrue, QPoint(0, 0));
  EXPECT_EQ(dialogs.colours.size(), 1u);
  EXPECT_EQ(w.Palette()[kPaletteBase + 1], kRed);
}

TEST_F(ColourPanelWindowTest, HtmlButtonShowsTheBoxesAndTakesATypedValue) {
  W().ColorDialogColor = RGB(255, 128, 10);
  SetSlider();
  QString shown;
  std::vector<QString> typed = {QStringLiteral("#GG0000"), QStringLiteral("ff8000")};
  int refusedWhileOpen = 0;
  DialogHtmlRunner() = [&] {
    DialogHtml d(editor.get());
    shown = d.Text1->text();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Change Current Color with HTML Color Value"));
    EXPECT_TRUE(W().ModalFormOpen);
    for (const QString& t : typed) {
      d.Text1->setText(t);
      d.OKButton->click();
      if (d.result() != QDialog::Accepted) ++refusedWhileOpen;
    }
  };
  editor->ImageHtmlV->click();
  EXPECT_EQ(shown, QStringLiteral("#FF800A"));
  EXPECT_EQ(refusedWhileOpen, 1);
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].text, QStringLiteral("Invalid HTML color value."));
  EXPECT_EQ(Box(0)->text(), QStringLiteral("255"));
  EXPECT_EQ(Box(1)->text(), QStringLiteral("128"));
  EXPECT_EQ(Box(2)->text(), QStringLiteral("0"));
  EXPECT_EQ(Slider(2)->value(), 0);
  EXPECT_EQ(W().CurrentColors[0], RGB(255, 128, 0));
  EXPECT_FALSE(W().ModalFormOpen);
}

// Run under Xvfb (its own CTest entry): Copy puts the text, as typed, on the
// X clipboard, where another program reads it.
TEST_F(ColourPanelWindowTest, CopyPutsTheValueOnTheXClipboard) {
  if (qgetenv("QT_QPA_PLATFORM") != "xcb") GTEST_SKIP() << "needs an X server (the HtmlCopyXvfb entry)";
  REQUIRE_OUTSIDE(test::Outside::Xclip);
  DialogHtmlRunner() = [&] {
    DialogHtml d(editor.get());
    d.Text1->setText(QStringLiteral("ab12 not checked"));
    d.Command1->click();
  };
  editor->ImageHtmlV->click();
  EXPECT_EQ(XClipboardText(), QStringLiteral("ab12 not checked"));
}

TEST_F(ColourPanelWindowTest, FavouritesStripFromTheColorsMenu) {
  ASSERT_TRUE(WriteSixteenFavourites());
  QAction* use = editor->Action(QStringLiteral("Menu_ColorSelection"), 9);
  use->trigger();
  QApplication::processEvents();
  ASSERT_TRUE(editor->Pic_FavColor->isVisible());
  EXPECT_TRUE(use->isChecked());
  EXPECT_EQ(editor->Pic_FavColor->size(), QSize(81, 161));
  EXPECT_EQ(editor->Pic_FavColor->y(), editor->PictureEdit00->height() - 161 - 6);
  // Row 1 holds colours 8 to 15; row 2 and beyond are grey.
  EXPECT_EQ(GrabbedAt(editor->Pic_FavColor, QPoint(15, 15)), RGB(16 * 9, 0, 255 - 16 * 9));
  EXPECT_EQ(GrabbedAt(editor->Pic_FavColor, QPoint(15, 25)), kEmptyCellColour);
  Click(editor->Pic_FavColor, QPoint(15, 15));
  EXPECT_EQ(W().CurrentColors[0], RGB(16 * 9, 0, 255 - 16 * 9));
  EXPECT_EQ(Slider(0)->value(), 144);
  ASSERT_EQ(editor->ImageArrow0.size(), 2u);
  EXPECT_FALSE(editor->ImageArrow0[0]->isEnabled());
  editor->ImageArrow0[1]->click();
  EXPECT_EQ(GrabbedAt(editor->Pic_FavColor, QPoint(5, 5)), kEmptyCellColour);
  EXPECT_TRUE(editor->ImageArrow0[0]->isEnabled());
  DoubleClick(editor->Pic_FavColor, QPoint(5, 5));
  QApplication::processEvents();
  EXPECT_FALSE(editor->Pic_FavColor->isVisible());
  EXPECT_FALSE(use->isChecked());
  EXPECT_FALSE(editor->ImageArrow0[1]->isVisible());

  // Item 12 refuses a true-colour icon with its notice.
  W().Icon().BitCount = 24;
  editor->Action(QStringLiteral("Menu_ColorSelection"), 12)->trigger();
  ASSERT_FALSE(prompter.shown.empty());
  EXPECT_TRUE(prompter.shown.back().text.startsWith(QStringLiteral("You can't use this function directly for 24bit/32bit icons.")));
  EXPECT_FALSE(editor->Pic_FavColor->isVisible());
}

// Colors > Save Color Palette to File writes as an icon is written: a write
// that fails (a full disk, a read-only file) is said, naming the file, and
// leaves the old palette byte for byte and no new or temporary file.
TEST_F(ColourPanelWindowTest, APaletteThatCannotBeSavedIsSaidAndTheOldFileKept) {
  OpenIcon(4);
  const QString folder = Home() + "/pal";
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString old = folder + "/x.pal", fresh = folder + "/new.pal";
  const QByteArray oldBytes = EncodePaletteFile(W().PaletteTable[0], 255);
  {
    QFile f(old);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(oldBytes), oldBytes.size());
  }
  struct Case {
    const char* label;
    QString path;
    int error;      // what the disk says; 0: the file is read-only
    QString said;
  };
  const Case cases[] = {
      {"full disk, over x.pal", old, ENOSPC, "Disk Full!\r\r" + old},
      {"full disk, a new name", fresh, ENOSPC, "Disk Full!\r\r" + fresh},
      {"I/O error", old, EIO, "Device I/O Error!\r\r" + old},
      {"read-only x.pal", old, 0, "The File is Read Only!\r\r" + old},
  };
  QAction* save = editor->Action(QStringLiteral("Menu_ColorSelection"), 5);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ::chmod(QFile::encodeName(old).constData(), c.error == 0 ? 0444 : 0644);
    SetSafeWriteFailure([&c](const QString&) { return c.error; });
    prompter.shown.clear();
    dialogs.files.push_back(FileDialogResult{c.path, 1});
    save->trigger();
    SetSafeWriteFailure(nullptr);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, c.said);
    EXPECT_EQ(prompter.shown[0].icon, MsgIcon::Exclamation);
    QFile f(old);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), oldBytes);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"x.pal"});
  }
  // Without the failure the same road writes the palette.
  ::chmod(QFile::encodeName(old).constData(), 0644);
  prompter.shown.clear();
  dialogs.files.push_back(FileDialogResult{old, 1});
  save->trigger();
  EXPECT_TRUE(prompter.shown.empty());
  EXPECT_EQ(QFileInfo(old).size(), 1098);
}

}  // namespace
}  // namespace gly
