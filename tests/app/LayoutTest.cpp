// The main window's layout: anchored resize, the full layout, the panels'
// places, the zoom reduction, the canvas cover and the grid switch.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "document/EditorControls.h"
#include "app/Layout.h"
#include "app/ScreenScaling.h"
#include "app/SlotSwitch.h"
#include "colour/ColourRun.h"
#include "colour/NewIcon.h"
#include "canvas/StatusReadouts.h"
#include "colour/RgbSliders.h"
#include "app/ViewBackground.h"
#include "document/Workspace.h"
#include "canvas/Zoom.h"
#include "canvas/CanvasView.h"
#include "platform/ScreenMetrics.h"

namespace gly {
namespace {

QRect RectOfBox(const ControlBox& b) {
  return QRect(static_cast<int>(b.Left), static_cast<int>(b.Top), static_cast<int>(b.Width),
               static_cast<int>(b.Height));
}

class LayoutTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetEditorControls();
    ResetCanvasState();
    // No alpha controls left showing by a 32-bit slot of an earlier test.
    ResetColourState();
    ResetViewSettings();
    test::StartRun();
    ScreenMetrics m;
    m.widthPx = 1280;
    m.heightPx = 1024;
    ScreenMetrics::Inject(m);
  }
  // The window maximised on the 1280 x 1024 screen: inner 1280 x 1000.
  static void Maximised() {
    EditorControls& c = Ctl();
    c.WindowState = kWindowMaximized;
    c.Width = 1280 * 15;
    c.Height = 1024 * 15;
    c.ScaleWidth = 1280;
    c.ScaleHeight = 1000;
  }
  // A normal window of this client area (a title bar of 24 pixels), laid
  // out.
  static void Normal(int width, int height) {
    EditorControls& c = Ctl();
    c.WindowState = kWindowNormal;
    c.Width = width * 15;
    c.Height = (height + 24) * 15;
    c.ScaleWidth = width;
    c.ScaleHeight = height;
    Form_Resize();
  }
};

TEST_F(LayoutTest, AnchorsRecordGapsAndFollowTheWindow) {
  std::vector<ResizeEntry> list;
  ControlBox status, view, canvas, combo, absent;
  status.Left = 1173;
  status.Top = 31;
  status.Width = 108;
  status.Height = 882;
  view.Left = 72;
  view.Top = 31;
  view.Width = 1100;
  view.Height = 881;
  canvas.Left = 120;
  canvas.Top = 40;
  canvas.Width = 800;
  canvas.Height = 800;
  combo.Left = 372;
  combo.Width = 893;
  SetResizeObjects(1280 * 15, 1024 * 15, 15, list,
                   {{&combo, QStringLiteral("W")},
                    {&status, QStringLiteral("LH")},
                    {&absent, QStringLiteral("LT")},  // no width: skipped
                    {&view, QStringLiteral("WH")},
                    {&canvas, QStringLiteral("LT")}});
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(combo.Tag, QStringLiteral("ResizeObj1"));
  EXPECT_EQ(status.Tag, QStringLiteral("ResizeObj2"));
  EXPECT_EQ(canvas.Tag, QStringLiteral("ResizeObj4"));
  EXPECT_TRUE(absent.Tag.isEmpty());
  EXPECT_EQ(list[1].LeftGap, 1280 - 1173);
  EXPECT_EQ(list[1].HeightGap, 1024 - 882);

  // The window shrinks by 200 x 100 pixels (normal state).
  const double fw = 1080 * 15, fh = 924 * 15;
  ResizeObjects(fw, fh, 15, list, {&combo, &status, &view, &canvas, &absent});
  EXPECT_EQ(status.Left, 973);
  EXPECT_EQ(status.Top, 31);
  EXPECT_EQ(status.Height, 782);
  EXPECT_EQ(status.Width, 108);
  EXPECT_EQ(view.Left, 72);
  EXPECT_EQ(view.Width, 900);
  EXPECT_EQ(view.Height, 781);
  EXPECT_EQ(canvas.Left, -80);
  EXPECT_EQ(canvas.Top, -60);
  EXPECT_EQ(canvas.Width, 800);
  EXPECT_EQ(combo.Width, 693);

  // An empty list changes nothing; an unknown tag neither.
  ControlBox other = status;
  ResizeObj(fw, fh, 15, {}, other);
  EXPECT_EQ(other.Left, status.Left);
  other.Tag = QStringLiteral("ResizeObj9");
  ResizeObj(100, 100, 15, list, other);
  EXPECT_EQ(other.Left, status.Left);
}

TEST_F(LayoutTest, AnchorAWorksInTwips) {
  EXPECT_EQ(AnchorFormSize(13363.2, 15, QStringLiteral("LA")), 13363);
  EXPECT_EQ(AnchorFormSize(15007.5, 15, QStringLiteral("L")), 1000);  // 1000.5 halves to even
  EXPECT_EQ(AnchorFormSize(15022.5, 15, QStringLiteral("L")), 1002);  // 1001.5
  std::vector<ResizeEntry> list;
  ControlBox b;
  b.Left = 1000;
  b.Width = 50;
  int count = 0;
  SetResizeObj(2000, 2000, 15, list, b, count, QStringLiteral("LA"));
  EXPECT_EQ(count, 1);
  EXPECT_EQ(list[0].LeftGap, 1000);
  ResizeObj(2600, 2000, 15, list, b);
  EXPECT_EQ(b.Left, 1600);  // moved by 600 twips taken as units, not 40 pixels
}

