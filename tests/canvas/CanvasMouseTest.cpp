// The canvas dispatch: where each tool takes its undo level, the stroke's
// own button, the right button and Shift, the Hammer pick mode, the colour
// picker's hand-back, the keys and dropped files, and the real canvas
// widget driven by mouse events.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <memory>
#include <vector>

#include "DrawingKit.h"
#include "app/forms/Editor.h"
#include "colour/ChannelTabs.h"
#include "canvas/forms/CanvasWidgets.h"
#include "commands/EditMenuCommands.h"
#include "commands/ToolPalette.h"
#include "iconfile/IconWriter.h"
#include "platform/Prompter.h"

namespace gly {
namespace {

using namespace test;

class CanvasMouseTest : public testing::Test {
 protected:
  void SetUp() override { StartDrawingRun(16, 16, 24, 8); }
  void TearDown() override { SetEditSelectionHandler(nullptr); }
};

TEST_F(CanvasMouseTest, UndoLevelTakenPerToolOnDownAndUp) {
  struct Case {
    int16_t tool;
    bool moved;
    bool hammer;
    bool atDown, atUp;
  };
  const Case cases[] = {
      {kToolSelection, true, false, false, false},
      {kToolPencil, false, false, true, false},
      {kToolPaintBucket, false, false, false, true},
      {kToolLine, false, false, false, true},
      {kToolRectangle, false, false, false, true},  // a click that draws its box is an edit
      {kToolRectangle, true, false, false, true},
      {kToolFilledRectangle, false, false, false, true},
      {kToolEllipse, false, false, false, false},
      {kToolEllipse, true, false, false, true},
      {kToolFilledEllipse, true, false, false, true},
      {kToolColorPicker, false, false, false, false},
      {kToolEraserCurrent, false, false, true, false},
      {kToolEraserAll, true, false, true, false},
      {kToolText, false, false, true, false},
      {kToolSpray, true, false, true, false},
      {kToolGradient, true, false, false, true},
      {kToolPencil, true, true, true, true},  // Hammer pick mode
      {kToolSelection, false, true, true, true},
  };
  for (const Case& c : cases) {
    StartDrawingRun(16, 16, 24, 8);
    PutPixel(3, 3, kRed);
    KeepPictures();
    ToolClick(c.tool);
    if (c.hammer) W().EffectID = kHammerEffect;
    // Two levels first, so that only an edit since the last level writes one.
    SaveGetUndo(QStringLiteral("SAVE"), false, false);
    W().EditedSinceUndo[0] = kTrue;
    SaveGetUndo(QStringLiteral("SAVE"), false, false);
    W().EditedSinceUndo[0] = kTrue;
    const int start = Level();
    Pic_Edit_MouseDown(1, 0, At(3), At(3));
    const int afterDown = Level();
    if (c.moved) Pic_Edit_MouseMove(1, 0, At(6), At(7));
    W().EditedSinceUndo[0] = kTrue;
    Pic_Edit_MouseUp(1, 0, c.moved ? At(6) : At(3), c.moved ? At(7) : At(3));
    EXPECT_EQ(afterDown - start, c.atDown ? 1 : 0) << "tool " << c.tool << (c.hammer ? " hammer" : "");
    EXPECT_EQ(Level() - afterDown, c.atUp ? 1 : 0) << "tool " << c.tool << (c.hammer ? " hammer" : "");
  }
}

TEST_F(CanvasMouseTest, AStrokeOpensAndClosesOnlyWithItsOwnButton) {
  Workspace& w = W();
  w.CurrentColors[0] = kRed;
  w.CurrentColors[1] = kBlue;
  ToolClick(kToolPencil);
  Pic_Edit_MouseDown(1, 0, At(1), At(1));
  EXPECT_EQ(Stroke().StrokeButton, 1);
  // A second button during the stroke starts nothing and ends nothing.
  Pic_Edit_MouseDown(2, 0, At(2), At(2));
  Pic_Edit_MouseMove(3, 0, At(3), At(3));  // both held: not the stroke's button
  Pic_Edit_MouseUp(2, 0, At(4), At(4));
  EXPECT_EQ(Stroke().StrokeButton, 1);
  EXPECT_FALSE(w.File().Changed);
  Pic_Edit_MouseMove(1, 0, At(5), At(5));
  Pic_Edit_MouseUp(1, 0, At(5), At(5));
  EXPECT_EQ(Stroke().StrokeButton, 0);
  EXPECT_TRUE(w.File().Changed);
  EXPECT_TRUE(Opaque(1, 1, kRed));
  EXPECT_TRUE(Opaque(5, 5, kRed));
  EXPECT_EQ(DrawnPixels(), 2);
  // The middle button draws nothing.
  Click(4, 9, 9);
  EXPECT_TRUE(Transparent(9, 9));
  // The right button draws with the right-button colour.
  Click(2, 9, 9);
  EXPECT_TRUE(Opaque(9, 9, kBlue));
}

TEST_F(CanvasMouseTest, ReleasingAnotherButtonAddsNoColourToThePalette) {
  StartDrawingRun(16, 16, 8, 8);
  Workspace& w = W();
  const Rgb left = RGB(10, 200, 30), right = RGB(200, 10, 130);
  w.CurrentColors[0] = left;
  w.CurrentColors[1] = right;
  w.CurrentColors[3] = kNoColour;
  auto inPalette = [&](Rgb c) {
    for (int k = 0; k < w.Icon().ColorsUsed; ++k)
      if (w.Palette()[18 + k] == c) return true;
    return false;
  };
  w.Icon().ColorsUsed = 1;  // black
  const int used = w.Icon().ColorsUsed;
  ToolClick(kToolPencil);
  Pic_Edit_MouseDown(1, 0, At(1), At(1));
  w.EditedSinceUndo[0] = kFalse;
  Pic_Edit_MouseDown(2, 0, At(2), At(2));
  Pic_Edit_MouseUp(2, 0, At(2), At(2));
  Pic_Edit_MouseDown(4, 0, At(2), At(2));
  Pic_Edit_MouseUp(4, 0, At(2), At(2));
  EXPECT_FALSE(inPalette(right));
  EXPECT_EQ(w.Icon().ColorsUsed, used);
  EXPECT_FALSE(w.EditedSinceUndo[0]);  // no edited mark either
  Pic_Edit_MouseUp(1, 0, At(1), At(1));
  EXPECT_TRUE(inPalette(left));
  EXPECT_FALSE(inPalette(right));
  EXPECT_FALSE(inPalette(kNoColour));
  EXPECT_EQ(w.Icon().ColorsUsed, used + 1);
}

TEST_F(CanvasMouseTest, RightClickWithTheSelectionToolStartsNoSelection) {
  Workspace& w = W();
  ToolClick(kToolSelection);
  Pic_Edit_MouseDown(2, 0, At(2), At(2));
  Pic_Edit_MouseMove(2, 0, At(9), At(9));
  Pic_Edit_MouseUp(2, 0, At(9), At(9));
  EXPECT_FALSE(w.SelActive);
  EXPECT_EQ(Stroke().StrokeButton, 0);
  // The left button drags one out, its corners on grid lines.
  Pic_Edit_MouseDown(1, 0, At(2), At(2));
  Pic_Edit_MouseMove(1, 0, At(8), At(5));
  Pic_Edit_MouseUp(1, 0, At(8), At(5));
  EXPECT_TRUE(w.SelActive);
  EXPECT_EQ(w.SelX1, 24);
  EXPECT_EQ(w.SelY2, 48);
  EXPECT_EQ(w.SelOrgX2, 9);
}

TEST_F(CanvasMouseTest, ShiftMakesShapeDragsSquareAndFreehandIgnoresIt) {
  Workspace& w = W();
  ToolClick(kToolRectangle);
  Pic_Edit_MouseDown(1, 1, At(2), At(2));
  Pic_Edit_MouseMove(1, 1, At(7), At(4));  // 5 right, 2 down
  EXPECT_EQ(w.SelX2 - w.SelX1, 40);
  EXPECT_EQ(w.SelY2 - w.SelY1, 40);
  Pic_Edit_MouseMove(1, 1, At(7), At(2));  // straight right: stays a line
  EXPECT_EQ(w.SelY2, w.SelY1);
  Pic_Edit_MouseUp(1, 1, At(7), At(2));
  EXPECT_EQ(DrawnPixels(), 6);  // the line from (2, 2) to (7, 2)
  w.CurrentColors[0] = kRed;
  ToolClick(kToolPencil);
  Click(1, 4, 4, 1);
  EXPECT_EQ(DrawnPixels(), 7);
}

TEST_F(CanvasMouseTest, HammerModeHammersOncePerClickAndEveryButtonHammers) {
  std::vector<std::pair<int, int>> strokes;
  HammerStroke() = [&](int32_t x, int32_t y, int16_t) { strokes.push_back({x, y}); };
  HammerRadius() = 3;
  Workspace& w = W();
  w.CurrentColors[0] = kRed;
  ToolClick(kToolPencil);
  w.EffectID = kHammerEffect;
  Pic_Edit_MouseDown(1, 0, At(4), At(5));
  EXPECT_EQ(strokes.size(), 1u);
  EXPECT_EQ(DrawnPixels(), 0);  // the pencil does not draw meanwhile
  Pic_Edit_MouseMove(1, 0, At(6), At(5));
  Pic_Edit_MouseUp(1, 0, At(6), At(5));
  EXPECT_EQ(strokes.size(), 2u);
  EXPECT_TRUE(w.File().Changed);
  // The stroke stays open: later moves with its button go on hammering.
  Pic_Edit_MouseMove(1, 0, At(8), At(8));
  EXPECT_EQ(strokes.size(), 3u);
  EXPECT_EQ(strokes.back(), std::make_pair(8, 8));
  // The middle button hammers too, and a tool change ends the mode.
  Pic_Edit_MouseDown(4, 0, At(1), At(1));
  EXPECT_EQ(strokes.size(), 4u);
  ToolClick(kToolPencil);
  EXPECT_EQ(w.EffectID, -1);
  EXPECT_EQ(Stroke().StrokeButton, 0);
}

TEST_F(CanvasMouseTest, ColourPickerTakesTheButtonColourAndHandsBack) {
  StartDrawingRun(16, 16, 32, 8);
  Workspace& w = W();
  PutPixel(2, 2, kGreen);
  w.Pic_TempXP.SetPixel(2, 2, RGB(40, 40, 40));
  SyncXpCopy(2);
  PutPixel(3, 2, kNoColour, true);
  KeepPictures();
  ToolClick(kToolPencil);
  ToolClick(kToolColorPicker);
  Click(2, 2, 2);
  EXPECT_EQ(w.CurrentColors[1], kGreen);
  EXPECT_EQ(w.AlphaDrawColor, RGB(40, 40, 40));
  EXPECT_EQ(w.CurrentTool, kToolPencil);
  EXPECT_FALSE(w.File().Changed);
  // An inverted pixel gives nothing, but the pencil comes back all the same.
  w.CurrentColors[0] = kBlue;
  ToolClick(kToolColorPicker);
  Click(1, 3, 2);
  EXPECT_EQ(w.CurrentColors[0], kBlue);
  EXPECT_EQ(w.CurrentTool, kToolPencil);
  // After the gradient tool the picker stays selected.
  ToolClick(kToolGradient);
  ToolClick(kToolColorPicker);
  Click(1, 2, 2);
  EXPECT_EQ(w.CurrentColors[0], kGreen);
  EXPECT_EQ(w.ColorDialogColor, kGreen);
  EXPECT_EQ(w.CurrentTool, kToolColorPicker);
}

TEST_F(CanvasMouseTest, CtrlXCutsAndDeleteDeletesWhenEnabled) {
  std::vector<int> commands;
  SetEditSelectionHandler([&](int16_t i) { commands.push_back(i); });
  Pic_Edit_KeyDown(88, 0);  // X without Ctrl
  Pic_Edit_KeyDown(17, 2);
  EXPECT_TRUE(Stroke().CtrlDown);
  Pic_Edit_KeyDown(88, 2);
  EXPECT_FALSE(Stroke().CtrlDown);
  Ctl().Item(QStringLiteral("Menu_EditSelection"), 7).Enabled = false;
  Pic_Edit_KeyUp(46, 0);
  Ctl().Item(QStringLiteral("Menu_EditSelection"), 7).Enabled = true;
  Pic_Edit_KeyUp(46, 0);
  EXPECT_EQ(commands, (std::vector<int>{3, 7}));
}

TEST_F(CanvasMouseTest, ClickInsideASelectionOfAnAlphaViewSaysColorChannelOnly) {
  StartDrawingRun(16, 16, 32, 8);
  ScriptedPrompter prompter;
  PrompterScope scope(prompter);
  Workspace& w = W();
  ToolClick(kToolSelection);
  TabStripXP().Select(2);
  w.SelActive = kTrue;
  w.SelX1 = 8, w.SelY1 = 8, w.SelX2 = 64, w.SelY2 = 64;
  Pic_Edit_MouseDown(1, 0, At(3), At(3));
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].text, QStringLiteral("This function only valid in Color Channel."));
  EXPECT_EQ(prompter.shown[0].icon, MsgIcon::Information);
  EXPECT_EQ(TabStripXP().SelectedItem(), 1);
  // The click goes on; the channel switch has dropped the selection, so a
  // new one starts at the click.
  EXPECT_EQ(Stroke().StrokeButton, 1);
  EXPECT_EQ(w.SelX1, 32);
  EXPECT_EQ(w.SelX2, 32);
  Pic_Edit_MouseUp(1, 0, At(3), At(3));
}

