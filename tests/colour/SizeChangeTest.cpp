// The icon's size change: made anew or resampled, the two-valued mask and
// the alpha after a resample, the undo level of the old size and the import
// mode; the one scaler and the resample of a picture file.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "ColourFixture.h"
#include "colour/SizeChange.h"
#include "commands/EditMenuUndo.h"
#include "document/AniEditState.h"
#include "document/SettingsRecords.h"
#include "document/Undo.h"
#include "iconfile/ImportFlags.h"
#include "platform/BmpFile.h"
#include "platform/PictureControl.h"

namespace gly::test {
namespace {

constexpr Rgb kRed = RGB(200, 30, 30);
constexpr Rgb kWhite = RGB(255, 255, 255);

class SizeChangeTest : public ColourTest {
 protected:
  void SetUp() override {
    ColourTest::SetUp();
    ResetShellServices();  // the real undo store and redraw
    QDir().mkpath(UndoFolder());
  }
  void TearDown() override {
    AniEditing = false;
    ColourTest::TearDown();
  }

  // A 16 x 16 icon from a file: left half opaque red, right half
  // transparent; for 32 bits an alpha falling from 255 at the left.
  void OpenedIcon(int bits) {
    Picture img(16, 16, 0), mask(16, 16, 0);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        img.SetPixel(x, y, x < 8 ? kRed : 0);
        mask.SetPixel(x, y, x < 8 ? 0 : kWhite);
      }
    SetSlot(bits, img, &mask);
    W().File().FileName = "opened.ico";
    SetSlotMenuListed(1, true);
    if (bits == 32) {
      std::vector<int> alpha;
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) alpha.push_back(x < 8 ? 255 - 20 * x : 0);
      SetAlpha(alpha);
    }
    SaveGetUndo("SAVE", false, true);
  }
};

TEST_F(SizeChangeTest, WhatChangeIconSizeDoes) {
  struct Case {
    const char* name;
    int width, height;
    bool newIcon;
    bool importing;
    int wantW, wantH;
    bool levelTaken, untitled, changed;
  };
  const Case cases[] = {
      {"width 0", 0, 32, false, false, 16, 16, false, false, false},
      {"height 0", 32, 0, true, false, 16, 16, false, false, false},
      {"same size, resample", 16, 16, false, false, 16, 16, false, false, false},
      {"same size, new icon", 16, 16, true, false, 16, 16, true, true, false},
      {"resample to 48", 48, 48, false, false, 48, 48, true, false, true},
      {"new 48", 48, 48, true, false, 48, 48, true, true, false},
      {"non-square", 20, 10, false, false, 20, 10, true, false, true},
      {"import mode", 48, 48, false, true, 48, 48, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartRun();
    ResetColourState();
    ResetShellServices();
    QDir().mkpath(UndoFolder());
    OpenedIcon(24);
    W().EditedSinceUndo[0] = kTrue;
    ImportDialogOn() = c.importing ? kTrue : 0;
    const uint8_t levelsBefore = UndoState[0].TopLevel;
    ChangeIconSize(c.width, c.height, 24, c.newIcon);
    ImportDialogOn() = 0;
    Workspace& w = W();
    EXPECT_EQ(w.Icon().Width, c.wantW);
    EXPECT_EQ(w.Icon().Height, c.wantH);
    EXPECT_EQ(w.Pic_Image.Width(), c.wantW);
    EXPECT_EQ(w.Pic_Mask.Height(), c.wantH);
    EXPECT_EQ(w.File().FileName, c.untitled ? "Untitled" : "opened.ico");
    EXPECT_EQ(w.File().Changed != 0, c.changed);
    if (c.untitled) {
      // A fresh history that starts at the new size, and a transparent icon.
      EXPECT_EQ(UndoState[0].TopLevel, 0);
      EXPECT_EQ(UndoLevel[0][0].Width, c.wantW);
      EXPECT_EQ(w.Pic_Mask.Point(c.wantW - 1, c.wantH - 1), kWhite);
      EXPECT_EQ(w.Pic_Mask.Point(0, 0), kWhite);
    } else {
      EXPECT_EQ(UndoState[0].TopLevel > levelsBefore, c.levelTaken);
    }
  }
}

TEST_F(SizeChangeTest, AResampleKeepsTheOldSizeForUndo) {
  OpenedIcon(24);
  W().EditedSinceUndo[0] = kTrue;
  ChangeIconSize(48, 48, 24, false);
  EXPECT_EQ(W().Pic_Image.Point(4, 20), kRed);
  EXPECT_EQ(W().ImageImageTemp[0].Point(4, 20), kRed) << "the slot stores the resampled icon";
  MenuEditUndo();
  EXPECT_EQ(W().Icon().Width, 16);
  EXPECT_EQ(W().Pic_Image.Width(), 16);
  EXPECT_EQ(W().Pic_Image.Point(3, 3), kRed);
}

TEST_F(SizeChangeTest, TheResampleWorksWhenNoUndoLevelIsWritten) {
  // While an animated cursor is being built the undo store writes nothing;
  // the resample must still come from the icon itself.
  OpenedIcon(24);
  AniEditing = true;
  ChangeIconSize(32, 32, 24, false);
  EXPECT_EQ(W().Pic_Image.Point(2, 10), kRed);
  EXPECT_EQ(W().Pic_Mask.Point(2, 10), 0);
  EXPECT_EQ(W().Pic_Mask.Point(30, 10), kWhite);
}

TEST_F(SizeChangeTest, SixteenToFortyEightGivesATwoValuedMaskAndAlphaZeroUnderTransparency) {
  OpenedIcon(32);
  // The mask as the scaler alone makes it, to know where the threshold cuts.
  const QImage scaledMask = ScaledPicture(W().Pic_Mask.Image(), 48, 48);
  ChangeIconSize(48, 48, 32, false);
  const Workspace& w = W();
  int opaque = 0, transparent = 0, partly = 0;
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 48; ++x) {
      const Rgb m = w.Pic_Mask.Point(x, y);
      ASSERT_TRUE(m == 0 || m == kWhite) << x << "," << y;
      const Rgb s = FromQRgb(scaledMask.pixel(x, y));
      const bool white = ((s >> 16) & 255) > 220 && ((s >> 8) & 255) > 220 && (s & 255) > 220;
      EXPECT_EQ(m == kWhite, white) << x << "," << y;
      if (m == kWhite) {
        ++transparent;
        EXPECT_EQ(w.Pic_Image.Point(x, y), 0);
        EXPECT_EQ(w.Pic_TempXP.Point(x, y), kWhite) << "alpha 0 under a transparent pixel";
      } else {
        ++opaque;
        if (s != 0) ++partly;  // an edge pixel keeps its resampled colour
        EXPECT_NE(w.Pic_Image.Point(x, y), 0);
      }
    }
  EXPECT_GT(opaque, 0);
  EXPECT_GT(transparent, 0);
  EXPECT_GT(partly, 0);
  EXPECT_EQ(w.Pic_TempXP.Width(), 48);
  EXPECT_TRUE(w.Imag_XpCopy[1] == w.Pic_TempXP);
  // The edge pixels entered the resample in the window's background grey.
  EXPECT_GT((w.Pic_Image.Point(23, 5) >> 8) & 255, 30);
}

