// Select, drag, copy and paste through the real main window: mouse events
// on the canvas widget, the Edit menu's actions, the toolbar buttons, a
// click on a strip cell and the canvas keys.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QToolButton>
#include <array>
#include <memory>

#include "DrawingKit.h"
#include "WindowKit.h"
#include "app/forms/Editor.h"
#include "app/forms/Panels.h"
#include "canvas/forms/CanvasWidgets.h"
#include "canvas/ClipboardExchange.h"
#include "canvas/PasteSize.h"
#include "platform/Clipboard.h"

namespace gly {
namespace {

using namespace test;

class EditWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetDrawingState();
    StartRun();
    CloseIconFileList();
    OpenIconFileList();
    ResetClipboardExchange();
    Clipboard::SetImage(QImage());
    editor_ = std::make_unique<Editor>();
    editor_->resize(1100, 860);
    editor_->show();
    QApplication::processEvents();
    z_ = W().ZoomFactor;
  }
  void TearDown() override {
    PasteSizeDialogRunner() = nullptr;
    editor_.reset();
  }

  // A mouse event on the canvas at canvas pixel (x, y).
  void Send(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, double x, double y,
            Qt::KeyboardModifiers mods = Qt::NoModifier) {
    const QPointF p(x, y);
    QMouseEvent e(type, p, editor_->Pic_Edit->mapToGlobal(p), button, held, mods);
    QCoreApplication::sendEvent(editor_->Pic_Edit, &e);
  }
  double Mid(int v) const { return v * z_ + z_ / 2.0; }
  double Edge(int v) const { return v * z_; }
  // A left drag from canvas (x1, y1) to (x2, y2).
  void DragOnCanvas(double x1, double y1, double x2, double y2) {
    Send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, x1, y1);
    Send(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, (x1 + x2) / 2, (y1 + y2) / 2);
    Send(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, x2, y2);
    Send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, x2, y2);
  }
  QAction* Edit(int item) { return editor_->Action(QStringLiteral("Menu_EditSelection"), item); }
  void Key(QEvent::Type type, int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QKeyEvent e(type, key, mods);
    QCoreApplication::sendEvent(editor_->Pic_Edit, &e);
  }

  // A tool's button on the palette, clicked with the mouse.
  void ChooseTool(int code) {
    ClickMiddle(editor_->ImageDrawtool.at(code));
    QApplication::processEvents();
  }
  // A left click on icon pixel (x, y).
  void Dot(int x, int y) {
    Send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, Mid(x), Mid(y));
    Send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, Mid(x), Mid(y));
  }

  std::unique_ptr<Editor> editor_;
  int z_ = 1;
};

QImage SolidPicture(QSize size, QRgb colour) {
  QImage picture(size, QImage::Format_RGB32);
  picture.fill(colour);
  return picture;
}

