// Effects > 3D Effects... through the real main window: the dialog over the
// frozen canvas, Apply showing the shadow on the cover, OK keeping it, Edit >
// Undo taking it back, and the saved icon read by Pillow.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>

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
  const QString path = Home() + "/shadow.ico";
  ASSERT_TRUE(SaveIconFile(path));
  QString out;
  ASSERT_EQ(RunReadImage(QStringLiteral("pillow"), path, &out), 0) << out.toStdString();
  const QStringList lines = out.split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.value(0), QStringLiteral("32 32"));
  EXPECT_EQ(lines.value(1 + 12).split(' ').value(24), QStringLiteral("909090ff"));
  EXPECT_EQ(lines.value(1 + 2).split(' ').value(2).right(2), QStringLiteral("00"));

  editor_->Action(QStringLiteral("Menu_EditSelection"), 0)->trigger();
  QApplication::processEvents();
  EXPECT_EQ(w.Pic_Mask.Point(24, 12), RGB(255, 255, 255));
  EXPECT_EQ(w.Pic_Image.Point(12, 12), kRed);
}

}  // namespace
}  // namespace gly
