#pragma once
// Zoom: the zoom slider, the Zoom In and Zoom Out steps and their enabling,
// and the spin buttons of the custom-size entry.  The canvas shows the icon
// magnified by ZoomFactor; the slider's value is the canvas side in pixels
// along the icon's larger side.
#include <QString>
#include <cstdint>
#include <optional>

namespace gly {

// ---- arithmetic ----

// A slider value made a whole multiple of the icon's larger side m; a value
// below m becomes m, so that the zoom never reaches 0.
int SnapZoomValue(int value, int m);

struct ZoomedCanvas {
  int Zoom = 0;
  int Width = 0;
  int Height = 0;
  int SliderValue = 0;  // the canvas side the slider then shows
};
// The zoom and canvas size for a snapped slider value: taken from the width
// when the icon is at least as wide as high, else from the height.
ZoomedCanvas ZoomForSliderValue(int value, int iconW, int iconH);

struct ZoomButtons {
  bool CanIn = false;       // room for one more step and a 5-pixel margin
  bool CanOut = false;      // the zoom is at least 2
  bool InEnabled = false;   // Zoom In item and button (CanIn within the zoom limits)
  bool OutEnabled = false;  // Zoom Out item and button
};
ZoomButtons ZoomButtonStates(double viewW, double viewH, double canvasW, double canvasH, int iconW, int iconH,
                             int zoom);
// True when the zoom is at one of the limits: 50, or above 38 with a zoomed
// side beyond 500 pixels.
bool ZoomAtLimit(int zoom, int iconW, int iconH);

// The slider value of one step: direction 11 (in) or 12 (out); 0 when the
// step has no room.
int ZoomStepValue(int direction, bool canIn, bool canOut, double canvasW, double canvasH, int iconW, int iconH);

struct ScrollBarPlace {
  int Left = 0;
  int Height = 0;
  int Size = 0;  // the new maximum when above 0
};
// The slider's place and range from the free space; empty when the free
// space is smaller than the icon (the slider then keeps its place and range).
std::optional<ScrollBarPlace> ScrollBarPlaceFor(double paletteLeft, double paletteWidth, double sliderWidth,
                                                double scaleWidth, double scaleHeight, double colourPaletteHeight,
                                                double statusWidth, int workAreaTop, int iconW, int iconH);

// The size a spin value of the custom-size entry stands for (255 - value).
inline int SpinSize(int spinValue) { return 255 - spinValue; }

// ---- procedures of the main window ----

// Places the slider beside the viewport and sets its maximum from the free space.
void Adjust_ScrollBar();
// Applies the slider's value to the canvas: zoom, size, centring.  The flag
// is not used.
void SliderZoomChange(bool flag = true);
// One zoom step: 11 Zoom In, 12 Zoom Out.
void ZomInOut(int16_t direction);
// Enables the zoom items and buttons and reports whether a step has room.
void SetZoominOutButtMenu(bool& canIn, bool& canOut);

// The slider's change event (also raised when code changes its value).
void Slider_Zoom_Change();
// Sets the slider's value, kept within its range; a change raises the change event.
void SetZoomSliderValue(int value);
// Sets the slider's maximum; a value above it comes down (a change event).
void SetZoomSliderMax(int max);

// The custom-size spin buttons: index 0 width, 1 height; spin holds both
// spin values; square is the Square box.  Writes the boxes' texts and
// CustomWidth, CustomHeight and SizeBoxIndex.
void VScrollSize_Change(int16_t index, const int spin[2], bool square, QString text[2]);

}  // namespace gly
