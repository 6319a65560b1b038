// The paint bucket through the canvas handlers: exact-colour areas within
// one transparency class, black and white beside transparent pixels, the
// transparent and inverted colours, 32-bit alpha, and the gradient mode with
// its narrow-area refusal and the right button's reversal.
#include <gtest/gtest.h>

#include "DrawingKit.h"
#include "canvas/PaintBucket.h"
#include "document/CanvasFreeze.h"
#include "gradient/GradientColor.h"
#include "platform/Prompter.h"

namespace gly {
namespace {

using namespace test;

// Icon pixels from rows: '.' transparent, 'i' inverted, and the opaque
// colours k black, w white, r red, b blue, g green.
Rgb ColourOf(char c) {
  switch (c) {
    case 'k': return kBlack;
    case 'w': return kWhite;
    case 'r': return kRed;
    case 'b': return kBlue;
    case 'g': return kGreen;
    default: return kNoColour;
  }
}

void Paint(const std::vector<std::string>& rows) {
  for (int y = 0; y < static_cast<int>(rows.size()); ++y)
    for (int x = 0; x < static_cast<int>(rows[y].size()); ++x)
      PutPixel(x, y, ColourOf(rows[y][x]), rows[y][x] == 'i');
  KeepPictures();
}

// The icon's rows read back the same way ('?' for anything else).
std::vector<std::string> Rows(int w, int h) {
  std::vector<std::string> rows;
  for (int y = 0; y < h; ++y) {
    std::string row;
    for (int x = 0; x < w; ++x) {
      const Rgb image = W().Pic_Image.Point(x, y), mask = W().Pic_Mask.Point(x, y);
      char c = '?';
      if (mask == kWhite) c = image == kBlack ? '.' : image == kWhite ? 'i' : '?';
      else if (mask == kBlack)
        for (char k : std::string("kwrbg"))
          if (image == ColourOf(k)) c = k;
      row += c;
    }
    rows.push_back(row);
  }
  return rows;
}

class PaintBucketTest : public testing::Test {
 protected:
  void SetUp() override {
    StartDrawingRun(8, 6, 24, 8);
    ToolClick(kToolPaintBucket);
  }
  void TearDown() override { SetPic_EditPHook(nullptr); }
};

TEST_F(PaintBucketTest, FillsWithinOneColourAndOneTransparencyClass) {
  struct Case {
    const char* what;
    std::vector<std::string> before;
    int16_t button;
    Rgb colour;               // the button's colour
    bool transparentColours;  // Opt_Mouse(1)
    int x, y;
    std::vector<std::string> after;
  };
  const std::vector<std::string> walls = {
      "..k..r..",
      "..k..r..",
      "..k..r..",
      "rrrrrrrr",
      "........",
      "bbbbbbbb",
  };
  const Case cases[] = {
      {"red into red changes nothing", {"rrrrrrrr", "rbbbbbbr", "rrrrrrrr", "........", "........", "........"},
       1, kRed, false, 0, 0, {"rrrrrrrr", "rbbbbbbr", "rrrrrrrr", "........", "........", "........"}},
      {"blue into red: only the connected red", {"rrrrrrrr", "rbbbbbbr", "rrrrrrrr", "........", "rrrr....", "........"},
       2, kBlue, false, 7, 2, {"bbbbbbbb", "bbbbbbbb", "bbbbbbbb", "........", "rrrr....", "........"}},
      {"black into a transparent area beside opaque black: that side only, the wall holds it", walls, 1, kBlack,
       false, 0, 0, {"kkk..r..", "kkk..r..", "kkk..r..", "rrrrrrrr", "........", "bbbbbbbb"}},
      {"red into transparent pixels stops at an opaque black wall", walls, 2, kRed, false, 4, 1,
       {"..krrr..", "..krrr..", "..krrr..", "rrrrrrrr", "........", "bbbbbbbb"}},
      {"red onto opaque black leaves the transparent pixels around it", walls, 2, kRed, false, 2, 1,
       {"..r..r..", "..r..r..", "..r..r..", "rrrrrrrr", "........", "bbbbbbbb"}},
      {"the transparent colour into opaque white: the white with its mask",
       {"wwwwiiww", "wkkkkkkw", "wwwwwwww", "kkkkkkkk", "www.....", "........"}, 1, kRed, true, 0, 0,
       {"....ii..", ".kkkkkk.", "........", "kkkkkkkk", "www.....", "........"}},
      {"the inverted colour into opaque black", walls, 2, kRed, true, 2, 0,
       {"..i..r..", "..i..r..", "..i..r..", "rrrrrrrr", "........", "bbbbbbbb"}},
      {"the inverted colour into opaque white (the canvas pen also white)",
       {"wwwwwwww", "wwwwwwww", "kkkkkkkk", "........", "........", "........"}, 2, kRed, true, 3, 1,
       {"iiiiiiii", "iiiiiiii", "kkkkkkkk", "........", "........", "........"}},
      {"the transparent colour on transparent pixels makes nothing opaque", walls, 1, kRed, true, 0, 0, walls},
      {"white into inverted pixels makes them opaque white",
       {"iiii....", "iiii....", "kkkkkkkk", "iiii....", "........", "........"}, 1, kWhite, false, 1, 1,
       {"wwww....", "wwww....", "kkkkkkkk", "iiii....", "........", "........"}},
  };
  for (const Case& c : cases) {
    StartDrawingRun(8, 6, 24, 8);
    ToolClick(kToolPaintBucket);
    Workspace& w = W();
    Paint(c.before);
    if (c.transparentColours) SelectOptMouse(1);
    // The pen of the canvas may still hold the colour of an earlier stroke.
    w.Pic_Edit.ForeColor = c.button == 1 ? kBlack : kWhite;
    w.CurrentColors[c.button - 1] = c.colour;
    const int level = Level();
    Click(c.button, c.x, c.y);
    EXPECT_EQ(Rows(8, 6), c.after) << c.what;
    EXPECT_EQ(Level(), level + 1) << c.what;  // the bucket always takes its level
    EXPECT_TRUE(w.File().Changed) << c.what;
    // The slot's stores follow.
    EXPECT_EQ(w.ImageImageTemp[0].Image(), w.Pic_Image.Image()) << c.what;
  }
}

TEST_F(PaintBucketTest, AlphaOfA32BitIcon) {
  StartDrawingRun(8, 6, 32, 8);
  ToolClick(kToolPaintBucket);
  Workspace& w = W();
  Paint({"bbbbrrrr", "bbbbrrrr", "bbbbrrrr", "bbbbrrrr", "bbbbrrrr", "bbbbrrrr"});
  w.Pic_TempXP = Picture(8, 6, kBlack);
  SyncXpCopy(2);
  w.CurrentColors[0] = kGreen;
  w.AlphaDrawColor = RGB(60, 60, 60);
  Click(1, 0, 0);
  for (int x = 0; x < 8; ++x) {
    EXPECT_EQ(w.Pic_TempXP.Point(x, 3), x < 4 ? RGB(60, 60, 60) : kBlack) << x;
    EXPECT_EQ(w.Imag_XpCopy[1].Point(x, 3), x < 4 ? RGB(60, 60, 60) : kBlack) << x;
  }
  EXPECT_TRUE(Opaque(2, 2, kGreen));
  // A white alpha makes every filled pixel transparent.
  w.AlphaDrawColor = kWhite;
  w.CurrentColors[0] = kBlue;
  Click(1, 6, 1);
  EXPECT_EQ(Rows(8, 6)[5], "gggg....");
  EXPECT_EQ(w.Pic_TempXP.Point(6, 5), kWhite);
  EXPECT_EQ(w.Pic_TempXP.Point(1, 5), RGB(60, 60, 60));
}

// An icon that holds every colour a search for an unused marker colour
// would try, from (254, 255, 255) down until a component reaches 0: a fill
// that marked its area with such a colour would run into these pixels.
TEST_F(PaintBucketTest, AreaIsNeverConfusedWithPixelsOfAMarkerColour) {
  StartDrawingRun(32, 32, 24, 8);
  ToolClick(kToolPaintBucket);
  Workspace& w = W();
  int rgb[3] = {254, 255, 255};
  int k = 0, n = 0;
  // Rows 0 to 5 transparent, row 6 red; the candidates from row 7 on.
  for (int x = 0; x < 32; ++x) PutPixel(x, 6, kRed);
  for (;;) {
    PutPixel(n % 32, 7 + n / 32, RGB(rgb[0], rgb[1], rgb[2]));
    ++n;
    if (rgb[0] == 0 || rgb[1] == 0 || rgb[2] == 0) break;
    k = (k + 1) % 3;
    --rgb[k];
  }
  ASSERT_LT(7 + (n - 1) / 32, 32);
  KeepPictures();
  const Picture image = w.Pic_Image, mask = w.Pic_Mask;
  w.CurrentColors[0] = kBlack;
  w.Pic_Edit.ForeColor = kBlack;
  Click(1, 3, 3);  // black beside transparent: the pair fill
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      if (y < 6) {
        EXPECT_TRUE(Opaque(x, y, kBlack)) << x << "," << y;
      } else {
        EXPECT_EQ(w.Pic_Image.Point(x, y), image.Point(x, y)) << x << "," << y;
        EXPECT_EQ(w.Pic_Mask.Point(x, y), mask.Point(x, y)) << x << "," << y;
      }
    }
}

TEST_F(PaintBucketTest, LinearGradientNeedsRoomInItsDirection) {
  ScriptedPrompter prompter;
  PrompterScope scope(prompter);
  std::vector<bool> frozenAtMessage;
  struct Case {
    uint8_t direction;
    bool refused;
  };
  for (const Case c : {Case{0, true}, Case{4, true}, Case{2, false}, Case{3, false}, Case{1, false}}) {
    StartDrawingRun(8, 6, 24, 8);
    ToolClick(kToolPaintBucket);
    Workspace& w = W();
    // A filled area two pixels wide (x2 - x1 = 1) and six tall.
    Paint({"rrbbrrrr", "rrbbrrrr", "rrbbrrrr", "rrbbrrrr", "rrbbrrrr", "rrbbrrrr"});
    BucketGradient().FillOn = -1;
    BucketGradient().Direction = c.direction;
    w.CurrentColors[0] = kGreen;
    w.CurrentColors[1] = kWhite;
    prompter.shown.clear();
    SetPic_EditPHook([&](bool, bool freeze) {
      if (!freeze) frozenAtMessage.push_back(!prompter.shown.empty());
    });
    const int level = Level();
    Click(1, 2, 3);
    if (c.refused) {
      ASSERT_EQ(prompter.shown.size(), 1u) << int(c.direction);
      EXPECT_EQ(prompter.shown[0].text, QStringLiteral("The selected area is too narrow to use gradient effects."));
      EXPECT_EQ(prompter.shown[0].icon, MsgIcon::None);
      EXPECT_EQ(prompter.shown[0].buttons, MsgButtons::Ok);
      EXPECT_EQ(prompter.shown[0].title, ApplicationTitle());
      ASSERT_FALSE(frozenAtMessage.empty());
      EXPECT_TRUE(frozenAtMessage.back());  // released after the message
      EXPECT_FALSE(CanvasFrozen());
      EXPECT_EQ(Rows(8, 6)[0], "rrbbrrrr");
      EXPECT_EQ(Level(), level + 1);  // the level taken before the fill stays
    } else {
      EXPECT_TRUE(prompter.shown.empty()) << int(c.direction);
      EXPECT_EQ(Rows(8, 6)[0].substr(4), "rrrr");
      EXPECT_EQ(w.Pic_Mask.Point(2, 0), kBlack);
      EXPECT_NE(w.Pic_Image.Point(2, 0), kBlue) << int(c.direction);
    }
  }
}

TEST_F(PaintBucketTest, GradientRunsAcrossTheAreaAndTheRightButtonReversesIt) {
  StartDrawingRun(12, 4, 24, 8);
  ToolClick(kToolPaintBucket);
  Workspace& w = W();
  // A transparent band with an inverted pixel apart from it.
  Paint({"rrrrrrrrrrrr", "............", "rrrrrrrrrrrr", "rrrrrrrrrrri"});
  BucketGradient().FillOn = -1;
  BucketGradient().Direction = 0;
  GradientColor().Transpose = 0;
  w.CurrentColors[0] = RGB(0, 0, 0);
  w.CurrentColors[1] = RGB(0, 0, 220);
  Click(1, 5, 1);
  // Horizontal: from the left colour at the area's left, one step per
  // pixel of a ramp of 12 steps, to one step short of the right one.
  EXPECT_EQ(w.Pic_Image.Point(0, 1), RGB(0, 0, 0));
  EXPECT_EQ(w.Pic_Image.Point(11, 1), RGB(0, 0, 202));
  EXPECT_EQ(w.Pic_Image.Point(5, 1), RGB(0, 0, 92));
  EXPECT_EQ(w.Pic_Mask.Point(5, 1), kBlack);
  EXPECT_EQ(Rows(12, 4)[3], "rrrrrrrrrrri");  // the inverted pixel is not part of the area
  EXPECT_EQ(GradientColor().Colors[1], RGB(0, 0, 220));

  Paint({"rrrrrrrrrrrr", "............", "rrrrrrrrrrrr", "rrrrrrrrrrri"});
  Click(2, 5, 1);
  EXPECT_EQ(w.Pic_Image.Point(0, 1), RGB(0, 0, 220));
  EXPECT_EQ(w.Pic_Image.Point(11, 1), RGB(0, 0, 18));
  EXPECT_EQ(GradientColor().Transpose, 0);  // the reversal lasts one fill
  // Direction 4 is direction 0: the colour order comes from Transpose alone.
  Paint({"rrrrrrrrrrrr", "............", "rrrrrrrrrrrr", "rrrrrrrrrrri"});
  BucketGradient().Direction = 4;
  Click(2, 5, 1);
  EXPECT_EQ(w.Pic_Image.Point(0, 1), RGB(0, 0, 220));
}

}  // namespace
}  // namespace gly
