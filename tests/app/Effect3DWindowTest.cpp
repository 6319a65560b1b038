// Effects > 3D Effects... through the real main window: the dialog over the
// frozen canvas, Apply showing the shadow on the cover, OK keeping it, Edit >
// Undo taking it back, and the saved icon read by Pillow.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QTabBar>

#include "Outside.h"
#include "ProgramRun.h"
#include "TestSupport.h"
#include "WindowRun.h"
#include "document/CanvasFreeze.h"
#include "document/Workspace.h"
#include "gradient/Effect3D.h"
#include "gradient/forms/Dialog3D.h"
#include "iconfile/CursorFile.h"
#include "iconfile/IconWriter.h"
#include "platform/Dialogs.h"
#include "platform/Prompter.h"
#include "app/SlotSwitch.h"

namespace gly {
namespace {

using namespace gly::test;

constexpr Rgb kRed = RGB(220, 0, 0);

class Effect3DWindow : public testing::Test {
 protected:
  void SetUp() override {
    Prompter::Install(&prompter_);
    Dialogs::Install(&dialogs_);
    editor_ = LoadMainWindow();
    ASSERT_TRUE(editor_);
    // A 32 x 32 icon: a red square 8 .. 23 on transparency.
    Workspace& w = W();
    w.Icon().Width = w.Icon().Height = 32;
    w.Icon().BitCount = 24;
    w.Pic_Image = Picture(32, 32, RGB(0, 0, 0));
    w.Pic_Mask = Picture(32, 32, RGB(255, 255, 255));
    for (int y = 8; y <= 23; ++y)
      for (int x = 8; x <= 23; ++x) {
        w.Pic_Image.SetPixel(x, y, kRed);
        w.Pic_Mask.SetPixel(x, y, 0);
      }
    ASSERT_TRUE(SaveIconFile(Home() + "/square.ico"));
    uint8_t kind = 0;
    ASSERT_TRUE(NowOpenIconFile(Home() + "/", QStringLiteral("square.ico"), kind));
    ActivateIconSlot(true, Home() + "/square.ico");
    QApplication::processEvents();
  }
  void TearDown() override {
    Dialog3DRunner() = nullptr;
    Effect3DFile().Close();
    EndMainWindow(editor_);
    Prompter::Install(nullptr);
    Dialogs::Install(nullptr);
  }
  // The icon saved under `name` and read back by Pillow: "width height",
  // then one line of RGBA words a row.
  static QStringList SavedAndReadByPillow(const QString& name) {
    const QString path = Home() + "/" + name;
    EXPECT_TRUE(SaveIconFile(path));
    QString out;
    EXPECT_EQ(RunReadImage(QStringLiteral("pillow"), path, &out), 0) << out.toStdString();
    return out.split('\n', Qt::SkipEmptyParts);
  }
  // The cover's pixel at the centre of icon pixel (x, y).
  static Rgb Cover(int x, int y) {
    const int z = W().ZoomFactor;
    return FromQRgb(W().Pic_EditP.Image().pixel(x * z + z / 2, y * z + z / 2));
  }