// The real canvas widget, driven by mouse events as the window system sends them.
TEST_F(CanvasMouseTest, CanvasWidgetTurnsMouseEventsIntoStrokes) {
  ResetDrawingState();
  test::StartRun();
  CloseIconFileList();
  OpenIconFileList();
  auto editor = std::make_unique<Editor>();
  editor->resize(1100, 860);
  editor->show();
  QApplication::processEvents();
  Workspace& w = W();
  const int z = w.ZoomFactor;
  ASSERT_GE(z, 2);
  ASSERT_EQ(editor->Pic_Edit->size(), QSize(32 * z, 32 * z));
  w.CurrentColors[0] = kRed;
  w.CurrentColors[1] = kBlue;
  editor->ImageDrawtool.at(kToolPencil)->click();
  EXPECT_EQ(w.CurrentTool, kToolPencil);
  // The button's release leaves the crosshair and its click then selects
  // the tool, whose own pointer the canvas shows.
  EXPECT_EQ(editor->Pic_Edit->cursor().shape(), Qt::BitmapCursor);

  auto send = [&](QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, int ix, int iy,
                  Qt::KeyboardModifiers mods = Qt::NoModifier) {
    const QPointF p(ix * z + z / 2.0, iy * z + z / 2.0);
    QMouseEvent e(type, p, editor->Pic_Edit->mapToGlobal(p), button, held, mods);
    QCoreApplication::sendEvent(editor->Pic_Edit, &e);
  };
  send(QEvent::MouseMove, Qt::NoButton, Qt::NoButton, 3, 4);
  EXPECT_EQ(editor->Pic_Edit->cursor().shape(), Qt::BitmapCursor);
  const int before = Level();
  send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, 3, 4);
  EXPECT_EQ(Level(), before + 1);
  send(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, 5, 4);
  send(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, 31, 4);  // the right edge
  // A right press and release during the stroke do nothing.
  send(QEvent::MouseButtonPress, Qt::RightButton, Qt::LeftButton | Qt::RightButton, 8, 8);
  send(QEvent::MouseButtonRelease, Qt::RightButton, Qt::LeftButton, 8, 8);
  send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, 31, 4);
  EXPECT_TRUE(Opaque(3, 4, kRed));
  EXPECT_TRUE(Opaque(5, 4, kRed));
  EXPECT_TRUE(Opaque(31, 4, kRed));
  EXPECT_TRUE(Transparent(8, 8));
  EXPECT_EQ(Stroke().StrokeButton, 0);
  EXPECT_TRUE(w.File().Changed);
  // The canvas picture shows the dab; the status text follows the pointer.
  EXPECT_EQ(w.Pic_Edit.Point(5 * z + 1, 4 * z + 1), kRed);
  EXPECT_EQ(StatusReadouts().LabelXY.Caption, QStringLiteral("31 04"));

  // The right button with Shift held (ignored by the pencil).
  send(QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, 10, 12, Qt::ShiftModifier);
  send(QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, 10, 12, Qt::ShiftModifier);
  EXPECT_TRUE(Opaque(10, 12, kBlue));
  EXPECT_EQ(DrawnPixels(), 4);
  editor.reset();
}

}  // namespace
}  // namespace gly
