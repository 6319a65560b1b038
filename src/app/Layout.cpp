#include "app/Layout.h"

#include "colour/FavouriteColours.h"

#include <algorithm>
#include <cmath>

#include "document/SharedProcs.h"
#include "app/Background.h"
#include "document/CanvasFreeze.h"
#include "app/Settings.h"
#include "canvas/TileBackground.h"
#include "document/Workspace.h"
#include "canvas/Zoom.h"
#include "canvas/CanvasView.h"
#include "canvas/FloatingBlock.h"
#include "canvas/StatusReadouts.h"
#include "app/ScreenScaling.h"
#include "colour/RgbSliders.h"
#include "canvas/Frame.h"
#include "platform/Numbers.h"

namespace gly {

// ---- anchored resize ----

int32_t AnchorFormSize(double twips, double tpp, const QString& anchors) {
  if (anchors.contains(QLatin1Char('A'))) return CLng(twips);
  return tpp > 0 ? CLng(twips / tpp) : CLng(twips);
}

QString ResizeTag(int index) { return QStringLiteral("ResizeObj") + QString::number(index); }

void SetResizeObj(double formWidth, double formHeight, double tpp, std::vector<ResizeEntry>& list,
                  ControlBox& control, int& count, const QString& anchors) {
  const int32_t fw = AnchorFormSize(formWidth, tpp, anchors);
  const int32_t fh = AnchorFormSize(formHeight, tpp, anchors);
  count += 1;
  list.resize(static_cast<size_t>(count));
  ResizeEntry& e = list[static_cast<size_t>(count - 1)];
  e.LeftGap = CLng(fw - control.Left);
  e.TopGap = CLng(fh - control.Top);
  e.WidthGap = CLng(fw - control.Width);
  e.HeightGap = CLng(fh - control.Height);
  e.Anchors = anchors;
  control.Tag = ResizeTag(count);
}

void SetResizeObjects(double formWidth, double formHeight, double tpp, std::vector<ResizeEntry>& list,
                      std::initializer_list<ResizePair> pairs) {
  int count = static_cast<int>(list.size());
  for (const ResizePair& p : pairs) {
    if (!p.control || !(p.control->Width > 0)) continue;
    SetResizeObj(formWidth, formHeight, tpp, list, *p.control, count, p.anchors);
  }
}

void ResizeObj(double formWidth, double formHeight, double tpp, const std::vector<ResizeEntry>& list,
               ControlBox& control) {
  for (size_t i = 1; i <= list.size(); ++i) {
    if (control.Tag != ResizeTag(static_cast<int>(i))) continue;
    const ResizeEntry& e = list[i - 1];
    const int32_t fw = AnchorFormSize(formWidth, tpp, e.Anchors);
    const int32_t fh = AnchorFormSize(formHeight, tpp, e.Anchors);
    if (e.Anchors.contains(QLatin1Char('L'))) control.Left = fw - e.LeftGap;
    if (e.Anchors.contains(QLatin1Char('T'))) control.Top = fh - e.TopGap;
    // A window smaller than the recorded one by more than a control's size
    // leaves that control without width or height, never with less.
    if (e.Anchors.contains(QLatin1Char('W'))) control.Width = std::max(fw - e.WidthGap, 0);
    if (e.Anchors.contains(QLatin1Char('H'))) control.Height = std::max(fh - e.HeightGap, 0);
  }
}

void ResizeObjects(double formWidth, double formHeight, double tpp, const std::vector<ResizeEntry>& list,
                   std::initializer_list<ControlBox*> controls) {
  // Every control given follows its record, also one that a smaller window
  // left without width: it takes its place again as soon as the window
  // has room for it.
  for (ControlBox* c : controls)
    if (c) ResizeObj(formWidth, formHeight, tpp, list, *c);
}

// ---- layout arithmetic ----

ResizeRoute ChooseResizeRoute(bool isLoading, int windowState, double scaleHeight, double width, double height,
                              double startWidth, double startHeight) {
  bool layout = isLoading || windowState == kWindowMaximized;
  if (!isLoading && windowState == kWindowMinimized)
    layout = !(width != startWidth && height != startHeight);
  if (!layout) return ResizeRoute::AnchorsOnly;
  if (TooSmallToLayOut(windowState, scaleHeight)) return ResizeRoute::PreviewOnly;
  return ResizeRoute::FullLayout;
}

bool TooSmallToLayOut(int windowState, double scaleHeight) {
  return windowState == kWindowMinimized || scaleHeight < 34;
}

WindowSize StartWindowSize(const ScreenMetrics& screen) {
  return {0.87 * screen.WidthTwips(), 0.87 * screen.HeightTwips()};
}

QRect NormalWindowRect(QSize outer, const QRect& workArea) {
  const QSize size = outer.boundedTo(workArea.size()).expandedTo(QSize(1, 1));
  const QPoint centred(workArea.left() + (workArea.width() - size.width()) / 2,
                       workArea.top() + (workArea.height() - size.height()) / 2);
  return QRect(centred, size);
}

bool PlaceColorPaletteBox(ControlBox& palette, double scaleWidth, double scaleHeight, bool paletteShown) {
  const double h = palette.Height;
  if (h + 34 > scaleHeight && paletteShown) return false;
  if (paletteShown) {
    palette.Top = static_cast<double>(RoundHalfEven(scaleHeight - h));
    palette.Width = static_cast<double>(RoundHalfEven(scaleWidth));
  }
  return true;
}

double ReachedStatusHeight(double height, double top, double needed, double lowest) {
  const double room = lowest - top;
  if (height < needed && height < room) return std::min(needed, room);
  return height;
}

bool PlaceStatusAreaBox(ControlBox& status, double lastCellTop, double scaleWidth, double scaleHeight,
                        double paletteHeight, bool statusShown) {
  const double w = status.Width;
  if ((lastCellTop + 10 + 32 + 4 > scaleHeight || 2 * w > scaleWidth) && statusShown) return false;
  if (statusShown) {
    status.Left = scaleWidth - w + 1;
    status.Height = scaleHeight + 2 - paletteHeight - 36;
  }
  return true;
}

void PlaceWorkArea(EditorControls& c, double screenWidthTwips, double alphaBand) {
  ControlBox& view = c.PictureEdit00;
  view.Left = c.Pic_ToolPalette.Width;
  view.Width = c.Pic_StatusArea.Left - view.Left - 1;
  view.Height = c.Pic_ColorPalette.Top - view.Top - 4 - alphaBand;
  c.Pic_Edit.Left = std::trunc((view.Width - c.Pic_Edit.Width) / 2);
  c.Pic_Edit.Top = std::trunc((view.Height - c.Pic_Edit.Height) / 2);
  PlaceSideColumn(c);
  c.FrameBottom.Left = SeparatorLeft(c, alphaBand);
  c.FrameBottom.Top = c.Pic_ColorPalette.Top - 9 - alphaBand;
  c.FrameBottom.Width = screenWidthTwips + 20;
  c.FrameBottom.Height = 8;
}

double SeparatorLeft(const EditorControls& c, double alphaBand) {
  return alphaBand > 0 ? c.PictureEdit00.Left : -2;
}

void PlaceSideColumn(EditorControls& c) {
  c.Slider_Zoom.Height = c.PictureEdit00.Height;
  c.Pic_ToolPalette.Left = 0;
  c.Pic_ToolPalette.Top = c.WorkAreaTop;
  c.Pic_ToolPalette.Height = std::max(c.Pic_ColorPalette.Top - c.Pic_ToolPalette.Top - 5, 0.0);
  const ScalableControls& design = ScaledControls();
  FitNudgePad(c, NudgePad(design, GetTpp()), design.FrameDrawTool.Top);
}

NudgePadPlace NudgePad(const ScalableControls& design, double tpp) {
  const double t = tpp > 0 ? tpp : 15;
  double tools = 0;
  for (const auto& [code, b] : design.ImageDrawtool) tools = std::max(tools, (b.Top + b.Height) / t);
  NudgePadPlace pad;
  bool first = true;
  for (const ScaledControl& b : design.ImageMove) {
    pad.Top = first ? b.Top / t : std::min(pad.Top, b.Top / t);
    pad.Bottom = first ? (b.Top + b.Height) / t : std::max(pad.Bottom, (b.Top + b.Height) / t);
    first = false;
  }
  pad.MostRise = std::max(0.0, std::floor(pad.Top - tools - kNudgePadGap));
  return pad;
}

void FitNudgePad(EditorControls& c, const NudgePadPlace& pad, double frameTop) {
  c.NudgePadRise = c.Pic_ToolPalette.Height < frameTop + pad.Bottom + kNudgePadMargin ? pad.MostRise : 0;
}

double StatusAreaRise(double top, double lowest, double least) { return lowest - top < least ? top : 0; }

namespace {

ControlBox Box(const ScaledControl& s) { return PlacedBox(s.Left, s.Top, s.Width, s.Height); }

// The alpha column's design places in the palette: the captions "Alpha"
// and "Change All Alpha" above their sliders, the line left of them.
std::map<QString, ControlBox> AlphaDesignBoxes(const ScalableControls& design) {
  return {{QStringLiteral("LabelRGB8"), PlacedBox(738, 2, 110, 16)},
          {QStringLiteral("LabelRGB9"), PlacedBox(738, 42, 110, 16)},
          {QStringLiteral("LabelRGB10"), PlacedBox(728, 4, 4, 76)},
          {QStringLiteral("SliderRGB4"), Box(design.SliderRGB[4])},
          {QStringLiteral("SliderRGB5"), Box(design.SliderRGB[5])},
          {QStringLiteral("TextRGB4"), Box(design.TextRGB.at(4))},
          {QStringLiteral("TextRGB5"), Box(design.TextRGB.at(5))}};
}

// The right edge of the colour palette's own colour controls: the value
// boxes right of the R, G and B sliders.
double ColourControlsRight(const ScalableControls& design) {
  double right = 0;
  for (const auto& [k, box] : design.TextRGB)
    if (k < 3) right = std::max(right, box.Left + box.Width);
  return right;
}

// The left and right edges of the boxes together.
std::pair<double, double> Span(const std::map<QString, ControlBox>& boxes) {
  double left = 0, right = 0;
  bool first = true;
  for (const auto& [name, b] : boxes) {
    left = first ? b.Left : std::min(left, b.Left);
    right = first ? b.Left + b.Width : std::max(right, b.Left + b.Width);
    first = false;
  }
  return {left, right};
}

}  // namespace

double AlphaBandHeight(const ScalableControls& design, const ControlBox& palette, double statusLeft,
                       bool statusReaches) {
  const double right = palette.Left + Span(AlphaDesignBoxes(design)).second;
  const bool inRow = right <= palette.Left + palette.Width && (!statusReaches || right <= statusLeft);
  return inRow ? 0 : kAlphaBandHeight;
}

AlphaColumnPlaces PlaceAlphaColumnBoxes(const ScalableControls& design, const ControlBox& palette,
                                        const ControlBox& view, double band) {
  AlphaColumnPlaces out;
  std::map<QString, ControlBox> boxes = AlphaDesignBoxes(design);
  if (band <= 0) {
    const auto [left, right] = Span(boxes);
    out.Panel = PlacedBox(palette.Left + left, palette.Top, right - left, palette.Height);
    for (auto& [name, b] : boxes) {
      b.Left -= left;
      out.Controls[name] = b;
    }
    return out;
  }
  // The band ends where the viewport would end, 4 pixels above the palette;
  // its controls in one row, centred in its height.
  out.Panel = PlacedBox(view.Left, palette.Top - 4 - band, view.Width, band);
  double x = 4;
  auto put = [&](const QString& name, double width, double gap) {
    ControlBox& b = boxes.at(name);
    b.Left = x;
    b.Width = width;
    b.Top = std::trunc((band - b.Height) / 2);
    out.Controls[name] = b;
    x += width + gap;
  };
  put(QStringLiteral("LabelRGB8"), 40, 0);
  put(QStringLiteral("SliderRGB4"), boxes.at(QStringLiteral("SliderRGB4")).Width, 2);
  put(QStringLiteral("TextRGB4"), boxes.at(QStringLiteral("TextRGB4")).Width, 10);
  boxes.at(QStringLiteral("LabelRGB10")).Height = boxes.at(QStringLiteral("SliderRGB4")).Height;
  put(QStringLiteral("LabelRGB10"), 4, 10);
  put(QStringLiteral("LabelRGB9"), 110, 0);
  put(QStringLiteral("SliderRGB5"), boxes.at(QStringLiteral("SliderRGB5")).Width, 2);
  put(QStringLiteral("TextRGB5"), boxes.at(QStringLiteral("TextRGB5")).Width, 0);
  return out;
}

QSize SmallestClientArea(const ScalableControls& design, const EditorControls& c, double statusNeeds,
                         double tpp) {
  const double status = c.Pic_StatusArea.Width;
  // The status area's left edge (its width less 1 from the right edge) no
  // further left than the palette's colour controls end.
  const double besidePalette = ColourControlsRight(design) + status - 1;
  // The viewport, from the tool palette's right edge to 1 pixel before the
  // status area, as wide as the tabs and the alpha band's row.
  const AlphaColumnPlaces band =
      PlaceAlphaColumnBoxes(design, c.Pic_ColorPalette, c.PictureEdit00, kAlphaBandHeight);
  const double bandRow = Span(band.Controls).second;
  const double acrossView = c.Pic_ToolPalette.Width + std::max(kTabStripWidth, bandRow) + 1 + status - 1;
  // The tool palette's buttons in their frame, the shift buttons closed up
  // under them, 5 pixels above the palette.
  const NudgePadPlace pad = NudgePad(design, tpp);
  const double tools = c.WorkAreaTop + design.FrameDrawTool.Top + pad.Bottom - pad.MostRise + kNudgePadMargin + 5 +
                       c.Pic_ColorPalette.Height;
  // The status area risen over the toolbar row.
  const double statusColumn = statusNeeds;
  return QSize(static_cast<int>(std::ceil(std::max(besidePalette, acrossView))),
               static_cast<int>(std::ceil(std::max(tools, statusColumn))));
}

std::optional<int> TooBigSliderValue(double canvasW, double canvasH, double viewW, double viewH, int iconW,
                                     int iconH, int sliderMin, int sliderMax) {
  if (!(canvasW > viewW || canvasH > viewH)) return std::nullopt;
  if (iconW <= 0 || iconH <= 0) return std::nullopt;
  auto inRange = [&](long long v) { return static_cast<int>(std::clamp<long long>(v, sliderMin, std::max(sliderMin, sliderMax))); };
  // The viewport's side along the icon's larger side, less 5, as a multiple
  // of that side.
  int value = 0, d = 0;
  if (iconW < iconH) {
    value = inRange(RoundHalfEven(viewH - 5));
    d = iconH;
  } else {
    value = inRange(RoundHalfEven(viewW - 5));
    d = iconW;
  }
  value -= value % d;
  // The other side must fit as well: a square icon in a wide, low viewport
  // would otherwise keep a canvas taller than the viewport.
  const long long across = iconW < iconH ? RoundHalfEven(viewW - 5) / iconW : RoundHalfEven(viewH - 5) / iconH;
  if (across >= 0) value = std::min<long long>(value, across * d);
  return std::max(value, 0);
}

bool PointOverWindow(QPoint p, double leftTwips, double topTwips, double tpp, double scaleWidth,
                     double scaleHeight) {
  if (tpp <= 0) return false;
  const long long l = RoundHalfEven(leftTwips / tpp), t = RoundHalfEven(topTwips / tpp);
  const long long r = RoundHalfEven(l + scaleWidth), b = RoundHalfEven(t + scaleHeight);
  return l <= p.x() && p.x() <= r && t <= p.y() && p.y() <= b;
}

// ---- procedures ----

namespace {

// The status area's height as the layout and the anchors give it, before
// it reaches down for its controls (what the anchors record); below 0 while
// it has not been laid out.
double g_statusBaseHeight = -1;
// Whether the palette's alpha column showed when the area was last fitted.
bool g_fittedWithAlpha = false;
// The file list's width as the layout and the anchors give it, before it
// makes way for a risen status area; below 0 while it has not been laid out.
double g_fileListWidth = -1;

// The height the status area's own controls and the coordinate labels
// below them take.
double StatusAreaNeeds() {
  const int content = StatusReadouts().ContentBottom;
  return content > 0 ? content + kReadoutRowsHeight : 0;
}

// The right edge of the colour palette's controls that show now: the
// colour boxes, and the alpha column for a 32-bit icon where it stands in
// the palette's row.
double PaletteControlsRight(const EditorControls& c) {
  const ScalableControls& s = ScaledControls();
  double right = ColourControlsRight(s);
  if (SliderGroup().AlphaControlsVisible && c.AlphaBand <= 0) {
    const auto [left, columnRight] = Span(AlphaDesignBoxes(s));
    right = std::max(right, columnRight);
  }
  return right;
}

// How far down the status area may reach: the window's bottom, unless the
// colour palette has controls under the area's column; then 3 pixels
// above the palette, where the layout puts its bottom.  A window narrower
// than the least layout (on a screen too small for it) keeps the area's
// controls whole all the same: the palette's right end lies under it.
double StatusAreaLowest(const EditorControls& c) {
  if (ViewItem(2).Checked && PaletteControlsRight(c) > c.Pic_StatusArea.Left &&
      c.ScaleWidth >= SmallestClientArea().width())
    return c.Pic_ColorPalette.Top - 3;
  return c.ScaleHeight;
}

// Whether the status area, as the layout or the anchors give it, is too
// short for its controls and the coordinate labels: it then reaches down
// over the palette's right end, if the palette lets it.
bool StatusAreaMustReachDown() { return g_statusBaseHeight >= 0 && g_statusBaseHeight < StatusAreaNeeds(); }

// The band the alpha column takes above the palette now: none while the
// slot shows no alpha controls.
double AlphaBandNow(const EditorControls& c) {
  if (!SliderGroup().AlphaControlsVisible) return 0;
  return AlphaBandHeight(ScaledControls(), c.Pic_ColorPalette, c.Pic_StatusArea.Left, StatusAreaMustReachDown());
}

// The viewport, the zoom slider and the separator above the palette give
// up `band` pixels above the palette (or take back what they gave).
void SetAlphaBand(EditorControls& c, double band) {
  const double more = band - c.AlphaBand;
  c.PictureEdit00.Height -= more;
  c.Slider_Zoom.Height -= more;
  c.FrameBottom.Top -= more;
  c.FrameBottom.Left = SeparatorLeft(c, band);
  c.AlphaBand = band;
}

// The status area rises `rise` pixels above its place (or comes back down).
void SetStatusRise(EditorControls& c, double rise) {
  const double more = rise - c.StatusRise;
  c.Pic_StatusArea.Top -= more;
  c.Pic_StatusArea.Height += more;
  c.StatusRise = rise;
}

// The file list in the toolbar row ends 6 pixels before a status area that
// rose over the row's right end, and takes its whole width again once the
// area is back at its place.
void FitFileList(EditorControls& c) {
  if (g_fileListWidth < 0) g_fileListWidth = c.ComboFileList.Width;
  double width = g_fileListWidth;
  if (c.StatusRise > 0)
    width = std::min(width, std::max(c.Pic_StatusArea.Left - 6 - c.PictureToolBack.Left - c.ComboFileList.Left, 0.0));
  c.ComboFileList.Width = width;
}

// The status area reaches down for its controls and the coordinate rows as
// far as it may; where that is still too short, it rises over the toolbar
// row's right end, as far as the client area's top.
void ReachStatusArea(EditorControls& c) {
  const double top = c.Pic_StatusArea.Top + c.StatusRise;
  const double lowest = StatusAreaLowest(c);
  const double reached = ReachedStatusHeight(g_statusBaseHeight, top, StatusAreaNeeds(), lowest);
  const double rise = ViewItem(0).Checked ? StatusAreaRise(top, lowest, ReadoutAreaNeeds()) : 0;
  c.StatusRise = 0;
  c.Pic_StatusArea.Top = top;
  c.Pic_StatusArea.Height = reached;
  SetStatusRise(c, rise);
  FitFileList(c);
}

void PlaceAlphaPanel(EditorControls& c) {
  AlphaColumnPlaces p = PlaceAlphaColumnBoxes(ScaledControls(), c.Pic_ColorPalette, c.PictureEdit00, c.AlphaBand);
  c.AlphaPanel = p.Panel;
  c.AlphaControls = std::move(p.Controls);
}

}  // namespace

namespace {

void FullLayout(EditorControls& c, const ScreenMetrics& screen) {
  PlaceStatusArea();
  EnableToolPaletteMenu();
  PlaceColorPalette();
  Adjust_ScrollBar();
  SliderZoomChange(true);
  Hooks().ViewportChanged();
  const double band = AlphaBandNow(c);
  PlaceWorkArea(c, screen.WidthTwips(), band);
  c.AlphaBand = band;
  PlaceAlphaPanel(c);
  FitStatusArea();
  TooBigEditorWin();
  Setback();
  SetSkinColor00(c.BackColor);
  RepaintStatusArea();
  RefreshEditArea(false);
  UpdatePreview(true, false);
  c.ComboFileList.Width = c.Width / std::max(screen.twipsPerPixelX, 1) - c.ComboFileList.Left - 15;
  g_fileListWidth = c.ComboFileList.Width;
  FitFileList(c);
  SetTabXp();
}

}  // namespace

void Form_Resize() {
  EditorControls& c = Ctl();
  if (c.InFormResize) return;
  c.InFormResize = true;
  const ScreenMetrics screen = ScreenMetrics::Current();
  const WindowSize start = StartWindowSize(screen);
  const bool loading = W().IsLoading;
  if (loading) Hooks().ResizeWindow(start.Width, start.Height);
  const ResizeRoute route =
      ChooseResizeRoute(loading, c.WindowState, c.ScaleHeight, c.Width, c.Height, start.Width, start.Height);
  if (route == ResizeRoute::FullLayout) FullLayout(c, screen);
  // The favourite-colours strip follows the viewport's new height.
  ShowPaletteColors(c.Pic_FavColor.Visible, true);
  FormResize();
  PlaceStatusLabelRows();
  c.InFormResize = false;
  Hooks().ControlsChanged();
}

// The anchors measure the client area, not the window's outer size: a
// window manager adds its title bar and frame after the window is first
// laid out (and takes them away again for a full-screen window), which
// changes the outer size by an amount no panel may follow.  The client
// area is given in twips, as the records expect the window's size.
static WindowSize AnchorWindowSize(const EditorControls& c, double tpp) {
  const double t = tpp > 0 ? tpp : 1.0;
  return {c.ScaleWidth * t, c.ScaleHeight * t};
}

void FormResize() {
  if (W().IsLoading) return;
  EditorControls& c = Ctl();
  const double tpp = GetTpp();
  const WindowSize client = AnchorWindowSize(c, tpp);
  SetStatusRise(c, 0);
  if (g_fileListWidth >= 0) c.ComboFileList.Width = g_fileListWidth;
  if (g_statusBaseHeight >= 0) c.Pic_StatusArea.Height = g_statusBaseHeight;
  SetAlphaBand(c, 0);
  ResizeObjects(client.Width, client.Height, tpp, c.ResizeList,
                {&c.ComboFileList, &c.Pic_StatusArea, &c.PictureEdit00, &c.Pic_Edit, &c.FrameBottom,
                 &c.Pic_ColorPalette});
  g_fileListWidth = c.ComboFileList.Width;
  if (g_statusBaseHeight >= 0) g_statusBaseHeight = c.Pic_StatusArea.Height;
  // What the anchors leave goes where the full layout puts it, in a window
  // of any size that the layout would place.
  const bool place = !TooSmallToLayOut(c.WindowState, c.ScaleHeight);
  if (place) PlaceSideColumn(c);
  FitAlphaColumn();
  if (g_statusBaseHeight >= 0) FitStatusArea();
  if (place) SetTabXp();
  Hooks().ViewportChanged();
  SliderZoomChange(true);
  bool canIn = false, canOut = false;
  SetZoominOutButtMenu(canIn, canOut);
}

void GetBaseXYforResize() {
  EditorControls& c = Ctl();
  const double tpp = GetTpp();
  const WindowSize client = AnchorWindowSize(c, tpp);
  // The status area is recorded at its laid-out height: how far it reaches
  // down for its controls is worked out again at every size.
  const double reached = c.Pic_StatusArea.Height, risen = c.StatusRise;
  SetStatusRise(c, 0);
  if (g_statusBaseHeight >= 0) c.Pic_StatusArea.Height = g_statusBaseHeight;
  // So is the alpha column's band: the anchors record the panels without
  // it, and the file list at its whole width.
  const double band = c.AlphaBand;
  SetAlphaBand(c, 0);
  const double fileList = c.ComboFileList.Width;
  if (g_fileListWidth >= 0) c.ComboFileList.Width = g_fileListWidth;
  SetResizeObjects(client.Width, client.Height, tpp, c.ResizeList,
                   {{&c.ComboFileList, QStringLiteral("W")},
                    {&c.Pic_StatusArea, QStringLiteral("LH")},
                    {&c.PictureEdit00, QStringLiteral("WH")},
                    {&c.Pic_Edit, QStringLiteral("LT")},
                    {&c.FrameBottom, QStringLiteral("TW")},
                    {&c.Pic_ColorPalette, QStringLiteral("TW")}});
  c.ComboFileList.Width = fileList;
  c.Pic_StatusArea.Top -= risen;
  c.StatusRise = risen;
  c.Pic_StatusArea.Height = reached;
  SetAlphaBand(c, band);
}

void PlaceColorPalette() {
  EditorControls& c = Ctl();
  if (PlaceColorPaletteBox(c.Pic_ColorPalette, c.ScaleWidth, c.ScaleHeight, ViewItem(2).Checked))
    ViewItem(2).Enabled = true;
}

void PlaceStatusArea() {
  EditorControls& c = Ctl();
  g_fittedWithAlpha = SliderGroup().AlphaControlsVisible;
  SetStatusRise(c, 0);
  if (PlaceStatusAreaBox(c.Pic_StatusArea, c.ImageIcon[9].Top, c.ScaleWidth, c.ScaleHeight,
                         c.Pic_ColorPalette.Height, ViewItem(0).Checked))
    ViewItem(0).Enabled = true;
  g_statusBaseHeight = c.Pic_StatusArea.Height;
  ReachStatusArea(c);
}

void FitStatusArea() {
  EditorControls& c = Ctl();
  if (g_statusBaseHeight < 0) return;
  g_fittedWithAlpha = SliderGroup().AlphaControlsVisible;
  const double top = c.Pic_StatusArea.Top, height = c.Pic_StatusArea.Height;
  ReachStatusArea(c);
  if (c.Pic_StatusArea.Top == top && c.Pic_StatusArea.Height == height) return;
  RepaintStatusArea();
  PlaceStatusLabelRows();
}

bool StatusAreaFitsPalette() { return g_fittedWithAlpha == SliderGroup().AlphaControlsVisible; }

void FitAlphaColumn() {
  EditorControls& c = Ctl();
  SetAlphaBand(c, AlphaBandNow(c));
  PlaceAlphaPanel(c);
}

void FitAlphaControls() {
  EditorControls& c = Ctl();
  // Nothing before the first layout, nor inside one (which fits the
  // column itself).
  if (g_statusBaseHeight < 0 || c.InFormResize) return;
  const double band = c.AlphaBand;
  FitAlphaColumn();
  FitStatusArea();
  if (c.AlphaBand != band) {
    // The viewport changed its height: the canvas stays centred in it and
    // the channel tabs on its bottom.
    c.Pic_Edit.Top = std::trunc((c.PictureEdit00.Height - c.Pic_Edit.Height) / 2);
    SetTabXp();
    Hooks().ViewportChanged();
  }
  Hooks().ControlsChanged();
}

QSize SmallestClientArea() {
  return SmallestClientArea(ScaledControls(), Ctl(), ReadoutAreaNeeds(), GetTpp());
}

void EnableToolPaletteMenu() { ViewItem(1).Enabled = true; }

void ToggleGrid() {
  MenuItem& grid = ViewItem(6);
  grid.Checked = !grid.Checked;
  ViewItem(7).Enabled = grid.Checked;
  ViewItem(8).Enabled = grid.Checked;
  RedrawWholeIcon();
  Hooks().ControlsChanged();
}

void SetPic_EditP(bool place, bool freeze) {
  EditorControls& c = Ctl();
  Workspace& w = W();
  if (place || freeze) {
    const bool shown = c.Pic_EditP.Visible;
    c.Pic_EditP = c.Pic_Edit;
    c.Pic_EditP.Tag.clear();
    c.Pic_EditP.Visible = shown;
  }
  if (freeze) {
    ShowColourChannel();
    w.Pic_EditP.Image() = w.Pic_TranTemp.Image();
    c.Pic_Edit.Visible = false;
    c.Pic_EditP.Visible = true;
  } else {
    c.Pic_EditP.Visible = false;
    if (!w.Pic_TranTemp.IsEmpty()) w.Pic_Edit.Image() = w.Pic_TranTemp.Image().copy();
    c.Pic_Edit.Visible = true;
  }
  Hooks().CanvasChanged(0, 0, static_cast<int>(c.Pic_Edit.Width), static_cast<int>(c.Pic_Edit.Height));
  Hooks().ControlsChanged();
  NoteCanvasFreeze(place, freeze);
}

void TooBigEditorWin() {
  EditorControls& c = Ctl();
  const IconRecord& ic = W().Icon();
  // A 32-bit icon's channel tabs stand over the viewport's bottom: the
  // canvas, centred in the viewport, ends above them.
  const double tabs = ic.BitCount == 32 ? 2 * kTabStripHeight : 0;
  const auto value = TooBigSliderValue(c.Pic_Edit.Width, c.Pic_Edit.Height, c.PictureEdit00.Width,
                                       c.PictureEdit00.Height - tabs, ic.Width, ic.Height, c.Slider_Zoom.Min,
                                       c.Slider_Zoom.Max);
  if (!value) return;
  SetZoomSliderValue(*value);
  SliderZoomChange(true);
}

void SetSkinColor00(Rgb color) {
  EditorControls& c = Ctl();
  c.PictureToolBack.Width = ScreenMetrics::Current().WidthTwips();
  c.PanelBackColor = color;
  Hooks().ControlsChanged();
}

void PicToolPaletteMouseDown() {
  Workspace& w = W();
  if (w.SelActive) Commit_Selection(true);
  if (w.CurrentTool < 12 && w.CurrentTool >= 0)
    Ctl().Item(QStringLiteral("Menu_ToolsSelection"), w.CurrentTool).Checked = false;
  Hooks().ControlsChanged();
}

void SetTabXp() {
  EditorControls& c = Ctl();
  ControlBox& tabs = c.TabStripXP;
  tabs.Height = kTabStripHeight;
  tabs.Width = kTabStripWidth;
  tabs.Top = c.PictureEdit00.Height - tabs.Height;
  tabs.Left = (c.PictureEdit00.Width - tabs.Width) / 2;
}

void RepaintStatusArea() {
  EditorControls& c = Ctl();
  Picture& s = c.StatusArea;
  const int w = static_cast<int>(RoundHalfEven(c.Pic_StatusArea.Width));
  const int h = static_cast<int>(RoundHalfEven(c.Pic_StatusArea.Height));
  s.BackColor = c.PanelBackColor;
  if (s.Width() != w || s.Height() != h) s = Picture(std::max(w, 0), std::max(h, 0), c.PanelBackColor);
  else s.Cls();
  const ViewSettings& v = ViewRecord();
  if (v.SkinEnabled && v.SkinStatusArea && !Pic_back().IsEmpty()) TileBackground(s, Pic_back(), 1);
  RedrawIconSelectFrame();
}

void RedrawIconSelectFrame() {
  DrawIconSelectFrame();
  Hooks().StatusAreaChanged();
}

}  // namespace gly