TEST_F(EditWindowTest, DragCopySwitchSlotAndPaste) {
  Workspace& w = W();
  ASSERT_GE(z_, 2);
  for (auto [x, y] : {std::pair{2, 2}, {3, 2}, {2, 3}, {3, 3}}) PutPixel(x, y, kRed);
  KeepPictures();
  RefreshEditArea(true);
  Q_EMIT editor_->Menus[QStringLiteral("Menu_Edit")]->aboutToShow();  // the menu opens
  EXPECT_FALSE(Edit(4)->isEnabled()) << "Copy without a selection";

  // The Selection tool is the tool at start: a drag selects 2..3, a drag
  // inside lifts the block and moves it to 10..11.
  ASSERT_EQ(w.CurrentTool, kToolSelection);
  DragOnCanvas(Edge(2), Edge(2), Edge(4), Edge(4));
  EXPECT_TRUE(w.SelActive);
  EXPECT_TRUE(Edit(4)->isEnabled());
  EXPECT_TRUE(editor_->ImageTool[8]->isEnabled()) << "the Copy button";
  DragOnCanvas(Mid(2), Mid(2), Mid(10), Mid(10));
  EXPECT_EQ(w.Pic_Edit.Point(Mid(10), Mid(10)), kRed) << "the canvas shows the block where it floats";
  EXPECT_TRUE(Transparent(2, 2));

  // Edit > Copy: the block lands, the selection stays and goes out.
  Edit(4)->trigger();
  EXPECT_TRUE(Opaque(10, 10, kRed) && Opaque(11, 11, kRed));
  EXPECT_EQ(DrawnPixels(), 4);
  EXPECT_EQ(Clipboard::Image().size(), QSize(2, 2));

  // Slot 2 by its strip cell, then Edit > Paste: the block floats at the
  // corner; a press beside it leaves it there.
  const QPointF cell(10, 10);
  QMouseEvent press(QEvent::MouseButtonPress, cell, editor_->ImageIcon[1]->mapToGlobal(cell), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(editor_->ImageIcon[1], &press);
  QApplication::processEvents();
  ASSERT_EQ(w.CurIndex, 1);
  EXPECT_EQ(DrawnPixels(), 0);
  ASSERT_TRUE(Edit(5)->isEnabled());
  Edit(5)->trigger();
  EXPECT_TRUE(w.SelMoving && w.PasteOn);
  DragOnCanvas(Mid(0), Mid(0), Mid(5), Mid(6));
  Send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, Mid(20), Mid(20));
  Send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, Mid(20), Mid(20));
  EXPECT_EQ(DrawnPixels(), 4);
  EXPECT_TRUE(Opaque(5, 6, kRed) && Opaque(6, 7, kRed));
  EXPECT_EQ(w.ImageImageTemp[1].Point(6, 7), kRed) << "the slot holds it";
  EXPECT_EQ(w.ImageImageTemp[0].Point(10, 10), kRed) << "the first slot kept its block";
}

TEST_F(EditWindowTest, CutButtonDeleteKeyAndSelectAll) {
  Workspace& w = W();
  for (auto [x, y] : {std::pair{2, 2}, {3, 2}, {5, 5}}) PutPixel(x, y, kRed);
  KeepPictures();
  DragOnCanvas(Edge(2), Edge(2), Edge(4), Edge(3));
  editor_->Pic_Edit->setFocus();
  Key(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);  // held as for Ctrl+X
  editor_->ImageTool[7]->click();  // Cut
  Key(QEvent::KeyRelease, Qt::Key_Control);
  EXPECT_EQ(DrawnPixels(), 1);
  EXPECT_EQ(Clipboard::Image().size(), QSize(2, 1));
  EXPECT_FALSE(editor_->ImageTool[7]->isEnabled()) << "nothing selected after a cut";

  DragOnCanvas(Edge(5), Edge(5), Edge(6), Edge(6));
  editor_->Pic_Edit->setFocus();
  Key(QEvent::KeyPress, Qt::Key_Delete);
  Key(QEvent::KeyRelease, Qt::Key_Delete);
  EXPECT_EQ(DrawnPixels(), 0);

  // Ctrl+A, then Paste: the cut pixels float at the corner over the icon.
  Edit(9)->trigger();
  EXPECT_TRUE(w.SelActive);
  EXPECT_EQ(w.SelX2, 32 * z_);
  editor_->ImageTool[9]->click();  // Paste
  Edit(10)->trigger();             // Clear All finishes the paste, then clears
  EXPECT_EQ(DrawnPixels(), 0);
  EXPECT_FALSE(w.PasteOn);
}

