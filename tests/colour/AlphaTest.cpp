// The alpha channel of 32-bit icons: blend, channel views and the copy
// protocol, the alpha file, Xptemp.ico, the PNG alpha, the change-all-alpha
// command, the channel tabs and Dialog5.
#include <QBuffer>
#include <QFile>
#include <QImageWriter>

#include "ColourFixture.h"
#include "Outside.h"
#include "colour/Alpha.h"
#include "colour/ChannelTabs.h"
#include "colour/PngAlphaSource.h"
#include "colour/RgbSliders.h"
#include "colour/TooManyColours.h"
#include "colour/forms/ChannelTabBar.h"
#include "colour/forms/Dialog5.h"
#include "effects/EffectsState.h"
#include "import/ImportPreview.h"
#include "platform/AppFolder.h"
#include "platform/BmpFile.h"
#include "platform/RecordFile.h"

namespace gly::test {
namespace {

// A one-image 32-bit icon file: BGRA rows bottom-up, then the AND mask.
// colours and alpha are row-major from the top; maskBits 1 = transparent.
QByteArray Icon32File(int w, int h, const std::vector<Rgb>& colours, const std::vector<int>& alpha,
                      const std::vector<int>& maskBits) {
  const int sm = (w + 31) / 32 * 4;
  const int pixels = 4 * w * h, mask = sm * h;
  QByteArray b(62 + pixels + mask, '\0');
  PutLE16(b, 2, 1);
  PutLE16(b, 4, 1);
  b[6] = static_cast<char>(w);
  b[7] = static_cast<char>(h);
  PutLE16(b, 10, 1);
  PutLE16(b, 12, 32);
  PutLE32(b, 14, 40 + pixels + mask);
  PutLE32(b, 18, 22);
  PutLE32(b, 22, 40);
  PutLE32(b, 26, w);
  PutLE32(b, 30, 2 * h);
  PutLE16(b, 34, 1);
  PutLE16(b, 36, 32);
  PutLE32(b, 42, pixels + mask);
  for (int row = 0; row < h; ++row) {
    const int y = h - 1 - row;
    for (int x = 0; x < w; ++x) {
      const size_t i = static_cast<size_t>(y * w + x);
      const int at = 62 + row * 4 * w + 4 * x;
      b[at] = static_cast<char>(BlueOf(colours[i]));
      b[at + 1] = static_cast<char>(GreenOf(colours[i]));
      b[at + 2] = static_cast<char>(RedOf(colours[i]));
      b[at + 3] = static_cast<char>(alpha[i]);
      if (!maskBits.empty() && maskBits[i]) b[62 + pixels + row * sm + x / 8] |= static_cast<char>(0x80 >> (x % 8));
    }
  }
  return b;
}

bool WriteFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray ReadFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

int Grey(const Picture& p, int x, int y) { return RedOf(p.Point(x, y)); }

class AlphaTest : public ColourTest {
 protected:
  // A 4 x 1 icon: black at alpha 127, white at alpha 127, (10, 20, 30)
  // opaque, (50, 60, 70) fully transparent.
  void MakeFourPixelIcon() {
    Picture img(4, 1);
    img.PSet(0, 0, RGB(0, 0, 0));
    img.PSet(1, 0, RGB(255, 255, 255));
    img.PSet(2, 0, RGB(10, 20, 30));
    img.PSet(3, 0, RGB(50, 60, 70));
    SetSlot(32, img);
    SetAlpha({127, 127, 255, 0});
  }
};

TEST_F(AlphaTest, BlendWorkedValues) {
  struct Case {
    Rgb colour;
    int t;
    Rgb expected;
  };
  const Case cases[] = {
      {RGB(0, 0, 0), 128, RGB(96, 96, 96)},          // 128 * 192 / 255 = 96.4
      {RGB(255, 255, 255), 128, RGB(223, 223, 223)},  // 255 - 128 * 63 / 255 = 223.4
      {RGB(10, 200, 30), 0, RGB(10, 200, 30)},        // opaque keeps its colour
      {RGB(10, 200, 30), 255, RGB(192, 192, 192)},    // the grey it tends to
      {RGB(192, 192, 192), 77, RGB(192, 192, 192)},
  };
  for (const Case& c : cases) {
    Rgb out = -5;
    BlendWithAlpha(out, RGB(c.t, c.t, c.t), c.colour);
    EXPECT_EQ(out, c.expected) << "t=" << c.t << " colour=" << c.colour;
  }
}

TEST_F(AlphaTest, AlphaAndCompositeViews) {
  MakeFourPixelIcon();
  Workspace& w = W();
  ShowChannel(1, false);
  EXPECT_EQ(w.Pic_Image.Point(0, 0), RGB(128, 128, 128));  // grey = 255 - alpha
  EXPECT_EQ(w.Pic_Image.Point(2, 0), 0);                   // opaque: grey 0
  EXPECT_EQ(w.Pic_Image.Point(3, 0), 0);                   // fully transparent shown black

  SetAlpha({128, 0, 255, 0});
  ShowChannel(1, false);
  EXPECT_EQ(w.Pic_Image.Point(0, 0), RGB(127, 127, 127));

  MakeFourPixelIcon();
  ShowChannel(2, false);
  EXPECT_EQ(w.Pic_Image.Point(0, 0), RGB(96, 96, 96));
  EXPECT_EQ(w.Pic_Image.Point(1, 0), RGB(223, 223, 223));
  EXPECT_EQ(w.Pic_Image.Point(2, 0), RGB(10, 20, 30));
  EXPECT_EQ(w.Pic_Image.Point(3, 0), 0);
  EXPECT_TRUE(w.Imag_XpCopy[0] == w.Pic_Image);
  EXPECT_TRUE(ChannelViewShown());

  ShowChannel(0, false);
  EXPECT_EQ(w.Pic_Image.Point(0, 0), 0);
  EXPECT_EQ(w.Pic_Image.Point(3, 0), RGB(50, 60, 70));
  EXPECT_FALSE(ChannelViewShown());
}

// Showing and storing a 32-bit icon never changes its colours, mask or alpha:
// a view laid over Pic_Image is taken off before anything keeps or edits it.
TEST_F(AlphaTest, ViewsNeverBecomeTheStoredColours) {
  MakeFourPixelIcon();
  Workspace& w = W();
  const Picture colours = w.ImageImageTemp[0], mask = w.ImageMaskTemp[0], alpha = w.Imag_XpCopy[1];
  auto unchanged = [&](const char* step) {
    EXPECT_TRUE(w.ImageImageTemp[0] == colours) << step;
    EXPECT_TRUE(w.ImageMaskTemp[0] == mask) << step;
    EXPECT_TRUE(w.Imag_XpCopy[1] == alpha) << step;
    EXPECT_TRUE(w.Pic_TempXP == alpha) << step;
  };

  ShowChannel(2, false);
  ShowChannel(0, false);
  StoreWorkPictures(QStringLiteral("Pic_Icons"));
  unchanged("2, 0, store");
  EXPECT_TRUE(w.Pic_Image == colours);

  // The slot activation leaves the view in Pic_Image; the next store or the
  // next edit takes it off first.
  for (uint8_t channel : {uint8_t{1}, uint8_t{2}}) {
    ShowChannel(channel, false);
    StoreWorkPictures(QStringLiteral("Pic_Icons"));
    unchanged("view, store");
    EXPECT_TRUE(w.Pic_Image == colours);

    ShowChannel(channel, false);
    SyncXpCopy(1);  // an edit begins
    EXPECT_TRUE(w.Pic_Image == colours);

    ShowChannel(channel, false);
    StoreXpPictures(true, true, false, false);
    unchanged("view, StoreXpPictures");

    ShowChannel(channel, false);
    SettleChannelView();  // what the icon writer and the undo store call
    EXPECT_TRUE(w.Pic_Image == colours);
  }

  // With an effect set, colour channel 0 keeps Pic_Image: the colours under
  // the view come back, not the view.
  w.EffectID = 5;
  ShowChannel(2, false);
  ShowChannel(1, false);
  ShowChannel(0, false);
  EXPECT_TRUE(w.Pic_Image == colours);
  w.EffectID = -1;

  // Open, show and save again and again: nothing drifts.
  for (int round = 0; round < 3; ++round) {
    SaveGetAlphaFile(QStringLiteral("SAVE"), false);
    SaveGetAlphaFile(QStringLiteral("GET"), false);
    ShowChannel(2, false);
    StoreWorkPictures(QStringLiteral("Pic_Icons"));
    SettleChannelView();
  }
  unchanged("rounds");

  // Only a commit makes a view the colour picture.
  ShowChannel(2, true);
  EXPECT_EQ(w.ImageImageTemp[0].Point(0, 0), RGB(96, 96, 96));
  EXPECT_FALSE(ChannelViewShown());
}

TEST_F(AlphaTest, NothingHappensBelow32Bits) {
  Picture img(2, 2, RGB(1, 2, 3));
  SetSlot(24, img);
  Workspace& w = W();
  w.Pic_TempXP = Picture(2, 2, RGB(9, 9, 9));
  w.Imag_XpCopy[1] = Picture(2, 2, RGB(7, 7, 7));
  SaveGetAlphaFile(QStringLiteral("SAVE"), false);
  EXPECT_FALSE(QFile::exists(AlphaFilePath()));
  ShowChannel(2, false);
  ShowChannel(1, true);
  StoreXpPictures(true, true, true, true);
  SyncXpCopy(1);
  EXPECT_TRUE(w.Pic_Image == img);
  EXPECT_EQ(w.Pic_TempXP.Point(0, 0), RGB(9, 9, 9));
  ShowXpControls();
  EXPECT_FALSE(TabStripXP().Visible());
  EXPECT_FALSE(SliderGroup().AlphaControlsVisible);
}

TEST_F(AlphaTest, AlphaFileKeepsEveryGreyExactly) {
  Picture img(16, 16);
  SetSlot(32, img);
  std::vector<int> alpha(256);
  for (int i = 0; i < 256; ++i) alpha[static_cast<size_t>(i)] = i;
  SetAlpha(alpha);
  Workspace& w = W();
  const Picture kept = w.Pic_TempXP;
  SaveGetAlphaFile(QStringLiteral("SAVE"), false);
  EXPECT_TRUE(QFile::exists(Home() + "/Alpha-0.bmp"));

  w.Pic_TempXP.Cls();
  w.Imag_XpCopy[1].Cls();
  SaveGetAlphaFile(QStringLiteral("GET"), true);
  EXPECT_TRUE(w.Pic_TempXP == kept);
  EXPECT_TRUE(w.Imag_XpCopy[1] == kept);

  // A missing file leaves the alpha picture as it was.
  QFile::remove(AlphaFilePath());
  SaveGetAlphaFile(QStringLiteral("GET"), true);
  EXPECT_TRUE(w.Pic_TempXP == kept);
}

TEST_F(AlphaTest, ChangeAllAlphaAtTheClamps) {
  // Greys 0, 1, 100, 254; the last pixel has a white mask and keeps its alpha.
  Picture img(5, 1);
  Picture mask(5, 1, 0);
  mask.PSet(4, 0, RGB(255, 255, 255));
  SetSlot(32, img, &mask);
  struct Case {
    int v;
    std::vector<int> greys;  // expected greys of pixels 0..4
  };
  const Case cases[] = {
      {100, {254, 254, 254, 254, 30}},  // never fully transparent
      {-100, {0, 0, 0, 0, 30}},
      {10, {26, 26, 126, 254, 30}},  // 25.5 and 26.5 both go to 26
      {-1, {0, 0, 97, 251, 30}},     // -2.55: 1 -> -1.55 -> 0, 100 -> 97.45 -> 97
  };
  for (const Case& c : cases) {
    SetAlpha({255, 254, 155, 1, 225});
    SliderGroup().SliderRGB[5] = c.v;
    prompter.answers = {MsgResult::Yes};
    ChangeAllAlphaData();
    Workspace& w = W();
    std::vector<int> got;
    for (int x = 0; x < 5; ++x) got.push_back(Grey(w.Pic_TempXP, x, 0));
    EXPECT_EQ(got, c.greys) << "v=" << c.v;
    EXPECT_TRUE(w.Imag_XpCopy[1] == w.Pic_TempXP);
    EXPECT_EQ(SliderGroup().SliderRGB[5], 0);
    EXPECT_EQ(SliderGroup().TextRGB[5], QStringLiteral("0"));
  }
  EXPECT_EQ(prompter.shown.back().text, QStringLiteral("All Alpha will be changed. Are you sure?"));
  EXPECT_EQ(prompter.shown.back().icon, MsgIcon::Question);
  EXPECT_EQ(undoCalls.size(), 4u);
  EXPECT_EQ(W().EditedSinceUndo[0], kTrue);
  EXPECT_EQ(W().File().Changed, kTrue);
}

TEST_F(AlphaTest, ChangeAllAlphaAnsweredNoOrAtZero) {
  Picture img(2, 1);
  SetSlot(32, img);
  SetAlpha({255, 100});
  Workspace& w = W();
  const Picture before = w.Pic_TempXP;
  w.Icon().Channel = 2;
  TabStripXP().Follow(3);

  SliderGroup().SliderRGB[5] = 0;
  ChangeAllAlphaData();
  EXPECT_TRUE(prompter.shown.empty());

  SliderGroup().SliderRGB[5] = -40;
  SliderGroup().TextRGB[5] = QStringLiteral("-40%");
  prompter.answers = {MsgResult::No};
  ChangeAllAlphaData();
  EXPECT_TRUE(w.Pic_TempXP == before);
  EXPECT_TRUE(undoCalls.empty());
  EXPECT_EQ(SliderGroup().SliderRGB[5], 0);
  EXPECT_EQ(SliderGroup().TextRGB[5], QStringLiteral("0"));
  EXPECT_EQ(SliderGroup().TextRGBFontSize[5], 8);
  // The freeze returned the view to the colour channel; the remembered
  // channel and its tab come back.
  EXPECT_EQ(w.Icon().Channel, 2);
  EXPECT_EQ(TabStripXP().SelectedItem(), 3);
}

TEST_F(AlphaTest, PreviewIconBytes) {
  // 3 pixels wide: colour rows of 12 bytes (9 of pixels, 3 zero), mask rows of 4.
  const std::vector<Rgb> colours = {RGB(0, 0, 0), RGB(200, 100, 50), RGB(1, 2, 3),
                                    RGB(255, 255, 255), RGB(9, 8, 7), RGB(40, 50, 60)};
  const std::vector<int> alpha = {127, 255, 0, 127, 0, 255};
  const QByteArray src = Icon32File(3, 2, colours, alpha, {0, 0, 1, 0, 1, 0});
  const QByteArray out = XpPreviewIconBytes(src, 3, 2, false);
  ASSERT_EQ(out.size(), 62 + 12 * 2 + 4 * 2);
  const auto* p = reinterpret_cast<const uint8_t*>(out.constData());
  EXPECT_EQ(out.left(10), src.left(10));
  EXPECT_EQ(GetLE16(p + 10), 1);
  EXPECT_EQ(GetLE16(p + 12), 24);
  EXPECT_EQ(GetLE32(p + 14), 40u + 24 + 8);
  EXPECT_EQ(GetLE32(p + 18), 22u);
  EXPECT_EQ(GetLE32(p + 22), 40u);
  EXPECT_EQ(GetLE32(p + 30), 4u);  // the doubled height, as in the source
  EXPECT_EQ(GetLE16(p + 36), 24);
  EXPECT_EQ(GetLE32(p + 42), 24u + 8);
  // Bottom row first: (255,255,255) (9,8,7) (40,50,60), colours unchanged.
  const uint8_t bottom[12] = {255, 255, 255, 7, 8, 9, 60, 50, 40, 0, 0, 0};
  EXPECT_EQ(QByteArray(out.constData() + 62, 12), QByteArray(reinterpret_cast<const char*>(bottom), 12));
  EXPECT_EQ(out.mid(62 + 24, 8), src.mid(62 + 24, 8));  // the AND mask, unchanged

  // Preview mode: blended by alpha, white where it is 0.
  const QByteArray preview = XpPreviewIconBytes(src, 3, 2, true);
  const uint8_t top[12] = {96, 96, 96, 50, 100, 200, 255, 255, 255, 0, 0, 0};
  EXPECT_EQ(QByteArray(preview.constData() + 62 + 12, 12), QByteArray(reinterpret_cast<const char*>(top), 12));

  // 32 pixels wide: colour rows of 96 bytes, mask rows of 4.
  const std::vector<Rgb> wide(32, RGB(1, 2, 3));
  const QByteArray wideOut = XpPreviewIconBytes(Icon32File(32, 1, wide, std::vector<int>(32, 255), {}), 32, 1, false);
  EXPECT_EQ(wideOut.size(), 62 + 96 + 4);

  // A source cut short reads its missing bytes as zero; the output is whole.
  EXPECT_EQ(XpPreviewIconBytes(src.left(70), 3, 2, true).size(), out.size());
}

TEST_F(AlphaTest, PreviewIconFileOpensInPillowAs24Bit) {
  REQUIRE_OUTSIDE(Outside::Pillow);
  const std::vector<Rgb> colours = {RGB(200, 10, 20), RGB(0, 0, 0), RGB(30, 40, 50), RGB(255, 255, 255)};
  const std::vector<int> alpha = {255, 127, 0, 200};
  const QString source = Home() + "/src32.ico";
  ASSERT_TRUE(WriteFile(source, Icon32File(2, 2, colours, alpha, {0, 0, 1, 0})));
  Picture img(2, 2);
  SetSlot(32, img);
  ASSERT_TRUE(MakeXpPreviewIcon(source, false, false));

  // The alpha went into Pic_TempXP, its file and its kept copy.
  Workspace& w = W();
  EXPECT_EQ(Grey(w.Pic_TempXP, 0, 0), 0);
  EXPECT_EQ(Grey(w.Pic_TempXP, 1, 0), 128);
  EXPECT_EQ(Grey(w.Pic_TempXP, 0, 1), 255);
  EXPECT_EQ(Grey(w.Pic_TempXP, 1, 1), 55);
  EXPECT_TRUE(w.Imag_XpCopy[1] == w.Pic_TempXP);
  auto file = ReadBmp(AlphaFilePath());
  ASSERT_TRUE(file.has_value());
  EXPECT_TRUE(Picture(*file) == w.Pic_TempXP);

  const QString xp = Home() + "/Xptemp.ico";
  ASSERT_TRUE(QFile::exists(xp));
  const QString script = QStringLiteral(
      "import sys\n"
      "from PIL import Image, IcoImagePlugin\n"
      "f = open(sys.argv[1], 'rb')\n"
      "ico = IcoImagePlugin.IcoFile(f)\n"
      "im = ico.frame(0).convert('RGBA')\n"
      "print(ico.entry[0]['bpp'], im.size[0], im.size[1])\n"
      "for y in range(im.size[1]):\n"
      "  for x in range(im.size[0]):\n"
      "    print(*im.getpixel((x, y)))\n");
  QString out;
  ASSERT_EQ(RunProgram(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, xp}, &out), 0) << out.toStdString();
  const QStringList lines = out.trimmed().split('\n');
  ASSERT_EQ(lines.size(), 5) << out.toStdString();
  EXPECT_EQ(lines[0], QStringLiteral("24 2 2"));
  EXPECT_EQ(lines[1], QStringLiteral("200 10 20 255"));
  EXPECT_EQ(lines[2], QStringLiteral("0 0 0 255"));
  EXPECT_EQ(lines[3], QStringLiteral("30 40 50 0"));  // the AND mask makes it transparent
  EXPECT_EQ(lines[4], QStringLiteral("255 255 255 255"));

