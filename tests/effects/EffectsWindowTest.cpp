// The Effects and Filters menus and the effects dialog through the loaded
// main window: the real menu actions, the dialog's own widgets moved by
// real key and mouse events, the canvas clicked for the Hammer.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <algorithm>
#include <cmath>

#include "../canvas/EmptyIconWindow.h"
#include "Outside.h"
#include "WindowKit.h"
#include "app/forms/Panels.h"
#include "colour/Alpha.h"
#include "commands/EffectsMenu.h"
#include "document/MenuState.h"
#include "effects/EffectsDialog.h"
#include "effects/EffectsDialogState.h"
#include "effects/FillTransparent.h"
#include "effects/forms/Dialog2.h"
#include "gradient/forms/DialogGradient.h"
#include "iconfile/IconWriter.h"
#include "platform/Dialogs.h"
#include "platform/Prompter.h"

namespace gly {
namespace {

using namespace test;

constexpr Rgb kOrange = RGB(230, 120, 20), kTeal = RGB(20, 120, 160);

class EffectsWindowTest : public EmptyIconWindow {
 protected:
  void SetUp() override {
    EmptyIconWindow::SetUp();
    // Left half orange, right half teal, the top row transparent.
    for (int y = 1; y < 24; ++y)
      for (int x = 0; x < 24; ++x) PutPixel(x, y, x < 12 ? kOrange : kTeal);
    for (int y = 1; y < 24; ++y)
      for (int x = 0; x < 24; ++x) W().Pic_TempXP.SetPixel(x, y, kBlack);
    KeepPictures();
    editor_->ApplyControls();
  }
  void TearDown() override {
    if (Dialog2Loaded()) Dialog2_Unload();
    EmptyIconWindow::TearDown();
  }
  void Menu(const char* array, int index) {
    QAction* a = editor_->Action(QString::fromUtf8(array), index);
    ASSERT_TRUE(a);
    ASSERT_TRUE(a->isEnabled()) << array << " " << index;
    a->trigger();
    QApplication::processEvents();
  }
  static void Key(QWidget* w, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
    QApplication::processEvents();
  }
  // Drags the slider's thumb by `dx` pixels with the mouse.
  static void DragThumb(QSlider* s, int dx) {
    QStyleOptionSlider opt;
    opt.initFrom(s);
    opt.orientation = s->orientation();
    opt.minimum = s->minimum();
    opt.maximum = s->maximum();
    opt.sliderPosition = opt.sliderValue = s->value();
    opt.singleStep = s->singleStep();
    opt.pageStep = s->pageStep();
    opt.tickPosition = s->tickPosition();
    opt.subControls = QStyle::SC_SliderHandle | QStyle::SC_SliderGroove;
    const QPoint c = s->style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, s).center();
    auto send = [s](QEvent::Type t, QPoint p, Qt::MouseButton b, Qt::MouseButtons held) {
      QMouseEvent e(t, QPointF(p), QPointF(s->mapToGlobal(p)), b, held, Qt::NoModifier);
      QApplication::sendEvent(s, &e);
    };
    send(QEvent::MouseButtonPress, c, Qt::LeftButton, Qt::LeftButton);
    for (int k = 1; k <= 4; ++k) send(QEvent::MouseMove, c + QPoint(dx * k / 4, 0), Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, c + QPoint(dx, 0), Qt::LeftButton, Qt::NoButton);
    QApplication::processEvents();
  }
  static int Level() { return UndoState[W().CurIndex].CurLevel; }
};

TEST_F(EffectsWindowTest, AFilterDialogFromTheMenuPreviewsDragsAndKeepsItsResultOnOk) {
  const QImage before = W().Pic_Image.Image();
  const int level = Level();
  Menu("mStylize", 9);  // Solarize
  Dialog2Window* dialog = EffectsWindow();
  ASSERT_TRUE(dialog);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Filters - Stylize - Solarize"));
  EXPECT_EQ(EffectGroupName, QStringLiteral("Stylize"));
  EXPECT_EQ(EffectMenuIndex, 9);
  QSlider* slider = dialog->Slider1[1];
  ASSERT_TRUE(slider->isVisible());
  EXPECT_EQ(slider->value(), 100);
  // A drag previews while the thumb moves; the release leaves the value.
  DragThumb(slider, -60);
  const int dragged = slider->value();
  EXPECT_LT(dragged, 100);
  EXPECT_EQ(Dialog2().Slider1Value[1], dragged);
  EXPECT_EQ(dialog->Label1[3]->text(), QString::number(dragged));
  Key(slider, Qt::Key_Right);
  EXPECT_EQ(Dialog2().Slider1Value[1], dragged + 1);
  const QImage shown = W().Pic_Image.Image();
  EXPECT_NE(shown, before);
  // The canvas shows what the key previewed.
  EXPECT_EQ(W().Pic_Image.Image(), shown);
  dialog->OKButton[0]->click();
  QApplication::processEvents();
  EXPECT_FALSE(EffectsWindow());
  EXPECT_EQ(W().Pic_Image.Image(), shown);
  EXPECT_EQ(W().EffectID, -1);
  EXPECT_EQ(Level(), level + 1);
  // One Undo gives back the original.
  Menu("Menu_EditSelection", 0);
  EXPECT_EQ(W().Pic_Image.Image(), before);
}

// Brightness / Contrast as a user reaches it: Filters > Color in the menu
// bar, both sliders dragged with the mouse, OK.  Every opaque pixel is
// c x (1 + contrast / 100) + brightness, clamped and rounded half to even;
// the transparent row, the mask and the alpha picture stay; one Edit > Undo
// gives the icon back.
TEST_F(EffectsWindowTest, BrightnessContrastFromTheFiltersMenuDraggedAndKept) {
  const QImage image = W().Pic_Image.Image(), mask = W().Pic_Mask.Image(), alpha = W().Pic_TempXP.Image();
  const int level = Level();
  QMenu* colour = nullptr;
  for (QAction* a : editor_->Menus.at(QStringLiteral("Menu_Filter"))->actions())
    if (a->menu() && a->text() == QStringLiteral("&Color")) colour = a->menu();
  ASSERT_TRUE(colour);
  QAction* item = nullptr;
  for (QAction* a : colour->actions())
    if (a->text() == QStringLiteral("Brightness / Contrast")) item = a;
  ASSERT_TRUE(item);
  ASSERT_TRUE(item->isEnabled());
  item->trigger();
  QApplication::processEvents();
  Dialog2Window* dialog = EffectsWindow();
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Filters - Color - Brightness / Contrast"));
  EXPECT_EQ(W().Pic_Image.Image(), image);  // opening waits, with one undo level
  EXPECT_EQ(Level(), level + 1);
  DragThumb(dialog->Slider1[0], 40);
  DragThumb(dialog->Slider1[1], -50);
  const int brightness = dialog->Slider1[0]->value(), contrast = dialog->Slider1[1]->value();
  ASSERT_GT(brightness, 0);
  ASSERT_LT(contrast, 0);
  EXPECT_EQ(Dialog2().Slider1Value[0], brightness);
  EXPECT_EQ(Dialog2().Slider1Value[1], contrast);
  EXPECT_EQ(dialog->Text1[0]->text(), QStringLiteral("+") + QString::number(brightness));
  EXPECT_EQ(dialog->Text1[1]->text(), QString::number(contrast));
  dialog->OKButton[0]->click();
  QApplication::processEvents();
  EXPECT_FALSE(EffectsWindow());
  auto component = [&](int c) {
    const double v = std::clamp(c * (1 + contrast / 100.0) + brightness, 0.0, 255.0);
    return static_cast<int>(std::nearbyint(v));
  };
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 24; ++x) {
      const QRgb before = image.pixel(x, y);
      const QRgb want = y == 0 ? before : qRgb(component(qRed(before)), component(qGreen(before)), component(qBlue(before)));
      ASSERT_EQ(W().Pic_Image.Image().pixel(x, y) & 0xFFFFFF, want & 0xFFFFFF) << x << "," << y;
    }
  EXPECT_EQ(W().Pic_Mask.Image(), mask);
  EXPECT_EQ(W().Pic_TempXP.Image(), alpha);
  EXPECT_EQ(Level(), level + 1);  // the drags took none of their own
  Menu("Menu_EditSelection", 0);
  EXPECT_EQ(W().Pic_Image.Image(), image);
  EXPECT_EQ(W().Pic_Mask.Image(), mask);
}

