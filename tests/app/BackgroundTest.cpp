// The work area's background: the view record applied as a colour or a
// picture (unscaled or tiled), the default, and the writes that reset the
// current slot's undo state.
#include <gtest/gtest.h>

#include <QImage>

#include "ProgramRun.h"
#include "UndoTestKit.h"
#include "canvas/TileBackground.h"
#include "platform/Prompter.h"

namespace gly {
namespace {

using namespace gly::test;

// Each test starts the program with a viewport reported as 10 by 8 pixels and counts in `shown`
// every background passed to the hook; TearDown resets the program state so that cases don't carry
// over into one another.
class Background : public ::testing::Test {
 protected:
  void SetUp() override {
    StartProgram();
    SetViewportSizeQuery([] { return QSize(10, 8); });
    SetViewportBackgroundHook([this](const ViewportBackground&) { ++shown; });
  }
  void TearDown() override { ResetProgramState(); }

  // A picture file whose pixel (x, y) is RGB(x * 10, y * 10, 77).
  static QString Picture(const QString& name, int w, int h) {
    // Each pixel gets its own colour, so an offset is visible when tiled. For example, pixel (3,
    // 2) is RGB(30, 20, 77).
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) img.setPixel(x, y, qRgb(x * 10, y * 10, 77));
    const QString path = Home() + "/" + name;
    EXPECT_TRUE(img.save(path, "PNG"));
    return path;
  }
  // The alpha byte is masked off so that only the RGB channels are compared.
  static QRgb Shown(int x, int y) { return PictureEdit00().Picture.pixel(x, y) & 0xFFFFFF; }
  static QRgb Expected(int x, int y) { return qRgb(x * 10, y * 10, 77) & 0xFFFFFF; }