  // Preview mode writes the blended colours and leaves Pic_TempXP clear.
  ASSERT_TRUE(MakeXpPreviewIcon(source, true, false));
  EXPECT_EQ(Grey(w.Pic_TempXP, 0, 0), 255);
  const QByteArray preview = ReadFile(xp);
  const auto* p = reinterpret_cast<const uint8_t*>(preview.constData());
  EXPECT_EQ(p[62 + 8 + 3], 96);   // top row, (0,0,0) at alpha 127
  EXPECT_EQ(p[62 + 0], 255);      // bottom row, alpha 0: white

  // A missing source writes nothing.
  EXPECT_FALSE(MakeXpPreviewIcon(Home() + "/none.ico", false, false));
  EXPECT_FALSE(QFile::exists(xp));
}

QByteArray PngBytes(const QImage& img) {
  QByteArray b;
  QBuffer buf(&b);
  buf.open(QIODevice::WriteOnly);
  QImageWriter writer(&buf, "png");
  writer.write(img);
  return b;
}

TEST_F(AlphaTest, PngAlphaOfA256Icon) {
  Picture img(256, 256);
  SetSlot(32, img);
  QImage rgba(256, 256, QImage::Format_ARGB32);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) rgba.setPixel(x, y, qRgba(x, y, 7, (x + y) % 256));
  const QString path = Home() + "/big.ico";
  ASSERT_TRUE(WriteFile(path, QByteArray(22, '\0') + PngBytes(rgba)));