// The "Transparent" box unchecked by a click, Brightness raised by a key,
// OK: the transparent top row of the 32-bit icon comes out opaque grey with
// the drawing alpha, and Pillow finds it so in the saved file.
TEST_F(EffectsWindowTest, PixelsThatBrightnessMakesOpaqueStayOpaqueInTheSavedIcon) {
  REQUIRE_OUTSIDE(test::Outside::Pillow);
  W().AlphaDrawColor = RGB(0, 0, 0);  // fully opaque
  Menu("mColor", 2);
  Dialog2Window* dialog = EffectsWindow();
  ASSERT_TRUE(dialog);
  ASSERT_TRUE(dialog->Check1->isChecked());
  dialog->Check1->click();
  Key(dialog->Slider1[0], Qt::Key_PageUp);  // brightness +5
  ASSERT_EQ(Dialog2().Slider1Value[0], 5);
  dialog->OKButton[0]->click();
  QApplication::processEvents();
  ASSERT_FALSE(EffectsWindow());
  EXPECT_TRUE(Opaque(3, 0, RGB(197, 197, 197)));
  EXPECT_EQ(W().Pic_TempXP.Point(3, 0), RGB(0, 0, 0));
  const QString path = Home() + "/bright.ico";
  ASSERT_TRUE(SaveIconFile(path));
  QString out;
  ASSERT_EQ(test::RunReadImage("pillow", path, &out), 0) << out.toStdString();
  const QStringList rows = out.split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(rows.size(), 25) << out.toStdString();
  EXPECT_EQ(rows[1].split(' ').at(3), QStringLiteral("c5c5c5ff"));  // the top row, opaque
  EXPECT_EQ(rows[6].split(' ').at(0), QStringLiteral("eb7d19ff"));  // orange + 5
}

