// The two gradient dialogs reached from the real main window's Effects menu,
// answered through their runners, and what the tools then draw.
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <set>

#include "../canvas/EmptyIconWindow.h"
#include "Outside.h"
#include "canvas/TextPlacement.h"
#include "canvas/ToolModel.h"
#include "canvas/FloatingBlock.h"
#include "colour/Alpha.h"
#include "document/CanvasFreeze.h"
#include "document/Workspace.h"
#include "effects/EffectsDialogState.h"
#include "effects/forms/Dialog2.h"
#include "gradient/Effect3D.h"
#include "gradient/GradientColor.h"
#include "gradient/forms/Dialog3D.h"
#include "gradient/forms/DialogGradient.h"
#include "gradient/forms/DialogText.h"
#include "iconfile/IconWriter.h"
#include "platform/Dialogs.h"
#include "platform/Prompter.h"

namespace gly::test {
namespace {

constexpr Rgb kRed = RGB(255, 0, 0), kGreen = RGB(0, 255, 0), kBlue = RGB(0, 0, 255);
constexpr Rgb kTextColour = RGB(0, 160, 0);

class GradientWindowTest : public EmptyIconWindow {
 protected:
  void TearDown() override {
    DialogGradientRunner() = nullptr;
    DialogTextRunner() = nullptr;
    EmptyIconWindow::TearDown();
  }
  void Effects(int item) { editor_->Action(QStringLiteral("Menu_EffectsSelection"), item)->trigger(); }
  // The slots of a dialog set to these colours, the others off.
  template <class D>
  static void Slots(D& d, const std::vector<int>& listEntries) {
    d.Combo1->setCurrentIndex(10);
    for (size_t k = 0; k < listEntries.size(); ++k) {
      d.Image1_Click(static_cast<int>(k));
      d.List1_Click(listEntries[k]);
    }
    for (int k = 7; k >= 0; --k) d.CheckColor[static_cast<size_t>(k)]->setChecked(k < static_cast<int>(listEntries.size()));
  }
  // Places "Hi" with the text tool and commits it: the pixels that changed.
  std::vector<QPoint> PlaceAndCommit() {
    const QImage before = W().Pic_Mask.Image();
    Send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, 2, 2);
    Send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, 2, 2);
    EXPECT_EQ(TextBlockState, 1);
    editor_->ImageDrawtool.at(kToolPencil)->click();
    EXPECT_EQ(TextBlockState, 0);
    std::vector<QPoint> text;
    for (int y = 0; y < W().Pic_Mask.Height(); ++y)
      for (int x = 0; x < W().Pic_Mask.Width(); ++x)
        if (QColor(W().Pic_Mask.Image().pixel(x, y)) != QColor(before.pixel(x, y))) text.emplace_back(x, y);
    return text;
  }
  void TextOptions(int xOffset) {
    W().CurrentColors[0] = kTextColour;
    DialogTextRunner() = [xOffset](DialogText& d) {
      d.TextInput->setText(QStringLiteral("Hi"));
      d.CheckGrad->setChecked(true);
      Slots(d, {4, 6});  // red into blue
      d.TextGrad[0]->setText(QString::number(xOffset));
      d.OKButton->click();
    };
    Effects(32);
    EXPECT_EQ(W().CurrentTool, kToolText);
    EXPECT_FALSE(W().ModalFormOpen);
  }

  ScriptedPrompter prompter;
  PrompterScope prompterScope{prompter};
  ScriptedDialogs dialogs;
  DialogsScope dialogsScope{dialogs};
};

TEST_F(GradientWindowTest, GradientOptionsChosenThenTheToolDrawsThem) {
  bool shown = false;
  DialogGradientRunner() = [&shown](DialogGradient& d) {
    shown = d.windowTitle() == QLatin1String("Gradient Options") && W().ModalFormOpen;
    Slots(d, {4, 5, 6});
    d.OptionGrad[4]->setChecked(true);
    d.OKButton->click();
  };
  Effects(28);
  ASSERT_TRUE(shown);
  EXPECT_TRUE(prompter.shown.empty());
  EXPECT_EQ(W().CurrentTool, kToolGradient);
  EXPECT_EQ(editor_->ImageDrawtool.at(kToolGradient)->property("gradStyle").toInt(), 4);
  Send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, 1, 1);
  Send(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, 21, 21);
  Send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, 21, 21);
  std::set<Rgb> colours;
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 24; ++x)
      if (W().Pic_Mask.Point(x, y) == 0) colours.insert(W().Pic_Image.Point(x, y));
  // Filled radial: red outside, through green towards blue in the middle
  // (ten rings do not reach the last colour itself).
  EXPECT_EQ(W().Pic_Image.Point(11, 1), kRed);
  EXPECT_TRUE(colours.count(kGreen));
  const Rgb middle = W().Pic_Image.Point(11, 11);
  EXPECT_GT(BlueOf(middle), 128);
  EXPECT_EQ(RedOf(middle), 0);
  EXPECT_GT(colours.size(), 6u);
}

