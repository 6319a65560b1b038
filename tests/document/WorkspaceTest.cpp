// The document slots: start values, indexing of the slot arrays, the
// working pictures and stores, the selection conversion and the marquee.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "document/Workspace.h"

namespace gly {
namespace {

using Rows = std::vector<std::string>;
// Legend for test::FromRows and test::ToRows; 'k' is black (0), and 'i' (63) is what inverting 'a'
// (192 per channel) gives, since 255 - 192 = 63.
const std::vector<std::pair<char, Rgb>> kLegend = {{'.', RGB(255, 255, 255)}, {'k', 0},
                                                   {'r', RGB(255, 0, 0)},       {'g', RGB(0, 255, 0)},
                                                   {'b', RGB(0, 0, 255)},       {'a', RGB(192, 192, 192)},
                                                   {'i', RGB(63, 63, 63)}};

// True when every pixel equals c; a picture with no pixels gives true.
bool AllOf(const Picture& p, Rgb c) {
  for (int y = 0; y < p.Height(); ++y)
    for (int x = 0; x < p.Width(); ++x)
      if (p.Point(x, y) != c) return false;
  return true;
}

// test::StartRun runs before each test, so every test starts from the start values checked below
// and may change W() freely.
class Slots : public testing::Test {
 protected:
  void SetUp() override { test::StartRun(); }
};

TEST_F(Slots, StartValues) {
  const Workspace& w = W();
  EXPECT_EQ(w.CurIndex, 0);
  for (int s = 0; s < kSlots; ++s) {
    // IconInfo is indexed by slot plus one, so entry 0 stays zeroed (checked after the loop),
    // while OpenFiles and EditedSinceUndo are indexed by the slot itself.
    const IconRecord& ic = w.IconInfo[s + 1];
    EXPECT_EQ(ic.Width, 32) << s;
    EXPECT_EQ(ic.Height, 32) << s;
    EXPECT_EQ(ic.BitCount, 24) << s;
    EXPECT_EQ(ic.ColorsUsed, 0) << s;
    EXPECT_EQ(ic.Kind, 0) << s;
    EXPECT_EQ(ic.Channel, 0) << s;
    // The five fields are checked through their sum, which is zero at the start values.
    EXPECT_EQ(ic.HotSpotX + ic.HotSpotY + ic.AniFrames + ic.TooManyChoice + ic.TooManyNoAsk, 0) << s;
    EXPECT_EQ(w.OpenFiles[s].FileName, QStringLiteral("Untitled")) << s;
    EXPECT_TRUE(w.OpenFiles[s].FilePath.isEmpty()) << s;
    EXPECT_EQ(w.OpenFiles[s].Changed, kFalse) << s;
    EXPECT_EQ(w.EditedSinceUndo[s], kFalse) << s;
  }
  EXPECT_EQ(w.IconInfo[0].Width, 0) << "entry 0 is never used";
  EXPECT_EQ(w.IconInfo[0].BitCount, 0);
  // The working pictures hold an erased, fully transparent 32 x 32 icon, and
  // so does every slot's store (eleven stores, the last the preview's).
  EXPECT_EQ(w.Pic_Image.Width(), 32);
  EXPECT_EQ(w.Pic_Image.Height(), 32);
  EXPECT_TRUE(AllOf(w.Pic_Image, 0)) << "image black where transparent";
  EXPECT_TRUE(AllOf(w.Pic_Mask, RGB(255, 255, 255))) << "mask white";
  // The stores are indexed by the slot itself, 0 to 10, not by slot plus one.
  for (int s = 0; s <= 10; ++s) {
    EXPECT_EQ(w.ImageImageTemp[s].Width(), 32) << s;
    EXPECT_EQ(w.ImageMaskTemp[s].Height(), 32) << s;
    EXPECT_TRUE(AllOf(w.ImageImageTemp[s], 0)) << s;
    EXPECT_TRUE(AllOf(w.ImageMaskTemp[s], RGB(255, 255, 255))) << s;
  }
  // At the start no slot has been redrawn or been active before.
  EXPECT_FALSE(w.LastRedrawnSlot.has_value());
  EXPECT_FALSE(w.PrevActiveSlot.has_value());
}

// Icon() and Palette() use entry CurIndex + 1 and File() uses entry CurIndex; with CurIndex 9 they
// reach IconInfo[10], PaletteTable[10] and OpenFiles[9].
TEST_F(Slots, ElevenEntryArraysAreIndexedBySlotPlusOne) {
  Workspace& w = W();
  // Kept to show that writing through Icon() with CurIndex 0 lands on entry 1, not entry 0.
  const IconRecord entry0 = w.IconInfo[0];
  w.CurIndex = 9;
  w.Icon().Width = 48;
  w.Palette()[18] = RGB(1, 2, 3);
  w.File().FileName = QStringLiteral("nine.ico");
  EXPECT_EQ(w.IconInfo[10].Width, 48);
  EXPECT_EQ(w.PaletteTable[10][18], RGB(1, 2, 3));
  EXPECT_EQ(w.OpenFiles[9].FileName, QStringLiteral("nine.ico"));
  EXPECT_EQ(w.IconInfo[9].Width, 32) << "slot 8 is untouched";
  // Palette entries start at 0, so this shows slot 8's palette was not written.
  EXPECT_EQ(w.PaletteTable[9][18], RGB(0, 0, 0));
  w.CurIndex = 0;
  w.Icon().Height = 16;
  EXPECT_EQ(w.IconInfo[1].Height, 16);
  EXPECT_EQ(w.IconInfo[0].Height, entry0.Height) << "entry 0 never changes";
}

// The slot arrays are bounds-checked and throw std::out_of_range, which gives 11 icon, palette and
// store entries, 10 OpenFiles entries and palette rows shorter than 276.
TEST_F(Slots, AnIndexOutsideTheArraysIsAnError) {
  Workspace& w = W();
  EXPECT_THROW(w.IconInfo[11], std::out_of_range);
  EXPECT_THROW(w.IconInfo[-1], std::out_of_range);
  EXPECT_THROW(w.OpenFiles[10], std::out_of_range);
  EXPECT_THROW(w.PaletteTable[11], std::out_of_range);
  EXPECT_THROW(w.PaletteTable[0][275], std::out_of_range);
  EXPECT_THROW(w.ImageImageTemp[11], std::out_of_range);
  EXPECT_THROW(w.ImageIcon[10], std::out_of_range);
  EXPECT_THROW(w.EditedSinceUndo[-1], std::out_of_range);
  // CurIndex 10 makes Icon() and Palette() ask for entry 11 and File() for entry 10, all one past
  // the end.
  w.CurIndex = 10;
  EXPECT_THROW(w.Icon(), std::out_of_range) << "no silent wrap to another slot";
  EXPECT_THROW(w.File(), std::out_of_range);
  EXPECT_THROW(w.Palette(), std::out_of_range);
  w.CurIndex = -1;
  EXPECT_THROW(w.File(), std::out_of_range);
}

// With the first argument true, SelectionCoords divides the Sel globals by ZoomFactor into the out
// parameters; the last argument orders the corners, so 17/8, 40/8, 9/8, 8/8 give (2,5,1,1), or
// ordered (1,1,2,5).
TEST_F(Slots, SelectionCoordsAtZoom8) {
  Workspace& w = W();
  w.ZoomFactor = 8;
  w.SelX1 = 17;
  w.SelY1 = 40;
  w.SelX2 = 9;
  w.SelY2 = 8;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  SelectionCoords(true, x1, y1, x2, y2, false);
  EXPECT_EQ(std::make_tuple(x1, y1, x2, y2), std::make_tuple(2, 5, 1, 1));
  SelectionCoords(true, x1, y1, x2, y2, true);
  EXPECT_EQ(std::make_tuple(x1, y1, x2, y2), std::make_tuple(1, 1, 2, 5));
  EXPECT_EQ(std::make_tuple(w.SelX1, w.SelY1, w.SelX2, w.SelY2), std::make_tuple(17, 40, 9, 8))
      << "the globals are not changed";

  // C++ integer division truncates, so -9 / 8 is -1, not -2.
  w.SelX1 = -9;  // truncation toward zero
  SelectionCoords(true, x1, y1, x2, y2, false);
  EXPECT_EQ(x1, -1);

  // With the first argument false the direction flips: the parameters times the zoom go into the
  // globals, 1*8, 2*8, 3*8, 4*8, and the parameters stay as they are.
  x1 = 1, y1 = 2, x2 = 3, y2 = 4;
  SelectionCoords(false, x1, y1, x2, y2, true);
  EXPECT_EQ(std::make_tuple(w.SelX1, w.SelY1, w.SelX2, w.SelY2), std::make_tuple(8, 16, 24, 32));
  EXPECT_EQ(std::make_tuple(x1, y1, x2, y2), std::make_tuple(1, 2, 3, 4));

  // Zoom 0: multiplies instead of dividing by zero.
  w.ZoomFactor = 0;
  // Even with the first argument true, zoom 0 writes the globals from the parameters: 5*0 through
  // 8*0 all give 0.
  x1 = 5, y1 = 6, x2 = 7, y2 = 8;
  SelectionCoords(true, x1, y1, x2, y2, true);
  EXPECT_EQ(std::make_tuple(w.SelX1, w.SelY1, w.SelX2, w.SelY2), std::make_tuple(0, 0, 0, 0));
  EXPECT_EQ(std::make_tuple(x1, y1, x2, y2), std::make_tuple(5, 6, 7, 8));
}

// The cases show that DrawSelectionRect moves the first corner in by 1 only when it is positive,
// and moves the second corner in by 2 when it is at or past the canvas edge (icon size times zoom)
// or by 1 otherwise. Neither corner is clamped or ordered.
TEST_F(Slots, MarqueeEdgeRules) {
  Workspace& w = W();
  w.ZoomFactor = 8;  // 32 x 32 icon: the canvas is 256 x 256
  struct Case {
    int selX1, selY1, selX2, selY2;
    int mx1, my1, mx2, my2;
  };
  const Case cases[] = {
      {0, 0, 256, 256, 0, 0, 254, 254},      // touching every edge
      {16, 24, 40, 48, 15, 23, 39, 47},      // inside
      {-8, 8, 300, 255, -8, 7, 298, 254},    // beyond the left and right: only + 1 and - 1 more
      {40, 48, 16, 0, 39, 47, 15, -1},       // reversed corners are not ordered here
  };
  for (const Case& c : cases) {
    w.SelX1 = c.selX1, w.SelY1 = c.selY1, w.SelX2 = c.selX2, w.SelY2 = c.selY2;
    DrawSelectionRect();
    EXPECT_EQ(std::make_tuple(w.MarqueeX1, w.MarqueeY1, w.MarqueeX2, w.MarqueeY2),
              std::make_tuple(c.mx1, c.my1, c.mx2, c.my2))
        << c.selX1 << "," << c.selY1 << "," << c.selX2 << "," << c.selY2;
    // The marquee is inverted, so a second draw restores Pic_Edit before the next case.
    DrawSelectionRect();  // erase it again
  }
  // With a 16 x 32 icon the right edge is at 128.
  w.Icon().Width = 16;
  // Width 16 puts the right edge at 16 * 8 = 128, so 128 reaches the edge and moves in by 2 to
  // 126; the height is still 32, so 100 is inside and moves in by 1 to 99.
  w.SelX1 = 0, w.SelY1 = 0, w.SelX2 = 128, w.SelY2 = 100;
  DrawSelectionRect();
  EXPECT_EQ(w.MarqueeX2, 126);
  EXPECT_EQ(w.MarqueeY2, 99);
}

TEST_F(Slots, MarqueeDrawnTwiceErasesItself) {
  Workspace& w = W();
  w.ZoomFactor = 2;
  w.Pic_Edit = Picture(64, 64, RGB(192, 192, 192));
  for (int i = 0; i < 64; i += 3) w.Pic_Edit.PSet(i, (i * 7) % 64, RGB(255, 0, 0));
  const Picture before = w.Pic_Edit;
  w.SelX1 = 4, w.SelY1 = 6, w.SelX2 = 20, w.SelY2 = 14;
  DrawSelectionRect();
  EXPECT_FALSE(w.Pic_Edit == before);
  // The selection corner (4,6) becomes the marquee corner (3,5), and gray 192 inverted is 63.
  EXPECT_EQ(w.Pic_Edit.Point(3, 5), RGB(63, 63, 63)) << "the first corner is inverted";
  // The draw leaves Pic_Edit in invert mode with a solid style.
  EXPECT_EQ(w.Pic_Edit.DrawMode, kDrawInvert);
  EXPECT_EQ(w.Pic_Edit.DrawStyle, kStyleSolid);
  DrawSelectionRect();
  EXPECT_TRUE(w.Pic_Edit == before);

  // Over a whole 1-zoom canvas with a dotted pen: still erased by the second.
  w.ZoomFactor = 1;
  // A new Picture starts white, as the final AllOf check relies on.
  w.Pic_Edit = Picture(32, 32);
  w.SelX1 = 0, w.SelY1 = 0, w.SelX2 = 32, w.SelY2 = 32;
  DrawSelectionRect();
  // At zoom 1 the pen is dotted: white inverts to black at (0,0), while (1,0) is skipped.
  EXPECT_EQ(w.Pic_Edit.Point(0, 0), 0);
  EXPECT_EQ(w.Pic_Edit.Point(1, 0), RGB(255, 255, 255)) << "dotted";
  DrawSelectionRect();
  EXPECT_TRUE(AllOf(w.Pic_Edit, RGB(255, 255, 255)));
}

// While SelMoving is set, the marquee corners are still computed and the style is reset to solid
// from the dot set here, but no pixel changes.
TEST_F(Slots, MarqueeWhileTheBlockFloatsDrawsNothing) {
  Workspace& w = W();
  w.ZoomFactor = 8;
  w.Pic_Edit = Picture(256, 256, RGB(192, 192, 192));
  const Picture before = w.Pic_Edit;
  w.SelMoving = kTrue;
  w.Pic_Edit.DrawStyle = kStyleDot;
  w.SelX1 = 0, w.SelY1 = 8, w.SelX2 = 256, w.SelY2 = 64;
  DrawSelectionRect();
  EXPECT_TRUE(w.Pic_Edit == before);
  EXPECT_EQ(std::make_tuple(w.MarqueeX1, w.MarqueeY1, w.MarqueeX2, w.MarqueeY2), std::make_tuple(0, 7, 254, 63));
  EXPECT_EQ(w.Pic_Edit.DrawStyle, kStyleSolid);
}

// StoreWorkPictures("Pic_Icons") copies the work pictures into store CurIndex (3 here) and
// composes them onto Pic_Icons. For pixel (0,0), the black mask AND gray gives black, then OR red
// gives red; for (2,0), the white mask AND gray gives gray, then OR black stays gray.
TEST_F(Slots, StoreComposesTheThumbnailAndKeepsTheSlot) {
  Workspace& w = W();
  w.CurIndex = 3;
  w.Icon().Width = 4;
  w.Icon().Height = 2;
  w.Pic_Image = test::FromRows({"rgkk", "bkk."}, kLegend);
  w.Pic_Mask = test::FromRows({"kk..", "k..."}, kLegend);
  w.Pic_Icons = Picture(4, 2, RGB(192, 192, 192));
  StoreWorkPictures(QStringLiteral("Pic_Icons"));
  // Mask AND then image OR: opaque pixels show the image, transparent ones
  // what lay beneath, a white image pixel over a white mask white.
  EXPECT_EQ(test::ToRows(w.Pic_Icons, kLegend), Rows({"rgaa", "baa."}));
  EXPECT_TRUE(w.ImageImageTemp[3] == w.Pic_Image);
  EXPECT_TRUE(w.ImageMaskTemp[3] == w.Pic_Mask);
  EXPECT_TRUE(AllOf(w.ImageImageTemp[2], 0)) << "other slots' stores are untouched";

  // The store is a copy: later drawing does not reach it.
  w.Pic_Image.PSet(0, 0, RGB(0, 0, 255));
  EXPECT_EQ(w.ImageImageTemp[3].Point(0, 0), RGB(255, 0, 0));

  // Back from the store; with skip nothing happens.
  RestoreWorkPictures(QStringLiteral("Pic_Icons"), true);
  EXPECT_EQ(w.Pic_Image.Point(0, 0), RGB(0, 0, 255));
  RestoreWorkPictures(QStringLiteral("ImageUndoImage"), true);
  EXPECT_EQ(w.Pic_Image.Point(0, 0), RGB(0, 0, 255));
  RestoreWorkPictures(QStringLiteral("Pic_Icons"), false);
  EXPECT_EQ(w.Pic_Image.Point(0, 0), RGB(255, 0, 0));
}

TEST_F(Slots, OneStepCopyAndTempPictures) {
  Workspace& w = W();
  w.Pic_Image = test::FromRows({"rg", "bk"}, kLegend);
  w.Pic_Mask = test::FromRows({"k.", ".k"}, kLegend);
  // "ImageUndoImage" is a one-step copy apart from the slot stores; the "nothing" call between the
  // Cls and the restore leaves it holding the pictures stored before.
  StoreWorkPictures(QStringLiteral("ImageUndoImage"));
  const Picture image = w.Pic_Image, mask = w.Pic_Mask;
  w.Pic_Image.Cls();
  w.Pic_Mask.Cls();
  StoreWorkPictures(QStringLiteral("nothing"));
  RestoreWorkPictures(QStringLiteral("ImageUndoImage"), false);
  EXPECT_TRUE(w.Pic_Image == image);
  EXPECT_TRUE(w.Pic_Mask == mask);

  // A 32-bit slot: the temp pictures and the alpha picture go back to what
  // the slot's stores and the alpha copy hold.
  w.Icon().Width = 2;
  w.Icon().Height = 2;
  w.Icon().BitCount = 32;
  w.Pic_TempXP = test::FromRows({"ka", "a."}, kLegend);
  StoreWorkPictures(QStringLiteral("Pic_Icons"));
  EXPECT_TRUE(w.Imag_XpCopy[1] == w.Pic_TempXP);
  w.Pic_Image.Cls();
  w.Pic_TempImage.Cls();
  w.Pic_TempXP.Cls();
  // RestoreTempPictures refills both the work pictures and the temp pictures from the slot's
  // stores, and Pic_TempXP from the alpha copy.
  RestoreTempPictures();
  EXPECT_TRUE(w.Pic_Image == image);
  EXPECT_TRUE(w.Pic_TempImage == image);
  EXPECT_TRUE(w.Pic_Mask == mask);
  EXPECT_TRUE(w.Pic_TempMask == mask);
  EXPECT_EQ(test::ToRows(w.Pic_TempXP, kLegend), Rows({"ka", "a."}));
}

// Inversion maps each channel c to 255 - c, so white becomes black and gray 192 becomes 63;
// applying it twice gives the picture back.
TEST_F(Slots, InvertPictureAreaTwiceIsNoChange) {
  Picture p = test::FromRows({"rg.", "bka"}, kLegend);
  const Picture before = p;
  InvertPictureArea(p);
  EXPECT_EQ(p.Point(2, 0), 0);
  EXPECT_EQ(p.Point(2, 1), RGB(63, 63, 63));
  InvertPictureArea(p);
  EXPECT_TRUE(p == before);
}

}  // namespace
}  // namespace gly