TEST_F(LayoutTest, ResizeRoutes) {
  const double w87 = 13363.2, h87 = 10022.4;
  EXPECT_EQ(ChooseResizeRoute(false, kWindowMaximized, 1000, 1, 1, w87, h87), ResizeRoute::FullLayout);
  EXPECT_EQ(ChooseResizeRoute(false, kWindowMaximized, 33, 1, 1, w87, h87), ResizeRoute::PreviewOnly);
  EXPECT_EQ(ChooseResizeRoute(false, kWindowNormal, 1000, 1, 1, w87, h87), ResizeRoute::AnchorsOnly);
  EXPECT_EQ(ChooseResizeRoute(true, kWindowNormal, 1000, 1, 1, w87, h87), ResizeRoute::FullLayout);
  EXPECT_EQ(ChooseResizeRoute(false, kWindowMinimized, 1000, 1, 1, w87, h87), ResizeRoute::AnchorsOnly);
  EXPECT_EQ(ChooseResizeRoute(false, kWindowMinimized, 1000, w87, 1, w87, h87), ResizeRoute::PreviewOnly);
  EXPECT_EQ(ChooseResizeRoute(true, kWindowMinimized, 1000, 1, 1, w87, h87), ResizeRoute::PreviewOnly);

  ScreenMetrics m;
  m.widthPx = 1024;
  m.heightPx = 768;
  const WindowSize s = StartWindowSize(m);
  EXPECT_DOUBLE_EQ(s.Width, 13363.2);
  EXPECT_DOUBLE_EQ(s.Height, 10022.4);
}

// While the program starts, the window takes 0.87 of the screen and is laid
// out in full; the anchors wait for the end of the start.
TEST_F(LayoutTest, StartUpSizesTheWindowAndLaysItOut) {
  struct Recorder : EditorHooks {
    void ResizeWindow(double w, double h) override {
      width = w;
      height = h;
    }
    double width = 0, height = 0;
  } recorder;
  InstallEditorHooks(&recorder);
  ScreenMetrics m;
  m.widthPx = 1024;
  m.heightPx = 768;
  ScreenMetrics::Inject(m);
  EditorControls& c = Ctl();
  c.WindowState = kWindowNormal;
  c.ScaleWidth = 880;
  c.ScaleHeight = 640;
  c.ResizeList.push_back(ResizeEntry{0, 0, 0, 0, QStringLiteral("L")});
  c.Pic_StatusArea.Tag = ResizeTag(1);
  W().IsLoading = true;
  Form_Resize();
  InstallEditorHooks(nullptr);
  EXPECT_DOUBLE_EQ(recorder.width, 13363.2);
  EXPECT_DOUBLE_EQ(recorder.height, 10022.4);
  EXPECT_EQ(c.Pic_StatusArea.Left, 880 - 108 + 1);  // the full layout, no anchor applied
  EXPECT_EQ(c.Pic_ColorPalette.Top, 640 - 84);
}

TEST_F(LayoutTest, FullLayoutPlacesThePanels) {
  Maximised();
  Form_Resize();
  const EditorControls& c = Ctl();
  EXPECT_EQ(c.Pic_ColorPalette.Top, 916);
  EXPECT_EQ(c.Pic_ColorPalette.Width, 1280);
  EXPECT_EQ(c.Pic_StatusArea.Left, 1173);
  EXPECT_EQ(c.Pic_StatusArea.Height, 1000 + 2 - 84 - 36);
  EXPECT_EQ(c.PictureEdit00.Left, 72);
  EXPECT_EQ(c.PictureEdit00.Width, 1100);
  EXPECT_EQ(c.PictureEdit00.Height, 916 - 31 - 4);
  EXPECT_EQ(c.Slider_Zoom.Height, c.PictureEdit00.Height);
  EXPECT_EQ(c.Slider_Zoom.Left, 58);
  EXPECT_EQ(c.Pic_ToolPalette.Top, 31);
  EXPECT_EQ(c.Pic_ToolPalette.Height, 916 - 31 - 5);
  EXPECT_EQ(c.FrameBottom.Top, 907);
  EXPECT_EQ(c.FrameBottom.Left, -2);
  EXPECT_EQ(c.ComboFileList.Width, 1280 - 372 - 15);
  EXPECT_EQ(c.TabStripXP.Top, c.PictureEdit00.Height - 26);
  EXPECT_EQ(c.PanelBackColor, c.BackColor);
  EXPECT_EQ(c.ViewportBackColor, kDefaultBackColor);
  // The canvas fits the viewport and is centred in it.
  EXPECT_LE(c.Pic_Edit.Height, c.PictureEdit00.Height);
  EXPECT_LE(c.Pic_Edit.Width, c.PictureEdit00.Width);
  EXPECT_EQ(c.Pic_Edit.Top, std::trunc((c.PictureEdit00.Height - c.Pic_Edit.Height) / 2));
  EXPECT_EQ(static_cast<int>(c.Pic_Edit.Width) % 32, 0);
  EXPECT_FALSE(c.InFormResize);
}