// Replace Colors applies again and again on its own result, one undo level
// each; its Undo takes back the last Apply; Quit keeps what is shown; Edit >
// Undo then walks back through every step to the icon before the dialog.
TEST_F(EffectsWindowTest, ReplaceColorsAppliesTwiceUndoesAndQuitsWithItsLevelsCounted) {
  ScriptedDialogs dialogs;
  DialogsScope scope(dialogs);
  constexpr Rgb kRed = RGB(220, 0, 0);
  const QImage original = W().Pic_Image.Image();
  const int level = Level();
  Menu("mColor", 10);
  Dialog2Window* dialog = EffectsWindow();
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->OKButton[0]->text(), QStringLiteral("Apply"));
  EXPECT_EQ(dialog->OKButton[1]->text(), QStringLiteral("Quit"));
  EXPECT_EQ(dialog->Label2[2]->text(), QStringLiteral(" ---- >"));
  EXPECT_EQ(Level(), level + 1);
  // The swatches take their colours from the colour dialog.
  auto swatch = [&](int i, Rgb colour) {
    dialogs.colours.push_back(colour);
    QLabel* l = dialog->Label2[i];
    const QPointF at(l->width() / 2.0, l->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, l->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(l, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, l->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(l, &release);
    QApplication::processEvents();
    ASSERT_EQ(W().CurrentColors[i], colour);
  };
  auto apply = [&] {
    dialog->OKButton[0]->click();
    QApplication::processEvents();
    ASSERT_EQ(EffectsWindow(), dialog);
  };
  swatch(0, kOrange);
  swatch(1, kTeal);
  apply();  // orange -> teal
  const QImage once = W().Pic_Image.Image();
  EXPECT_TRUE(Opaque(0, 5, kTeal));
  EXPECT_TRUE(Opaque(23, 5, kTeal));
  EXPECT_TRUE(Transparent(0, 0));
  EXPECT_EQ(Level(), level + 1);
  swatch(0, kTeal);
  swatch(1, kRed);
  apply();  // on the first result: teal -> red everywhere
  const QImage twice = W().Pic_Image.Image();
  EXPECT_TRUE(Opaque(0, 5, kRed));
  EXPECT_TRUE(Opaque(23, 5, kRed));
  EXPECT_EQ(Level(), level + 2);
  dialog->OKButton[2]->click();  // Undo: the second Apply taken back
  QApplication::processEvents();
  EXPECT_EQ(W().Pic_Image.Image(), once);
  EXPECT_EQ(Level(), level + 3);
  dialog->OKButton[1]->click();  // Quit keeps what is shown
  QApplication::processEvents();
  EXPECT_FALSE(EffectsWindow());
  EXPECT_EQ(W().EffectID, -1);
  EXPECT_EQ(W().Pic_Image.Image(), once);
  EXPECT_EQ(W().ImageImageTemp[W().CurIndex].Image(), once);
  EXPECT_EQ(Level(), level + 3);
  for (const QImage& back : {twice, once, original}) {
    Menu("Menu_EditSelection", 0);
    EXPECT_EQ(W().Pic_Image.Image(), back);
  }
}

TEST_F(EffectsWindowTest, CancelAndTheCloseBoxLeaveTheIconAsItWas) {
  const QImage image = W().Pic_Image.Image(), mask = W().Pic_Mask.Image();
  Menu("mDistort", 14);  // Swirl
  ASSERT_TRUE(EffectsWindow());
  EXPECT_EQ(EffectCaption, QStringLiteral("Swirl"));
  Key(EffectsWindow()->Slider1[1], Qt::Key_PageUp);
  ASSERT_NE(W().Pic_Image.Image(), image);
  EffectsWindow()->OKButton[1]->click();
  QApplication::processEvents();
  EXPECT_EQ(W().Pic_Image.Image(), image);
  EXPECT_EQ(W().Pic_Mask.Image(), mask);

  Menu("Menu_EffectsSelection", 19);  // Mosaic
  EXPECT_EQ(EffectCaption, QStringLiteral("Mosaic "));
  ASSERT_TRUE(EffectsWindow());
  Key(EffectsWindow()->Slider1[0], Qt::Key_PageUp);
  ASSERT_NE(W().Pic_Image.Image(), image);
  EffectsWindow()->close();
  QApplication::processEvents();
  EXPECT_EQ(W().Pic_Image.Image(), image);
  EXPECT_EQ(W().EffectID, -1);
}

// Esc at the effects dialog is Cancel and Enter is OK, whatever effect it
// shows: Esc drops the preview and unloads the dialog, so that nothing stays
// pending for the next stroke; Enter keeps the preview as the icon.
TEST_F(EffectsWindowTest, EscIsCancelAndEnterIsOkInEveryLayoutOfTheDialog) {
  struct Case {
    const char* array;
    int index;
    int slider;  // the slider a key moves; -1: the Hammer, struck on the canvas
  };
  const Case cases[] = {
      {"mColor", 4, 1},                  // GrayScale: previews at once
      {"Menu_EffectsSelection", 20, 1},  // Add Noise: its box is "Monochromatic"
      {"Menu_EffectsSelection", 14, 1},  // Wave
      {"mColor", 2, 0},                  // Brightness / Contrast: waits for a slider
      {"mColor", 0, 0},                  // Colorize: three sliders
      {"mDistort", 14, 1},               // Swirl: a filter of the picture control
      {"Menu_EffectsSelection", 7, 1},   // Arbitrary Rotation
      {"Menu_EffectsSelection", 16, -1}, // Hammer
  };
  for (const Case& c : cases) {
    for (const int key : {int(Qt::Key_Escape), int(Qt::Key_Return)}) {
      SCOPED_TRACE(std::string(c.array) + " " + std::to_string(c.index) + (key == Qt::Key_Escape ? " Esc" : " Enter"));
      const QImage image = W().Pic_Image.Image(), mask = W().Pic_Mask.Image(), alpha = W().Pic_TempXP.Image();
      Menu(c.array, c.index);
      Dialog2Window* dialog = EffectsWindow();
      ASSERT_TRUE(dialog);
      QWidget* focus = dialog->OKButton[0];
      if (c.slider >= 0) {
        focus = dialog->Slider1[c.slider];
        Key(focus, Qt::Key_PageUp);
      } else {
        Send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, 12, 8);
        Send(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, 12, 14);
        Send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, 12, 14);
        QApplication::processEvents();
      }
      const QImage shown = W().Pic_Image.Image();
      ASSERT_NE(shown, image);
      Key(focus, key);
      EXPECT_FALSE(EffectsWindow());
      EXPECT_FALSE(Dialog2Loaded());
      EXPECT_EQ(W().EffectID, -1);
      if (key == Qt::Key_Escape) {
        EXPECT_EQ(W().Pic_Image.Image(), image);
        EXPECT_EQ(W().Pic_Mask.Image(), mask);
        EXPECT_EQ(W().Pic_TempXP.Image(), alpha);
      } else {
        EXPECT_EQ(W().Pic_Image.Image(), shown);
      }
      EXPECT_EQ(W().ImageImageTemp[W().CurIndex].Image(), W().Pic_Image.Image());
      // A pencil dot afterwards changes that one pixel and nothing else.
      const QImage kept = W().Pic_Image.Image();
      editor_->ImageDrawtool.at(kToolPencil)->click();
      W().CurrentColors[0] = RGB(1, 2, 3);
      Send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, 20, 20);
      Send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, 20, 20);
      QApplication::processEvents();
      QImage want = kept;
      want.setPixel(20, 20, ToQRgb(RGB(1, 2, 3)));
      EXPECT_EQ(W().Pic_Image.Image().convertToFormat(QImage::Format_RGB32),
                want.convertToFormat(QImage::Format_RGB32));
      Menu("Menu_EditSelection", 0);  // the dot undone
      EXPECT_EQ(W().Pic_Image.Image(), kept);
      // The next case starts from the same icon, put back as an edit would
      // be: the undo store learns that it differs from its last level.
      W().Pic_Image.Assign(image);
      W().Pic_Mask.Assign(mask);
      W().Pic_TempXP.Assign(alpha);
      SyncXpCopy(2);
      KeepPictures();
      MarkEditedSinceUndo();
    }
  }
  // A dialog left by Esc leaves nothing of itself to the next one.
  Menu("Menu_EffectsSelection", 20);  // Add Noise
  ASSERT_TRUE(EffectsWindow());
  Key(EffectsWindow()->Slider1[1], Qt::Key_Escape);
  Menu("Menu_EffectsSelection", 14);  // Wave
  ASSERT_TRUE(EffectsWindow());
  EXPECT_EQ(EffectsWindow()->Label1[5]->text(), QStringLiteral("Transparent"));
}

