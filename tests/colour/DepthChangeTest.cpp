// The colour-depth change: the path each pair of depths takes, the
// too-many-colours question in its depth-change wording and its Cancel, the
// channel dialog before leaving 32 bits, and the alpha on the way in and out.
#include <QFile>
#include <QFileInfo>
#include <deque>

#include "ColourFixture.h"
#include "colour/ChannelTabs.h"
#include "colour/DepthChange.h"
#include "colour/DepthFlags.h"
#include "colour/TooManyColours.h"
#include "colour/forms/Dialog3.h"
#include "colour/forms/Dialog5.h"
#include "document/ComboSizeColor.h"
#include "document/Undo.h"
#include "effects/EffectsState.h"
#include "effects/PixelEffects.h"
#include "effects/RunEffect.h"

namespace gly::test {
namespace {

constexpr Rgb kWhite = RGB(255, 255, 255);

// Colour k of a set of distinct colours, none black or white.
Rgb Distinct(int k) { return RGB(10 + (k * 37) % 200, 20 + (k * 11) % 200, 30 + k % 200); }

class DepthChangeTest : public ColourTest {
 protected:
  void SetUp() override {
    ColourTest::SetUp();
    Dialog3Runner() = [this] {
      Dialog3 d;
      labels.push_back(d.Label1->text());
      firstOptionEnabled.push_back(d.Option1[0]->isEnabled());
      ASSERT_FALSE(answers.empty()) << "Dialog3 shown once more than scripted";
      const int a = answers.front();
      answers.pop_front();
      if (a < 0) {
        d.close();  // the close box
        return;
      }
      d.Option1[a]->setChecked(true);
      d.OKButton->click();
    };
    Dialog5Runner() = [this] {
      Dialog5 d;
      d.Option1[channel]->setChecked(true);
      d.OKButton->click();
    };
  }

  // A w x h icon of the depth whose first `colours` pixels hold distinct
  // colours (the rest the first colour) and whose last pixel is transparent.
  void Icon(int bits, int colours, int w = 16, int h = 16) {
    Picture img(w, h, 0), mask(w, h, 0);
    for (int i = 0; i < w * h; ++i) img.SetPixel(i % w, i / w, Distinct(i < colours ? i : 0));
    img.SetPixel(w - 1, h - 1, 0);
    mask.SetPixel(w - 1, h - 1, kWhite);
    SetSlot(bits, img, &mask);
    SetPalette({0});
  }
  void Choose(int depth) {
    for (size_t i = 0; i < ColorDepthList.size(); ++i)
      if (ColorDepthList[i] == depth) Combos().ComboColorIndex = static_cast<int>(i);
    ComboColor_Click();
  }