// A normal window is re-anchored; what the anchors leave goes where the
// full layout puts it: the zoom slider as high as the viewport, the tool
// palette down to the colour palette, the channel tabs at the viewport's
// bottom.  (They stayed where the maximised layout had put them: the tabs
// below the viewport, the tool palette's foot under the colour palette.)
TEST_F(LayoutTest, ANormalWindowIsReanchoredAndPlacesWhatTheAnchorsLeave) {
  Maximised();
  Form_Resize();
  GetBaseXYforResize();
  EditorControls& c = Ctl();
  ASSERT_EQ(c.ResizeList.size(), 6u);
  const double comboWidth = c.ComboFileList.Width;
  // Restored and 160 pixels narrower, 100 lower.
  c.WindowState = kWindowNormal;
  c.Width -= 160 * 15;
  c.Height -= 100 * 15;
  c.ScaleWidth -= 160;
  c.ScaleHeight -= 100;
  Form_Resize();
  EXPECT_EQ(c.Pic_StatusArea.Left, 1173 - 160);
  EXPECT_EQ(c.PictureEdit00.Width, 1100 - 160);
  EXPECT_EQ(c.PictureEdit00.Height, 916 - 100 - 31 - 4);
  EXPECT_EQ(c.Pic_ColorPalette.Top, 916 - 100);
  EXPECT_EQ(c.Pic_ColorPalette.Width, 1280 - 160);
  EXPECT_EQ(c.FrameBottom.Top, 907 - 100);
  EXPECT_EQ(c.ComboFileList.Width, comboWidth - 160);
  EXPECT_EQ(c.Slider_Zoom.Height, c.PictureEdit00.Height);
  EXPECT_EQ(c.Pic_ToolPalette.Top, 31);
  EXPECT_EQ(c.Pic_ToolPalette.Height, 916 - 100 - 31 - 5);
  EXPECT_EQ(c.TabStripXP.Top, c.PictureEdit00.Height - 26);
  EXPECT_EQ(c.TabStripXP.Left, (c.PictureEdit00.Width - 407) / 2);
  EXPECT_LE(c.Pic_Edit.Width, c.PictureEdit00.Width + 0.0);
}

// A window manager may give the window any size, far below its smallest
// (icewm and fluxbox give what wmctrl or a tiling layout asks for): every
// size after it lays the panels out as before.  (The viewport and the file
// list, once left without width, were never placed again.)
TEST_F(LayoutTest, EverySizeAfterATinyOneLaysOutWhole) {
  Maximised();
  Form_Resize();
  GetBaseXYforResize();
  EditorControls& c = Ctl();
  auto places = [&c] {
    std::vector<QRect> out;
    for (const ControlBox* b : std::initializer_list<const ControlBox*>{
             &c.ComboFileList, &c.Pic_StatusArea, &c.PictureEdit00, &c.Pic_Edit, &c.FrameBottom, &c.Pic_ColorPalette,
             &c.Pic_ToolPalette, &c.Slider_Zoom, &c.TabStripXP})
      out.push_back(RectOfBox(*b));
    return out;
  };
  Normal(1000, 800);
  const std::vector<QRect> before = places();
  for (const QSize tiny : {QSize(150, 150), QSize(40, 30), QSize(1000, 100), QSize(100, 800)}) {
    SCOPED_TRACE(testing::Message() << "after " << tiny.width() << " x " << tiny.height());
    Normal(tiny.width(), tiny.height());
    for (const QRect& r : places()) EXPECT_TRUE(r.width() >= 0 && r.height() >= 0);
    Normal(1000, 800);
    EXPECT_EQ(places(), before);
  }
}

// The smallest client area: as wide as the palette's colour controls with
// the status area right of them (or the tabs and the alpha band's row
// across the viewport, where that is wider), as high as the tool palette's
// buttons with the shift buttons closed up under them above the colour
// palette, or the status area's controls with the coordinate rows, risen
// to the client area's top, whichever is higher.
TEST_F(LayoutTest, TheSmallestClientAreaHoldsEveryControlWhole) {
  ScalableControls shrunk = DesignControls();
  SetforNewTPP(shrunk, 12);
  const struct Case {
    const char* what;
    const ScalableControls design;
    double tpp;
    double statusNeeds;
    QSize least;
  } cases[] = {
      // 672 + 108 - 1 wide; the status area's 412 high (the tool palette:
      // 31 + 2 + the shift buttons' bottom, 302, less their rise, 263 -
      // 224 - 8, + 4 + 5 + 84 = 397).
      {"96 DPI, the rows beside the counters", DesignControls(), 15, 412, QSize(779, 412)},
      {"96 DPI, all three rows below the counters", DesignControls(), 15, 438, QSize(779, 438)},
      {"96 DPI, a short status area", DesignControls(), 15, 300, QSize(779, 397)},
      // The value boxes narrower and further left: 72 + 463.6 (the band's
      // row) + 108, over 537.6 + 107; the shift buttons from 325.5 to
      // 367.5 rise 90, to 8 below the tool buttons' 227: 31 + 2 + 277.5 + 4
      // + 5 + 84.
      {"120 DPI", shrunk, 12, 412, QSize(645, 412)},
      {"120 DPI, a short status area", shrunk, 12, 300, QSize(645, 404)},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    EXPECT_EQ(SmallestClientArea(k.design, Ctl(), k.statusNeeds, k.tpp), k.least);
  }
}