  int16_t bits = 0;
  LoadPngAlpha(path, false, false, bits);
  EXPECT_EQ(bits, 32);
  Workspace& w = W();
  EXPECT_EQ(Grey(w.Pic_TempXP, 0, 0), 255);
  EXPECT_EQ(Grey(w.Pic_TempXP, 10, 20), 255 - 30);
  EXPECT_EQ(Grey(w.Pic_TempXP, 255, 255), 255 - 254);
  EXPECT_TRUE(w.Imag_XpCopy[1] == w.Pic_TempXP);
  EXPECT_TRUE(QFile::exists(AlphaFilePath()));

  // Preview mode: white where the alpha is 0, Pic_TempXP left alone.
  ImportPreviewPicture().Cls();
  ImportPreviewPicture().BackColor = 0;
  ImportPreviewPicture().Cls();
  w.Pic_TempXP.BackColor = RGB(255, 255, 255);
  w.Pic_TempXP.Cls();
  LoadPngAlpha(path, true, false, bits);
  EXPECT_EQ(ImportPreviewPicture().Point(0, 0), RGB(255, 255, 255));
  EXPECT_EQ(ImportPreviewPicture().Point(1, 0), 0);
  EXPECT_EQ(Grey(w.Pic_TempXP, 10, 20), 255);

