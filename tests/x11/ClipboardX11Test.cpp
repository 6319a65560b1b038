// The user's clipboard on a real X server (run under xvfb-run with the xcb
// platform): what Copy offers other programs, read back by xclip and
// Pillow, and a picture another program put there pasted as a block.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>

#include "../canvas/DrawingKit.h"
#include "Outside.h"
#include "canvas/ClipboardExchange.h"
#include "commands/EditMenuCommands.h"
#include "platform/Clipboard.h"

namespace gly {
namespace {

using namespace test;

// Waits for a condition while the event loop turns (the clipboard's owner
// must answer the other program's requests).
template <typename F>
bool TurnUntil(F done, int ms = 10000) {
  QElapsedTimer t;
  t.start();
  while (!done()) {
    if (t.elapsed() > ms) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  }
  return true;
}

// Runs xclip with the event loop turning; its standard output goes to `out`.
int Xclip(const QStringList& args, QByteArray* out = nullptr) {
  QProcess p;
  p.start(QStringLiteral("xclip"), args);
  if (!p.waitForStarted(5000)) return -1;
  if (!TurnUntil([&] { return p.state() == QProcess::NotRunning; })) {
    p.kill();
    return -2;
  }
  if (out) *out = p.readAllStandardOutput();
  return p.exitCode();
}

class ClipboardX11Test : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run under xvfb-run with QT_QPA_PLATFORM=xcb";
    REQUIRE_OUTSIDE(test::Outside::Xclip, test::Outside::Pillow);
    StartDrawingRun(16, 16, 32, 8);
    ResetClipboardExchange();
  }
};

TEST_F(ClipboardX11Test, CopyGoesOutAsAPngOtherProgramsRead) {
  PutPixel(2, 2, kRed);
  PutPixel(3, 2, kGreen);
  PutPixel(2, 3, kNoColour);
  PutPixel(3, 3, kWhite, true);
  W().Pic_TempXP.SetPixel(2, 2, RGB(70, 70, 70));
  SyncXpCopy(2);
  KeepPictures();
  SelectPixels(2, 2, 4, 4);
  Menu_EditSelection_Click(4);
  ASSERT_TRUE(TurnUntil([] { return Clipboard::HasImage(); }));

  QByteArray png;
  ASSERT_EQ(Xclip({"-selection", "clipboard", "-t", "image/png", "-o"}, &png), 0);
  const QString path = Home() + "/out.png";
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(png);
  f.close();
  const QString script = QStringLiteral(
      "import sys\nfrom PIL import Image\nfor p in sys.argv[1:]:\n"
      "    im = Image.open(p).convert('RGB')\n"
      "    print(im.size[0], im.size[1], *['%02x%02x%02x' % im.getpixel((x, y)) for y in range(im.size[1]) "
      "for x in range(im.size[0])])");
  QString out;
  ASSERT_EQ(RunProgram(Python3(), {QStringLiteral("-c"), script, path, TempCopyAlphaPath()}, &out), 0)
      << "python3-pil: " << out.toStdString();
  const QStringList lines = out.trimmed().split(QLatin1Char('\n'));
  ASSERT_EQ(lines.size(), 2);
  // Opaque colours, white for the transparent and the inverted pixel.
  EXPECT_EQ(lines[0], QStringLiteral("2 2 ff0000 00a000 ffffff ffffff"));
  // The alpha as grey 255 - alpha: 70 where it was set, 255 elsewhere.
  EXPECT_EQ(lines[1], QStringLiteral("2 2 464646 ffffff ffffff ffffff"));
}

TEST_F(ClipboardX11Test, APictureFromAnotherProgramPastesOpaque) {
  QImage im(3, 2, QImage::Format_RGB32);
  im.fill(qRgb(255, 255, 255));
  im.setPixel(0, 0, qRgb(0, 0, 255));
  const QString path = Home() + "/in.png";
  ASSERT_TRUE(im.save(path));
  // xclip keeps serving the picture from the background until another
  // owner takes the clipboard; until it has taken it, the clipboard is empty.
  QGuiApplication::clipboard()->clear();
  ASSERT_TRUE(TurnUntil([] { return !Clipboard::HasImage(); }));
  ASSERT_EQ(QProcess::execute(QStringLiteral("xclip"), {"-selection", "clipboard", "-t", "image/png", "-i", path}),
            0);
  ASSERT_TRUE(TurnUntil([] { return Clipboard::HasImage(); }));
  ASSERT_EQ(Clipboard::Image().size(), QSize(3, 2));
  Menu_EditSelection_Click(5);
  const Workspace& w = W();
  ASSERT_TRUE(w.PasteOn && w.SelMoving);
  ASSERT_EQ(w.Pic_TempImage.Width(), 3);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(w.Pic_TempMask.Point(x, y), kBlack) << "opaque " << x << "," << y;
  EXPECT_EQ(w.Pic_TempImage.Point(0, 0), kBlue);
  EXPECT_EQ(w.Pic_TempImage.Point(2, 1), kWhite);
  EXPECT_TRUE(w.Icon().PasteColorCheck);
  // The block lands as pasted.
  Menu_EditSelection_Click(9);
  EXPECT_TRUE(Opaque(0, 0, kBlue));
  EXPECT_TRUE(Opaque(2, 1, kWhite));
  Clipboard::SetImage(QImage(1, 1, QImage::Format_RGB32));  // xclip lets go
}

}  // namespace
}  // namespace gly