// In a window too short for the status area's controls below the toolbar
// row, the area rises over the row's right end, and the file list ends
// before it; in a tool palette too short for the shift buttons at their
// place, they close up under the tool buttons.  Back in a tall window all
// stands where it stood, also where the window was first laid out
// maximised on a short screen.  (The status area's counters and the shift
// buttons were cut at the window's bottom on a 1024 x 600 screen at 125 %.)
TEST_F(LayoutTest, AShortWindowRaisesTheStatusAreaAndClosesUpTheShiftButtons) {
  for (const double firstHeight : {1000.0, 425.0}) {
    SCOPED_TRACE(testing::Message() << "laid out first maximised " << firstHeight << " high");
    ResetEditorControls();
    // The status area's controls as the window has them: the counters end
    // 399 down, the free band above them from 339 to 367.
    StatusReadoutState& readouts = StatusReadouts();
    readouts.ContentBottom = 399;
    readouts.FreeTop = 339;
    readouts.FreeBottom = 367;
    const int least = ReadoutAreaNeeds();
    ASSERT_GT(least, 399);
    Maximised();
    EditorControls& c = Ctl();
    c.ScaleHeight = firstHeight;
    Form_Resize();
    GetBaseXYforResize();
    auto fileListRight = [&c] { return c.PictureToolBack.Left + c.ComboFileList.Left + c.ComboFileList.Width; };
    Normal(1000, 800);
    const ControlBox status = c.Pic_StatusArea;
    const double fileList = c.ComboFileList.Width;
    EXPECT_EQ(status.Top, 31);
    EXPECT_EQ(c.StatusRise, 0);
    // Maximised: the window's width less 372 and 15; 280 narrower now.
    EXPECT_EQ(fileList, 1280 - 372 - 15 - 280) << "the anchors' width";
    EXPECT_EQ(c.NudgePadRise, 0);

    const struct Step {
      int height;
      bool rises, padRises;
    } steps[] = {
        {31 + least, false, false},  // the status area's controls just fit below the row
        {31 + least - 1, true, false},
        // The tool palette 2 + 302 + 4 high with the shift buttons in place.
        {31 + 308 + 5 + 84, true, false},
        {31 + 308 + 5 + 84 - 1, true, true},
        {least, true, true},
        {800, false, false},
    };
    for (const Step& k : steps) {
      SCOPED_TRACE(testing::Message() << "a client area " << k.height << " high");
      Normal(1000, k.height);
      EXPECT_EQ(c.Pic_StatusArea.Top, k.rises ? 0 : 31);
      EXPECT_EQ(c.StatusRise, k.rises ? 31 : 0);
      // From its top to the window's bottom (the palette has nothing under
      // it), as high as its controls and the rows need.
      EXPECT_GE(c.Pic_StatusArea.Height, std::min<double>(least, k.height - c.Pic_StatusArea.Top));
      EXPECT_LE(c.Pic_StatusArea.Top + c.Pic_StatusArea.Height, k.height);
      if (k.rises) EXPECT_EQ(fileListRight(), c.Pic_StatusArea.Left - 6);
      else EXPECT_EQ(c.ComboFileList.Width, fileList);
      EXPECT_EQ(c.NudgePadRise, k.padRises ? 31 : 0);
      // The shift buttons' bottom inside the tool palette.
      const NudgePadPlace pad = NudgePad(ScaledControls(), 15);
      if (k.padRises) EXPECT_LE(2 + pad.Bottom - c.NudgePadRise + kNudgePadMargin, c.Pic_ToolPalette.Height);
    }
    EXPECT_EQ(RectOfBox(c.Pic_StatusArea), RectOfBox(status));
  }
}

TEST_F(LayoutTest, TooLowWindowIsNotLaidOutButReanchored) {
  Maximised();
  Form_Resize();
  GetBaseXYforResize();
  EditorControls& c = Ctl();
  const double paletteHeight = c.Pic_ToolPalette.Height;
  c.ScaleHeight = 30;
  c.Height -= 970 * 15;
  Form_Resize();
  EXPECT_EQ(c.Pic_ToolPalette.Height, paletteHeight);  // no full layout
  EXPECT_EQ(c.Pic_ColorPalette.Top, 916 - 970);         // the anchors still apply
}