  // A stream without alpha only gives the depth.
  QImage rgb(256, 256, QImage::Format_RGB32);
  rgb.fill(Qt::red);
  ASSERT_TRUE(WriteFile(path, QByteArray(22, '\0') + PngBytes(rgb)));
  LoadPngAlpha(path, false, false, bits);
  EXPECT_EQ(bits, 24);
  EXPECT_EQ(Grey(w.Pic_TempXP, 10, 20), 255);

  // A broken stream changes nothing.
  bits = 0;
  ASSERT_TRUE(WriteFile(path, QByteArray(22, '\0') + PngBytes(rgba).left(200)));
  LoadPngAlpha(path, false, true, bits);
  EXPECT_EQ(bits, 0);
}

TEST_F(AlphaTest, PngAlphaThroughAnInjectedDecoder) {
  Picture img(256, 256);
  SetSlot(32, img);
  PngAlphaSource() = [](const QByteArray&) -> std::optional<PngAlphaImage> {
    QImage grey(2, 1, QImage::Format_ARGB32);
    grey.setPixel(0, 0, qRgba(5, 5, 5, 0));
    grey.setPixel(1, 0, qRgba(5, 5, 5, 90));
    return PngAlphaImage{4, grey};
  };
  const QString path = Home() + "/any.ico";
  ASSERT_TRUE(WriteFile(path, QByteArray(40, '\1')));
  int16_t bits = 0;
  LoadPngAlpha(path, false, true, bits);
  PngAlphaSource() = nullptr;
  EXPECT_EQ(bits, 32);
  EXPECT_EQ(Grey(W().Pic_TempXP, 0, 0), 255);
  EXPECT_EQ(Grey(W().Pic_TempXP, 1, 0), 165);
  EXPECT_FALSE(QFile::exists(AlphaFilePath()));  // noFile
}