// A line drawn in slot 1 (a true-colour icon, and one with alpha), slot 2
// clicked and slot 1 again, a selection over part of the line: the Delete
// key, Edit > Delete and Edit > Cut clear that part only, and leave the
// undo levels and counter as they do without the switch: Undo brings the
// whole line back, Redo the cut, and the next Undo the blank icon.
TEST_F(EditWindowTest, DeleteAndCutAfterASlotSwitchClearOnlyTheSelection) {
  enum Road { kDeleteKey, kEditDelete, kEditCut };
  for (const bool alpha : {false, true})
    for (const Road road : {kDeleteKey, kEditDelete, kEditCut}) {
      QString counterWithoutSwitch;
      for (const bool switched : {false, true}) {
        SCOPED_TRACE(testing::Message() << "road " << road << (alpha ? ", 32-bit" : "")
                                        << (switched ? ", after a slot switch" : ""));
        TearDown();
        SetUp();
        Workspace& w = W();
        if (alpha) {
          FileNewIcon(*editor_, 4);
          z_ = W().ZoomFactor;  // the canvas keeps clear of the channel tabs
        }
        ASSERT_EQ(w.Icon().BitCount, alpha ? 32 : 24);
        ChooseTool(kToolLine);
        DragOnCanvas(Mid(2), Mid(4), Mid(20), Mid(4));
        ASSERT_EQ(DrawnPixels(), 19);
        const Rgb alphaOnLine = w.Pic_TempXP.Point(15, 4), alphaClear = w.Pic_TempXP.Point(25, 25);
        if (switched) {
          for (int cell : {1, 0}) {
            const QPointF at(10, 10);
            QMouseEvent press(QEvent::MouseButtonPress, at, editor_->ImageIcon[cell]->mapToGlobal(at),
                              Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(editor_->ImageIcon[cell], &press);
            QApplication::processEvents();
          }
          ASSERT_EQ(w.CurIndex, 0);
          ASSERT_EQ(DrawnPixels(), 19);
        }
        ChooseTool(kToolSelection);
        DragOnCanvas(Edge(0), Edge(0), Edge(12), Edge(12));
        ASSERT_TRUE(w.SelActive);
        if (road == kDeleteKey) {
          editor_->Pic_Edit->setFocus();
          Key(QEvent::KeyPress, Qt::Key_Delete);
          Key(QEvent::KeyRelease, Qt::Key_Delete);
        } else {
          Edit(road == kEditCut ? 3 : 7)->trigger();
        }
        EXPECT_EQ(DrawnPixels(), 9) << "only the selected part of the line is gone";
        EXPECT_TRUE(Transparent(11, 4));
        EXPECT_FALSE(Transparent(12, 4));
        EXPECT_FALSE(Transparent(20, 4));
        if (alpha) {
          EXPECT_EQ(w.Pic_TempXP.Point(15, 4), alphaOnLine);
          EXPECT_EQ(w.Pic_TempXP.Point(5, 4), alphaClear);
        }
        EXPECT_EQ(w.ImageImageTemp[0].Image(), w.Pic_Image.Image()) << "the slot holds what the canvas shows";
        if (road == kEditCut) EXPECT_EQ(Clipboard::Image().size(), QSize(12, 12));
        const QString counter = editor_->LabelUndo[0]->text() + ' ' + editor_->LabelUndo[1]->text();
        if (!switched) counterWithoutSwitch = counter;
        else EXPECT_EQ(counter, counterWithoutSwitch);
        Edit(0)->trigger();
        EXPECT_EQ(DrawnPixels(), 19) << "Undo";
        Edit(1)->trigger();
        EXPECT_EQ(DrawnPixels(), 9) << "Redo";
        Edit(0)->trigger();
        Edit(0)->trigger();
        EXPECT_EQ(DrawnPixels(), 0) << "Undo of the line";
      }
    }
}

// A fresh selection on the screen: the dotted marquee follows the pointer
// while the rectangle is dragged out and stays when the button is released.
TEST_F(EditWindowTest, TheMarqueeFollowsTheDragAndShowsWhenSettled) {
  Workspace& w = W();
  ASSERT_GE(z_, 4);
  ASSERT_EQ(w.CurrentTool, kToolSelection);
  const QImage before = OnScreen(editor_->Pic_Edit);
  // The marquee's top side lies one canvas pixel above the rectangle: the
  // pixels of it that the screen shows changed, each as the canvas paints
  // it now.
  auto marqueeShown = [&](int x1, int x2, int y) {
    const QImage now = OnScreen(editor_->Pic_Edit), painted = PaintedNow(editor_->Pic_Edit);
    int changed = 0;
    for (int x = x1; x < x2; ++x) {
      if (now.pixel(x, y - 1) != painted.pixel(x, y - 1)) return -1;
      changed += now.pixel(x, y - 1) != before.pixel(x, y - 1);
    }
    return changed;
  };
  Send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, Edge(2), Edge(2));
  Send(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, Edge(5), Edge(4));
  EXPECT_GT(marqueeShown(Edge(2), Edge(5), Edge(2)), z_) << "no marquee while dragging";
  Send(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, Edge(8), Edge(6));
  EXPECT_GT(marqueeShown(Edge(5), Edge(8), Edge(2)), z_) << "the marquee does not follow the pointer";
  Send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, Edge(8), Edge(6));
  EXPECT_TRUE(w.SelActive);
  EXPECT_GT(marqueeShown(Edge(2), Edge(8), Edge(2)), 2 * z_) << "no marquee once settled";
}

}  // namespace
}  // namespace gly