// A close request right after the dialog closed is refused with a beep;
// once the mouse has moved over the main window the next one goes on to the
// exit's question.
TEST_F(EffectsWindowTest, TheExitRefusedRightAfterTheDialogGoesOnOnceTheMouseMoved) {
  ScriptedPrompter prompter;
  PrompterScope scope(prompter);
  Menu("mDistort", 14);  // Swirl
  ASSERT_TRUE(EffectsWindow());
  Key(EffectsWindow()->Slider1[1], Qt::Key_Escape);
  ASSERT_FALSE(EffectsWindow());
  SetIconChanged(true);
  Menu("Menu_FileSelection", 29);  // Exit
  EXPECT_EQ(prompter.beeps, 1);
  EXPECT_TRUE(prompter.shown.empty());
  Menu("mDistort", 14);
  Key(EffectsWindow()->Slider1[1], Qt::Key_Escape);
  const QPointF at(editor_->width() / 2.0, 5);
  QMouseEvent move(QEvent::MouseMove, at, editor_->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(editor_.get(), &move);
  prompter.answers = {MsgResult::No};  // "Quit anyway?"
  Menu("Menu_FileSelection", 29);
  EXPECT_EQ(prompter.beeps, 1);
  ASSERT_FALSE(prompter.shown.empty());
  EXPECT_TRUE(prompter.shown[0].text.contains(QStringLiteral("Quit anyway?")));
  EXPECT_TRUE(editor_->isVisible());
}

// Wave with "Transparent" checked: the transparent top row stays
// transparent where it lands, and every moved pixel takes its alpha along;
// Pillow reads the same from the saved icon.
TEST_F(EffectsWindowTest, WaveWithTransparentCheckedCarriesTransparencyAndAlpha) {
  for (int y = 1; y < 24; ++y)
    for (int x = 0; x < 24; ++x) W().Pic_TempXP.SetPixel(x, y, RGB(8 * y, 8 * y, 8 * y));
  SyncXpCopy(2);
  KeepPictures();
  Menu("Menu_EffectsSelection", 14);  // Wave, previewed at depth 100
  ASSERT_TRUE(EffectsWindow());
  ASSERT_TRUE(EffectsWindow()->Check1->isChecked());
  EXPECT_EQ(EffectsWindow()->Label1[5]->text(), QStringLiteral("Transparent"));
  // Unchecked, the transparent row lands opaque with the drawing alpha.
  EffectsWindow()->Check1->click();
  QApplication::processEvents();
  EXPECT_TRUE(Opaque(2, 2, kBlack));
  EXPECT_EQ(W().Pic_TempXP.Point(2, 2), W().AlphaDrawColor);
  EffectsWindow()->Check1->click();
  QApplication::processEvents();
  EffectsWindow()->OKButton[0]->click();
  QApplication::processEvents();
  ASSERT_FALSE(EffectsWindow());
  // Column 0 moves up by 3 rows, column 2 down by 2 (6 sin x - 3).
  EXPECT_TRUE(Opaque(0, 0, kOrange));
  EXPECT_EQ(W().Pic_TempXP.Point(0, 0), RGB(24, 24, 24));
  EXPECT_TRUE(Transparent(2, 2)) << "the transparent row landed here";
  EXPECT_EQ(W().Pic_TempXP.Point(2, 2), RGB(255, 255, 255));
  EXPECT_TRUE(Transparent(2, 0));
  EXPECT_TRUE(Opaque(2, 5, kOrange));
  EXPECT_EQ(W().Pic_TempXP.Point(2, 5), RGB(24, 24, 24));
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 24; ++x)
      if (W().Pic_Mask.Point(x, y) == kBlack) {
        const Rgb c = W().Pic_Image.Point(x, y);
        ASSERT_TRUE(c == kOrange || c == kTeal) << x << "," << y;
      }
  REQUIRE_OUTSIDE(test::Outside::Pillow);
  const QString path = Home() + "/wave.ico";
  ASSERT_TRUE(SaveIconFile(path));
  QString out;
  ASSERT_EQ(test::RunReadImage("pillow", path, &out), 0) << out.toStdString();
  const QStringList rows = out.split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(rows.size(), 25);
  EXPECT_EQ(rows[1 + 0].split(' ').at(0), QStringLiteral("e67814e7"));  // orange, alpha 255 - 24
  EXPECT_TRUE(rows[1 + 2].split(' ').at(2).endsWith(QStringLiteral("00")));
  EXPECT_EQ(rows[1 + 5].split(' ').at(2), QStringLiteral("e67814e7"));
}