  std::deque<int> answers;
  std::vector<QString> labels;
  std::vector<bool> firstOptionEnabled;
  int channel = 0;
};

TEST_F(DepthChangeTest, LoweringAskOnlyWhenTheColoursDoNotFit) {
  struct Case {
    const char* name;
    int from, to, colours;
    bool asks;
    int colorsUsed;  // without a question
  };
  const Case cases[] = {
      {"15 colours without black to 4 bits", 24, 4, 15, false, 16},
      {"16 colours without black to 4 bits", 24, 4, 16, true, 0},
      {"200 colours to 8 bits: black, the colours, white", 24, 8, 200, false, 202},
      {"8 to 4 with 9 colours: white added", 8, 4, 9, false, 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    labels.clear();
    Icon(c.from, c.colours);
    answers = {-1};
    Choose(c.to);
    EXPECT_EQ(labels.size(), c.asks ? 1u : 0u);
    if (c.asks) {
      EXPECT_EQ(labels[0], QStringLiteral("The number of the used colors is beyond 16."));
      EXPECT_EQ(W().Icon().BitCount, c.from);
      continue;
    }
    EXPECT_EQ(W().Icon().BitCount, c.to);
    EXPECT_EQ(W().Icon().ColorsUsed, c.colorsUsed);
    const std::vector<Rgb> pal = PaletteColours();
    EXPECT_EQ(pal.front(), 0);
    for (int k = 0; k < c.colours; ++k)
      EXPECT_NE(std::find(pal.begin(), pal.end(), Distinct(k)), pal.end()) << k;
    if (c.colorsUsed == c.colours + 2) EXPECT_NE(std::find(pal.begin(), pal.end(), kWhite), pal.end());
  }
}

TEST_F(DepthChangeTest, TooManyColorsCountsBlackAlwaysAndStopsPastTheLimit) {
  Icon(24, 40);
  int16_t count = 0;
  int limit = 0;
  TooManyColors(4, count, limit);
  EXPECT_EQ(limit, 16);
  EXPECT_EQ(count, 17);
  TooManyColors(8, count, limit);
  EXPECT_EQ(limit, 256);
  EXPECT_EQ(count, 41);
}

TEST_F(DepthChangeTest, RaisingBuildsThePaletteFromTheColoursInUse) {
  // A monochrome icon that uses only black, raised to 8 bits.
  Icon(1, 0);
  Picture img(16, 16, 0);
  SetSlot(1, img);
  SetPalette({0, kWhite});
  Choose(8);
  EXPECT_EQ(W().Icon().BitCount, 8);
  EXPECT_EQ(PaletteColours(), (std::vector<Rgb>{0, kWhite}));
  EXPECT_EQ(W().Icon().ColorsUsed, 2);
  EXPECT_EQ(undoCalls, std::vector<QString>{"SAVE"});
}

TEST_F(DepthChangeTest, TheSameDepthAgain) {
  Icon(24, 5);
  const Picture before = W().Pic_Image;
  Choose(24);
  EXPECT_TRUE(undoCalls.empty());
  EXPECT_TRUE(W().Pic_Image == before);
  // A monochrome icon is made black and white once more.
  Icon(1, 3);
  Choose(1);
  EXPECT_EQ(W().Icon().BitCount, 1);
  for (int x = 0; x < 4; ++x) {
    const Rgb c = W().Pic_Image.Point(x, 0);
    EXPECT_TRUE(c == 0 || c == kWhite);
  }
  EXPECT_EQ(W().Pic_Mask.Point(15, 15), kWhite) << "transparent pixels stay";
  EXPECT_EQ(W().Pic_Image.Point(15, 15), 0);
}

TEST_F(DepthChangeTest, ToMonochromeByTheBlackAndWhiteRule) {
  // Black where red, green and blue are all below 187.5.
  Picture img(4, 1, 0);
  img.SetPixel(0, 0, RGB(187, 187, 187));
  img.SetPixel(1, 0, RGB(188, 10, 10));
  img.SetPixel(2, 0, RGB(0, 0, 190));
  img.SetPixel(3, 0, RGB(100, 120, 140));
  SetSlot(24, img);
  Choose(1);
  EXPECT_EQ(ToRows(W().Pic_Image, {{'k', 0}, {'w', kWhite}}), std::vector<std::string>{"kwwk"});
  EXPECT_EQ(PaletteColours(), (std::vector<Rgb>{0, kWhite}));
  EXPECT_TRUE(W().ImageImageTemp[0] == W().Pic_Image) << "the slot keeps the converted picture";
  EXPECT_FALSE(DepthToMonochrome());
  EXPECT_FALSE(DepthChanging());
}

TEST_F(DepthChangeTest, IntoAndOutOf32Bits) {
  // 24 -> 32: alpha 0 under transparent pixels, 255 elsewhere; the tabs show.
  Icon(24, 3, 4, 4);
  Choose(32);
  EXPECT_EQ(W().Icon().BitCount, 32);
  EXPECT_EQ(W().Pic_TempXP.Point(3, 3), kWhite);
  EXPECT_EQ(W().Pic_TempXP.Point(0, 0), 0);
  EXPECT_TRUE(W().Imag_XpCopy[1] == W().Pic_TempXP);
  EXPECT_TRUE(TabStripXP().Visible());

  // 32 -> 24 with the composite channel: half transparency blends toward
  // grey 192, full transparency gives black; the alpha file goes.
  SetAlpha({255, 128, 0, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 0});
  QFile f(AlphaFileName(0));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("x");
  f.close();
  const Rgb c1 = W().Pic_Image.Point(1, 0);
  channel = 2;
  Choose(24);
  EXPECT_EQ(W().Icon().BitCount, 24);
  EXPECT_EQ(W().Pic_Image.Point(0, 0), Distinct(0));
  const int r1 = static_cast<int>(c1 & 255);
  EXPECT_EQ(static_cast<int>(W().Pic_Image.Point(1, 0) & 255), r1 + static_cast<int>(std::nearbyint(127.0 * (192 - r1) / 255)));
  EXPECT_EQ(W().Pic_Image.Point(2, 0), 0);
  EXPECT_FALSE(QFileInfo::exists(AlphaFileName(0)));
  EXPECT_FALSE(TabStripXP().Visible());
}

TEST_F(DepthChangeTest, Every32BitWayOutDropsTheAlpha) {
  for (int to : {1, 4, 8, 24}) {
    SCOPED_TRACE(to);
    Icon(32, 3, 4, 4);
    SetAlpha(std::vector<int>(16, 200));
    QFile f(AlphaFileName(0));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    f.close();
    Choose(to);
    EXPECT_EQ(W().Icon().BitCount, to);
    EXPECT_FALSE(QFileInfo::exists(AlphaFileName(0)));
  }
}

TEST_F(DepthChangeTest, TheQuestionsAnswers) {
  // Replace with the most frequent colours: every opaque pixel in the palette.
  Icon(24, 40);
  answers = {1};
  Choose(4);
  EXPECT_EQ(W().Icon().BitCount, 4);
  EXPECT_EQ(W().Icon().ColorsUsed, 16);
  EXPECT_EQ(labels.back(), QStringLiteral("The number of the used colors is beyond 16."));
  const std::vector<Rgb> pal = PaletteColours();
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      if (W().Pic_Mask.Point(x, y) == 0)
        EXPECT_NE(std::find(pal.begin(), pal.end(), W().Pic_Image.Point(x, y)), pal.end());
  EXPECT_FALSE(DepthChanging());

  // Erasing unused colours does not help: asked again with that choice off,
  // then closed with the close box: everything as it was.
  labels.clear();
  firstOptionEnabled.clear();
  Icon(24, 40);
  SetPalette({0, kWhite, RGB(1, 2, 3)});
  W().Icon().ColorsUsed = 3;
  const std::vector<Rgb> before = PaletteColours();
  answers = {0, -1};
  Choose(4);
  ASSERT_EQ(labels.size(), 2u);
  EXPECT_EQ(firstOptionEnabled, (std::vector<bool>{true, false}));
  EXPECT_EQ(W().Icon().BitCount, 24);
  EXPECT_EQ(W().Icon().ColorsUsed, 3);
  EXPECT_EQ(PaletteColours(), before);
  EXPECT_EQ(Combos().ComboColorIndex, 3) << "the list is back on True Colors";
  EXPECT_FALSE(DepthChanging());
}

TEST_F(DepthChangeTest, CancelAfterTheChannelDialogGivesThePicturesBack) {
  Icon(32, 40);
  std::vector<int> alpha(256, 255);
  alpha[0] = 0;
  SetAlpha(alpha);
  const Picture before = W().Pic_Image;
  channel = 2;  // the composite would become the colours (pixel 0 black)
  answers = {-1};
  Choose(4);
  EXPECT_EQ(W().Icon().BitCount, 32);
  EXPECT_TRUE(W().Pic_Image == before);
  EXPECT_TRUE(W().ImageImageTemp[0] == before);
  EXPECT_EQ(Combos().ComboColorIndex, 4);
}

TEST(BlackAndWhite, TransparentPixelsAndTheTransparentBox) {
  test::StartRun();
  Workspace& w = W();
  w.Pic_TempImage = Picture(2, 1, 0);
  w.Pic_TempMask = Picture(2, 1, 0);
  w.Pic_TempImage.SetPixel(0, 0, RGB(10, 10, 10));
  w.Pic_TempMask.SetPixel(1, 0, kWhite);
  w.EffectID = 30;  // Black and White
  Dialog2().Check1 = false;  // unchecked: transparent pixels from grey 192, made opaque
  PixelEffects(1.0, 0, 0, 1, 0);
  EXPECT_EQ(w.Pic_TempImage.Point(0, 0), 0);
  EXPECT_EQ(w.Pic_TempImage.Point(1, 0), kWhite);
  EXPECT_EQ(w.Pic_TempMask.Point(1, 0), 0);
  w.Pic_TempImage.SetPixel(1, 0, 0);
  w.Pic_TempMask.SetPixel(1, 0, kWhite);
  Dialog2().Check1 = true;
  PixelEffects(1.0, 0, 0, 1, 0);
  EXPECT_EQ(w.Pic_TempImage.Point(1, 0), 0);
  EXPECT_EQ(w.Pic_TempMask.Point(1, 0), kWhite);
  // Strength 0: white everywhere it works.
  PixelEffects(0.0, 0, 0, 1, 0);
  EXPECT_EQ(w.Pic_TempImage.Point(0, 0), kWhite);
  Dialog2() = EffectsDialogState{};
}

}  // namespace
}  // namespace gly::test