namespace gly {
namespace {

// A pasted block that was never moved lands where it floats when a tool is
// chosen on the palette, as a moved one does: a small picture, and a big
// one fitted by the paste-size window.
TEST_F(EditWindowTest, ChoosingAToolLandsAPasteThatWasNeverMoved) {
  struct Case {
    const char* name;
    bool big;
  };
  for (const Case& c : {Case{"small", false}, Case{"fitted", true}}) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    const Workspace& w = W();
    const int side = c.big ? w.Icon().Width : 3;
    Clipboard::SetImage(SolidPicture(c.big ? QSize(2 * w.Icon().Width, 2 * w.Icon().Height) : QSize(3, 3),
                                     qRgb(0, 200, 0)));
    if (c.big) FitInPasteWindow(editor_.get());
    Edit(5)->trigger();
    ASSERT_TRUE(w.SelMoving && w.PasteOn);
    ChooseTool(kToolPencil);
    EXPECT_FALSE(w.SelMoving || w.PasteOn);
    for (int y = 0; y < w.Icon().Height; ++y)
      for (int x = 0; x < w.Icon().Width; ++x) {
        const bool block = x < side && y < side;
        ASSERT_EQ(Opaque(x, y, RGB(0, 200, 0)), block) << x << "," << y;
        ASSERT_EQ(w.ImageImageTemp[w.CurIndex].Point(x, y) == RGB(0, 200, 0), block) << "stored " << x << "," << y;
        ASSERT_EQ(w.Pic_Edit.Point(Mid(x), Mid(y)) == RGB(0, 200, 0), block) << "shown " << x << "," << y;
      }
  }
}

// Every Undo takes back one change the canvas shows and Redo brings it
// again: two pencil dots, a paste, a Cut of it, two Undos, the Pencil
// chosen again, a third dot, then Undo down to the blank icon.
TEST_F(EditWindowTest, EveryUndoTakesBackOneVisibleChange) {
  Clipboard::SetImage(SolidPicture(QSize(3, 3), qRgb(0, 200, 0)));
  // What the canvas shows at the block and at the three dots.
  auto shown = [this] {
    const Picture& c = W().Pic_Edit;
    return std::array<Rgb, 4>{c.Point(Mid(1), Mid(1)), c.Point(Mid(8), Mid(8)), c.Point(Mid(12), Mid(8)),
                              c.Point(Mid(8), Mid(14))};
  };
  ChooseTool(kToolPencil);
  const auto blank = shown();
  Dot(8, 8);
  const auto one = shown();
  Dot(12, 8);
  const auto two = shown();
  Edit(5)->trigger();
  const auto pasted = shown();
  ASSERT_NE(pasted, two);
  Edit(3)->trigger();
  EXPECT_EQ(shown(), two) << "Cut";
  Edit(0)->trigger();
  EXPECT_EQ(shown(), pasted) << "Undo of the Cut";
  Edit(0)->trigger();
  EXPECT_EQ(shown(), two) << "Undo of the paste";
  ChooseTool(kToolPencil);
  Dot(8, 14);
  const auto three = shown();
  ASSERT_NE(three, two);
  for (const auto& want : {two, one, blank}) {
    Edit(0)->trigger();
    EXPECT_EQ(shown(), want) << "Undo";
  }
  for (const auto& want : {one, two, three}) {
    Edit(1)->trigger();
    EXPECT_EQ(shown(), want) << "Redo";
  }
}

}  // namespace
}  // namespace gly