// A window manager draws its title bar and frame only after the first
// layout: the outer size stays the screen's, the client area loses the
// title bar's height.  The panels follow the client area, so the colour
// palette's bottom stays on the client's bottom, maximised or not.
TEST_F(LayoutTest, AFrameDrawnAfterTheFirstLayoutLeavesThePanelsWhole) {
  EditorControls& c = Ctl();
  Maximised();
  c.ScaleHeight = 1024;  // no frame yet: the client is the whole window
  Form_Resize();
  GetBaseXYforResize();
  ASSERT_EQ(c.Pic_ColorPalette.Top + c.Pic_ColorPalette.Height, 1024);
  const double statusAbovePalette = c.Pic_ColorPalette.Top - (c.Pic_StatusArea.Top + c.Pic_StatusArea.Height);
  // The title bar comes, the window is restored, the frame goes again; the
  // outer size does not change.
  const struct {
    int state, title;
  } steps[] = {{kWindowMaximized, 19}, {kWindowNormal, 19}, {kWindowNormal, 38}, {kWindowMaximized, 0}};
  for (const auto& s : steps) {
    SCOPED_TRACE(testing::Message() << "state " << s.state << ", title " << s.title);
    c.WindowState = s.state;
    c.ScaleHeight = 1024 - s.title;
    Form_Resize();
    EXPECT_EQ(c.Pic_ColorPalette.Top + c.Pic_ColorPalette.Height, 1024 - s.title);
    EXPECT_EQ(c.Pic_StatusArea.Top + c.Pic_StatusArea.Height, c.Pic_ColorPalette.Top - statusAbovePalette);
    EXPECT_LE(c.PictureEdit00.Top + c.PictureEdit00.Height, c.Pic_ColorPalette.Top);
  }
}

TEST_F(LayoutTest, PanelsStayWhenTheWindowIsTooSmallForThem) {
  ControlBox palette;
  palette.Top = 500;
  palette.Width = 300;
  palette.Height = 84;
  EXPECT_FALSE(PlaceColorPaletteBox(palette, 800, 117, true));
  EXPECT_EQ(palette.Top, 500);
  EXPECT_TRUE(PlaceColorPaletteBox(palette, 800.4, 118, true));
  EXPECT_EQ(palette.Top, 34);
  EXPECT_EQ(palette.Width, 800);
  EXPECT_TRUE(PlaceColorPaletteBox(palette, 900, 117, false));  // hidden: nothing to place
  EXPECT_EQ(palette.Width, 800);

  Maximised();
  Ctl().ScaleHeight = 110;
  ViewItem(2).Enabled = false;
  PlaceColorPalette();
  EXPECT_FALSE(ViewItem(2).Enabled);

  ControlBox status;
  status.Left = 5;
  status.Width = 108;
  EXPECT_FALSE(PlaceStatusAreaBox(status, 179, 1000, 224, 84, true));
  EXPECT_FALSE(PlaceStatusAreaBox(status, 179, 215, 600, 84, true));
  EXPECT_EQ(status.Left, 5);
  EXPECT_TRUE(PlaceStatusAreaBox(status, 179, 1000, 225, 84, true));
  EXPECT_EQ(status.Left, 893);
  EXPECT_EQ(status.Height, 225 + 2 - 84 - 36);
}

TEST_F(LayoutTest, TooBigCanvasComesBackIntoTheViewport) {
  // 48 x 32 icon, 300 x 250 viewport, canvas 480 x 320: 295 down to 288.
  EXPECT_EQ(TooBigSliderValue(480, 320, 300, 250, 48, 32, 0, 1000), 288);
  EXPECT_EQ(TooBigSliderValue(200, 200, 300, 250, 48, 32, 0, 1000), std::nullopt);
  EXPECT_EQ(TooBigSliderValue(320, 480, 250, 300, 32, 48, 0, 1000), 288);  // the tall icon uses the height
  // A square icon in a wide but low viewport: the height must fit too.
  EXPECT_EQ(TooBigSliderValue(640, 640, 851, 630, 32, 32, 0, 648), 608);
  EXPECT_EQ(TooBigSliderValue(480, 320, 300, 250, 48, 32, 0, 200), 192);  // within the slider's range

  W().Icon().Width = 48;
  W().Icon().Height = 32;
  Ctl().PictureEdit00.Width = 300;
  Ctl().PictureEdit00.Height = 250;
  SetZoomSliderValue(480);
  ASSERT_EQ(Ctl().Pic_Edit.Width, 480);
  TooBigEditorWin();
  EXPECT_EQ(Ctl().Slider_Zoom.Value, 288);
  EXPECT_EQ(W().ZoomFactor, 6);
  EXPECT_EQ(Ctl().Pic_Edit.Height, 192);
  TooBigEditorWin();  // fits now: nothing
  EXPECT_EQ(W().ZoomFactor, 6);
}

// A 32-bit icon's channel tabs (26 high) stand over the viewport's bottom:
// a canvas that fits the viewport but would reach under them, centred,
// comes back above them; other depths keep the whole viewport.
TEST_F(LayoutTest, ACanvasNeverLiesUnderTheChannelTabs) {
  for (const int depth : {24, 32}) {
    SCOPED_TRACE(depth);
    W().Icon().Width = W().Icon().Height = 32;
    W().Icon().BitCount = static_cast<int16_t>(depth);
    Ctl().PictureEdit00.Width = 600;
    Ctl().PictureEdit00.Height = 330;
    SetZoomSliderValue(288);
    ASSERT_EQ(Ctl().Pic_Edit.Height, 288);
    TooBigEditorWin();
    EXPECT_EQ(Ctl().Pic_Edit.Height, depth == 32 ? 256 : 288);
    const double canvasBottom = (Ctl().PictureEdit00.Height - Ctl().Pic_Edit.Height) / 2 + Ctl().Pic_Edit.Height;
    if (depth == 32) EXPECT_LE(canvasBottom, Ctl().PictureEdit00.Height - 26);
  }
}

