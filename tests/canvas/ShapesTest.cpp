// Line, Rectangle, Filled Rectangle, Ellipse and Filled Ellipse through the
// canvas handlers: the shapes' edge cases, the alpha of 32-bit icons, the
// redraw rectangle of wide pens, the inverting rubber band, the Rectangle
// click's undo level, and small golden images of wide pens and ellipses.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>

#include "DrawingKit.h"
#include "commands/EditMenuCommands.h"

namespace gly {
namespace {

using namespace test;

class ShapesTest : public testing::Test {
 protected:
  void SetUp() override { StartDrawingRun(16, 16, 24, 8); }
  void Use(int16_t tool, int16_t pen) {
    ToolClick(tool);
    W().PenSize = pen;
    W().CurrentColors[0] = kRed;
  }
};

// A drag from icon pixel (x1, y1) to (x2, y2) with one move.
void Drag(int x1, int y1, int x2, int y2, int16_t shift = 0, int16_t button = 1) {
  Pic_Edit_MouseDown(button, shift, At(x1), At(y1));
  Pic_Edit_MouseMove(button, shift, At(x2), At(y2));
  Pic_Edit_MouseUp(button, shift, At(x2), At(y2));
}

// The icon as rows: 'r' opaque red, '.' transparent, '?' anything else.
std::vector<std::string> Rows() {
  const Workspace& w = W();
  std::vector<std::string> rows;
  for (int y = 0; y < w.Icon().Height; ++y) {
    std::string row;
    for (int x = 0; x < w.Icon().Width; ++x) row += Opaque(x, y, kRed) ? 'r' : Transparent(x, y) ? '.' : '?';
    rows.push_back(row);
  }
  return rows;
}

int Count(const std::vector<std::string>& rows, char c) {
  int n = 0;
  for (const std::string& r : rows) n += static_cast<int>(std::count(r.begin(), r.end(), c));
  return n;
}

TEST_F(ShapesTest, EdgeCasesOfTheShapes) {
  struct Case {
    const char* what;
    int16_t tool, pen;
    int x1, y1, x2, y2;
    int16_t shift;
    int drawn;                                // red pixels afterwards
    std::vector<std::pair<int, int>> onShape;  // some pixels that must be red
  };
  const Case cases[] = {
      {"line click, pen 1: the clicked pixel", kToolLine, 1, 5, 5, 5, 5, 0, 1, {{5, 5}}},
      {"line click, pen 3: the pen's dot", kToolLine, 3, 5, 5, 5, 5, 0, 9, {{4, 4}, {6, 6}}},
      {"line, pen 1: both ends", kToolLine, 1, 2, 3, 9, 3, 0, 8, {{2, 3}, {9, 3}}},
      {"diagonal line, pen 1", kToolLine, 1, 1, 1, 6, 6, 0, 6, {{1, 1}, {6, 6}}},
      {"ellipse with no width draws nothing", kToolEllipse, 1, 5, 2, 5, 12, 0, 0, {}},
      {"ellipse with no height is a line", kToolEllipse, 1, 2, 5, 10, 5, 0, 9, {{2, 5}, {10, 5}}},
      {"filled ellipse with no width draws nothing", kToolFilledEllipse, 1, 5, 2, 5, 12, 0, 0, {}},
      {"rectangle, pen 1: the outline of both corners", kToolRectangle, 1, 2, 2, 7, 5, 0, 16, {{2, 2}, {7, 5}}},
      {"filled rectangle", kToolFilledRectangle, 3, 2, 2, 7, 5, 0, 24, {{4, 3}}},
      {"shift: 5 right and 2 down becomes 5 by 5", kToolRectangle, 1, 2, 2, 7, 4, 1, 20, {{7, 7}, {2, 7}}},
      {"shift: straight right stays a line", kToolRectangle, 1, 2, 2, 7, 2, 1, 6, {{7, 2}}},
      {"shift: a circle in the drag's direction", kToolFilledEllipse, 1, 10, 10, 4, 8, 1, 37, {{7, 7}, {4, 7}}},
      {"rectangle click: the one-pixel box", kToolRectangle, 1, 4, 4, 4, 4, 0, 1, {{4, 4}}},
  };
  for (const Case& c : cases) {
    StartDrawingRun(16, 16, 24, 8);
    Use(c.tool, c.pen);
    if (c.x1 == c.x2 && c.y1 == c.y2) Click(1, c.x1, c.y1, c.shift);
    else Drag(c.x1, c.y1, c.x2, c.y2, c.shift);
    const auto rows = Rows();
    EXPECT_EQ(Count(rows, 'r'), c.drawn) << c.what;
    EXPECT_EQ(Count(rows, '?'), 0) << c.what;
    for (auto [x, y] : c.onShape) EXPECT_TRUE(Opaque(x, y, kRed)) << c.what << " at " << x << "," << y;
    EXPECT_TRUE(W().File().Changed) << c.what;
  }
}

TEST_F(ShapesTest, WidePenRectangleOnA32BitIconBordersAllThreePictures) {
  StartDrawingRun(16, 16, 32, 8);
  Workspace& w = W();
  Use(kToolRectangle, 3);
  w.AlphaDrawColor = RGB(40, 40, 40);
  // Dragged from the far corner: the rectangle to redraw comes back ordered.
  Pic_Edit_MouseDown(1, 0, At(10), At(9));
  Pic_Edit_MouseMove(1, 0, At(4), At(4));
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  DrawShapeOnMouseUp(x1, y1, x2, y2);
  EXPECT_EQ(std::vector<int>({x1, y1, x2, y2}), std::vector<int>({4 - 2, 4 - 2, 10 + 2, 9 + 2}));
  // A 3-pixel border centred on the outline: from 3..11 across, 3..10 down,
  // with a hole of 6..8 by 6..7.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const bool border = x >= 3 && x <= 11 && y >= 3 && y <= 10 && !(x >= 6 && x <= 8 && y >= 6 && y <= 7);
      EXPECT_EQ(w.Pic_Image.Point(x, y), border ? kRed : kBlack) << x << "," << y;
      EXPECT_EQ(w.Pic_Mask.Point(x, y), border ? kBlack : kWhite) << x << "," << y;
      EXPECT_EQ(w.Pic_TempXP.Point(x, y), border ? RGB(40, 40, 40) : kWhite) << x << "," << y;
    }
  // The alpha copy keeps the drawn alpha.
  EXPECT_EQ(w.Imag_XpCopy[1].Point(3, 3), RGB(40, 40, 40));
}

TEST_F(ShapesTest, AWhiteAlphaMakesEveryShapeTransparent) {
  for (int16_t tool : {kToolLine, kToolRectangle, kToolFilledRectangle, kToolEllipse, kToolFilledEllipse}) {
    StartDrawingRun(16, 16, 32, 8);
    Workspace& w = W();
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) PutPixel(x, y, kBlue);
    w.Pic_TempXP = Picture(16, 16, kBlack);
    SyncXpCopy(2);
    KeepPictures();
    Use(tool, 1);
    w.AlphaDrawColor = kWhite;
    Drag(3, 3, 11, 9);
    int cleared = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        if (Opaque(x, y, kBlue)) {
          EXPECT_EQ(w.Pic_TempXP.Point(x, y), kBlack) << tool << " at " << x << "," << y;
          continue;
        }
        EXPECT_TRUE(Transparent(x, y)) << tool << " at " << x << "," << y;
        EXPECT_EQ(w.Pic_TempXP.Point(x, y), kWhite) << tool << " at " << x << "," << y;
        ++cleared;
      }
    EXPECT_GT(cleared, 8) << tool;
    EXPECT_TRUE(Transparent(3, 6) || tool == kToolLine) << tool;
  }
}

