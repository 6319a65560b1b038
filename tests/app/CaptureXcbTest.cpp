// A real screen grab under X (run by CTest under xvfb-run with the xcb
// plugin; skipped on the offscreen plugin, which has no screen to copy): a
// window of four known colours, the pointer on it, one capture tick, Ctrl
// on the main window and Yes: the icon holds the four colours, and another
// program (xclip) reads the captured icon from the X clipboard.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QToolButton>
#include <QWidget>

#include "TestSupport.h"
#include "app/ScreenScaling.h"
#include "app/ViewBackground.h"
#include "app/forms/Editor.h"
#include "canvas/Capture.h"
#include "canvas/CanvasView.h"
#include "document/EditorControls.h"
#include "document/Workspace.h"
#include "platform/Prompter.h"
#include "platform/ScreenGrabber.h"

namespace gly {
namespace {

const QColor kQuadrant[4] = {QColor(255, 0, 0), QColor(0, 200, 0), QColor(0, 0, 255), QColor(255, 255, 0)};

// 64 x 64 pixels: red, green above; blue, yellow below.
class FourColours : public QWidget {
 public:
  FourColours() : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    for (int k = 0; k < 4; ++k) p.fillRect((k % 2) * 32, (k / 2) * 32, 32, 32, kQuadrant[k]);
  }
};

TEST(CaptureXcb, ARealGrabOfAWindowOfFourColoursGoesIntoTheIcon) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X server (xcb)";
  const QString xclip = QStandardPaths::findExecutable(QStringLiteral("xclip"));
  ASSERT_FALSE(xclip.isEmpty()) << "xclip is missing: install the Debian package xclip";
  ASSERT_TRUE(ScreenGrabber::Current().Available());
  ResetEditorControls();
  ResetCanvasState();
  ResetViewSettings();
  ResetScaledControls();
  test::StartRun();
  ScriptedPrompter prompter;
  PrompterScope scope(prompter);
  auto editor = std::make_unique<Editor>();
  editor->showMaximized();
  FourColours colours;
  colours.setGeometry(100, 100, 64, 64);
  colours.show();
  colours.raise();
  // Wait until the X server shows the window.
  ASSERT_TRUE(test::TurnUntil([] {
    return ScreenGrabber::Current().Grab(110, 150, 1, 1).pixel(0, 0) == kQuadrant[2].rgb();
  })) << "the colour window never appeared on the screen";
  QCursor::setPos(132, 132);
  QApplication::processEvents();
  ASSERT_EQ(QCursor::pos(), QPoint(132, 132));

  prompter.answers = {MsgResult::Ok, MsgResult::Yes};  // the Ctrl notice, the question
  editor->ImageTool.at(4)->click();
  ASSERT_TRUE(TimerGraspEnabled);
  TimerGrasp_Timer();
  QKeyEvent ctrl(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
  QApplication::sendEvent(editor.get(), &ctrl);
  EXPECT_FALSE(TimerGraspEnabled);
  ASSERT_EQ(prompter.shown.size(), 2u);

  // The 32 x 32 block from (116, 116): half of each quadrant.
  const Workspace& w = W();
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const int k = (x >= 16 ? 1 : 0) + (y >= 16 ? 2 : 0);
      ASSERT_EQ(w.Pic_Image.Point(x, y), FromQRgb(kQuadrant[k].rgb())) << x << "," << y;
      ASSERT_EQ(w.Pic_Mask.Point(x, y), RGB(0, 0, 0)) << x << "," << y;
    }

  // The clipboard as another program sees it (this process keeps serving
  // the clipboard while xclip asks).
  QProcess reader;
  reader.start(xclip, {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-t"),
                       QStringLiteral("image/png"), QStringLiteral("-o")});
  ASSERT_TRUE(test::TurnUntil([&] { return reader.state() == QProcess::NotRunning; })) << "xclip never ended";
  ASSERT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
  const QImage pasted = QImage::fromData(reader.readAllStandardOutput(), "PNG");
  ASSERT_EQ(pasted.size(), QSize(32, 32));
  EXPECT_EQ(pasted.pixel(3, 3) & 0xFFFFFF, kQuadrant[0].rgb() & 0xFFFFFF);
  EXPECT_EQ(pasted.pixel(28, 28) & 0xFFFFFF, kQuadrant[3].rgb() & 0xFFFFFF);
  editor.reset();
}

}  // namespace
}  // namespace gly
