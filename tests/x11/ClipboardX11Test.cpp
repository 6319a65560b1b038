// The user's clipboard on a real X server (run under xvfb-run with the xcb
// platform): what Copy offers other programs, read back by xclip and
// Pillow, and a picture another program put there pasted as a block.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QProcess>
#include <cstdlib>
#include <xcb/xcb.h>

#include "../canvas/DrawingKit.h"
#include "Outside.h"
#include "WindowRun.h"
#include "app/forms/Editor.h"
#include "canvas/ClipboardExchange.h"
#include "commands/EditMenuCommands.h"
#include "platform/Clipboard.h"
#include "platform/XSelection.h"

namespace gly {
namespace {

using namespace test;

// Runs xclip with the event loop turning (the clipboard's owner must answer
// its requests); its standard output goes to `out`.
int Xclip(const QStringList& args, QByteArray* out = nullptr) {
  QProcess p;
  p.start(QStringLiteral("xclip"), args);
  if (!p.waitForStarted(kWaitGuardMs)) return -1;
  if (!TurnUntil([&] { return p.state() == QProcess::NotRunning; })) {
    p.kill();
    return -2;
  }
  if (out) *out = p.readAllStandardOutput();
  return p.exitCode();
}

// Leaves the clipboard to nobody, whoever holds it (xclip ends when it loses
// it).  Qt would clear it with its last known server time, which the X
// server refuses when another program took the clipboard later.
bool LetNobodyOwnTheClipboard() {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* c = x11 ? x11->connection() : nullptr;
  if (!c) return false;
  xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, 9, "CLIPBOARD"), nullptr);
  if (!atom) return false;
  xcb_set_selection_owner(c, XCB_NONE, atom->atom, XCB_CURRENT_TIME);
  std::free(atom);
  xcb_flush(c);
  return TurnUntil([] { return XClipboardHasNoOwner(); });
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

// What another program holds on the clipboard as the program starts: the
// start's own look (Paste on the toolbar and in the Edit menu, and the next
// paste made opaque) gives Qt's full answer, whether nobody owns the
// clipboard, a text is offered or a picture.
TEST_F(ClipboardX11Test, TheStartOffersPasteOnlyForAPictureAnotherProgramHolds) {
  const QString png = Home() + "/held.png", bmp = Home() + "/held.bmp", txt = Home() + "/held.txt";
  QImage im(3, 2, QImage::Format_RGB32);
  im.fill(qRgb(0, 0, 255));
  ASSERT_TRUE(im.save(png));
  ASSERT_TRUE(im.save(bmp));
  QFile words(txt);
  ASSERT_TRUE(words.open(QIODevice::WriteOnly));
  words.write("words");
  words.close();
  struct Case {
    const char* what;
    QString type, file;
    bool paste;
  };
  const Case cases[] = {{"nobody", {}, {}, false},
                        {"a text", QStringLiteral("text/plain"), txt, false},
                        {"a PNG picture", QStringLiteral("image/png"), png, true},
                        {"a BMP picture", QStringLiteral("image/bmp"), bmp, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(LetNobodyOwnTheClipboard());
    if (!c.file.isEmpty()) {
      // Qt learns of the new owner from an event, as the window does.
      bool changed = false;
      const QMetaObject::Connection told =
          QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, [&changed] { changed = true; });
      ASSERT_EQ(QProcess::execute(QStringLiteral("xclip"), {"-selection", "clipboard", "-t", c.type, "-i", c.file}), 0);
      ASSERT_TRUE(TurnUntil([&changed] { return changed && !XClipboardHasNoOwner(); }));
      QObject::disconnect(told);
    }
    const QMimeData* held = QGuiApplication::clipboard()->mimeData();
    ASSERT_EQ(held && held->hasImage(), c.paste) << "Qt's own answer";
    auto editor = LoadMainWindow();
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->ImageTool[9]->isEnabled(), c.paste);
    EXPECT_EQ(editor->Action(QStringLiteral("Menu_EditSelection"), 5)->isEnabled(), c.paste);
    EXPECT_EQ(W().PasteOpaque != 0, c.paste);
    EndMainWindow(editor);
  }
  EXPECT_TRUE(LetNobodyOwnTheClipboard());  // xclip ends
}

}  // namespace
}  // namespace gly