TEST_F(LayoutTest, StripCellsAndTheWindowUnderThePointer) {
  const int lefts[2] = {14, 60};
  const int tops[5] = {7, 50, 93, 136, 179};
  for (int k = 0; k < 10; ++k) {
    const ControlBox b = StripCellBox(k);
    EXPECT_EQ(b.Left, lefts[k % 2]) << k;
    EXPECT_EQ(b.Top, tops[k / 2]) << k;
    EXPECT_EQ(b.Width, 34);
    EXPECT_EQ(b.Height, k < 2 ? 36 : 34);
  }
  // A window at (1500, 750) twips, 100 x 50 pixels inside: pixels 100..200, 50..100.
  for (QPoint p : {QPoint(100, 50), QPoint(200, 100), QPoint(150, 75)})
    EXPECT_TRUE(PointOverWindow(p, 1500, 750, 15, 100, 50)) << p.x() << "," << p.y();
  for (QPoint p : {QPoint(99, 50), QPoint(201, 100), QPoint(150, 101)})
    EXPECT_FALSE(PointOverWindow(p, 1500, 750, 15, 100, 50)) << p.x() << "," << p.y();
}

TEST_F(LayoutTest, CoverFreezesAndReleasesTheCanvas) {
  EditorControls& c = Ctl();
  RefreshEditArea(false);
  const QImage composed = W().Pic_TranTemp.Image();
  c.Pic_Edit.Left = 40;
  c.Pic_Edit.Top = 30;
  SetPic_EditP(true, false);  // placed over the canvas, then released
  EXPECT_EQ(c.Pic_EditP.Left, 40);
  EXPECT_EQ(c.Pic_EditP.Width, c.Pic_Edit.Width);
  EXPECT_FALSE(c.Pic_EditP.Visible);
  EXPECT_TRUE(c.Pic_Edit.Visible);

  c.Pic_Edit.Left = 60;
  SetPic_EditP(false, false);  // only releases
  EXPECT_EQ(c.Pic_EditP.Left, 40);

  SetPic_EditP(false, true);  // freeze: the cover shows the last composed canvas
  EXPECT_EQ(c.Pic_EditP.Left, 60);
  EXPECT_TRUE(c.Pic_EditP.Visible);
  EXPECT_FALSE(c.Pic_Edit.Visible);
  EXPECT_EQ(W().Pic_EditP.Image(), composed);
  W().Pic_Image.PSet(0, 0, RGB(255, 0, 0));
  W().Pic_Mask.PSet(0, 0, RGB(0, 0, 0));
  RefreshEditArea(false);  // redrawn underneath, unseen
  EXPECT_EQ(W().Pic_EditP.Image(), composed);
  EXPECT_NE(W().Pic_Edit.Image(), composed);
  SetPic_EditP(false, false);
  EXPECT_FALSE(c.Pic_EditP.Visible);
  EXPECT_TRUE(c.Pic_Edit.Visible);
  EXPECT_EQ(W().Pic_Edit.Image(), W().Pic_TranTemp.Image());
  EXPECT_EQ(W().Pic_Edit.Point(1, 1), RGB(255, 0, 0));
}

TEST_F(LayoutTest, GridSwitchAndSkinColour) {
  RefreshEditArea(false);
  const int z = W().ZoomFactor;
  ASSERT_GE(z, 2);
  EXPECT_EQ(W().Pic_Edit.Point(z - 1, 1), RGB(190, 190, 190));
  ToggleGrid();
  EXPECT_FALSE(ViewItem(6).Checked);
  EXPECT_FALSE(ViewItem(7).Enabled);
  EXPECT_FALSE(ViewItem(8).Enabled);
  EXPECT_EQ(W().Pic_Edit.Point(z - 1, 1), RGB(226, 226, 226));
  ToggleGrid();
  EXPECT_TRUE(ViewItem(6).Checked);
  EXPECT_TRUE(ViewItem(7).Enabled);
  EXPECT_EQ(W().Pic_Edit.Point(z - 1, 1), RGB(190, 190, 190));

  SetSkinColor00(RGB(1, 2, 3));
  EXPECT_EQ(Ctl().PanelBackColor, RGB(1, 2, 3));
  EXPECT_EQ(Ctl().PictureToolBack.Width, 1280 * 15);
}