TEST_F(AlphaTest, ChannelTabsFollowTheSlot) {
  MakeFourPixelIcon();
  Workspace& w = W();
  ShowXpControls();
  EXPECT_TRUE(TabStripXP().Visible());
  EXPECT_TRUE(SliderGroup().AlphaControlsVisible);
  EXPECT_EQ(ChannelTabStrip::Caption(3), QStringLiteral("    Composite Channel    "));

  w.SelActive = kTrue;
  TabStripXP().Select(3);
  EXPECT_EQ(w.Icon().Channel, 2);
  EXPECT_EQ(w.SelActive, 0);
  EXPECT_EQ(w.EditedSinceUndo[0], kFalse) << "nothing floated: no pixel changed, no edit is claimed";
  EXPECT_GT(redraws, 0);

  ResetXpTab();
  EXPECT_EQ(TabStripXP().SelectedItem(), 1);
  EXPECT_EQ(w.Icon().Channel, 0);

  // Not for other depths.
  TabStripXP().Select(2);
  w.Icon().BitCount = 24;
  ResetXpTab();
  EXPECT_EQ(TabStripXP().SelectedItem(), 2);
}

TEST_F(AlphaTest, TabBarWidgetFollowsTheStrip) {
  MakeFourPixelIcon();
  ChannelTabBar bar;
  ASSERT_EQ(bar.count(), 3);
  EXPECT_EQ(bar.tabText(1), QStringLiteral("    Alpha Channel    "));
  bar.setCurrentIndex(1);  // as a user's click
  EXPECT_EQ(TabStripXP().SelectedItem(), 2);
  EXPECT_EQ(W().Icon().Channel, 1);
  ResetXpTab();  // code selects: the widget follows
  EXPECT_EQ(bar.currentIndex(), 0);
  EXPECT_EQ(W().Icon().Channel, 0);
  ShowXpControls();
  EXPECT_FALSE(bar.isHidden());
  W().Icon().BitCount = 24;
  ShowXpControls();
  EXPECT_TRUE(bar.isHidden());
}