TEST_F(ShapesTest, RightButtonDrawsTheRightColourAndTheInvertedColourMakesPixelsInverted) {
  Workspace& w = W();
  Use(kToolFilledRectangle, 1);
  w.CurrentColors[1] = kBlue;
  Drag(1, 1, 3, 3, 0, 2);
  EXPECT_TRUE(Opaque(2, 2, kBlue));
  SelectOptMouse(1);
  Drag(5, 5, 6, 6, 0, 2);
  EXPECT_EQ(w.Pic_Image.Point(5, 5), kWhite);
  EXPECT_EQ(w.Pic_Mask.Point(6, 6), kWhite);
}

TEST_F(ShapesTest, RubberBandInvertsTheCanvasAndTheNextMoveTakesItOff) {
  Workspace& w = W();
  Use(kToolEllipse, 1);
  RefreshEditArea(true);
  const Picture before = w.Pic_Edit;
  Pic_Edit_MouseDown(1, 0, At(2), At(2));
  EXPECT_TRUE(w.Pic_Edit == before);  // nothing before the first move
  Pic_Edit_MouseMove(1, 0, At(9), At(6));
  EXPECT_FALSE(w.Pic_Edit == before);
  // The bounding box's corners, and the ellipse within it, inverted.
  auto inverted = [&](int x, int y) { return w.Pic_Edit.Point(x, y) == (before.Point(x, y) ^ 0xFFFFFF); };
  EXPECT_TRUE(inverted(At(2), At(2)));
  EXPECT_TRUE(inverted(At(9), At(6)));
  int inside = 0;
  for (int y = At(2) + 1; y < At(6); ++y)
    for (int x = At(2) + 1; x < At(9); ++x) inside += inverted(x, y) ? 1 : 0;
  EXPECT_GT(inside, 60);  // the ellipse, about 90 pixels of it off the box
  EXPECT_EQ(ShapeDrag().EllipseShown, 7 * 8);
  // Back to the first cell: the band and the ellipse are gone.
  Pic_Edit_MouseMove(1, 0, At(2), At(2));
  EXPECT_TRUE(w.Pic_Edit == before);
  EXPECT_EQ(ShapeDrag().EllipseShown, 0);
  Pic_Edit_MouseMove(1, 0, At(9), At(6));
  Pic_Edit_MouseUp(1, 0, At(9), At(6));
  EXPECT_EQ(ShapeDrag().EllipseShown, 0);
  // The redraw after the shape leaves no band behind: only the ellipse's
  // cells differ from the canvas before.
  EXPECT_EQ(w.Pic_Edit.Point(At(9), At(2)), before.Point(At(9), At(2)));
  EXPECT_EQ(w.Pic_Edit.Point(At(2), At(4)), kRed);
}