// The alpha column keeps its design place in the palette's row where the
// row has room for it; else it takes a band of its own above the palette.
TEST_F(LayoutTest, TheAlphaColumnStandsInThePaletteRowOrInABandAbove) {
  const ScalableControls design = DesignControls();
  ControlBox palette;
  palette.Width = 1280;
  palette.Height = 84;
  struct Case {
    double width, statusLeft;
    bool reaches;
    double band;
  } cases[] = {
      {1280, 1173, false, 0},  // 1280 x 1024: the row ends at 888
      {1024, 917, true, 0},    // 1024 x 768, also under a short status area
      {995, 888, true, 0},     // the column's last pixel just left of the status area
      {994, 887, true, 22},    // the column would lie under the status area reaching down
      {994, 887, false, 0},    // ... where the status area ends above the palette
      {888, 781, false, 0},    // the palette's last pixel
      {887, 780, false, 22},   // past the palette's right end
      {800, 693, true, 22},    // 800 x 500 (1600 x 1000 at 200 %)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "width " << c.width << (c.reaches ? ", reaching" : ""));
    palette.Width = c.width;
    EXPECT_EQ(AlphaBandHeight(design, palette, c.statusLeft, c.reaches), c.band);
  }

  // In the row: a panel over the column's place, the controls at their
  // design places in it.
  palette.Top = 916;
  palette.Width = 1280;
  ControlBox view;
  view.Left = 72;
  view.Top = 31;
  view.Width = 1100;
  view.Height = 881;
  struct Place {
    const char* name;
    double left, top, width, height;
  };
  const Place inRow[] = {{"LabelRGB8", 10, 2, 110, 16},  {"LabelRGB9", 10, 42, 110, 16},
                         {"LabelRGB10", 0, 4, 4, 76},    {"SliderRGB4", 10, 20, 112, 18},
                         {"SliderRGB5", 10, 60, 112, 18}, {"TextRGB4", 124, 20, 36, 18},
                         {"TextRGB5", 124, 60, 36, 18}};
  // In the band (800 x 472: the palette at 388, the viewport 72 to 692):
  // one row 22 high, its right end at 550 in the window.
  const Place inBand[] = {{"LabelRGB8", 4, 3, 40, 16},    {"SliderRGB4", 44, 2, 112, 18},
                          {"TextRGB4", 158, 2, 36, 18},   {"LabelRGB10", 204, 2, 4, 18},
                          {"LabelRGB9", 218, 3, 110, 16}, {"SliderRGB5", 328, 2, 112, 18},
                          {"TextRGB5", 442, 2, 36, 18}};
  auto expectPlaces = [](const AlphaColumnPlaces& p, const Place (&places)[7]) {
    ASSERT_EQ(p.Controls.size(), 7u);
    for (const Place& want : places) {
      SCOPED_TRACE(want.name);
      const ControlBox& b = p.Controls.at(QString::fromLatin1(want.name));
      EXPECT_EQ(b.Left, want.left);
      EXPECT_EQ(b.Top, want.top);
      EXPECT_EQ(b.Width, want.width);
      EXPECT_EQ(b.Height, want.height);
      EXPECT_LE(b.Left + b.Width, p.Panel.Width);
      EXPECT_LE(b.Top + b.Height, p.Panel.Height);
    }
  };
  AlphaColumnPlaces p = PlaceAlphaColumnBoxes(design, palette, view, 0);
  EXPECT_EQ(RectOfBox(p.Panel), QRect(728, 916, 160, 84));
  expectPlaces(p, inRow);

  palette.Top = 388;
  palette.Width = 800;
  view.Width = 620;
  p = PlaceAlphaColumnBoxes(design, palette, view, 22);
  EXPECT_EQ(RectOfBox(p.Panel), QRect(72, 362, 620, 22));
  expectPlaces(p, inBand);
}

// Maximised on 800 x 500 at 200 % (client 800 x 472) the band comes out of
// the viewport's height, the zoom slider's and the separator's place; the
// tool palette keeps its height and the status area reaches down to the
// window's bottom past the palette's row, where it has no controls.  The
// anchors record the panels without the band, and a normal window wide
// enough for the column gives the band back.
TEST_F(LayoutTest, TheAlphaBandComesOutOfTheViewportAndGoesBackWhenThereIsRoom) {
  StatusReadouts().ContentBottom = 399;  // the status area needs 459 pixels
  const bool alphaShown = SliderGroup().AlphaControlsVisible;
  SliderGroup().AlphaControlsVisible = true;
  EditorControls& c = Ctl();
  // The window's state, outer size and client area (pixels), then its resize.
  auto resize = [&c](int state, int width, int height, int clientWidth, int clientHeight) {
    c.WindowState = state;
    c.Width = width * 15;
    c.Height = height * 15;
    c.ScaleWidth = clientWidth;
    c.ScaleHeight = clientHeight;
    Form_Resize();
  };
  resize(kWindowMaximized, 800, 500, 800, 472);
  EXPECT_EQ(c.AlphaBand, 22);
  EXPECT_EQ(c.Pic_ColorPalette.Top, 388);
  EXPECT_EQ(c.PictureEdit00.Height, 388 - 31 - 4 - 22);
  EXPECT_EQ(c.Slider_Zoom.Height, c.PictureEdit00.Height);
  EXPECT_EQ(c.FrameBottom.Top, 388 - 9 - 22);
  EXPECT_EQ(c.TabStripXP.Top, c.PictureEdit00.Height - 26);
  EXPECT_EQ(c.Pic_ToolPalette.Height, 388 - 31 - 5);
  EXPECT_EQ(RectOfBox(c.AlphaPanel), QRect(72, 362, 620, 22));
  EXPECT_EQ(c.Pic_StatusArea.Left, 693);
  EXPECT_EQ(c.Pic_StatusArea.Height, 472 - 31);
  EXPECT_LE(c.Pic_Edit.Height, c.PictureEdit00.Height);

  GetBaseXYforResize();
  EXPECT_EQ(c.ResizeList[2].HeightGap, 472 - (388 - 31 - 4));  // PictureEdit00, without the band
  EXPECT_EQ(c.PictureEdit00.Height, 388 - 31 - 4 - 22);
  Form_Resize();  // the same size again moves nothing
  EXPECT_EQ(c.PictureEdit00.Height, 388 - 31 - 4 - 22);
  EXPECT_EQ(c.FrameBottom.Top, 388 - 9 - 22);

  // Restored to 696 x 435 (client 696 x 407): still the band.
  resize(kWindowNormal, 696, 435, 696, 407);
  EXPECT_EQ(c.AlphaBand, 22);
  EXPECT_EQ(c.Pic_ColorPalette.Top, 323);
  EXPECT_EQ(c.PictureEdit00.Height, 323 - 31 - 4 - 22);
  EXPECT_EQ(c.FrameBottom.Top, 323 - 9 - 22);
  EXPECT_EQ(RectOfBox(c.AlphaPanel), QRect(72, 297, 516, 22));

  // Stretched to 1280 x 1000 (client 1280 x 972): the column is back in the
  // palette's row, the band back in the viewport.
  resize(kWindowNormal, 1280, 1000, 1280, 972);
  EXPECT_EQ(c.AlphaBand, 0);
  EXPECT_EQ(c.Pic_ColorPalette.Top, 888);
  EXPECT_EQ(c.PictureEdit00.Height, 888 - 31 - 4);
  EXPECT_EQ(c.FrameBottom.Top, 888 - 9);
  EXPECT_EQ(RectOfBox(c.AlphaPanel), QRect(728, 888, 160, 84));

  SliderGroup().AlphaControlsVisible = alphaShown;
  ResetStatusReadouts();
}