// The group of the current colours draws with the mouse buttons' colours
// of the moment: reopened after they changed, Gradient Options shows them
// in its first two swatches and its strip, and the tool draws them.
TEST_F(GradientWindowTest, TheCurrentColoursGroupShowsTheColoursItDraws) {
  W().CurrentColors[0] = kRed;
  W().CurrentColors[1] = kBlue;
  DialogGradientRunner() = [](DialogGradient& d) {
    d.Combo1->setCurrentIndex(0);
    for (int k = 7; k >= 0; --k) d.CheckColor[static_cast<size_t>(k)]->setChecked(k < 2);
    d.OptionGrad[0]->setChecked(true);
    d.OKButton->click();
  };
  Effects(28);
  ASSERT_EQ(GradientColor().Group, 0);

  W().CurrentColors[0] = kGreen;
  W().CurrentColors[1] = RGB(255, 255, 0);
  std::vector<Rgb> swatches, strip;
  DialogGradientRunner() = [&](DialogGradient& d) {
    for (int k = 0; k < 2; ++k) {
      swatches.push_back(d.SwatchColour(k));
      swatches.push_back(FromQRgb(d.LabelColor[static_cast<size_t>(k)]->palette().color(QPalette::Window).rgb()));
    }
    const QImage shown = d.PicturePrv->pixmap().toImage();
    strip = {FromQRgb(shown.pixel(0, 5)), FromQRgb(shown.pixel(shown.width() - 1, 5))};
    d.OKButton->click();
  };
  Effects(28);
  EXPECT_EQ(swatches, (std::vector<Rgb>{kGreen, kGreen, RGB(255, 255, 0), RGB(255, 255, 0)}));
  ASSERT_EQ(strip.size(), 2u);
  EXPECT_EQ(strip[0], kGreen);
  EXPECT_GT(RedOf(strip[1]), 200);
  Send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, 1, 5);
  Send(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, 21, 5);
  Send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, 21, 5);
  EXPECT_EQ(W().Pic_Image.Point(1, 5), kGreen);
}

// Gradient Options and Text Options run the Effects menu's own first
// steps: an open effects dialog closes with its preview dropped and no
// effect pending, and a floating block lands before their dialog opens,
// which stands over the frozen canvas.
TEST_F(GradientWindowTest, GradientAndTextOptionsCloseTheEffectsDialogAndLandAFloatingBlockFirst) {
  auto menu = [&](const char* array, int index) {
    editor_->Action(QString::fromUtf8(array), index)->trigger();
    QApplication::processEvents();
  };
  for (const int item : {28, 32}) {
    SCOPED_TRACE(item);
    for (int y = 0; y < 24; ++y)
      for (int x = 0; x < 24; ++x) PutPixel(x, y, (x / 3 + y / 3) % 2 ? kRed : kBlue);
    W().Pic_TempXP = Picture(24, 24, kBlack);
    SyncXpCopy(2);
    KeepPictures();
    const QImage icon = W().Pic_Image.Image();
    menu("mOutline", 0);  // Blur: its preview shows at once
    ASSERT_TRUE(EffectsWindow());
    ASSERT_NE(W().Pic_Image.Image(), icon);
    struct Seen {
      bool shown = false, effectsDialog = true, floating = true, frozen = false;
      int effect = 0;
      QImage image;
    } seen;
    auto look = [&seen] {
      seen.shown = true;
      seen.effectsDialog = EffectsWindow() != nullptr || EffectsDialogVisible();
      seen.effect = W().EffectID;
      seen.image = W().Pic_Image.Image();
      seen.floating = W().PasteOn != 0 || W().SelMoving != 0;
      seen.frozen = CanvasFrozen();
    };
    if (item == 28) DialogGradientRunner() = [&look](DialogGradient& d) { look(); d.CancelButton->click(); };
    else DialogTextRunner() = [&look](DialogText& d) { look(); d.CancelButton->click(); };
    Effects(item);
    ASSERT_TRUE(seen.shown);
    EXPECT_FALSE(seen.effectsDialog);
    EXPECT_EQ(seen.effect, -1);
    EXPECT_EQ(seen.image, icon);
    EXPECT_TRUE(seen.frozen);
    EXPECT_FALSE(CanvasFrozen());
    EXPECT_EQ(W().Pic_Image.Image(), icon);

    // A copy of the whole icon pasted over the icon cleared: it floats
    // until the command lands it.
    menu("Menu_EditSelection", 9);  // Select All
    menu("Menu_EditSelection", 4);  // Copy
    menu("Menu_EditSelection", 7);  // Delete
    ASSERT_TRUE(Transparent(0, 0));
    menu("Menu_EditSelection", 5);  // Paste
    ASSERT_NE(W().PasteOn, 0);
    seen = Seen{};
    Effects(item);
    ASSERT_TRUE(seen.shown);
    EXPECT_FALSE(seen.floating);
    EXPECT_EQ(seen.image, icon);
    EXPECT_TRUE(Opaque(0, 0, kBlue));
    EXPECT_EQ(W().Pic_Image.Image(), icon);
  }
}