TEST_F(SizeChangeTest, ANew32BitIconLosesItsAlphaFile) {
  OpenedIcon(32);
  QFile f(AlphaFileName(0));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("x");
  f.close();
  ChangeIconSize(32, 32, 32, true);
  EXPECT_FALSE(QFileInfo::exists(AlphaFileName(0)));
  EXPECT_EQ(W().Pic_TempXP.Point(5, 5), kWhite);
}

TEST(ScaledPicture, MapsTheWholePictureOntoExactlyTheSize) {
  QImage src(4, 2, QImage::Format_ARGB32);
  src.fill(qRgb(10, 200, 30));
  const QImage out = ScaledPicture(src, 9, 5);
  EXPECT_EQ(out.size(), QSize(9, 5));
  EXPECT_EQ(out.format(), QImage::Format_RGB32);
  EXPECT_EQ(out.pixel(8, 4) & 0xFFFFFF, 0x0AC81Eu);
  EXPECT_TRUE(ScaledPicture(QImage(), 4, 4).isNull());
  EXPECT_TRUE(ScaledPicture(src, 0, 4).isNull());
  EXPECT_TRUE(ScaledPicture(src, 4, -1).isNull());
}

TEST(ResizeImageFile, StretchesAFileOrLeavesNoTarget) {
  const QString src = Home() + "/ifile1.bmp", target = Home() + "/TempResize.bmp";
  Picture p(6, 3, RGB(0, 0, 255));
  ASSERT_TRUE(WriteBmp24(src, p));
  ResizeImageFile(src, target, 12, 20, false);
  const auto out = ReadBmp(target);
  ASSERT_TRUE(out.has_value());
  EXPECT_EQ(out->size(), QSize(12, 20));
  EXPECT_EQ(out->pixel(11, 19) & 0xFFFFFF, 0x0000FFu);
  // A source that cannot be read leaves no target behind.
  QFile bad(Home() + "/bad.bmp");
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  bad.write("BM\x10");
  bad.close();
  ResizeImageFile(Home() + "/bad.bmp", target, 12, 20, false);
  EXPECT_FALSE(QFileInfo::exists(target));
}

}  // namespace
}  // namespace gly::test