// Typing "-30" into a value box gives -30 however the box was emptied or
// stood at "0": a minus typed there starts a negative number.
TEST_F(EffectsWindowTest, AMinusTypedIntoAnEmptiedOrZeroValueBoxStartsANegativeNumber) {
  auto type = [](QWidget* w, int key, const QString& text = QString()) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &release);
    QApplication::processEvents();
  };
  auto typeText = [&](QWidget* w, const QString& text) {
    for (const QChar c : text) type(w, c == QLatin1Char('-') ? int(Qt::Key_Minus) : int(Qt::Key_0) + c.digitValue(), c);
  };
  enum Way { kBackspace, kAtZero, kSelectAll };
  for (const Way way : {kBackspace, kAtZero, kSelectAll}) {
    SCOPED_TRACE(way);
    Menu("mColor", 2);  // Brightness / Contrast: boxes from -100 to 100
    Dialog2Window* dialog = EffectsWindow();
    ASSERT_TRUE(dialog);
    QLineEdit* box = dialog->Text1[0];
    ASSERT_TRUE(box->isVisible());
    box->setFocus();
    if (way != kAtZero) {
      typeText(box, QStringLiteral("20"));
      ASSERT_EQ(Dialog2().Slider1Value[0], 20);
    }
    type(box, Qt::Key_End);
    if (way == kBackspace)
      while (!box->text().isEmpty() && box->text() != QLatin1String("0")) type(box, Qt::Key_Backspace);
    if (way == kSelectAll) box->selectAll();
    typeText(box, QStringLiteral("-30"));
    EXPECT_EQ(box->text(), QStringLiteral("-30"));
    EXPECT_EQ(Dialog2().Slider1Value[0], -30);
    EXPECT_EQ(dialog->Slider1[0]->value(), -30);
    dialog->OKButton[1]->click();
    QApplication::processEvents();
  }
}