  ScriptedPrompter prompter_;
  ScriptedDialogs dialogs_;
  std::unique_ptr<Editor> editor_;
};

TEST_F(Effect3DWindow, ApplyShowsTheShadowOnTheFrozenCanvasOkKeepsItAndUndoTakesItBack) {
  const Rgb shadow = RGB(144, 144, 144);  // nine shadow samples at the defaults
  bool frozen = false;
  Rgb shownBefore = -1, shownAfter = -1;
  Dialog3DRunner() = [&] {
    Dialog3D d(editor_.get());
    frozen = CanvasFrozen();
    shownBefore = Cover(24, 12);
    d.CheckEff[0]->setChecked(false);  // the shadow alone
    d.ApplyButton->click();
    shownAfter = Cover(24, 12);
    d.Command1->click();
  };
  editor_->Action(QStringLiteral("Menu_EffectsSelection"), 30)->trigger();
  QApplication::processEvents();
  EXPECT_TRUE(frozen);
  EXPECT_FALSE(CanvasFrozen());
  EXPECT_NE(shownBefore, shadow);
  EXPECT_EQ(shownAfter, shadow);
  Workspace& w = W();
  EXPECT_EQ(w.Pic_Image.Point(24, 12), shadow);
  EXPECT_EQ(w.Pic_Mask.Point(24, 12), 0);
  EXPECT_NE(w.File().Changed, 0);

  REQUIRE_OUTSIDE(Outside::Pillow);
  const QStringList lines = SavedAndReadByPillow(QStringLiteral("shadow.ico"));
  ASSERT_EQ(lines.value(0), QStringLiteral("32 32"));
  EXPECT_EQ(lines.value(1 + 12).split(' ').value(24), QStringLiteral("909090ff"));
  EXPECT_EQ(lines.value(1 + 2).split(' ').value(2).right(2), QStringLiteral("00"));

  editor_->Action(QStringLiteral("Menu_EditSelection"), 0)->trigger();
  QApplication::processEvents();
  EXPECT_EQ(w.Pic_Mask.Point(24, 12), RGB(255, 255, 255));
  EXPECT_EQ(w.Pic_Image.Point(12, 12), kRed);
}

// A 32-bit icon: the shadow and the edges the effect paints get their alpha,
// so the saved file holds them as the canvas shows them.  The shadow takes
// the shadow colour with the alpha the transparency and the blur give it,
// so that over the background colour it is the shadow a 24-bit icon gets;
// the edge lines are opaque.
TEST_F(Effect3DWindow, OnA32BitIconTheShadowAndTheEdgesKeepTheirAlphaInTheSavedFile) {
  Workspace& w = W();
  w.Icon().BitCount = 32;
  w.Pic_TempXP = Picture(32, 32, RGB(255, 255, 255));
  for (int y = 8; y <= 23; ++y)
    for (int x = 8; x <= 23; ++x) w.Pic_TempXP.SetPixel(x, y, 0);
  ASSERT_TRUE(SaveIconFile(Home() + "/square32.ico"));
  uint8_t kind = 0;
  ASSERT_TRUE(NowOpenIconFile(Home() + "/", QStringLiteral("square32.ico"), kind));
  ActivateIconSlot(true, Home() + "/square32.ico");
  QApplication::processEvents();
  ASSERT_EQ(w.Icon().BitCount, 32);
  const QImage alphaBefore = w.Pic_TempXP.Image();
  Rgb cover = -1;
  Dialog3DRunner() = [&] {
    Dialog3D d(editor_.get());
    d.ApplyButton->click();  // the defaults: shadow and edges
    cover = Cover(24, 12);
    d.Command1->click();
  };
  editor_->Action(QStringLiteral("Menu_EffectsSelection"), 30)->trigger();
  QApplication::processEvents();
  // Nine shadow samples, transparency 75: black at a quarter of full alpha.
  EXPECT_EQ(w.Pic_Image.Point(24, 12), RGB(0, 0, 0));
  EXPECT_EQ(w.Pic_Mask.Point(24, 12), 0);
  EXPECT_EQ(w.Pic_TempXP.Point(24, 12), RGB(191, 191, 191));
  EXPECT_EQ(w.Pic_Image.Point(12, 12), kRed);
  EXPECT_EQ(cover, W().Pic_Image.Point(24, 12)) << "the frozen canvas shows the colour kept";
  int edges = 0, shadow = 0;
  REQUIRE_OUTSIDE(Outside::Pillow);
  const QStringList lines = SavedAndReadByPillow(QStringLiteral("shadow32.ico"));
  ASSERT_EQ(lines.value(0), QStringLiteral("32 32"));
  for (int y = 0; y < 32; ++y) {
    const QStringList row = lines.value(1 + y).split(' ');
    for (int x = 0; x < 32; ++x) {
      SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
      const uint32_t rgba = row.value(x).toUInt(nullptr, 16);
      const int alpha = rgba & 0xFF;
      const bool opaque = w.Pic_Mask.Point(x, y) == 0;
      // Every pixel the canvas shows is in the file, in the colour shown.
      ASSERT_EQ(alpha > 0, opaque);
      if (!opaque) continue;
      ASSERT_EQ(RGB(rgba >> 24, (rgba >> 16) & 0xFF, (rgba >> 8) & 0xFF), w.Pic_Image.Point(x, y));
      ASSERT_EQ(alpha, 255 - RedOf(w.Pic_TempXP.Point(x, y)));
      if (x >= 8 && x <= 23 && y >= 8 && y <= 23) continue;
      if (alpha == 255) ++edges;
      else if (w.Pic_Image.Point(x, y) == 0) ++shadow;
    }
  }
  EXPECT_GT(edges, 40);
  EXPECT_GT(shadow, 30);
  EXPECT_EQ(lines.value(1 + 12).split(' ').value(24), QStringLiteral("00000040"));
  // The composite channel shows that pixel as the 24-bit shadow is drawn:
  // black at a quarter alpha over the grey of the blend.
  editor_->TabStripXP->setCurrentIndex(2);
  QApplication::processEvents();
  const int z = w.ZoomFactor;
  EXPECT_EQ(FromQRgb(w.Pic_Edit.Image().pixel(24 * z + z / 2, 12 * z + z / 2)), RGB(144, 144, 144));
  editor_->TabStripXP->setCurrentIndex(0);
  QApplication::processEvents();

  // One Edit > Undo takes the colours, the mask and the alpha back.
  editor_->Action(QStringLiteral("Menu_EditSelection"), 0)->trigger();
  QApplication::processEvents();
  EXPECT_EQ(w.Pic_Mask.Point(24, 12), RGB(255, 255, 255));
  EXPECT_EQ(w.Pic_TempXP.Image(), alphaBefore);
}

// Apply (once, or twice with another choice: the second takes the first
// back) and OK keep one edit: the counter counts it at once, as an Undo and
// a Redo afterwards do.
TEST_F(Effect3DWindow, TheUndoCounterShowsTheLevelOfTheEffectKept) {
  for (int applies : {1, 2}) {
    SCOPED_TRACE(applies);
    const std::string before = editor_->LabelUndo[0]->text().toStdString();
    Dialog3DRunner() = [&] {
      Dialog3D d(editor_.get());
      for (int k = 0; k < applies; ++k) {
        if (k > 0) d.CheckEff[0]->click();  // the edges off: Apply again
        d.ApplyButton->click();
      }
      d.Command1->click();
    };
    editor_->Action(QStringLiteral("Menu_EffectsSelection"), 30)->trigger();
    QApplication::processEvents();
    const std::string shown = editor_->LabelUndo[0]->text().toStdString();
    EXPECT_NE(shown, before);
    for (int item : {0, 1}) {
      editor_->Action(QStringLiteral("Menu_EditSelection"), item)->trigger();
      QApplication::processEvents();
    }
    EXPECT_EQ(editor_->LabelUndo[0]->text().toStdString(), shown);
    EXPECT_EQ(editor_->LabelUndo[1]->text().toStdString(), "Redo: 00");
  }
}

}  // namespace
}  // namespace gly