  int shown = 0;
};

TEST_F(Background, SetbackShowsThePictureTheColourOrTheGrey) {
  const QString pic = Picture("back.png", 12, 9);
  struct Case {
    int16_t pictureOn, colorOn;
    QString path;
    bool picture;
    Rgb colour;
  };
  // The record's field holds 46 bytes of path: the picture is stored as the
  // program stores it (a long path of the test's folder as a copy's short
  // name), and the missing one by a short name relative to the program folder.
  const Case cases[] = {
      {kTrue, kFalse, KeepBackPicture(pic), true, RGB(5, 6, 7)},
      {kTrue, kTrue, "missing.png", false, RGB(180, 180, 180)},
      {kTrue, kFalse, Home() + "/" + QString(60, 'p') + ".png", false, RGB(180, 180, 180)},  // marker cut off
      {kFalse, kTrue, pic, false, RGB(5, 6, 7)},
      {kFalse, kFalse, pic, false, RGB(180, 180, 180)},
  };
  // The first case shows the picture. Every other case falls back to a colour: the record's own
  // RGB(5, 6, 7) when the colour flag is on, and RGB(180, 180, 180) when it is off. The fall-back
  // also rewrites the record to colour on and picture off.
  for (const Case& c : cases) {
    ViewSettings& v = ViewRecord();
    v.BackPictureOn = c.pictureOn;
    v.BackColorOn = c.colorOn;
    v.BackColor = RGB(5, 6, 7);
    v.SetBackPicturePath(c.path);
    // Showing another colour first means the check at 72 can't pass on an earlier case's picture
    // or colour.
    SetBackColor(RGB(1, 1, 1));  // something else shown before
    // The flags and colour are set again after SetBackColor, so that Setback reads this case's
    // values whatever SetBackColor left in the record.
    v.BackPictureOn = c.pictureOn;
    v.BackColorOn = c.colorOn;
    v.BackColor = RGB(5, 6, 7);
    Setback();
    EXPECT_EQ(!PictureEdit00().Picture.isNull(), c.picture) << c.path.toStdString();
    if (!c.picture) {
      EXPECT_EQ(PictureEdit00().BackColor, c.colour);
      EXPECT_EQ(v.BackColor, c.colour);
      EXPECT_EQ(v.BackPictureOn, kFalse);
      EXPECT_EQ(v.BackColorOn, kTrue);
    }
  }
}

// The field is 50 bytes: the path, a "////" marker, then space padding. "/p.png" takes 6 + 4 = 10
// bytes, padded to 50. A 46-byte path plus the 4-byte marker exactly fills the field. A 47-byte
// path leaves no room for the whole marker, so no path is read back.
TEST_F(Background, BackPictureFieldHoldsFortySixBytesOfPathWithItsMarker) {
  ViewSettings v;
  v.SetBackPicturePath("/" + QString(45, 'a'));
  EXPECT_EQ(v.BackPicturePath(), "/" + QString(45, 'a'));
  EXPECT_EQ(v.BackPicture.size(), 50);
  v.SetBackPicturePath("/p.png");
  EXPECT_EQ(v.BackPicture, QByteArray("/p.png////").leftJustified(50, ' '));
  v.SetBackPicturePath(QString(47, 'a'));
  EXPECT_FALSE(v.BackPicturePath()) << "the marker is cut";
}

TEST_F(Background, APictureCoveringTheViewportIsShownUnscaledASmallerOneIsTiled) {
  struct Case {
    int w, h;
    bool tiled;
  };
  // 10x8 and 12x9 cover the viewport and are shown unscaled, with the larger one cropped at the
  // top-left. 12x5 is wide enough but too short, and 9x20 is tall enough but too narrow, so both
  // are tiled, as is 4x3. With 4x3, viewport pixel (5, 4) shows picture pixel (1, 1).
  for (const Case& c : {Case{10, 8, false}, Case{12, 9, false}, Case{4, 3, true}, Case{12, 5, true}, Case{9, 20, true}}) {
    PutBackPict(Picture(QString("p%1x%2.png").arg(c.w).arg(c.h), c.w, c.h));
    const QImage& img = PictureEdit00().Picture;
    // The shown image always takes the viewport's size, whatever the picture's size.
    ASSERT_EQ(img.size(), QSize(10, 8));
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 10; ++x)
        ASSERT_EQ(Shown(x, y), c.tiled ? Expected(x % c.w, y % c.h) : Expected(x, y))
            << c.w << "x" << c.h << " at " << x << "," << y;
  }
}

TEST_F(Background, AMissingPictureChangesNothingAnUnreadableOneGivesTheGrey) {
  SetBackColor(RGB(9, 9, 9));
  const int before = shown;
  // A missing file leaves the hook uncalled and the previous colour in place.
  PutBackPict(Home() + "/nothing.png");
  EXPECT_EQ(shown, before);
  EXPECT_EQ(PictureEdit00().BackColor, RGB(9, 9, 9));
  // The PNG signature followed by garbage can't be decoded, so the picture is cleared and the grey
  // is shown.
  WriteFileBytes(Home() + "/broken.png", "\x89PNG\r\n\x1a\n garbage");
  PutBackPict(Home() + "/broken.png");
  EXPECT_TRUE(PictureEdit00().Picture.isNull());
  EXPECT_EQ(PictureEdit00().BackColor, RGB(180, 180, 180));
}