TEST_F(EffectsWindowTest, HammerSelectsTheSelectionToolAndStrikesWhereTheCanvasIsClicked) {
  editor_->ImageDrawtool.at(kToolPencil)->click();
  const QImage before = W().Pic_Image.Image();
  const int level = Level();
  Menu("Menu_EffectsSelection", 16);
  EXPECT_EQ(W().CurrentTool, kToolSelection);
  EXPECT_EQ(W().EffectID, 116);
  ASSERT_TRUE(EffectsWindow());
  EXPECT_EQ(EffectsWindow()->Label1[3]->text(), QStringLiteral("8 Pixels"));  // 24 \ 3
  EXPECT_EQ(W().Pic_Image.Image(), before);
  // A press, a drag along the border of the halves, a release.
  Send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, 12, 8);
  Send(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, 12, 14);
  Send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, 12, 14);
  QApplication::processEvents();
  // The dialog's opening took one undo level, the drag one.
  EXPECT_EQ(Level(), level + 2);
  const QImage struck = W().Pic_Image.Image();
  EXPECT_NE(struck, before);
  // Every colour of the strike comes from the icon.
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 24; ++x) {
      const Rgb c = W().Pic_Image.Point(x, y);
      if (W().Pic_Mask.Point(x, y) == kBlack) EXPECT_TRUE(c == kOrange || c == kTeal || c == RGB(192, 192, 192)) << x << "," << y;
    }
  EffectsWindow()->OKButton[0]->click();
  QApplication::processEvents();
  EXPECT_EQ(W().Pic_Image.Image(), struck);
  Menu("Menu_EditSelection", 0);
  EXPECT_EQ(W().Pic_Image.Image(), before);
}

TEST_F(EffectsWindowTest, ReflectTurnsTheAlphaPictureOfA32BitIconToo) {
  W().Pic_TempXP.SetPixel(1, 5, RGB(100, 100, 100));
  KeepPictures();
  Menu("Menu_EffectsSelection", 22);  // Reflect LeftRight
  EXPECT_EQ(W().Pic_TempXP.Point(22, 5), RGB(100, 100, 100));
  EXPECT_EQ(W().Pic_Image.Point(23, 5), kOrange);
  EXPECT_EQ(W().Pic_Image.Point(0, 5), kTeal);
  EXPECT_EQ(W().EffectID, -1);
}

TEST_F(EffectsWindowTest, MaskEllipseAsksForItsColourAndACancelChangesNothing) {
  ScriptedDialogs dialogs;
  DialogsScope scope(dialogs);
  const QImage before = W().Pic_Image.Image();
  const int level = Level();
  Menu("mOutline", 8);
  ASSERT_EQ(dialogs.colourRequests.size(), 1u);
  EXPECT_EQ(dialogs.colourRequests[0].second, QStringLiteral("Select Mask Color"));
  EXPECT_EQ(dialogs.colourRequests[0].first, FillMarkColor);
  EXPECT_EQ(W().Pic_Image.Image(), before);
  EXPECT_EQ(Level(), level);

  dialogs.colours.push_back(RGB(0, 0, 200));
  Menu("mOutline", 8);
  // The corners lie outside the ellipse: the chosen colour, opaque.
  EXPECT_TRUE(Opaque(23, 23, RGB(0, 0, 200)));
  EXPECT_TRUE(Opaque(12, 12, kTeal));
}

TEST_F(EffectsWindowTest, OneShotFiltersRunAtOnceAndPassThePaletteUpdate) {
  const QImage before = W().Pic_Image.Image();
  Menu("mColor", 6);  // Swap Red Blue
  EXPECT_TRUE(Opaque(0, 5, RGB(20, 120, 230)));
  EXPECT_TRUE(Transparent(0, 0));
  EXPECT_FALSE(EffectsWindow());
  EXPECT_EQ(W().ImageImageTemp[W().CurIndex].Image(), W().Pic_Image.Image());
  Menu("Menu_EditSelection", 0);
  EXPECT_EQ(W().Pic_Image.Image(), before);
}

