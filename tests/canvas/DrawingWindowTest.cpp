// The shapes, the paint bucket and the colour picker as a person reaches
// them: the main window's tool palette and mouse events on its canvas, on a
// 32-bit icon opened from a file; the status labels read during the drags,
// and the drawing saved as pictures.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <memory>
#include <vector>

#include "EmptyIconWindow.h"
#include "Outside.h"
#include "WindowKit.h"
#include "app/SlotSwitch.h"
#include "app/forms/Editor.h"
#include "app/forms/Panels.h"
#include "canvas/forms/Dialog1.h"
#include "canvas/forms/CanvasWidgets.h"
#include "iconfile/CursorFile.h"
#include "iconfile/IconWriter.h"
#include "platform/BmpFile.h"
#include "platform/Dialogs.h"
#include "platform/Prompter.h"

namespace gly {
namespace {

using namespace test;

constexpr Rgb kGrey = RGB(40, 40, 40);

class DrawingWindowTest : public EmptyIconWindow {
 protected:
  void Press(Qt::MouseButton b, int x, int y, Qt::KeyboardModifiers m = Qt::NoModifier) {
    Send(QEvent::MouseButtonPress, b, b, x, y, m);
  }
  void Move(Qt::MouseButton b, int x, int y, Qt::KeyboardModifiers m = Qt::NoModifier) {
    Send(QEvent::MouseMove, Qt::NoButton, b, x, y, m);
  }
  void Release(Qt::MouseButton b, int x, int y, Qt::KeyboardModifiers m = Qt::NoModifier) {
    Send(QEvent::MouseButtonRelease, b, Qt::NoButton, x, y, m);
  }
  QString Shown(QLabel* l) { return l->isVisible() ? l->text() : QStringLiteral("<hidden>"); }
  void Tool(int code) {
    editor_->ImageDrawtool.at(code)->click();
    ASSERT_EQ(W().CurrentTool, code);
  }
  // Opaque in the colour with the alpha grey, in all three pictures.
  bool Drawn(int x, int y, Rgb c) { return Opaque(x, y, c) && W().Pic_TempXP.Point(x, y) == kGrey; }
  bool Clear(int x, int y) { return Transparent(x, y) && W().Pic_TempXP.Point(x, y) == kWhite; }
};

TEST_F(DrawingWindowTest, LineRectangleFillAndPickThroughTheWindow) {
  Workspace& w = W();
  w.CurrentColors[0] = kRed;
  w.CurrentColors[1] = kBlue;
  w.AlphaDrawColor = kGrey;

  // The pointer's pixel, two digits each.
  Tool(kToolLine);
  Move(Qt::NoButton, 3, 12);
  EXPECT_EQ(Shown(editor_->LabelXY), QStringLiteral("03 12"));
  EXPECT_EQ(editor_->LabelXY->parentWidget(), editor_->Pic_StatusArea);
  // A line, with the drag texts in the status area meanwhile.
  Press(Qt::LeftButton, 2, 2);
  Move(Qt::LeftButton, 6, 2);
  Move(Qt::LeftButton, 10, 2);
  EXPECT_EQ(Shown(editor_->LabelXY), QStringLiteral("10 02"));
  EXPECT_EQ(Shown(editor_->LabeldXY[0]), QStringLiteral("(2,2) - (10,2)"));
  EXPECT_EQ(Shown(editor_->LabeldXY[1]), QStringLiteral("<hidden>"));
  // The rubber band is on the canvas: the widget shows the inverted line.
  const QImage band = editor_->Pic_Edit->grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(band, w.Pic_Edit.Image());
  Release(Qt::LeftButton, 10, 2);
  for (int x = 2; x <= 10; ++x) EXPECT_TRUE(Drawn(x, 2, kRed)) << x;
  EXPECT_TRUE(Clear(11, 2));
  EXPECT_TRUE(Clear(1, 2));
  EXPECT_TRUE(w.File().Changed);
  EXPECT_EQ(w.Pic_Edit.Point(6 * z_ + 1, 2 * z_ + 1), kRed);

  // A rectangle from the bottom right, with its size.
  Tool(kToolRectangle);
  Press(Qt::LeftButton, 7, 13);
  Move(Qt::LeftButton, 4, 6);
  EXPECT_EQ(Shown(editor_->LabeldXY[0]), QStringLiteral("(7,13) - (4,6)"));
  EXPECT_EQ(Shown(editor_->LabeldXY[1]), QStringLiteral("[4 x 8]"));
  const QRect ends = editor_->LabeldXY[0]->geometry();
  EXPECT_EQ(ends.top(), editor_->Pic_StatusArea->height() - 40);
  EXPECT_NEAR(ends.left() + ends.width() / 2.0, editor_->Pic_StatusArea->width() / 2.0 - 5, 1);
  EXPECT_EQ(editor_->LabeldXY[0]->parentWidget(), editor_->Pic_StatusArea);
  Release(Qt::LeftButton, 4, 6);
  for (int y = 6; y <= 13; ++y) {
    EXPECT_TRUE(Drawn(4, y, kRed)) << y;
    EXPECT_TRUE(Drawn(7, y, kRed)) << y;
    EXPECT_TRUE(Clear(5, y) || y == 6 || y == 13) << y;
  }
  // The drag texts stay until the next command.
  EXPECT_EQ(Shown(editor_->LabeldXY[1]), QStringLiteral("[4 x 8]"));

  // The bucket's right button fills the inside of the rectangle, and only it.
  Tool(kToolPaintBucket);
  EXPECT_EQ(Shown(editor_->LabeldXY[0]), QStringLiteral("<hidden>"));
  Press(Qt::RightButton, 5, 9);
  Release(Qt::RightButton, 5, 9);
  for (int y = 7; y <= 12; ++y)
    for (int x = 5; x <= 6; ++x) EXPECT_TRUE(Drawn(x, y, kBlue)) << x << "," << y;
  EXPECT_TRUE(Drawn(4, 9, kRed));
  EXPECT_TRUE(Clear(8, 9));
  EXPECT_EQ(w.ImageImageTemp[w.CurIndex].Point(5, 9), kBlue);  // stored in the slot

  // The picker takes the blue with the left button and hands back to the bucket.
  Tool(kToolColorPicker);
  Press(Qt::LeftButton, 6, 10);
  Release(Qt::LeftButton, 6, 10);
  EXPECT_EQ(w.CurrentColors[0], kBlue);
  EXPECT_EQ(w.AlphaDrawColor, kGrey);
  EXPECT_EQ(w.CurrentTool, kToolPaintBucket);

  // Saved, an outside reader sees the colours with their alpha (255 - 40).
  const QString path = Home() + "/drawn.ico";
  ASSERT_TRUE(SaveIconFile(path));
  QString out;
  ASSERT_EQ(RunReadImage(QStringLiteral("pillow"), path, &out), 0) << out.toStdString();
  const QStringList rows = out.split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(rows.value(0), QStringLiteral("24 24"));
  const QStringList row9 = rows.value(1 + 9).split(' ');
  EXPECT_EQ(row9.value(4), QStringLiteral("ff0000d7"));
  EXPECT_EQ(row9.value(5), QStringLiteral("0000ffd7"));
  EXPECT_TRUE(row9.value(8).endsWith(QLatin1String("00")));
  EXPECT_EQ(rows.value(1 + 2).split(' ').value(10), QStringLiteral("ff0000d7"));
}

// A Line click without a move draws the pen's dot at every pen size: an
// edit with its undo level and changed mark, read back by Pillow.
TEST_F(DrawingWindowTest, ALineClickDrawsThePensDotAtEverySize) {
  REQUIRE_OUTSIDE(Outside::Pillow);
  Workspace& w = W();
  w.CurrentColors[0] = kRed;
  w.AlphaDrawColor = kGrey;
  Tool(kToolLine);
  const struct {
    int item, x, y;
  } dots[] = {{4, 5, 5}, {3, 15, 5}, {2, 5, 16}, {1, 15, 16}, {0, 21, 21}};  // pens 9, 7, 5, 3, 1
  for (const auto& d : dots) {
    const int pen = 2 * d.item + 1;
    SCOPED_TRACE(pen);
    editor_->Action(QStringLiteral("mPenSizeSelection"), d.item)->trigger();
    ASSERT_EQ(w.PenSize, pen);
    w.File().Changed = kFalse;
    const int level = Level();
    Press(Qt::LeftButton, d.x, d.y);
    Release(Qt::LeftButton, d.x, d.y);
    EXPECT_EQ(Level(), level + 1);
    EXPECT_TRUE(w.File().Changed);
    // The dot: centred on the click, as wide and as tall as the pen, at
    // least the disc of the pen's width.
    int n = 0, left = 99, right = -1, top = 99, bottom = -1;
    const int reach = pen / 2 + 1;
    for (int y = d.y - reach; y <= d.y + reach; ++y)
      for (int x = d.x - reach; x <= d.x + reach; ++x)
        if (Drawn(x, y, kRed)) {
          ++n;
          left = std::min(left, x);
          right = std::max(right, x);
          top = std::min(top, y);
          bottom = std::max(bottom, y);
        }
    EXPECT_EQ(left, d.x - pen / 2);
    EXPECT_EQ(right, d.x + pen / 2);
    EXPECT_EQ(top, d.y - pen / 2);
    EXPECT_EQ(bottom, d.y + pen / 2);
    EXPECT_GE(n, pen * pen * 3 / 4);
  }
  const int drawn = DrawnPixels();
  const QString path = Home() + "/dots.ico";
  ASSERT_TRUE(SaveIconFile(path));
  QString out;
  ASSERT_EQ(RunReadImage(QStringLiteral("pillow"), path, &out), 0) << out.toStdString();
  const QStringList rows = out.split('\n', Qt::SkipEmptyParts);
  int red = 0;
  for (int y = 0; y < 24; ++y) {
    const QStringList row = rows.value(1 + y).split(' ');
    for (int x = 0; x < 24; ++x) {
      const bool here = row.value(x) == QStringLiteral("ff0000d7");
      red += here;
      EXPECT_EQ(here, Drawn(x, y, kRed)) << x << "," << y;
    }
  }
  EXPECT_EQ(red, drawn);
  // Edit > Undo takes the last dot away, and only it.
  editor_->Action(QStringLiteral("Menu_EditSelection"), 0)->trigger();
  EXPECT_TRUE(Clear(21, 21));
  EXPECT_EQ(DrawnPixels(), drawn - 1);
}

TEST_F(DrawingWindowTest, ShiftDragsACircleAndTheEllipseBandGoesWithTheRedraw) {
  Workspace& w = W();
  w.CurrentColors[0] = kGreen;
  w.AlphaDrawColor = kGrey;
  Tool(kToolFilledEllipse);
  const Picture before = w.Pic_Edit;
  Press(Qt::LeftButton, 3, 3, Qt::ShiftModifier);
  Move(Qt::LeftButton, 13, 7, Qt::ShiftModifier);
  EXPECT_EQ(Shown(editor_->LabeldXY[0]), QStringLiteral("(3,3) - (13,7)"));
  Release(Qt::LeftButton, 13, 7, Qt::ShiftModifier);
  // The circle of the square 3..13 by 3..13.
  EXPECT_TRUE(Drawn(8, 3, kGreen));
  EXPECT_TRUE(Drawn(8, 13, kGreen));
  EXPECT_TRUE(Drawn(3, 8, kGreen));
  EXPECT_TRUE(Drawn(8, 8, kGreen));
  EXPECT_TRUE(Clear(3, 3));
  EXPECT_TRUE(Clear(8, 14));
  // Outside the circle the canvas is as before: no band is left.
  for (auto [x, y] : {std::pair{3, 3}, {13, 3}, {3, 13}, {13, 13}, {12, 4}})
    EXPECT_EQ(w.Pic_Edit.Point(x * z_ + z_ / 2, y * z_ + z_ / 2), before.Point(x * z_ + z_ / 2, y * z_ + z_ / 2));
}

TEST_F(DrawingWindowTest, SelectionSizeLabelShowsTheFrameDrawnAtEveryMove) {
  // The pointer just inside the top left corner of icon pixel (x, y), where
  // the frame snaps to the grid lines x and y at any zoom.
  auto at = [this](QEvent::Type type, Qt::MouseButton b, Qt::MouseButtons held, int x, int y) {
    const QPointF p(x * z_ + 1, y * z_ + 1);
    QMouseEvent e(type, p, editor_->Pic_Edit->mapToGlobal(p), b, held, Qt::NoModifier);
    QCoreApplication::sendEvent(editor_->Pic_Edit, &e);
  };
  struct Step {
    int x, y;
    const char* size;
  };
  const std::vector<std::vector<Step>> drags = {
      {{6, 5, "[3 x 2]"}, {10, 7, "[7 x 4]"}, {13, 8, "[10 x 5]"}, {13, 8, "[10 x 5]"}},
      {{13, 8, "[10 x 5]"}},                                 // one jump
      {{13, 8, "[10 x 5]"}, {1, 2, "[2 x 1]"}, {2, 9, "[1 x 6]"}},  // back over the start
  };
  Tool(kToolSelection);
  for (const std::vector<Step>& drag : drags) {
    at(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, 3, 3);
    for (const Step& s : drag) {
      at(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, s.x, s.y);
      const Workspace& w = W();
      const QString frame = QStringLiteral("[%1 x %2]")
                                .arg(std::abs(w.SelX2 - w.SelX1) / z_)
                                .arg(std::abs(w.SelY2 - w.SelY1) / z_);
      EXPECT_EQ(frame.toStdString(), s.size) << "the frame after the move to " << s.x << "," << s.y;
      EXPECT_EQ(Shown(editor_->LabeldXY[1]).toStdString(), s.size) << "after the move to " << s.x << "," << s.y;
    }
    at(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, drag.back().x, drag.back().y);
    EXPECT_EQ(Shown(editor_->LabeldXY[1]).toStdString(), drag.back().size);
    editor_->ImageDrawtool.at(kToolSelection)->click();  // drops the selection
  }
}

// Save as a picture through the File menu: the file shows the icon as the
// real-size preview window shows it, its transparent pixels in the
// preview's own background; Pillow and our reader read the same pixels.
TEST_F(DrawingWindowTest, PictureExportsShowTheIconAsThePreviewWindowDoes) {
  REQUIRE_OUTSIDE(Outside::Pillow);
  PencilDot(4, 5, kRed);
  PencilDot(20, 9, kBlue);
  Dialog1* preview = editor_->PreviewDialog;
  ASSERT_NE(preview, nullptr);
  ASSERT_TRUE(preview->isVisible());
  // What the preview window shows, inside its frame.
  const int size = W().Icon().Width;
  const QImage shown = PaintedNow(preview->Picture1).copy(1, 1, size, size);
  ASSERT_EQ(shown.size(), QSize(size, size));
  const QRgb back = shown.pixel(0, 0);
  ASSERT_EQ(back & 0xFFFFFF, ToQRgb(Ctl().BackColor) & 0xFFFFFF);
  ASSERT_EQ(shown.pixel(4, 5) & 0xFFFFFF, 0xFF0000u);

  ScriptedDialogs dialogs;
  DialogsScope scope(dialogs);
  struct Case {
    const char* name;
    int filter;
    bool ours;  // our BMP reader reads it too
  };
  const Case cases[] = {{"pic.bmp", 8, true}, {"pic.tif", 9, false}, {"pic.tga", 10, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = Home() + "/" + c.name;
    dialogs.files.push_back(FileDialogResult{path, c.filter});
    editor_->Action(QStringLiteral("Menu_FileSelection"), 3)->trigger();  // Save as
    ASSERT_TRUE(QFileInfo::exists(path));
    QString out;
    ASSERT_EQ(RunReadImage(QStringLiteral("pillow"), path, &out), 0) << out.toStdString();
    const QStringList rows = out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(rows.value(0).toStdString(), std::to_string(size) + " " + std::to_string(size));
    const auto ours = c.ours ? ReadBmp(path) : std::nullopt;
    ASSERT_EQ(ours.has_value(), c.ours);
    for (int y = 0; y < size; ++y) {
      const QStringList px = rows.value(1 + y).split(' ');
      for (int x = 0; x < size; ++x) {
        const QString want = QString::number(shown.pixel(x, y) & 0xFFFFFF, 16).rightJustified(6, '0');
        ASSERT_EQ(px.value(x).left(6).toStdString(), want.toStdString()) << x << "," << y;
        if (ours) ASSERT_EQ(ours->pixel(x, y) & 0xFFFFFF, shown.pixel(x, y) & 0xFFFFFF) << x << "," << y;
      }
    }
  }
}

}  // namespace
}  // namespace gly