// The band above the palette is there only while the slot shows the alpha
// controls: maximised on 800 x 500 at 200 % (client 800 x 472), an 8-bit
// slot has none, its viewport reaching down to 4 pixels above the palette;
// a switch to a 32-bit slot and back takes the band and gives it back at
// once, the canvas centred in the viewport and the channel tabs on its
// bottom.  (An 8-bit slot kept a blank strip 22 pixels high.)
TEST_F(LayoutTest, OnlyASlotWithTheAlphaControlsHasTheBand) {
  StatusReadouts().ContentBottom = 399;  // the status area needs 459 pixels
  EditorControls& c = Ctl();
  MakeNewIcon(32, 32, 32);
  Pic_Icons_MouseDown(1, 1, 0, 0, 0);
  MakeNewIcon(32, 32, 8);
  ASSERT_FALSE(SliderGroup().AlphaControlsVisible);
  c.WindowState = kWindowMaximized;
  c.Width = 800 * 15;
  c.Height = 500 * 15;
  c.ScaleWidth = 800;
  c.ScaleHeight = 472;
  Form_Resize();
  GetBaseXYforResize();
  auto expectBand = [&c](double band) {
    EXPECT_EQ(c.AlphaBand, band);
    EXPECT_EQ(c.Pic_ColorPalette.Top, 388);
    EXPECT_EQ(c.PictureEdit00.Height, 388 - 31 - 4 - band);
    EXPECT_EQ(c.Slider_Zoom.Height, c.PictureEdit00.Height);
    EXPECT_EQ(c.FrameBottom.Top, 388 - 9 - band);
    EXPECT_EQ(c.TabStripXP.Top, c.PictureEdit00.Height - 26);
    EXPECT_EQ(c.Pic_Edit.Top, std::trunc((c.PictureEdit00.Height - c.Pic_Edit.Height) / 2));
    if (band > 0) EXPECT_EQ(RectOfBox(c.AlphaPanel), QRect(72, 388 - 4 - band, 620, band));
  };
  {
    SCOPED_TRACE("8-bit, maximised");
    expectBand(0);
  }
  for (const int slot : {0, 1, 0}) {
    SCOPED_TRACE(testing::Message() << "switched to slot " << slot);
    Pic_Icons_MouseDown(static_cast<int16_t>(slot), 1, 0, 0, 0);
    ASSERT_EQ(SliderGroup().AlphaControlsVisible, slot == 0);
    expectBand(slot == 0 ? 22 : 0);
  }
  // A normal window re-anchored with the 32-bit slot keeps the band, and the
  // 8-bit slot's has none.
  for (const int slot : {0, 1}) {
    SCOPED_TRACE(testing::Message() << "restored, slot " << slot);
    Pic_Icons_MouseDown(static_cast<int16_t>(slot), 1, 0, 0, 0);
    c.WindowState = kWindowNormal;
    Form_Resize();
    expectBand(slot == 0 ? 22 : 0);
  }
  ResetStatusReadouts();
}

TEST_F(LayoutTest, ToolPaletteMouseDownEndsTheSelection) {
  W().CurrentTool = 3;
  Ctl().Item(QStringLiteral("Menu_ToolsSelection"), 3).Checked = true;
  W().SelActive = kTrue;
  PicToolPaletteMouseDown();
  EXPECT_FALSE(W().SelActive);
  EXPECT_FALSE(Ctl().Item(QStringLiteral("Menu_ToolsSelection"), 3).Checked);
}

}  // namespace
}  // namespace gly