TEST_F(ShapesTest, GradientToolBandIsALineAndADottedBox) {
  Workspace& w = W();
  ToolClick(kToolGradient);
  RefreshEditArea(true);
  const Picture before = w.Pic_Edit;
  Pic_Edit_MouseDown(1, 0, At(2), At(2));
  Pic_Edit_MouseMove(1, 0, At(10), At(6));
  auto inverted = [&](int x, int y) { return w.Pic_Edit.Point(x, y) == (before.Point(x, y) ^ 0xFFFFFF); };
  // On the diagonal, and every other pixel of the box's top edge.
  const int mid = (At(2) + At(10)) / 2;
  EXPECT_TRUE(inverted(mid, (At(2) + At(6)) / 2));
  int top = 0;
  for (int x = At(2) + 2; x < At(10) - 2; ++x) top += inverted(x, At(2)) ? 1 : 0;
  EXPECT_NEAR(top, (At(10) - At(2) - 4) / 2, 1);
  Pic_Edit_MouseMove(1, 0, At(2), At(2));
  EXPECT_TRUE(w.Pic_Edit == before);
}

TEST_F(ShapesTest, RectangleClickThatChangesAPixelSurvivesUndoAndRedo) {
  Workspace& w = W();
  Use(kToolRectangle, 1);
  Click(1, 6, 6);
  ASSERT_TRUE(Opaque(6, 6, kRed));
  EXPECT_TRUE(w.EditedSinceUndo[0]);
  Menu_EditSelection_Click(0);  // Undo
  EXPECT_TRUE(Transparent(6, 6));
  Menu_EditSelection_Click(1);  // Redo
  EXPECT_TRUE(Opaque(6, 6, kRed));
  // The same click again changes nothing: no level, no edited mark.
  SaveGetUndo(QStringLiteral("SAVE"), false, false);
  w.EditedSinceUndo[0] = kFalse;
  const int level = Level();
  Click(1, 6, 6);
  EXPECT_EQ(Level(), level);
  EXPECT_FALSE(w.EditedSinceUndo[0]);
  EXPECT_TRUE(w.File().Changed);
}

// Small golden images of the wide pens and the ellipses: the colour image
// of a 20 x 16 icon after one shape (red on the black of transparent
// pixels); the mask must agree.  GLYPHORA_WRITE_GOLDEN=1 writes them anew.
TEST_F(ShapesTest, WidePensAndEllipsesMatchTheirGoldenImages) {
  struct Case {
    const char* name;
    int16_t tool, pen;
    int x1, y1, x2, y2;
  };
  const Case cases[] = {
      {"line-pen3", kToolLine, 3, 2, 2, 16, 12},
      {"line-pen5", kToolLine, 5, 3, 12, 16, 4},
      {"line-pen9", kToolLine, 9, 5, 7, 14, 7},
      {"rectangle-pen5", kToolRectangle, 5, 4, 4, 15, 11},
      {"rectangle-pen7-thin", kToolRectangle, 7, 5, 7, 14, 8},
      {"ellipse-pen1", kToolEllipse, 1, 1, 2, 18, 13},
      {"ellipse-pen1-odd", kToolEllipse, 1, 3, 3, 12, 12},
      {"ellipse-pen3", kToolEllipse, 3, 3, 2, 16, 13},
      {"ellipse-pen5", kToolEllipse, 5, 4, 3, 15, 12},
      {"filled-ellipse", kToolFilledEllipse, 9, 2, 1, 17, 14},
      {"filled-ellipse-tall", kToolFilledEllipse, 1, 7, 0, 12, 15},
      {"filled-rectangle-pen9", kToolFilledRectangle, 9, 3, 3, 9, 6},
  };
  const QString dir = QStringLiteral(GLYPHORA_TEST_DATA "/shapes");
  const bool write = qEnvironmentVariableIsSet("GLYPHORA_WRITE_GOLDEN");
  for (const Case& c : cases) {
    StartDrawingRun(20, 16, 24, 8);
    Use(c.tool, c.pen);
    Drag(c.x1, c.y1, c.x2, c.y2);
    const Workspace& w = W();
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 20; ++x)
        EXPECT_EQ(w.Pic_Mask.Point(x, y), w.Pic_Image.Point(x, y) == kRed ? kBlack : kWhite) << c.name;
    const QString path = dir + "/" + c.name + ".png";
    if (write) {
      QDir().mkpath(dir);
      ASSERT_TRUE(w.Pic_Image.Image().save(path)) << c.name;
      continue;
    }
    const QImage golden(path);
    ASSERT_FALSE(golden.isNull()) << "missing golden image " << path.toStdString();
    EXPECT_EQ(golden.convertToFormat(QImage::Format_RGB32), w.Pic_Image.Image()) << c.name;
  }
}

}  // namespace
}  // namespace gly
