// The staging of the filters on the loaded main window's icon: a Style
// filter on a 32-bit icon with its mask and alpha picture, and a one-shot
// filter right after a pencil stroke and after an Undo.  (The Effects and
// Filters menus that run them come with the effects dialog.)
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <memory>

#include "../canvas/EmptyIconWindow.h"
#include "app/SlotSwitch.h"
#include "app/forms/Editor.h"
#include "canvas/forms/CanvasWidgets.h"
#include "effects/FilterStaging.h"
#include "iconfile/CursorFile.h"
#include "iconfile/IconWriter.h"
#include "platform/PictureControl.h"

namespace gly {
namespace {

using namespace test;

constexpr Rgb kGrey = RGB(40, 40, 40);

class FilterWindowTest : public EmptyIconWindow {
 protected:
  void SetUp() override {
    EmptyIconWindow::SetUp();
    FilterReshapes = false;
    MaskFilterCode = 0;
  }
  void Dot(int x, int y) {
    Send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, x, y);
    Send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, x, y);
  }
};

TEST_F(FilterWindowTest, AStyleFilterOnA32BitIconMovesPictureMaskAndAlphaTogether) {
  Workspace& w = W();
  w.AlphaDrawColor = RGB(30, 30, 30);
  PutPixel(23, 23, kRed);
  PutPixel(12, 12, kGreen);
  w.Pic_TempXP.SetPixel(23, 23, kGrey);
  w.Pic_TempXP.SetPixel(12, 12, kGrey);
  KeepPictures();
  const int level = Level();
  // Stretch UpLeft: (23, 23) stays, (12, 12) goes to (17, 17).
  FilterReshapes = true;
  MaskFilterCode = 217;
  ASSERT_TRUE(RunOneShotFilter(FilterMethod::StretchUpLeft, {}, QStringLiteral("Style")));
  EXPECT_TRUE(Opaque(23, 23, kRed));
  EXPECT_TRUE(Opaque(17, 17, kGreen));
  EXPECT_TRUE(Transparent(12, 12));
  EXPECT_EQ(DrawnPixels(), 2);
  // The alpha picture: kept where the colour stayed, the drawing grey where
  // a colour arrived, fully transparent elsewhere.
  EXPECT_EQ(w.Pic_TempXP.Point(23, 23), kGrey);
  EXPECT_EQ(w.Pic_TempXP.Point(17, 17), RGB(30, 30, 30));
  EXPECT_EQ(w.Pic_TempXP.Point(12, 12), kWhite);
  // One undo level, the icon changed, its stores the result.
  EXPECT_EQ(Level(), level + 1);
  EXPECT_NE(w.File().Changed, 0);
  EXPECT_EQ(w.ImageImageTemp[w.CurIndex].Image(), w.Pic_Image.Image());
  EXPECT_EQ(w.EffectID, -1);
  EXPECT_FALSE(FilterReshapes);
}

TEST_F(FilterWindowTest, AOneShotFilterKeepsWhatTheIconShowedAfterAStrokeAndAfterUndo) {
  editor_->ImageDrawtool.at(kToolPencil)->click();
  ASSERT_EQ(W().CurrentTool, kToolPencil);
  Dot(3, 3);
  const Rgb drawn = W().Pic_Image.Point(3, 3);
  ASSERT_EQ(W().Pic_Mask.Point(3, 3), kBlack);
  ASSERT_TRUE(RunOneShotFilter(FilterMethod::Invert, {}, QStringLiteral("Color")));
  EXPECT_TRUE(Opaque(3, 3, drawn ^ 0xFFFFFF));
  EXPECT_EQ(DrawnPixels(), 1);
  // Another dot, then Undo takes it back; the filter sees the icon as the
  // Undo left it.
  Dot(5, 5);
  ASSERT_EQ(DrawnPixels(), 2);
  editor_->Action(QStringLiteral("Menu_EditSelection"), 0)->trigger();
  ASSERT_EQ(DrawnPixels(), 1);
  ASSERT_TRUE(RunOneShotFilter(FilterMethod::Invert, {}, QStringLiteral("Color")));
  EXPECT_TRUE(Opaque(3, 3, drawn));
  EXPECT_TRUE(Transparent(5, 5));
  EXPECT_EQ(DrawnPixels(), 1);
}

}  // namespace
}  // namespace gly
