// A 32-bit picture copied from one icon and pasted, fitted, into another
// 32-bit icon through the real main window: whichever way the block lands,
// its alpha lands with it, and the colour, alpha and composite views show
// what the saved file holds as Pillow reads it; a wheel notch over the
// channel tabs chooses no view and lands no block.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QTabBar>
#include <cmath>

#include "../import/ImportKit.h"
#include "ProgramRun.h"
#include "TestSupport.h"
#include "WindowKit.h"
#include "WindowRun.h"
#include "app/forms/Panels.h"
#include "canvas/PasteSize.h"
#include "document/Workspace.h"

namespace gly {
namespace {

using namespace gly::test;

class PastedAlphaWindow : public MainWindowRuns {
 protected:
  void SetUp() override {
    REQUIRE_OUTSIDE(Outside::Pillow, Outside::Icotool);
    // A 256 x 256 icon (PNG inside) whose alpha runs 0..255 across each
    // row, with fully transparent and fully opaque bands; a 32 x 32 blue
    // icon with transparent 6 x 6 corners.
    ASSERT_TRUE(Pillow("big = Image.new('RGBA', (256, 256))\n"
                       "for y in range(256):\n"
                       "  for x in range(256):\n"
                       "    a = 0 if y % 64 < 16 else 255 if y % 64 < 32 else x\n"
                       "    big.putpixel((x, y), (x, y, 90, a))\n"
                       "big.save('big.ico', sizes=[(256, 256)])\n"
                       "small = Image.new('RGBA', (32, 32), (0, 0, 200, 255))\n"
                       "for y in range(32):\n"
                       "  for x in range(32):\n"
                       "    if (x < 6 or x > 25) and (y < 6 or y > 25): small.putpixel((x, y), (0, 0, 0, 0))\n"
                       "small.save('small.png')\n"));
    ASSERT_EQ(RunProgram("icotool", {"-c", "-b", "32", "-o", Home() + "/small.ico", Home() + "/small.png"}), 0);
    Start();
  }
  void TearDown() override {
    PasteSizeDialogRunner() = nullptr;
    MainWindowRuns::TearDown();
  }
  QAction* Edit(int item) { return editor_->Action(QStringLiteral("Menu_EditSelection"), item); }
  double Mid(int v) const { return v * W().ZoomFactor + W().ZoomFactor / 2.0; }
  void Mouse(QEvent::Type type, Qt::MouseButtons held, int x, int y) {
    const QPointF p(Mid(x), Mid(y));
    QMouseEvent e(type, p, editor_->Pic_Edit->mapToGlobal(p), Qt::LeftButton, held, Qt::NoModifier);
    QCoreApplication::sendEvent(editor_->Pic_Edit, &e);
  }
  // The floating block dragged by its pixel (1, 1) to (4, 4).
  void DragBlock() {
    Mouse(QEvent::MouseButtonPress, Qt::LeftButton, 1, 1);
    Mouse(QEvent::MouseMove, Qt::LeftButton, 3, 3);
    Mouse(QEvent::MouseMove, Qt::LeftButton, 4, 4);
    Mouse(QEvent::MouseButtonRelease, Qt::NoButton, 4, 4);
  }
  enum class Landing { Pencil, Beside, Outside };
  // The floating block landed by the Pencil's button, a click on the area
  // around the canvas (at its top-left corner), or a click on the canvas
  // outside the block (which lies at (3, 3) after its drag).
  void Land(Landing how) {
    switch (how) {
      case Landing::Pencil:
        ClickMiddle(editor_->ImageDrawtool.at(kToolPencil));
        break;
      case Landing::Beside: {
        QWidget* around = editor_->Viewport;
        for (auto [type, held] : {std::pair{QEvent::MouseButtonPress, Qt::MouseButtons(Qt::LeftButton)},
                                  std::pair{QEvent::MouseButtonRelease, Qt::MouseButtons(Qt::NoButton)}}) {
          QMouseEvent e(type, QPointF(2, 2), around->mapToGlobal(QPointF(2, 2)), Qt::LeftButton, held,
                        Qt::NoModifier);
          QCoreApplication::sendEvent(around, &e);
        }
        break;
      }
      case Landing::Outside:
        Mouse(QEvent::MouseButtonPress, Qt::LeftButton, 1, 1);
        Mouse(QEvent::MouseButtonRelease, Qt::NoButton, 1, 1);
        break;
    }
  }
  // What the canvas shows at the centre of every icon pixel in one channel
  // view (0 colour, 1 alpha, 2 composite), chosen on the channel tabs.
  QImage View(int channel) {
    editor_->TabStripXP->setCurrentIndex(channel);
    QApplication::processEvents();
    const Workspace& w = W();
    QImage shown(w.Icon().Width, w.Icon().Height, QImage::Format_RGB32);
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x) shown.setPixel(x, y, w.Pic_Edit.Image().pixel(Mid(x), Mid(y)));
    return shown;
  }
};

// Every road that lands a fitted 32-bit paste: the views and the saved file
// agree pixel by pixel.  An opaque pixel shows its colour, its grey
// 255 - alpha in the alpha view and its colour blended toward grey 192 in
// the composite view; a pixel the file holds fully transparent shows the
// canvas background in all three views alike (never the black of an opaque
// pixel without alpha).
TEST_F(PastedAlphaWindow, AFittedPasteLandsWithItsAlphaWhicheverWayItLands) {
  struct Road {
    const char* name;
    int command;  // 5 Paste, 6 Paste Opaque
    bool drag;
    Landing land;
  };
  const Road roads[] = {
      {"Paste, the Pencil chosen", 5, false, Landing::Pencil},
      {"Paste, dragged, the Pencil chosen", 5, true, Landing::Pencil},
      {"Paste Opaque, a click beside the canvas", 6, false, Landing::Beside},
      {"Paste Opaque, dragged, a press outside the block", 6, true, Landing::Outside},
  };
  int n = 0;
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    Open(Home() + "/big.ico");
    ASSERT_EQ(W().Icon().Width, 256);
    ASSERT_EQ(W().Icon().BitCount, 32);
    Edit(9)->trigger();  // Select All
    Edit(4)->trigger();  // Copy
    ClickMiddle(editor_->ImageIcon[1]);
    QApplication::processEvents();
    Open(Home() + "/small.ico");
    ASSERT_EQ(W().CurIndex, 1);
    ASSERT_EQ(W().Icon().BitCount, 32);
    FitInPasteWindow(editor_.get());
    Edit(road.command)->trigger();
    ASSERT_TRUE(W().SelMoving && W().PasteOn);
    if (road.drag) DragBlock();
    Land(road.land);
    QApplication::processEvents();
    ASSERT_FALSE(W().SelMoving || W().PasteOn);

    const QString saved = Home() + QString("/landed%1.ico").arg(n++);
    dialogs_.files.push_back(FileDialogResult{saved, 1});
    File(3);
    const QImage file = OutsideRead(QStringLiteral("pillow"), saved);
    ASSERT_EQ(file.size(), QSize(32, 32));
    const QImage colour = View(0), alpha = View(1), composite = View(2);
    View(0);
    int partial = 0;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        const QRgb p = file.pixel(x, y);
        const int a = qAlpha(p);
        if (a == 0) {
          ASSERT_NE(colour.pixel(x, y), qRgb(0, 0, 0));
          ASSERT_EQ(alpha.pixel(x, y), colour.pixel(x, y));
          ASSERT_EQ(composite.pixel(x, y), colour.pixel(x, y));
          continue;
        }
        partial += a < 255 ? 1 : 0;
        const int t = 255 - a;
        auto blend = [t](int c) { return static_cast<int>(std::lround(c + t * (192.0 - c) / 255.0)); };
        ASSERT_EQ(colour.pixel(x, y), qRgb(qRed(p), qGreen(p), qBlue(p)));
        ASSERT_EQ(alpha.pixel(x, y), a == 255 ? qRgb(0, 0, 0) : qRgb(t, t, t));
        ASSERT_EQ(composite.pixel(x, y), qRgb(blend(qRed(p)), blend(qGreen(p)), blend(qBlue(p))));
      }
    // The block brought its own alpha: the copy's graded band is in the
    // file (the icon under it held none).
    EXPECT_GT(partial, 32);
  }
}

