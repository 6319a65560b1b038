// The colour picker on the canvas and from another open icon, and the
// coordinate texts of the status area during drags.
#include <gtest/gtest.h>

#include <QFontMetrics>

#include "DrawingKit.h"
#include "app/Strip.h"
#include "colour/RgbSliders.h"
#include "commands/ClikTool.h"
#include "document/StripState.h"
#include "platform/ScreenMetrics.h"

namespace gly {
namespace {

using namespace test;

class PickerStatusTest : public testing::Test {
 protected:
  void SetUp() override { StartDrawingRun(16, 16, 32, 8); }
};

TEST_F(PickerStatusTest, PickerTakesOpaqueColoursAndHandsBackToTheToolBefore) {
  struct Case {
    const char* what;
    int16_t before;  // the tool selected before the picker (-1: the picker twice)
    int16_t button;
    int x;           // 0 opaque green, 1 transparent, 2 inverted
    bool picked;
    int16_t after;
  };
  const Case cases[] = {
      {"left after the pencil", kToolPencil, 1, 0, true, kToolPencil},
      {"right after the line", kToolLine, 2, 0, true, kToolLine},
      {"transparent pixel: nothing, but back to the pencil", kToolPencil, 1, 1, false, kToolPencil},
      {"inverted pixel: nothing", kToolFilledEllipse, 2, 2, false, kToolFilledEllipse},
      {"after the gradient tool the picker stays", kToolGradient, 1, 0, true, kToolColorPicker},
      {"after the picker itself it stays", -1, 1, 0, true, kToolColorPicker},
      {"after the selection tool it stays", kToolSelection, 1, 0, true, kToolColorPicker},
  };
  for (const Case& c : cases) {
    StartDrawingRun(16, 16, 32, 8);
    Workspace& w = W();
    PutPixel(0, 0, kGreen);
    w.Pic_TempXP.SetPixel(0, 0, RGB(90, 90, 90));
    SyncXpCopy(2);
    PutPixel(2, 0, kNoColour, true);
    KeepPictures();
    w.CurrentColors[0] = w.CurrentColors[1] = kBlue;
    w.AlphaDrawColor = 0;
    w.ColorDialogColor = kBlue;
    ToolClick(c.before < 0 ? kToolColorPicker : c.before);
    ToolClick(kToolColorPicker);
    const int level = Level();
    Click(c.button, c.x, 0);
    EXPECT_EQ(w.CurrentColors[c.button - 1], c.picked ? kGreen : kBlue) << c.what;
    EXPECT_EQ(w.CurrentColors[2 - c.button], kBlue) << c.what;
    // Only the left button's pick becomes the colour dialog's colour.
    EXPECT_EQ(w.ColorDialogColor, c.picked && c.button == 1 ? kGreen : kBlue) << c.what;
    // On a 32-bit icon either button takes the pixel's alpha.
    EXPECT_EQ(w.AlphaDrawColor, c.picked ? RGB(90, 90, 90) : 0) << c.what;
    if (c.picked) EXPECT_EQ(SliderGroup().SliderRGB[4], 90) << c.what;
    EXPECT_EQ(w.CurrentTool, c.after) << c.what;
    EXPECT_EQ(Level(), level) << c.what;
    EXPECT_FALSE(w.File().Changed) << c.what;
  }
}

// Slot 1 holds a 16 x 16 icon; a click on its strip cell at icon pixel
// (x, y) with the pick-from-other-icons box ticked.
void PickFromSlot1(int16_t button, int x, int y) {
  const ScreenMetrics m = ScreenMetrics::Current();
  // The cell shows the icon at 32 pixels: pixel p lies at (p + 1) * 2 cell
  // pixels, in twips.
  const float tx = static_cast<float>((x + 1) * 2 * m.twipsPerPixelX);
  const float ty = static_cast<float>((y + 1) * 2 * m.twipsPerPixelY);
  StripFlags().CheckColorPicker = 1;
  ImageIcon_MouseDown(1, button, 0, tx, ty);
}

TEST_F(PickerStatusTest, PickFromAnotherIconTakesOpaquePixelsOnly) {
  StartDrawingRun(24, 24, 24, 8);
  Workspace& w = W();
  w.IconInfo[2].Width = w.IconInfo[2].Height = 16;
  w.ImageImageTemp[1] = Picture(16, 16, kBlack);
  w.ImageMaskTemp[1] = Picture(16, 16, kWhite);
  w.ImageImageTemp[1].SetPixel(5, 7, kGreen);
  w.ImageMaskTemp[1].SetPixel(5, 7, kBlack);
  w.CurrentColors[0] = w.CurrentColors[1] = kBlue;
  w.ColorDialogColor = kBlue;
  SliderGroup().SliderRGB[0] = 11;
  const int slot = w.CurIndex;

  PickFromSlot1(2, 4, 7);  // transparent
  EXPECT_EQ(w.CurrentColors[1], kBlue);
  EXPECT_EQ(w.ColorDialogColor, kBlue);

  PickFromSlot1(2, 5, 7);
  EXPECT_EQ(w.CurrentColors[1], kGreen);
  EXPECT_EQ(w.ColorDialogColor, kGreen);
  EXPECT_EQ(w.CurrentColors[0], kBlue);
  EXPECT_EQ(SliderGroup().SliderRGB[0], 11);  // the right button leaves the sliders
  // The current slot stays, and its scratch pictures are back at its size.
  EXPECT_EQ(w.CurIndex, slot);
  EXPECT_EQ(w.Pic_TempImage.Width(), 24);
  EXPECT_EQ(w.Pic_TempMask.Height(), 24);

  PickFromSlot1(1, 5, 7);
  EXPECT_EQ(w.CurrentColors[0], kGreen);
}

// The drag labels as a drag of `tool` from icon pixel (x1, y1) to (x2, y2)
// leaves them.
void DragWith(int16_t tool, int x1, int y1, int x2, int y2) {
  ToolClick(tool);
  Pic_Edit_MouseDown(1, 0, At(x1), At(y1));
  // The texts are written before each move's drag step: the selection's
  // size shows the marquee of the move before.
  Pic_Edit_MouseMove(1, 0, At(x2), At(y2));
  Pic_Edit_MouseMove(1, 0, At(x2), At(y2));
}

TEST_F(PickerStatusTest, DragTextsPerTool) {
  struct Case {
    int16_t tool;
    int x1, y1, x2, y2;
    const char* ends;
    const char* size;  // nullptr: LabeldXY(1) hidden
  };
  const Case cases[] = {
      {kToolRectangle, 2, 2, 5, 9, "(2,2) - (5,9)", "[4 x 8]"},
      {kToolFilledRectangle, 5, 9, 2, 2, "(5,9) - (2,2)", "[4 x 8]"},
      {kToolLine, 1, 10, 12, 3, "(1,10) - (12,3)", nullptr},
      {kToolEllipse, 0, 0, 15, 15, "(0,0) - (15,15)", nullptr},
      {kToolFilledEllipse, 3, 3, 3, 3, "(3,3) - (3,3)", nullptr},
      {kToolGradient, 4, 4, 9, 5, "(4,4) - (9,5)", nullptr},
      // The selection snaps to the nearest grid line (a cell's centre goes
      // up): from line 3 to the lines 6 and 10.
      {kToolSelection, 2, 2, 5, 9, "(3,3) - (5,9)", "[3 x 7]"},
  };
  const int width = static_cast<int>(Ctl().Pic_StatusArea.Width);
  const int height = static_cast<int>(Ctl().Pic_StatusArea.Height);
  const QFontMetrics fm(StatusLabelFont());
  for (const Case& c : cases) {
    StartDrawingRun(16, 16, 24, 8);
    DragWith(c.tool, c.x1, c.y1, c.x2, c.y2);
    const StatusReadoutState& s = StatusReadouts();
    EXPECT_EQ(s.LabelXY.Caption, QStringLiteral("%1 %2").arg(c.x2, 2, 10, QLatin1Char('0')).arg(c.y2, 2, 10, QLatin1Char('0')));
    EXPECT_TRUE(s.LabeldXY[0].Visible) << c.tool;
    EXPECT_EQ(s.LabeldXY[0].Caption, QString::fromUtf8(c.ends)) << c.tool;
    EXPECT_EQ(s.LabeldXY[0].Top, height - 40);
    const int w0 = fm.horizontalAdvance(s.LabeldXY[0].Caption);
    EXPECT_EQ(s.LabeldXY[0].Width, w0);
    EXPECT_NEAR(s.LabeldXY[0].Left, (width - w0) / 2.0 - 5, 0.5) << c.tool;
    EXPECT_EQ(s.LabeldXY[1].Visible, c.size != nullptr) << c.tool;
    if (c.size) {
      EXPECT_EQ(s.LabeldXY[1].Caption, QString::fromUtf8(c.size)) << c.tool;
      EXPECT_EQ(s.LabeldXY[1].Top, height - 20);
      EXPECT_NEAR(s.LabeldXY[1].Left, (width - fm.horizontalAdvance(s.LabeldXY[1].Caption)) / 2.0 - 5, 0.5);
    }
    // The texts stay after the mouse-up, until a command hides them.
    Pic_Edit_MouseUp(1, 0, At(c.x2), At(c.y2));
    EXPECT_EQ(StatusReadouts().LabeldXY[0].Caption, QString::fromUtf8(c.ends)) << c.tool;
    EXPECT_TRUE(StatusReadouts().LabeldXY[0].Visible);
    ClikTool(QString());
    EXPECT_FALSE(StatusReadouts().LabeldXY[0].Visible);
    EXPECT_FALSE(StatusReadouts().LabeldXY[1].Visible);
  }
}

TEST_F(PickerStatusTest, PositionTextAndNoDragTextsOutsideADrag) {
  ShowStatusXY(3, 12);
  EXPECT_EQ(StatusReadouts().LabelXY.Caption, QStringLiteral("03 12"));
  ShowStatusXY(-4, 120);
  EXPECT_EQ(StatusReadouts().LabelXY.Caption, QStringLiteral("04 120"));
  // A pencil stroke and a plain pointer move write no drag texts, and the
  // pencil's mouse-down shows no drag labels.
  ToolClick(kToolPencil);
  Pic_Edit_MouseDown(1, 0, At(2), At(2));
  Pic_Edit_MouseMove(1, 0, At(6), At(6));
  EXPECT_FALSE(StatusReadouts().LabeldXY[0].Visible);
  EXPECT_TRUE(StatusReadouts().LabeldXY[0].Caption.isEmpty());
  Pic_Edit_MouseUp(1, 0, At(6), At(6));
  ToolClick(kToolRectangle);
  Pic_Edit_MouseMove(0, 0, At(7), At(8));
  EXPECT_TRUE(StatusReadouts().LabeldXY[0].Caption.isEmpty());
  EXPECT_EQ(StatusReadouts().LabelXY.Caption, QStringLiteral("07 08"));
}

}  // namespace
}  // namespace gly