TEST_F(EffectsWindowTest, AnotherEffectClosesTheOpenDialogFirst) {
  Menu("mDistort", 14);
  Key(EffectsWindow()->Slider1[1], Qt::Key_PageUp);
  const QImage before = W().ImageImageTemp[W().CurIndex].Image();
  Menu("mStylize", 8);  // Posterize: the swirl preview is dropped
  EXPECT_EQ(W().EffectID, 230);
  ASSERT_TRUE(EffectsWindow());
  EXPECT_EQ(EffectsWindow()->windowTitle(), QStringLiteral("Filters - Stylize - Posterize"));
  EffectsWindow()->OKButton[1]->click();
  QApplication::processEvents();
  EXPECT_EQ(W().Pic_Image.Image(), before);
}

TEST_F(EffectsWindowTest, AFloatingPasteIsCommittedBeforeAnEffect) {
  Menu("Menu_EditSelection", 9);  // Select All
  Menu("Menu_EditSelection", 4);  // Copy
  Menu("Menu_EditSelection", 5);  // Paste: the block floats
  ASSERT_NE(W().PasteOn, 0);
  Menu("mStylize", 6);  // Invert
  EXPECT_EQ(W().PasteOn, 0);
  EXPECT_TRUE(Opaque(0, 5, kOrange ^ 0xFFFFFF));
  Menu("Menu_EditSelection", 9);
  Menu("Menu_EditSelection", 5);
  ASSERT_NE(W().PasteOn, 0);
  Menu("Menu_EffectsSelection", 19);  // Mosaic, through its dialog
  EXPECT_EQ(W().PasteOn, 0);
  ASSERT_TRUE(EffectsWindow());
}

TEST_F(EffectsWindowTest, ShiftLeftWrapsOnlyWhenCtrlWasHeldAsTheMenuOpened) {
  Menu_Effects_Click(true);
  Menu_EffectsSelection_Click(0);
  EXPECT_EQ(EffectGroupName, QStringLiteral("Effects"));
  EXPECT_EQ(EffectCaption, QStringLiteral("Shift Left"));
  EXPECT_TRUE(Opaque(23, 5, kOrange));  // column 0 came round
  Menu_Effects_Click(false);
  Menu_EffectsSelection_Click(0);
  EXPECT_TRUE(Transparent(23, 5));
}