// Esc in the gradient, text and 3D dialogs is their Cancel: the icon, its
// alpha and the settings are as before, no dialog or frozen canvas is left
// and the tool stays; the 3D dialog takes back a try already applied.
TEST_F(GradientWindowTest, EscInTheGradientTextAnd3DDialogsLeavesNothingHalfApplied) {
  for (int y = 6; y <= 17; ++y)
    for (int x = 6; x <= 17; ++x) {
      PutPixel(x, y, kRed);
      W().Pic_TempXP.SetPixel(x, y, kBlack);
    }
  SyncXpCopy(2);
  KeepPictures();
  editor_->ImageDrawtool.at(kToolPencil)->click();
  auto esc = [](QWidget& d) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&d, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&d, &release);
  };
  auto settings = [] {
    QList<QVariant> v;
    const GradientColorRecord& g = GradientColor();
    const TextGradientColorRecord& t = TextGradientColor();
    for (int k = 0; k < 8; ++k) v << g.Colors[k] << g.ColorUsed[k] << t.Colors[k] << t.ColorUsed[k];
    v << g.Style << g.FillArea << t.Style << t.GradientOn << t.OffsetX;
    return v;
  };
  for (const int item : {28, 32, 30}) {
    SCOPED_TRACE(item);
    const QImage image = W().Pic_Image.Image(), mask = W().Pic_Mask.Image(), alpha = W().Pic_TempXP.Image();
    const QList<QVariant> before = settings();
    bool changed = false, rejected = false;
    if (item == 28) {
      DialogGradientRunner() = [&](DialogGradient& d) {
        Slots(d, {4, 5, 6});
        d.OptionGrad[4]->setChecked(true);
        changed = settings() != before;
        esc(d);
        rejected = d.result() == QDialog::Rejected;
      };
    } else if (item == 32) {
      DialogTextRunner() = [&](DialogText& d) {
        d.TextInput->setText(QStringLiteral("Hi"));
        d.CheckGrad->setChecked(true);
        Slots(d, {4, 6});
        changed = settings() != before;
        esc(d);
        rejected = d.result() == QDialog::Rejected;
      };
    } else {
      Dialog3DRunner() = [&] {
        Dialog3D d(editor_.get());
        d.ApplyButton->click();
        changed = W().Pic_Image.Image() != image && W().Pic_TempXP.Image() != alpha;
        esc(d);
        rejected = d.result() == QDialog::Rejected;
      };
    }
    Effects(item);
    QApplication::processEvents();
    EXPECT_TRUE(changed) << "the dialog had something to take back";
    EXPECT_TRUE(rejected);
    EXPECT_EQ(W().Pic_Image.Image(), image);
    EXPECT_EQ(W().Pic_Mask.Image(), mask);
    EXPECT_EQ(W().Pic_TempXP.Image(), alpha);
    EXPECT_EQ(W().Imag_XpCopy[1].Image(), alpha);
    EXPECT_EQ(W().ImageImageTemp[W().CurIndex].Image(), image);
    EXPECT_EQ(settings(), before);
    EXPECT_EQ(W().CurrentTool, kToolPencil);
    EXPECT_FALSE(W().ModalFormOpen);
    EXPECT_FALSE(CanvasFrozen());
    Dialog3DRunner() = nullptr;
  }
}

