// A block of a 32-bit icon copied and pasted on a program folder that
// stays full or read-only, through the real main window: the folder cannot
// take the copy's alpha, which is said once, and the pasted block still
// lands with the very colours, mask and alpha that were copied; the file
// saved after it holds what the canvas shows.
#include "BrokenFolderKit.h"

namespace gly {
namespace test {

namespace {

int TimesSaid(const RealBoxes& boxes, const QString& start) {
  return static_cast<int>(std::count_if(boxes.shown.begin(), boxes.shown.end(),
                                        [&](const QString& s) { return s.startsWith(start); }));
}

// The first pixel of the w x h block at `at` in `now` that differs from
// the one at `from` in `copied`: "" when there is none.
std::string Differs(const char* what, const Picture& now, QPoint at, const Picture& copied, QPoint from, QSize size) {
  for (int j = 0; j < size.height(); ++j)
    for (int i = 0; i < size.width(); ++i) {
      const Rgb got = now.Point(at.x() + i, at.y() + j), want = copied.Point(from.x() + i, from.y() + j);
      if (got == want) continue;
      return QStringLiteral("%1 of block pixel (%2, %3): %4, copied %5")
          .arg(what)
          .arg(i)
          .arg(j)
          .arg(Hex(got).left(6), Hex(want).left(6))
          .toStdString();
    }
  return {};
}

}  // namespace

class BrokenFolderCopy : public BrokenProgramFolder {
 protected:
  void PasteBringsWhatWasCopied(Broken how);
  void TheLastCopyDecidesTheAlpha(Broken how);
};

TEST_F(BrokenFolderCopy, ACopyOfA24BitBlockPastesOpaqueOnAFullFolder) {
  if (RanInChild()) return;
  TheLastCopyDecidesTheAlpha(Broken::Full);
}

TEST_F(BrokenFolderCopy, ACopyOfA24BitBlockPastesOpaqueOnAReadOnlyFolder) {
  if (RanInChild()) return;
  TheLastCopyDecidesTheAlpha(Broken::ReadOnly);
}

// A block of a32.ico (alpha 40) copied while the folder took
// TempCopyAlpha.bmp; the folder breaks (a read-only one keeps that file);
// a block of the 24-bit b24.ico copied, pasted into a32.ico, landed and
// saved: the block is opaque, as the last copy had no alpha.
void BrokenFolderCopy::TheLastCopyDecidesTheAlpha(Broken how) {
  REQUIRE_OUTSIDE(Outside::Pillow, Outside::Icotool);
  ASSERT_TRUE(Pillow("Image.new('RGBA', (32, 32), (200, 0, 0, 40)).save('a32.png')\n"));
  const QString a32 = user_.filePath("a32.ico");
  ASSERT_EQ(RunProgram("icotool", {"-c", "-b", "32", "-o", a32, Home() + "/a32.png"}), 0);
  const QString b24 = WriteOneColourIcon("b24.ico", RGB(0, 0, 200));
  Start();
  RealBoxes boxes;
  PrompterScope real(boxes);
  Open(a32);
  ASSERT_EQ(W().Icon().BitCount, 32);
  Pic_Icons_MouseDown(1, 1, 0, 0, 0);
  Open(b24);
  ASSERT_EQ(W().Icon().BitCount, 24);
  const auto copyBlock = [&] {
    editor_->ImageDrawtool.at(kToolSelection)->click();
    WindowSystemStroke(*editor_, boxes, {4, 4}, {20, 20});
    ASSERT_TRUE(W().SelActive);
    WindowSystemKey(*editor_, Qt::Key_C, Qt::ControlModifier);
  };
  Pic_Icons_MouseDown(0, 1, 0, 0, 0);
  copyBlock();
  ASSERT_TRUE(QFileInfo::exists(folder_ + "/TempCopyAlpha.bmp"));
  Break(how);
  Pic_Icons_MouseDown(1, 1, 0, 0, 0);
  copyBlock();

  Pic_Icons_MouseDown(0, 1, 0, 0, 0);
  ASSERT_EQ(W().Icon().BitCount, 32);
  WindowSystemKey(*editor_, Qt::Key_V, Qt::ControlModifier);
  ASSERT_TRUE(W().PasteOn && W().SelMoving) << "no block was pasted";
  ClickMiddle(editor_->ImageDrawtool.at(kToolPencil));
  QApplication::processEvents();
  ASSERT_FALSE(W().SelMoving || W().PasteOn);
  File(2);
  ASSERT_FALSE(W().File().Changed) << "a32.ico was not saved";
  const QImage file = OutsideRead(QStringLiteral("pillow"), a32);
  ASSERT_EQ(file.size(), QSize(32, 32));
  EXPECT_EQ(file.pixel(5, 5), qRgba(0, 0, 200, 255)) << "the block does not land as the 24-bit block copied last";
  EXPECT_EQ(file.pixel(25, 25), qRgba(200, 0, 0, 40));
  EXPECT_LE(TimesSaid(boxes, kCannotKeep), 1) << boxes.shown.join('\n').toStdString();
}

TEST_F(BrokenFolderCopy, APasteOnAFullFolderBringsTheColoursAndAlphaCopied) {
  if (RanInChild()) return;
  PasteBringsWhatWasCopied(Broken::Full);
}

TEST_F(BrokenFolderCopy, APasteOnAReadOnlyFolderBringsTheColoursAndAlphaCopied) {
  if (RanInChild()) return;
  PasteBringsWhatWasCopied(Broken::ReadOnly);
}

// a32.ico, its alpha graded across the icon, the folder broken: a block
// selected away from the corner, Ctrl+C, Ctrl+V, landed as a tool is
// chosen, File > Save.
void BrokenFolderCopy::PasteBringsWhatWasCopied(Broken how) {
  REQUIRE_OUTSIDE(Outside::Pillow, Outside::Icotool);
  ASSERT_TRUE(Pillow("im = Image.new('RGBA', (32, 32))\n"
                     "for y in range(32):\n"
                     "  for x in range(32):\n"
                     "    im.putpixel((x, y), (8 * x, 255 - 8 * y, 90, 40 + (7 * x + 3 * y) % 216))\n"
                     "im.save('a32.png')\n"));
  const QString a32 = user_.filePath("a32.ico");
  ASSERT_EQ(RunProgram("icotool", {"-c", "-b", "32", "-o", a32, Home() + "/a32.png"}), 0);
  Start();
  RealBoxes boxes;
  PrompterScope real(boxes);
  Open(a32);
  ASSERT_EQ(W().Icon().BitCount, 32);
  Break(how);
  boxes.shown.clear();

  editor_->ImageDrawtool.at(kToolSelection)->click();
  WindowSystemStroke(*editor_, boxes, {9, 11}, {23, 26});
  ASSERT_TRUE(W().SelActive);
  const Picture image = W().Pic_Image, mask = W().Pic_Mask, alpha = W().Pic_TempXP;
  WindowSystemKey(*editor_, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(TimesSaid(boxes, kCannotKeep), 1) << "at Ctrl+C: " << boxes.shown.join('\n').toStdString();
  const int z = W().ZoomFactor;
  const QPoint from(W().SelX1 / z, W().SelY1 / z);
  const QSize size = W().Pic_Work.Image().size();
  ASSERT_GE(size.width(), 10);
  ASSERT_GE(size.height(), 10);
  ASSERT_NE(from, QPoint(0, 0));

  WindowSystemKey(*editor_, Qt::Key_V, Qt::ControlModifier);
  ASSERT_TRUE(W().PasteOn && W().SelMoving) << "no block was pasted";
  ClickMiddle(editor_->ImageDrawtool.at(kToolPencil));
  QApplication::processEvents();
  ASSERT_FALSE(W().SelMoving || W().PasteOn);
  // The block landed at the icon's top-left corner as it was copied.
  EXPECT_EQ(Differs("colour", W().Pic_Image, {}, image, from, size), "");
  EXPECT_EQ(Differs("mask", W().Pic_Mask, {}, mask, from, size), "");
  EXPECT_EQ(Differs("alpha", W().Pic_TempXP, {}, alpha, from, size), "");

  File(2);
  ASSERT_FALSE(W().File().Changed) << "a32.ico was not saved";
  const QImage file = OutsideRead(QStringLiteral("pillow"), a32);
  ASSERT_EQ(file.size(), QSize(32, 32));
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const QRgb p = file.pixel(x, y);
      ASSERT_EQ(ShownAt(x, y), RGB(qRed(p), qGreen(p), qBlue(p))) << "at (" << x << ", " << y << ")";
      ASSERT_EQ(255 - RedOf(W().Pic_TempXP.Point(x, y)), qAlpha(p)) << "at (" << x << ", " << y << ")";
    }
  EXPECT_EQ(TimesSaid(boxes, kCannotKeep), 1) << boxes.shown.join('\n').toStdString();
}

}  // namespace test
}  // namespace gly