TEST_F(EffectsWindowTest, AClickOnTheStripKeepsThePreviewedEffectAndClosesTheDialog) {
  Menu("mDistort", 14);  // Swirl
  Key(EffectsWindow()->Slider1[1], Qt::Key_PageUp);
  const QImage swirled = W().Pic_Image.Image();
  QWidget* cell = editor_->ImageIcon.at(0);
  const QPointF at(cell->width() / 2.0, cell->height() / 2.0);
  QMouseEvent press(QEvent::MouseButtonPress, at, cell->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(cell, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, cell->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(cell, &release);
  QApplication::processEvents();
  EXPECT_FALSE(EffectsWindow());
  EXPECT_EQ(W().EffectID, -1);
  EXPECT_EQ(W().ImageImageTemp[W().CurIndex].Image(), swirled);
  EXPECT_EQ(W().Pic_Image.Image(), swirled);
}

// A pick from the recent-file list while an effect is previewed: the effect
// stays on the icon it was previewed on, and the open asks before it
// discards it (No keeps it; Yes opens the file).
TEST_F(EffectsWindowTest, APickFromTheRecentListKeepsThePreviewedEffectFirst) {
  const QImage before = W().Pic_Image.Image();
  const int entry = editor_->ComboFileList->findText(Home() + "/empty.ico");
  ASSERT_GE(entry, 0);
  for (const MsgResult answer : {MsgResult::No, MsgResult::Yes}) {
    SCOPED_TRACE(answer == MsgResult::Yes ? "Yes" : "No");
    ScriptedPrompter prompter;
    PrompterScope scope(prompter);
    prompter.answers = {answer};
    Menu("mDistort", 14);  // Swirl
    Key(EffectsWindow()->Slider1[1], Qt::Key_PageUp);
    const QImage swirled = W().Pic_Image.Image();
    ASSERT_NE(swirled, before);
    ChooseFromFileList(*editor_, entry);
    EXPECT_FALSE(EffectsWindow());
    EXPECT_EQ(W().EffectID, -1);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_TRUE(prompter.shown[0].text.endsWith("Discard changes?"));
    EXPECT_EQ(W().ImageImageTemp[W().CurIndex].Image(), W().Pic_Image.Image()) << "the canvas is what is kept";
    EXPECT_EQ(W().Pic_Image.Image() == swirled, answer == MsgResult::No);
    EXPECT_EQ(W().File().Changed != 0, answer == MsgResult::No);
  }
}

// Import from Files keeps a previewed effect as OK does before its Open
// dialog (here cancelled) and leaves no effects dialog behind.
TEST_F(EffectsWindowTest, ImportFromFilesKeepsThePreviewedEffectFirst) {
  Menu("mDistort", 14);  // Swirl
  Key(EffectsWindow()->Slider1[1], Qt::Key_PageUp);
  const QImage swirled = W().Pic_Image.Image();
  Menu("Menu_FileSelection", 7);
  EXPECT_FALSE(EffectsWindow());
  EXPECT_EQ(W().EffectID, -1);
  EXPECT_EQ(W().Pic_Image.Image(), swirled);
  EXPECT_EQ(W().ImageImageTemp[W().CurIndex].Image(), swirled);
}

// An effect's preview dropped, however the dialog goes, leaves no undo level
// that repeats the icon: each Undo after the next edit takes back one change
// the canvas showed.  A Hammer stroke that took a level of its own stays a
// step of the way back.
TEST_F(EffectsWindowTest, AnEffectDroppedLeavesEveryUndoOneVisibleChange) {
  enum class Leave { Cancel, Esc, CloseBox, UndoThenCancel, UndoThenOk, UndoPreviewEsc, AnotherEffect, GradientOptions };
  struct Case {
    const char* array;
    int index;
    int slider;  // the slider a key moves; -1: the Hammer, struck on the canvas
    int strokes;
    Leave leave;
    int undos;
  };
  const Case cases[] = {
      {"mColor", 4, 1, 0, Leave::Cancel, 2},                        // GrayScale: previews at once
      {"mColor", 2, 0, 0, Leave::Esc, 2},                           // Brightness / Contrast: waits for a slider
      {"mColor", 0, 0, 0, Leave::CloseBox, 2},                      // Colorize: three sliders
      {"mDistort", 14, 1, 0, Leave::UndoThenCancel, 2},             // Swirl
      {"mStylize", 9, 1, 0, Leave::UndoThenOk, 2},                  // Solarize: OK keeps the icon as found
      {"Menu_EffectsSelection", 20, 1, 0, Leave::UndoPreviewEsc, 2},  // Add Noise
      {"Menu_EffectsSelection", 14, 1, 0, Leave::AnotherEffect, 2},   // Wave, then Posterize cancelled
      {"Menu_EffectsSelection", 7, 1, 0, Leave::GradientOptions, 2},  // Arbitrary Rotation
      // The Hammer: each stroke keeps a level of what it struck.
      {"Menu_EffectsSelection", 16, -1, 1, Leave::Esc, 4},
      {"Menu_EffectsSelection", 16, -1, 2, Leave::UndoThenCancel, 5},
  };
  DialogGradientRunner() = [](DialogGradient& d) { d.CancelButton->click(); };
  int k = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.array) + " " + std::to_string(c.index) + " case " + std::to_string(k));
    ExpectEveryUndoShowsAChange(
        [&] {
          const QImage before = W().Pic_Image.Image();
          Menu(c.array, c.index);
          Dialog2Window* dialog = EffectsWindow();
          ASSERT_TRUE(dialog);
          for (int s = 0; s < c.strokes; ++s) {
            const QImage was = W().Pic_Image.Image();
            // Down the border of the halves, then up it lower down.
            const int x = 12, y1 = s ? 21 : 8, y2 = s ? 16 : 14;
            Send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, x, y1);
            Send(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, x, y2);
            Send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, x, y2);
            QApplication::processEvents();
            ASSERT_NE(W().Pic_Image.Image(), was) << "stroke " << s;
          }
          QWidget* focus = c.slider >= 0 ? static_cast<QWidget*>(dialog->Slider1[c.slider]) : dialog->OKButton[0];
          if (c.slider >= 0) Key(focus, Qt::Key_PageUp);
          ASSERT_NE(W().Pic_Image.Image(), before);
          switch (c.leave) {
            case Leave::Cancel: dialog->OKButton[1]->click(); break;
            case Leave::Esc: Key(focus, Qt::Key_Escape); break;
            case Leave::CloseBox: dialog->close(); break;
            case Leave::UndoThenCancel:
              dialog->OKButton[2]->click();
              dialog->OKButton[1]->click();
              break;
            case Leave::UndoThenOk:
              dialog->OKButton[2]->click();
              dialog->OKButton[0]->click();
              break;
            case Leave::UndoPreviewEsc:
              dialog->OKButton[2]->click();
              Key(focus, Qt::Key_PageUp);
              ASSERT_NE(W().Pic_Image.Image(), before);
              Key(focus, Qt::Key_Escape);
              break;
            case Leave::AnotherEffect:
              Menu("mStylize", 8);  // Posterize: previews at once
              ASSERT_TRUE(EffectsWindow());
              EffectsWindow()->OKButton[1]->click();
              break;
            case Leave::GradientOptions: Menu("Menu_EffectsSelection", 28); break;
          }
          QApplication::processEvents();
          EXPECT_FALSE(EffectsWindow());
          EXPECT_EQ(W().EffectID, -1);
        },
        c.undos, RGB(10 * ++k, 2, 3));
  }
  DialogGradientRunner() = nullptr;
}

}  // namespace
}  // namespace gly