TEST_F(AlphaTest, Dialog5ConvertsTheChosenChannelHoweverItCloses) {
  MakeFourPixelIcon();
  Workspace& w = W();
  w.Icon().Channel = 2;
  {
    Dialog5 d;
    EXPECT_TRUE(w.ModalFormOpen);
    EXPECT_TRUE(d.Option1[2]->isChecked());
    EXPECT_EQ(d.ChosenChannel(), 2);
    d.Option1[1]->setChecked(true);
    d.close();  // the close box
  }
  EXPECT_FALSE(w.ModalFormOpen);
  EXPECT_EQ(w.ImageImageTemp[0].Point(0, 0), RGB(128, 128, 128));  // the alpha view
  EXPECT_EQ(w.ImageImageTemp[0].Point(3, 0), 0);

  MakeFourPixelIcon();
  {
    Dialog5 d;
    d.Option1[2]->setChecked(true);
    d.OKButton->click();
  }
  EXPECT_EQ(w.ImageImageTemp[0].Point(0, 0), RGB(96, 96, 96));

  // Without a form the dialog closes at once on the slot's own channel.
  MakeFourPixelIcon();
  w.Icon().Channel = 0;
  ShowDialog5();
  EXPECT_EQ(w.ImageImageTemp[0].Point(0, 0), 0);
  EXPECT_FALSE(w.ModalFormOpen);
}

}  // namespace
}  // namespace gly::test
