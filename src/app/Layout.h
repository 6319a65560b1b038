#pragma once
// The main window's layout: the panels around the canvas, the anchored
// resize of six controls, the colour palette and status area, the grid
// switch, the canvas cover, the zoom reduction when the canvas no longer
// fits, and the skin colour of the side panels.
//
// The arithmetic is in plain functions over ControlBox values; the
// procedures apply it to the window's controls (Ctl()).
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <initializer_list>
#include <map>
#include <optional>
#include <vector>

#include "app/ScreenScaling.h"
#include "document/CanvasFreeze.h"  // SetPic_EditP
#include "document/EditorControls.h"
#include "platform/ScreenMetrics.h"

namespace gly {

// ---- anchored resize ----

// The window size an anchor record measures with: the size in twips
// divided by the twips per pixel (halves to even), or, with "A" among the
// anchors, the twips themselves as a whole number.
int32_t AnchorFormSize(double twips, double tpp, const QString& anchors);
// The Tag that links a control to record index (1-based): "ResizeObj1" ...
QString ResizeTag(int index);

struct ResizePair {
  ControlBox* control;
  QString anchors;
};
// Records one control as entry count + 1 (count is raised) and tags it.
void SetResizeObj(double formWidth, double formHeight, double tpp, std::vector<ResizeEntry>& list,
                  ControlBox& control, int& count, const QString& anchors);
// Records each given control whose width is above 0, after the entries
// already in the list.
void SetResizeObjects(double formWidth, double formHeight, double tpp, std::vector<ResizeEntry>& list,
                      std::initializer_list<ResizePair> pairs);
// Applies every record whose tag matches the control: "L" moves its left
// edge with the window's right edge, "T" its top with the bottom edge, "W"
// and "H" stretch it.
void ResizeObj(double formWidth, double formHeight, double tpp, const std::vector<ResizeEntry>& list,
               ControlBox& control);
void ResizeObjects(double formWidth, double formHeight, double tpp, const std::vector<ResizeEntry>& list,
                   std::initializer_list<ControlBox*> controls);

// ---- layout arithmetic ----

enum class ResizeRoute {
  FullLayout,   // lay every panel out, then the preview, the strip and the anchors
  PreviewOnly,  // too small or minimised: the preview, the strip and the anchors
  AnchorsOnly,  // a normal window: only the anchors, the zoom and its buttons
};
// Which part of the layout a resize runs.  startWidth and startHeight are
// 0.87 of the screen's size in twips (the window's size during start-up).
ResizeRoute ChooseResizeRoute(bool isLoading, int windowState, double scaleHeight, double width, double height,
                              double startWidth, double startHeight);
// Whether the window is too small (or minimised) for its panels to be
// placed: they are then only re-anchored.
bool TooSmallToLayOut(int windowState, double scaleHeight);

struct WindowSize {
  double Width = 0, Height = 0;  // twips
};
// The window's size while the program starts: 0.87 of the screen's.
WindowSize StartWindowSize(const ScreenMetrics& screen);
// The place of a window of the outer size `outer` (frame and title bar
// included) in its normal state, what a restore from maximised returns to:
// centred on the screen's work area and held wholly within it.
QRect NormalWindowRect(QSize outer, const QRect& workArea);

// Places the colour palette along the bottom when View item 2 (paletteShown)
// is checked; leaves it when the window is too short for it.  Returns false
// when nothing was changed (the item is then not enabled either).
bool PlaceColorPaletteBox(ControlBox& palette, double scaleWidth, double scaleHeight, bool paletteShown);
// Places the status area along the right edge when View item 0
// (statusShown) is checked; leaves it when the window is too small for the
// strip.  lastCellTop is the top of the strip's last cell.  The area ends 3
// pixels above the colour palette.
bool PlaceStatusAreaBox(ControlBox& status, double lastCellTop, double scaleWidth, double scaleHeight,
                        double paletteHeight, bool statusShown);
// The status area's height when it reaches down for its controls in a
// short window: a height (from the layout or the anchors) shorter than
// `needed` (its own controls and the coordinate labels below them) grows
// to it, over the colour palette's right end, as far as `lowest` (the
// window's bottom, or the palette's top where the palette has controls
// under the area) allows below the area's top `top`; otherwise unchanged.
double ReachedStatusHeight(double height, double top, double needed, double lowest);
// The viewport, the slider's height, the canvas's centre, the tool palette
// and the separator above the colour palette, from the status area and the
// colour palette (the full layout's middle steps).  A band of `alphaBand`
// pixels above the palette (the alpha column's, see AlphaBandHeight) is
// taken from the viewport's height; the separator stands above it.
void PlaceWorkArea(EditorControls& c, double screenWidthTwips, double alphaBand = 0);
// The separator's left edge: left of the window, or, above the alpha
// column's band, the viewport's left edge, so that it never crosses the
// tool palette's buttons beside the band.
double SeparatorLeft(const EditorControls& c, double alphaBand);
// The zoom slider as high as the viewport beside it, the tool palette from
// the work area's top down to 5 pixels above the colour palette: what the
// anchors leave where the full layout put them.  The shift buttons close
// up under the tool buttons where the palette is too short for them at
// their place (FitNudgePad).
void PlaceSideColumn(EditorControls& c);

// ---- what gives way in a short window ----

// The tool palette's shift buttons (the cross of ImageMove(0) to (3)) in
// the palette's frame, in pixels: the top and bottom of the cross at its
// place, and how far it may rise to stand kNudgePadGap below the last row
// of tool buttons.  `design` holds the places in twips, tpp converts them.
struct NudgePadPlace {
  double Top = 0, Bottom = 0, MostRise = 0;
};
inline constexpr double kNudgePadGap = 8;
// The room kept below the cross, to the tool palette's bottom.
inline constexpr double kNudgePadMargin = 4;
NudgePadPlace NudgePad(const ScalableControls& design, double tpp);
// Sets c.NudgePadRise: the whole rise where the tool palette
// (c.Pic_ToolPalette, its frame `frameTop` below the palette's top) is too
// short for the cross at its place and the margin below it; none else.
void FitNudgePad(EditorControls& c, const NudgePadPlace& pad, double frameTop);
// How far the status area rises over the toolbar row's right end: to the
// client area's top (all of `top`, the work area's top) where, from `top`
// down to the lowest it may reach, it is too short for the least height
// its controls and the coordinate rows need (`least`); none else.
double StatusAreaRise(double top, double lowest, double least);

// ---- the smallest window ----

// The channel tabs' strip at the viewport's bottom (pixels).
inline constexpr double kTabStripWidth = 407, kTabStripHeight = 26;
// The smallest client area in which every control lies whole and on top:
// the colour palette's controls (`design`) end left of the status area,
// which may then always reach down past the palette's row for its own
// controls and the coordinate rows (statusNeeds high, from the client
// area's top, where it rises to in a short window); the tool palette's
// buttons, with the shift buttons closed up under them, stand above the
// colour palette; the channel tabs and the alpha column's band fit across
// the viewport.  The panels' sizes and the work area's top are those of
// `c`; tpp converts the tool palette's twips.
QSize SmallestClientArea(const ScalableControls& design, const EditorControls& c, double statusNeeds,
                         double tpp);
// The same for this window: its controls in force, the status area as high
// as its controls and all three coordinate rows need.
QSize SmallestClientArea();

// ---- the alpha column ----

// The height of the band the alpha column takes above the colour palette.
inline constexpr double kAlphaBandHeight = 22;
// The band the alpha column needs above the palette: none (0) where its
// design place in the palette's row, right of the RGB sliders, lies inside
// the palette and, while the status area reaches down over the palette's
// right end (statusReaches), left of the status area's left edge
// statusLeft; else kAlphaBandHeight.  `design` holds the places in force
// (ScaledControls()).
double AlphaBandHeight(const ScalableControls& design, const ControlBox& palette, double statusLeft,
                       bool statusReaches);
// The alpha column's panel, in the window's pixels, and its controls in
// the panel by name ("LabelRGB8" .. "LabelRGB10", "SliderRGB4", "SliderRGB5",
// "TextRGB4", "TextRGB5").  Without a band the panel covers the column's
// design place in the palette's row, the controls at their design places;
// with one it lies between the viewport and the palette, across the
// viewport's width, and holds the two sliders with their captions and
// value boxes in one row, the line between the two.
struct AlphaColumnPlaces {
  ControlBox Panel;
  std::map<QString, ControlBox> Controls;
};
AlphaColumnPlaces PlaceAlphaColumnBoxes(const ScalableControls& design, const ControlBox& palette,
                                        const ControlBox& view, double band);
// The slider value that brings an oversized canvas back into the viewport:
// the viewport's side along the icon's larger side less 5 (kept within the
// slider's range), lowered to a multiple of that side, and no larger than
// lets the other side fit as well.  Empty when the canvas fits.
std::optional<int> TooBigSliderValue(double canvasW, double canvasH, double viewW, double viewH, int iconW,
                                     int iconH, int sliderMin, int sliderMax);
// Whether a screen position (pixels) lies over a window at left and top
// (twips) with the given inner size in pixels; the edges count as inside.
bool PointOverWindow(QPoint p, double leftTwips, double topTwips, double tpp, double scaleWidth,
                     double scaleHeight);

// ---- procedures of the main window ----

// The window's resize event (also run after View items 0 to 4 change).
void Form_Resize();
// Applies the anchors, then places what they leave as the full layout
// does (the zoom slider's and the tool palette's height, the alpha column,
// the status area's reach, the channel tabs), then the zoom and its
// buttons.  The anchors follow the client area (ScaleWidth, ScaleHeight),
// whatever frame a window manager puts around it.
void FormResize();
// Records the six anchored controls against the client area (once, when the
// window is first laid out maximised).
void GetBaseXYforResize();
void PlaceColorPalette();
void PlaceStatusArea();
// Lets the status area reach down for its controls again (after the
// anchors moved it, or when the colour palette's alpha column came or
// went), and rise over the toolbar row's right end where that is not
// enough (StatusAreaRise; the file list then ends before it); false from
// StatusAreaFitsPalette when that column changed since.
void FitStatusArea();
bool StatusAreaFitsPalette();
// Places the alpha column for the panels as the layout or the anchors left
// them: in the palette's row, or in the band above the palette, which the
// viewport, the zoom slider and the separator give up (Ctl().AlphaBand).
// A slot without the alpha controls (fewer than 32 bits) has no band.
void FitAlphaColumn();
// The alpha controls came or went (a switch to a slot of another depth, a
// depth change): the band and the status area's reach follow at once, and
// with them the viewport's height, the canvas centred in it and the
// channel tabs.  Nothing before the window's first layout.
void FitAlphaControls();
void EnableToolPaletteMenu();
// View > Grid on or off, and the whole icon redrawn.
void ToggleGrid();
// Lowers the zoom when the canvas is larger than the viewport.
void TooBigEditorWin();
// The skin colour of the toolbar strip and the side panels.
void SetSkinColor00(Rgb color);
// A mouse-down on the tool palette: ends a floating selection and clears the
// current tool's check mark in the Tools menu.
void PicToolPaletteMouseDown();
// Places the channel tabs of 32-bit icons at the bottom of the viewport.
void SetTabXp();
// Paints the status area's surface again: its colour (or the tiled skin)
// and the frames around the strip's cells.
void RepaintStatusArea();
// Redraws the frames around the previous and the current strip cell.
void RedrawIconSelectFrame();

}  // namespace gly