// A BMP background is read by our own reader, as every BMP is: 5-5-5 white
// stays white, and a file our reader refuses is not shown.
TEST_F(Background, ABmpPictureIsReadByOurOwnReader) {
  // A 5-5-5 white expanded to 8 bits per channel must reach 0xFF in each channel, so at least one
  // row must be entirely 0xFFFFFF.
  PutBackPict(QStringLiteral(GLYPHORA_TEST_DATA "/outside/rgb555.bmp"));
  const QImage& shownPicture = PictureEdit00().Picture;
  ASSERT_FALSE(shownPicture.isNull());
  bool whiteRow = false;
  for (int y = 0; y < shownPicture.height(); ++y) {
    bool all = true;
    for (int x = 0; x < shownPicture.width(); ++x) all = all && (shownPicture.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF;
    whiteRow = whiteRow || all;
  }
  EXPECT_TRUE(whiteRow) << "the white row of a 5-5-5 BMP came back as another grey";

  PutBackPict(QStringLiteral(GLYPHORA_TEST_DATA "/outside/truncated.bmp"));
  EXPECT_TRUE(PictureEdit00().Picture.isNull());
  EXPECT_EQ(PictureEdit00().BackColor, RGB(180, 180, 180));
}

TEST_F(Background, WritingTheRecordResetsTheCurrentSlotsUndoStateAndSetbackAppliesIt) {
  Workspace& w = W();
  Pic_Icons_MouseDown(2, 1, 0, 0, 0);
  // Two edits of slot 2 raise its undo level to 2.
  EditCurrentSlot(1, 8, 8, 24);
  EditCurrentSlot(2, 8, 8, 24);
  ASSERT_EQ(UndoState[2].TopLevel, 2);
  ViewRecord().BackColor = RGB(40, 50, 60);
  ViewRecord().BackColorOn = kTrue;
  const Rgb shownBefore = PictureEdit00().BackColor;
  // With an empty second argument the record is written to the icon file, with the colour at
  // offset 4 of the view record, and the slot's undo level drops to 0, but nothing is applied.
  SetBackSkin(false, "");
  EXPECT_EQ(PictureEdit00().BackColor, shownBefore) << "written, not applied";
  EXPECT_EQ(UndoState[2].TopLevel, 0);
  EXPECT_EQ(IconFileList().ReadInt32(kViewRecordPos + 4), RGB(40, 50, 60));
  // "setback" applies the written colour and keeps slot 2 current.
  SetBackSkin(false, "setback");
  EXPECT_EQ(PictureEdit00().BackColor, RGB(40, 50, 60));
  EXPECT_EQ(w.CurIndex, 2);

  // For slot 0 the state is taken again from the undo index.
  Pic_Icons_MouseDown(0, 1, 0, 0, 0);
  EditCurrentSlot(3, 8, 8, 24);
  EditCurrentSlot(4, 8, 8, 24);
  // The uppercase "SETBACK" is accepted as well.
  SetBackSkin(false, "SETBACK");
  EXPECT_EQ(UndoState[0].TopLevel, 2);
}

TEST_F(Background, DefaultBackgroundWritesTheDefaultColourAndFreesTheSkinItem) {
  SkinMenuItem seen{true, false};
  SetViewMenuSkinItemHook([&](const SkinMenuItem& item) { seen = item; });
  PutBackPict(Picture("b.png", 20, 20));
  ViewRecord().BackPictureOn = kTrue;
  // The default writes 0 at offset 0 and -1 at offset 2 of the view record, and RGB(20, 60, 120)
  // at offset 4. It clears the picture and leaves the skin menu item unchecked and enabled.
  SetDefaultBackSkin();
  EXPECT_TRUE(PictureEdit00().Picture.isNull());
  EXPECT_FALSE(seen.Checked);
  EXPECT_TRUE(seen.Enabled);
  EXPECT_EQ(IconFileList().ReadInt16(kViewRecordPos), 0);
  EXPECT_EQ(IconFileList().ReadInt16(kViewRecordPos + 2), -1);
  EXPECT_EQ(IconFileList().ReadInt32(kViewRecordPos + 4), RGB(20, 60, 120));
  SetBackSkin(false, "SETBACK");
  EXPECT_EQ(PictureEdit00().BackColor, RGB(20, 60, 120));
  SetViewMenuSkinItemHook(nullptr);

  // Starting at -1 shows whether the apply hook was never called.
  Rgb applied = -1;
  SetCompBackColorHooks([] { return RGB(212, 208, 200); }, [&](Rgb c) { applied = c; });
  // The colour comes from the query hook and is passed unchanged to the apply hook.
  SetCompBackColor();
  EXPECT_EQ(applied, RGB(212, 208, 200));
  SetCompBackColorHooks(nullptr, nullptr);
}

}  // namespace
}  // namespace gly