// A turn of the mouse wheel over the channel tabs is no choice: with a
// pasted block floating, a notch either way leaves the colour channel
// chosen and the block floating where it was (a click on a tab lands it).
TEST_F(PastedAlphaWindow, AWheelNotchOverTheChannelTabsChoosesNoChannel) {
  Open(Home() + "/small.ico");
  ASSERT_EQ(W().Icon().BitCount, 32);
  Edit(9)->trigger();  // Select All
  Edit(4)->trigger();  // Copy
  Edit(5)->trigger();  // Paste
  ASSERT_TRUE(W().SelMoving && W().PasteOn);
  QTabBar* tabs = editor_->TabStripXP;
  ASSERT_TRUE(tabs->isVisible());
  ASSERT_EQ(tabs->currentIndex(), 0);
  for (const int notch : {-120, 120, -120}) {
    const QPointF at = tabs->tabRect(1).center();
    QWheelEvent e(at, tabs->mapToGlobal(at), QPoint(), QPoint(0, notch), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(tabs, &e);
    QApplication::processEvents();
    EXPECT_EQ(tabs->currentIndex(), 0) << notch;
    EXPECT_EQ(W().Icon().Channel, 0) << notch;
    EXPECT_TRUE(W().SelMoving && W().PasteOn) << notch << ": the block landed";
  }
}

}  // namespace
}  // namespace gly
