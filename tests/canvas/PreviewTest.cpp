// The real-size preview window: its size, title and place for the icon it
// shows, its picture, and the hover preview of another slot.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "document/EditorControls.h"
#include "app/Exit.h"
#include "app/Strip.h"
#include "document/Workspace.h"
#include "canvas/CanvasRedrawCalls.h"
#include "canvas/CanvasView.h"
#include "canvas/Preview.h"
#include "platform/ScreenMetrics.h"

namespace gly {
namespace {

class Preview : public testing::Test {
 protected:
  void SetUp() override {
    // Each test starts on a 1280 x 1024 screen at 15 twips per pixel, so the right screen edge
    // used for placement is 1280 x 15 = 19200 twips.
    ScreenMetrics::Inject(ScreenMetrics{1280, 1024, 15, 15});
    ResetEditorControls();
    ResetCanvasState();
    ResetPreviewWindow();
    ResetStrip();
    test::StartRun();
    W().OpenFiles[0].FileName = QStringLiteral("named.ico");  // keeps the window where it is put
  }
  void TearDown() override {
    // The home flag is a global, so it is cleared here to keep one test's value from reaching the
    // next.
    PreviewPlaceHome = false;
    ScreenMetrics::Inject(std::nullopt);
  }
  static void Shape(int width, int height, int bits = 24) {
    IconRecord& ic = W().Icon();
    ic.Width = static_cast<int16_t>(width);
    ic.Height = static_cast<int16_t>(height);
    ic.BitCount = static_cast<int16_t>(bits);
    SetPicSize(QStringLiteral("3"));
  }
};

TEST_F(Preview, WindowSizeTitleAndPicturePlaceFollowTheIcon) {
  struct Case {
    int size, tpp;
    int width, height;  // twips
    const char* title;
    int picLeft, picTop;
  };
  // Window width is (size + 85) pixels times the twips per pixel, never below 1875 twips: 48 gives
  // 133 x 15. Height is size + 60 pixels with a floor of 92 pixels, so 16 gives 92 x 15 = 1380.
  for (const Case& c : std::vector<Case>{
           {16, 15, 1875, 1380, " 16 x 16", 42, 8},  // (32 + 85) x 15 = 1755 raised to 1875
           {48, 15, 133 * 15, 108 * 15, " 48 x 48", 38, 8},
           {256, 15, 341 * 15, 316 * 15, " 256 x 256", 38, 8},
           {16, 12, 1875, 92 * 12 + 20, " 16 x 16", 58, 9},  // (156.25 - 32) and (93.67 - 32 - 44) rounded, halved
       }) {
    SCOPED_TRACE(c.title);
    ScreenMetrics::Inject(ScreenMetrics{1280, 1024, c.tpp, c.tpp});
    // Resetting before each case makes every case a first layout, not a resize of the previous
    // case's window.
    ResetPreviewWindow();
    Shape(c.size, c.size);
    // The first argument asks for a layout and the second is the hover request, which stays false
    // until the hover test.
    UpdatePreview(true, false);
    const PreviewWindow& d = PreviewWindowState();
    EXPECT_EQ(d.Width, c.width);
    EXPECT_EQ(d.Height, c.height);
    EXPECT_EQ(d.Caption, QString::fromLatin1(c.title));
    EXPECT_EQ(d.Picture1Left, c.picLeft);
    EXPECT_EQ(d.Picture1Top, c.picTop);
    // The picture box is the icon plus two pixels, and the label sits 5 pixels below that box.
    EXPECT_EQ(d.Picture1Width, c.size + 2);
    EXPECT_EQ(d.Picture1Height, c.size + 2);
    EXPECT_EQ(d.Label1Top, c.picTop + c.size + 2 + 5);
    EXPECT_FALSE(d.Picture0Visible);
    EXPECT_EQ(PreviewPicture1().Width(), c.size);
    // Refreshed again, the window keeps its size (also on a 12-twips screen).
    UpdatePreview(true, false);
    UpdatePreview(false, false);
    EXPECT_EQ(PreviewWindowState().Height, c.height);
  }
  // The title is a leading space, then width by height.
  EXPECT_EQ(PreviewCaption(40, 16), QStringLiteral(" 40 x 16"));
  // A 32 x 32 icon fits the design's picture; the first layout still sizes
  // the window and titles it.
  ScreenMetrics::Inject(ScreenMetrics{1280, 1024, 15, 15});
  ResetPreviewWindow();
  Shape(32, 32);
  // Until a layout is asked for, the caption is the design's text with no leading space.
  EXPECT_EQ(PreviewWindowState().Caption, QStringLiteral("32 x 32")) << "the design's title";
  UpdatePreview(false, false);
  EXPECT_EQ(PreviewWindowState().Caption, QStringLiteral("32 x 32")) << "no layout asked for";
  UpdatePreview(true, false);
  EXPECT_EQ(PreviewWindowState().Caption, QStringLiteral(" 32 x 32"));
  EXPECT_EQ(PreviewWindowState().Width, 1875);
  EXPECT_EQ(PreviewWindowState().Height, 1380);
}

TEST_F(Preview, PlacedBesideTheScreenEdgeOnceThenWhereTheUserPutsIt) {
  Shape(16, 16);
  UpdatePreview(true, false);
  PreviewWindow& d = PreviewWindowState();
  // The first placement uses the screen edge minus the window minus 145 pixels, 80 pixels down.
  // For 16 x 16 that is 19200 - 1875 - 2175 = 15150.
  EXPECT_EQ(d.Left, 1280 * 15 - 1875 - 145 * 15);
  EXPECT_EQ(d.Top, 80 * 15);
  d.Left = 3000;
  d.Top = 2000;
  Shape(64, 64);
  UpdatePreview(true, false);
  // A named file keeps the position the user set, even when the window changes size.
  EXPECT_EQ(d.Left, 3000) << "moved by the user";
  EXPECT_EQ(d.Width, (64 + 85) * 15);
  // While the home flag is set, the next layout places the window again from the screen edge.
  PreviewPlaceHome = true;
  Shape(48, 48);
  UpdatePreview(true, false);
  EXPECT_EQ(d.Left, 1280 * 15 - (48 + 85) * 15 - 145 * 15) << "sent home by the exit";
  PreviewPlaceHome = false;
  // An untitled, unchanged icon puts the window back at every refresh, 125
  // pixels from the edge.
  W().OpenFiles[0].FileName = QStringLiteral("Untitled");
  d.Left = 100;
  UpdatePreview(false, false);
  EXPECT_EQ(d.Left, 1280 * 15 - d.Width - 125 * 15);
  EXPECT_EQ(d.Top, 80 * 15);
  // Once the icon is changed, the user's position is left alone.
  W().OpenFiles[0].Changed = kTrue;
  d.Left = 100;
  UpdatePreview(false, false);
  EXPECT_EQ(d.Left, 100);
}

TEST_F(Preview, PictureIsTheIconOverTheWindowBackground) {
  Shape(16, 16);
  Workspace& w = W();
  w.Pic_Image.SetPixel(2, 3, RGB(200, 10, 20));
  w.Pic_Mask.SetPixel(2, 3, RGB(0, 0, 0));
  w.Pic_Image.SetPixel(4, 4, RGB(0, 0, 0));
  w.Pic_Mask.SetPixel(4, 4, RGB(255, 255, 255));
  w.Pic_Image.SetPixel(5, 5, RGB(255, 255, 255));  // inverted: the background's inverse
  w.Pic_Mask.SetPixel(5, 5, RGB(255, 255, 255));
  UpdatePreview(true, false);
  const Picture& p = PreviewPicture1();
  const Rgb back = Ctl().BackColor;
  EXPECT_EQ(p.Point(2, 3), RGB(200, 10, 20));
  // A black image over a white mask is transparent, so the window background shows through.
  EXPECT_EQ(p.Point(4, 4), back);
  // The expected value assumes a grey-192 background, inverted per channel to 63.
  EXPECT_EQ(p.Point(5, 5), RGB(255 - 192, 255 - 192, 255 - 192));
  // During Load All the window is hidden.
  PreviewWindowState().Visible = true;
  // While Load All runs, a refresh hides even a visible window.
  w.LoadAllBusy = kTrue;
  UpdatePreview(false, false);
  EXPECT_FALSE(PreviewWindowState().Visible);
  w.LoadAllBusy = kFalse;
}

TEST_F(Preview, HoverShowsTheHoveredSlotThroughTheSpareStore) {
  Shape(32, 32);
  Workspace& w = W();
  w.Pic_Image.SetPixel(0, 0, RGB(9, 9, 9));
  w.Pic_Mask.SetPixel(0, 0, RGB(0, 0, 0));
  StoreWorkPictures(QStringLiteral("Pic_Icons"));
  // Slot 3: a 16 x 16 icon of its own in its stores.
  w.IconInfo[3 + 1].Width = w.IconInfo[3 + 1].Height = 16;
  w.ImageImageTemp[3] = Picture(16, 16, RGB(10, 200, 30));
  w.ImageMaskTemp[3] = Picture(16, 16, RGB(0, 0, 0));
  const QImage image = w.Pic_Image.Image(), mask = w.Pic_Mask.Image();

  // A hover preview needs the strip's toggle on, a slot in LastPreviewedSlot, the pending flag set
  // and the hover argument true.
  StripFlags().CheckPreview = 1;
  CanvasFlags().LastPreviewedSlot = 3;
  HoverPreviewPending = true;
  UpdatePreview(true, true);
  EXPECT_EQ(PreviewWindowState().Caption, QStringLiteral(" 16 x 16"));
  EXPECT_EQ(PreviewPicture1().Width(), 16);
  EXPECT_EQ(PreviewPicture1().Point(7, 7), RGB(10, 200, 30));
  // The pending flag is consumed by the refresh.
  EXPECT_FALSE(HoverPreviewPending);
  EXPECT_EQ(w.Pic_Image.Image(), image) << "the working pictures are the current slot's again";
  EXPECT_EQ(w.Pic_Mask.Image(), mask);
  // Store 10 is where the current slot's working pictures wait while the hovered slot is drawn.
  EXPECT_EQ(w.ImageImageTemp[10].Image(), image) << "they waited in the spare store";

  // With the toggle off the hover flag shows the current slot.
  StripFlags().CheckPreview = 0;
  HoverPreviewPending = true;
  UpdatePreview(true, true);
  EXPECT_EQ(PreviewWindowState().Caption, QStringLiteral(" 32 x 32"));
  EXPECT_EQ(PreviewPicture1().Point(0, 0), RGB(9, 9, 9));
}

}  // namespace
}  // namespace gly
