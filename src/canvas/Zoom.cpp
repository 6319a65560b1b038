/*
 * Turns the zoom slider's value into a zoom factor and a canvas size, and keeps the slider, the
 * zoom buttons, the menu items and the canvas place in step. Pure helpers compute from the numbers
 * they are given; the rest read and write the shared workspace and controls. Every slider write
 * goes through SetZoomSliderValue, which raises Slider_Zoom_Change and so SliderZoomChange. A flag
 * there stops the nested calls that its own writes cause. ZomInOut steps by one icon size and
 * leaves the resizing to SliderZoomChange.
 */
#include "canvas/Zoom.h"

#include <algorithm>

#include "document/EditorControls.h"
#include "document/Workspace.h"
#include "canvas/CanvasView.h"
#include "canvas/FloatingBlock.h"
#include "document/EditMenuState.h"
#include "platform/Numbers.h"

namespace gly {

// A value of 70 with m 32 gives 64, and 20 gives 32; an m of 0 or less returns the value
// unchanged.
int SnapZoomValue(int value, int m) {
  if (m <= 0) return value;
  if (value < m) return m;
  return value - value % m;
}

// The larger side sets the zoom by integer division: a value of 100 on a 32 by 16 icon gives zoom
// 3, a 96 by 48 canvas and a slider value of 96. Equal sides use the width.
ZoomedCanvas ZoomForSliderValue(int value, int iconW, int iconH) {
  ZoomedCanvas z;
  if (iconW <= 0 || iconH <= 0) return z;
  if (iconW >= iconH) {
    z.Zoom = value / iconW;
    z.Width = z.Zoom * iconW;
    z.Height = z.Zoom * iconH;
    z.SliderValue = z.Width;
  } else {
    z.Zoom = value / iconH;
    z.Height = z.Zoom * iconH;
    z.Width = z.Zoom * iconW;
    z.SliderValue = z.Height;
  }
  return z;
}

bool ZoomAtLimit(int zoom, int iconW, int iconH) {
  // At the limit from zoom 50, or above 38 once a side passes 500 pixels: zoom 40 on a 16-pixel
  // icon is 640 wide, so it is at the limit.
  return zoom >= 50 || (zoom > 38 && (zoom * iconW > 500 || zoom * iconH > 500));
}

ZoomButtons ZoomButtonStates(double viewW, double viewH, double canvasW, double canvasH, int iconW, int iconH,
                             int zoom) {
  ZoomButtons b;
  // Zooming in needs room for one more icon size plus 5 pixels in each direction; zooming out
  // needs a canvas at least twice the icon in each direction.
  b.CanIn = viewH - canvasH >= iconH + 5 && viewW - canvasW >= iconW + 5;
  b.InEnabled = b.CanIn && !ZoomAtLimit(zoom, iconW, iconH);
  b.CanOut = canvasH >= 2 * iconH && canvasW >= 2 * iconW;
  b.OutEnabled = b.CanOut;
  return b;
}

int ZoomStepValue(int direction, bool canIn, bool canOut, double canvasW, double canvasH, int iconW, int iconH) {
  double v = 0;
  // Direction 11 steps in and 12 steps out, by one icon size along the larger side; when the step
  // is not allowed the result is 0.
  if (direction == 11 && canIn) v = iconW >= iconH ? canvasW + iconW : canvasH + iconH;
  else if (direction == 12 && canOut) v = iconW >= iconH ? canvasW - iconW : canvasH - iconH;
  return static_cast<int>(RoundHalfEven(v));
}

std::optional<ScrollBarPlace> ScrollBarPlaceFor(double paletteLeft, double paletteWidth, double sliderWidth,
                                                double scaleWidth, double scaleHeight, double colourPaletteHeight,
                                                double statusWidth, int workAreaTop, int iconW, int iconH) {
  ScrollBarPlace p;
  p.Left = static_cast<int>(RoundHalfEven(paletteWidth - sliderWidth));
  const int maxH = static_cast<int>(RoundHalfEven(scaleHeight - colourPaletteHeight - workAreaTop / 2.0 - 5 + 3));
  // There is no place when the room in either direction is less than the icon side less one; Size
  // is the smaller of the two rooms.
  if (maxH < iconH - 1) return std::nullopt;
  const int maxW = static_cast<int>(RoundHalfEven(scaleWidth - paletteLeft - paletteWidth - statusWidth - 5));
  if (maxW < iconW - 1) return std::nullopt;
  p.Height = maxH;
  p.Size = std::min(maxW, maxH);
  return p;
}

void Adjust_ScrollBar() {
  EditorControls& c = Ctl();
  const IconRecord& ic = W().Icon();
  const auto place = ScrollBarPlaceFor(c.Pic_ToolPalette.Left, c.Pic_ToolPalette.Width, c.Slider_Zoom.Width,
                                       c.ScaleWidth, c.ScaleHeight, c.Pic_ColorPalette.Height,
                                       c.Pic_StatusArea.Width, c.WorkAreaTop, ic.Width, ic.Height);
  if (!place) return;
  c.Slider_Zoom.Left = place->Left;
  c.Slider_Zoom.Height = place->Height;
  if (place->Size > 0) SetZoomSliderMax(place->Size);
  // A canvas larger than the new maximum brings the slider down to that maximum.
  if (c.Pic_Edit.Height > c.Slider_Zoom.Max || c.Pic_Edit.Width > c.Slider_Zoom.Max)
    SetZoomSliderValue(c.Slider_Zoom.Max);
  Hooks().ControlsChanged();
}

namespace {
bool g_inSliderChange = false;
}

void SliderZoomChange(bool) {
  if (g_inSliderChange) return;  // the values it sets raise the change event again
  Workspace& w = W();
  EditorControls& c = Ctl();
  const int iw = w.Icon().Width, ih = w.Icon().Height;
  if (iw <= 0 || ih <= 0) return;
  // The flag is set before any slider write below, so the change events those writes raise return
  // at once; it is cleared before the hooks run.
  g_inSliderChange = true;
  // The selection ends (a floating block stamped where it stands) while its
  // rectangle is still in the canvas pixels of the old zoom.
  if (w.SelActive) {
    Commit_Selection(true);
    SetEditMenuState(false, ClipboardHoldsBitmap());
  }
  const int m = std::max(iw, ih);
  // Never below the icon's larger side (a zoom of 0 has no canvas), else a
  // whole multiple of it.
  if (c.Slider_Zoom.Max < m) SetZoomSliderMax(m);
  const int v = c.Slider_Zoom.Value;
  if (v < m || (v > m && v % m != 0)) SetZoomSliderValue(SnapZoomValue(v, m));

  const ZoomedCanvas z = ZoomForSliderValue(c.Slider_Zoom.Value, iw, ih);
  w.ZoomFactor = z.Zoom;
  SizeCanvas(z.Width, z.Height);
  SetZoomSliderValue(z.SliderValue);
  w.Pic_EditTemp.SetSize(z.Width, z.Height);

  // Centres the canvas in the view; the offset goes negative when the canvas is larger than the
  // view.
  const int x = static_cast<int>(IntDiv(RoundHalfEven(c.PictureEdit00.Width) - z.Width, 2));
  const int y = static_cast<int>(IntDiv(RoundHalfEven(c.PictureEdit00.Height) - z.Height, 2));
  PlaceCanvas(x, y);
  w.SlotZoom[w.CurIndex][0] = static_cast<int16_t>(z.Zoom);
  w.SlotZoom[w.CurIndex][1] = static_cast<int16_t>(z.Zoom);
  // The pattern and grid follow the new canvas size.
  w.NoGridView = z.Width < 2 * iw || z.Height < 2 * ih;

  if (c.Pic_Edit.Visible) Hooks().FocusCanvas();
  g_inSliderChange = false;
  Hooks().ViewportChanged();
  Hooks().ControlsChanged();
}

void ZomInOut(int16_t direction) {
  Workspace& w = W();
  EditorControls& c = Ctl();
  ShowColourChannel();
  // A floating block is landed and stored before the canvas changes size.
  if (w.PasteOn || w.MoveOn) {
    EndPasteMove(0, 0, false, false, false);
    StoreWorkPictures(QStringLiteral("Pic_Icons"));
    CopyPasteMoveEnd(false);
  }
  const int iw = w.Icon().Width, ih = w.Icon().Height;
  const int m = std::max(iw, ih);
  bool canIn = false, canOut = false;
  SetZoominOutButtMenu(canIn, canOut);
  int next = ZoomStepValue(direction, canIn, canOut, c.Pic_Edit.Width, c.Pic_Edit.Height, iw, ih);
  if (next > 0) {
    if (next > c.Slider_Zoom.Max) SetZoomSliderMax(next);
    // A step below the icon's larger side is raised to it, so the zoom never drops below 1.
    if (next < m) next = m;
    Hooks().ViewportChanged();
    SetZoomSliderValue(next);
    SliderZoomChange(true);
    SetZoominOutButtMenu(canIn, canOut);
  }
  w.NoGridView = c.Pic_Edit.Width < 2 * iw || c.Pic_Edit.Height < 2 * ih;
  Hooks().ControlsChanged();
}

void SetZoominOutButtMenu(bool& canIn, bool& canOut) {
  const Workspace& w = W();
  const EditorControls& c = Ctl();
  const ZoomButtons b = ZoomButtonStates(c.PictureEdit00.Width, c.PictureEdit00.Height, c.Pic_Edit.Width,
                                         c.Pic_Edit.Height, w.Icon().Width, w.Icon().Height, w.ZoomFactor);
  SetToolbarButtonState(11, b.InEnabled);
  ViewItem(10).Enabled = b.InEnabled;
  SetToolbarButtonState(12, b.OutEnabled);
  ViewItem(11).Enabled = b.OutEnabled;
  canIn = b.CanIn;
  canOut = b.CanOut;
  Hooks().ControlsChanged();
}

void Slider_Zoom_Change() { SliderZoomChange(true); }

void SetZoomSliderValue(int value) {
  SliderControl& s = Ctl().Slider_Zoom;
  // The value is kept between Min and Max, or set to Min when Max is below it; an unchanged value
  // raises no change event.
  value = std::clamp(value, s.Min, std::max(s.Min, s.Max));
  if (value == s.Value) return;
  s.Value = value;
  Slider_Zoom_Change();
}

void SetZoomSliderMax(int max) {
  SliderControl& s = Ctl().Slider_Zoom;
  // The maximum never drops below Min, and a value above it is pulled down, which raises the
  // change event.
  s.Max = std::max(max, s.Min);
  if (s.Value > s.Max) SetZoomSliderValue(s.Max);
}

void VScrollSize_Change(int16_t index, const int spin[2], bool square, QString text[2]) {
  EditorControls& c = Ctl();
  // Other indices are ignored. A square size copies the number into both texts, and both custom
  // sizes are read from the spins on every call.
  if (index < 0 || index > 1) return;
  c.SizeBoxIndex = static_cast<uint8_t>(index);
  const QString t = QString::number(SpinSize(spin[index]));
  if (square) {
    text[0] = t;
    text[1] = t;
  } else {
    text[index] = t;
  }
  c.CustomWidth = static_cast<int16_t>(SpinSize(spin[0]));
  c.CustomHeight = static_cast<int16_t>(SpinSize(spin[1]));
}

}  // namespace gly