TEST_F(GradientWindowTest, TextOptionsGiveTheTextTheRampAndPillowReadsIt) {
  TextOptions(0);
  const QImage before = W().Pic_Image.Image();
  const std::vector<QPoint> text = PlaceAndCommit();
  ASSERT_GT(text.size(), 15u);
  std::set<Rgb> seen;
  for (const QPoint& p : text) {
    const Rgb c = W().Pic_Image.Point(p.x(), p.y());
    seen.insert(c);
    ASSERT_EQ(GreenOf(c), 0) << p.x() << "," << p.y();
    ASSERT_NEAR(RedOf(c) + BlueOf(c), 255, 1) << p.x() << "," << p.y();
  }
  EXPECT_GT(seen.size(), 3u) << "a ramp, not one colour";
  // Every other pixel as it was.
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 24; ++x)
      if (std::find(text.begin(), text.end(), QPoint(x, y)) == text.end())
        ASSERT_EQ(W().Pic_Image.Image().pixel(x, y), before.pixel(x, y)) << x << "," << y;

  REQUIRE_OUTSIDE(Outside::Pillow);
  const QString path = Home() + "/text.ico";
  ASSERT_TRUE(SaveIconFile(path));
  QString out;
  ASSERT_EQ(RunReadImage(QStringLiteral("pillow"), path, &out), 0);
  const QStringList lines = out.split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.value(0), QStringLiteral("24 24"));
  for (const QPoint& p : text) {
    const uint32_t rgba = lines.value(p.y() + 1).split(' ').value(p.x()).toUInt(nullptr, 16);
    EXPECT_EQ(RGB(rgba >> 24, (rgba >> 16) & 0xFF, (rgba >> 8) & 0xFF), W().Pic_Image.Point(p.x(), p.y()));
    EXPECT_EQ(rgba & 0xFF, 0xFFu);
  }
}

TEST_F(GradientWindowTest, AnOffsetGradientNeverTurnsTheTextBlack) {
  TextOptions(6);
  const std::vector<QPoint> text = PlaceAndCommit();
  ASSERT_GT(text.size(), 15u);
  int kept = 0;
  for (const QPoint& p : text) {
    const Rgb c = W().Pic_Image.Point(p.x(), p.y());
    ASSERT_NE(c, RGB(0, 0, 0)) << p.x() << "," << p.y();
    kept += c == kTextColour;
  }
  EXPECT_GT(kept, 0) << "the pixels past the gradient keep the text colour";
}

// Cancel in the gradient, text and 3D dialogs, and a 3D dialog closed with
// nothing left applied, take no undo level that repeats the icon: each Undo
// after the next edit takes back one change the canvas showed.  A second
// Apply is taken back by Cancel like the first.
TEST_F(GradientWindowTest, TheGradientTextAnd3DDialogsLeftWithNothingAppliedLeaveEveryUndoAChange) {
  for (int y = 6; y <= 17; ++y)
    for (int x = 6; x <= 17; ++x) PutPixel(x, y, kRed);
  KeepPictures();
  MarkEditedSinceUndo();
  enum Step { kApply, kChange, kUndo, kOk, kCancel };
  struct Case {
    int item;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {28, {kCancel}},
      {32, {kCancel}},
      {30, {kCancel}},
      {30, {kOk}},
      {30, {kApply, kCancel}},
      {30, {kApply, kChange, kApply, kCancel}},
      {30, {kApply, kUndo, kOk}},
  };
  DialogGradientRunner() = [](DialogGradient& d) {
    Slots(d, {4, 5, 6});
    d.CancelButton->click();
  };
  DialogTextRunner() = [](DialogText& d) {
    d.TextInput->setText(QStringLiteral("Hi"));
    d.CancelButton->click();
  };
  int k = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE("case " + std::to_string(k));
    Dialog3DRunner() = [&] {
      Dialog3D d(editor_.get());
      const QImage found = W().Pic_Image.Image();
      for (const Step s : c.steps) {
        switch (s) {
          case kApply:
            d.ApplyButton->click();
            EXPECT_NE(W().Pic_Image.Image(), found) << "Apply shows the effect";
            break;
          case kChange: d.TextShadow[0]->setText(QStringLiteral("3")); break;
          case kUndo: d.CommandUndo->click(); break;
          case kOk: d.Command1->click(); break;
          case kCancel: d.CancelButton->click(); break;
        }
      }
    };
    ExpectEveryUndoShowsAChange(
        [&] {
          Effects(c.item);
          QApplication::processEvents();
          EXPECT_FALSE(W().ModalFormOpen);
        },
        2, RGB(10 * ++k, 2, 3));
  }
  Dialog3DRunner() = nullptr;
}

}  // namespace
}  // namespace gly::test
