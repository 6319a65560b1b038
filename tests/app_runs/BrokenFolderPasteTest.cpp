// A block floating over the icon (a paste, a text) on a program folder
// that stays full or read-only, through the real main window: the edit
// before it could be kept in no undo level, yet the canvas around the
// block shows the icon as it was just before the block came, at every
// step, and the file saved after the block landed holds what the canvas
// shows.
#include "BrokenFolderKit.h"
#include "canvas/CanvasRedrawCalls.h"

namespace gly {
namespace test {

namespace {

// The floating block and its frame, in icon pixels.
QRect FloatingBlock() {
  const Workspace& w = W();
  const int z = std::max(w.ZoomFactor, 1);
  return QRect(QPoint(w.SelX1 / z - 1, w.SelY1 / z - 1), QPoint(w.SelX2 / z, w.SelY2 / z));
}

// The first icon pixel outside `block` where the canvas does not show
// `picture`: "" when there is none.
std::string StaleAround(const QRect& block, const Picture& picture) {
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x) {
      if (block.contains(x, y) || ShownAt(x, y) == picture.Point(x, y)) continue;
      return QStringLiteral("at (%1, %2) the canvas shows %3, the icon before the block %4")
          .arg(x)
          .arg(y)
          .arg(Hex(ShownAt(x, y)).left(6), Hex(picture.Point(x, y)).left(6))
          .toStdString();
    }
  return {};
}

}  // namespace

class BrokenFolderPaste : public BrokenProgramFolder {
 protected:
  enum class Edit { Stroke, Flip };
  enum class Block { Paste, PasteOpaque, Text };
  void BlockOverTheIconAsItIs(Broken how);
  void DeleteTakesThePastedBlockAway(Broken how);
};

TEST_F(BrokenFolderPaste, DeleteOfAPastedBlockOnAFullFolderLeavesTheIconAsItWas) {
  if (RanInChild()) return;
  DeleteTakesThePastedBlockAway(Broken::Full);
}

TEST_F(BrokenFolderPaste, DeleteOfAPastedBlockOnAReadOnlyFolderLeavesTheIconAsItWas) {
  if (RanInChild()) return;
  DeleteTakesThePastedBlockAway(Broken::ReadOnly);
}

// a.ico, the folder broken: a filled rectangle at the top-left corner (the
// folder's message once), a block of the red elsewhere copied and pasted
// over it, Edit > Delete while it floats: the block goes, the rectangle
// shows again, nothing more is said, and File > Save writes the rectangle.
void BrokenFolderPaste::DeleteTakesThePastedBlockAway(Broken how) {
  REQUIRE_OUTSIDE(Outside::Pillow);
  const Rgb rectangle = RGB(0, 0, 160);
  Start();
  RealBoxes boxes;
  PrompterScope real(boxes);
  Open(a_);
  Break(how);
  boxes.shown.clear();
  W().CurrentColors[0] = rectangle;
  editor_->ImageDrawtool.at(kToolFilledRectangle)->click();
  WindowSystemStroke(*editor_, boxes, {1, 1}, {10, 10});
  if (ShownAt(5, 5) != rectangle) WindowSystemStroke(*editor_, boxes, {1, 1}, {10, 10});
  ASSERT_EQ(ShownAt(5, 5), rectangle);
  ASSERT_TRUE(boxes.Said(kCannotKeep)) << boxes.shown.join('\n').toStdString();
  const Picture before = W().Pic_Image, beforeMask = W().Pic_Mask;

  editor_->ImageDrawtool.at(kToolSelection)->click();
  WindowSystemStroke(*editor_, boxes, {14, 14}, {29, 29});
  ASSERT_TRUE(W().SelActive);
  WindowSystemKey(*editor_, Qt::Key_C, Qt::ControlModifier);
  WindowSystemKey(*editor_, Qt::Key_V, Qt::ControlModifier);
  ASSERT_TRUE(W().PasteOn && W().SelMoving) << "no block was pasted";
  ASSERT_EQ(ShownAt(5, 5), kRed) << "the block does not float over the rectangle";
  const QStringList said = boxes.shown;
  editor_->Action(QStringLiteral("Menu_EditSelection"), 7)->trigger();
  QApplication::processEvents();
  EXPECT_FALSE(W().PasteOn || W().SelMoving || W().SelActive);
  EXPECT_EQ(boxes.shown, said) << "Delete said: " << boxes.shown.mid(said.size()).join('\n').toStdString();
  EXPECT_EQ(StaleAround({}, before), "") << "after Delete";
  EXPECT_EQ(W().Pic_Image.Image(), before.Image());
  EXPECT_EQ(W().Pic_Mask.Image(), beforeMask.Image());
  EXPECT_TRUE(W().File().Changed);
  File(2);
  ASSERT_FALSE(W().File().Changed) << "a.ico was not saved";
  EXPECT_EQ(PillowPixel(a_, 5, 5), Hex(rectangle));
  EXPECT_EQ(PillowPixel(a_, 20, 20), Hex(kRed));
}

TEST_F(BrokenFolderPaste, ABlockOnAFullFolderFloatsOverTheIconAsItIs) {
  if (RanInChild()) return;
  BlockOverTheIconAsItIs(Broken::Full);
}

TEST_F(BrokenFolderPaste, ABlockOnAReadOnlyFolderFloatsOverTheIconAsItIs) {
  if (RanInChild()) return;
  BlockOverTheIconAsItIs(Broken::ReadOnly);
}

// One after the other on a.ico, the folder broken for good: an edit (a
// stroke, a flip) whose level the folder cannot take, then a block comes
// (Ctrl+C and Ctrl+V, Paste Opaque, the Text tool).  While it floats,
// after Esc and after a drag, the canvas around it shows the icon with the
// edit; landed and saved, the file holds what the canvas shows.
void BrokenFolderPaste::BlockOverTheIconAsItIs(Broken how) {
  REQUIRE_OUTSIDE(Outside::Pillow);
  Start();
  RealBoxes boxes;
  PrompterScope real(boxes);
  Open(a_);
  Break(how);
  struct Case {
    const char* name;
    Edit edit;
    Block block;
  };
  const Case cases[] = {
      {"a stroke, then Ctrl+C and Ctrl+V", Edit::Stroke, Block::Paste},
      {"a flip, then Ctrl+C and Paste Opaque", Edit::Flip, Block::PasteOpaque},
      {"a stroke, then a text block", Edit::Stroke, Block::Text},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ++n;
    boxes.shown.clear();
    const Picture older = W().Pic_Image;
    if (c.edit == Edit::Stroke) {
      W().CurrentColors[0] = RGB(0, 60 * n, 255 - 60 * n);
      editor_->ImageDrawtool.at(kToolPencil)->click();
      WindowSystemStroke(*editor_, boxes, {2, 20 + n}, {28, 20 + n});
    } else {
      editor_->ImageDrawtool.at(kToolFlipHorizontal)->click();
      QApplication::processEvents();
    }
    // The folder's message comes once, at the first edit.
    if (n == 1) ASSERT_TRUE(boxes.Said(kCannotKeep)) << boxes.shown.join('\n').toStdString();
    ASSERT_TRUE(CanvasUnkept(W().CurIndex)) << "a level kept the edit";
    ASSERT_NE(W().Pic_Image.Image(), older.Image()) << "the edit changed nothing";
    const Picture before = W().Pic_Image;
    ASSERT_EQ(StaleAround({}, before), "") << "before any block";

    if (c.block == Block::Text) {
      W().CurrentColors[0] = RGB(255, 255, 0);
      editor_->ImageDrawtool.at(kToolText)->click();
      WindowSystemStroke(*editor_, boxes, {6, 4}, {6, 4});
      ASSERT_EQ(TextBlockState, 1);
    } else {
      editor_->ImageDrawtool.at(kToolSelection)->click();
      WindowSystemStroke(*editor_, boxes, {1, 16}, {12, 26});
      ASSERT_TRUE(W().SelActive);
      WindowSystemKey(*editor_, Qt::Key_C, Qt::ControlModifier);
      if (c.block == Block::Paste) WindowSystemKey(*editor_, Qt::Key_V, Qt::ControlModifier);
      else editor_->Action(QStringLiteral("Menu_EditSelection"), 6)->trigger();
      QApplication::processEvents();
      ASSERT_TRUE(W().PasteOn) << "no block was pasted";
    }
    ASSERT_TRUE(W().SelMoving);
    EXPECT_EQ(StaleAround(FloatingBlock(), before), "") << "while the block floats";
    WindowSystemKey(*editor_, Qt::Key_Escape);
    EXPECT_EQ(StaleAround(FloatingBlock(), before), "") << "after Esc";
    const Workspace& w = W();
    const int z = w.ZoomFactor;
    const QPoint middle((w.SelX1 + w.SelX2) / 2 / z, (w.SelY1 + w.SelY2) / 2 / z);
    const QPoint corner(w.SelX1 / z, w.SelY1 / z);
    WindowSystemStroke(*editor_, boxes, middle, middle + QPoint(3, 4));
    ASSERT_TRUE(W().SelMoving);
    ASSERT_EQ(QPoint(w.SelX1 / z, w.SelY1 / z), corner + QPoint(3, 4)) << "the block was not dragged";
    EXPECT_EQ(StaleAround(FloatingBlock(), before), "") << "after a drag";

    // Landed, as a tool is chosen, and saved into a.ico.
    const QRect landed = FloatingBlock();
    ClickMiddle(editor_->ImageDrawtool.at(kToolPencil));
    QApplication::processEvents();
    ASSERT_FALSE(W().SelMoving || W().PasteOn || TextBlockState != 0);
    EXPECT_EQ(StaleAround(landed, before), "") << "after the block landed";
    File(2);
    ASSERT_FALSE(W().File().Changed) << "a.ico was not saved";
    const QImage file = OutsideRead(QStringLiteral("pillow"), a_);
    ASSERT_EQ(file.size(), QSize(32, 32));
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        const QRgb p = file.pixel(x, y);
        ASSERT_EQ(ShownAt(x, y), RGB(qRed(p), qGreen(p), qBlue(p))) << "at (" << x << ", " << y << ")";
        ASSERT_EQ(qAlpha(p), 255) << "at (" << x << ", " << y << ")";
      }
  }
}

}  // namespace test
}  // namespace gly
