#include "canvas/ColourPicker.h"
#include "document/DocumentCalls.h"
#include "document/SharedProcs.h"
#include "document/Workspace.h"
#include "canvas/CanvasMouse.h"
#include "canvas/ToolModel.h"
#include "colour/MouseColours.h"
#include "colour/RgbSliders.h"
#include "platform/Numbers.h"

namespace gly {

void PickCanvasColor(int16_t button, double x, double y) {
  Workspace& w = W();
  const int z = w.ZoomFactor;
  const int px = static_cast<int>(IntDiv(RoundHalfEven(x), z));
  const int py = static_cast<int>(IntDiv(RoundHalfEven(y), z));
  const Rgb image = w.Pic_Image.Point(px, py);
  const Rgb mask = w.Pic_Mask.Point(px, py);
  constexpr Rgb kWhite = RGB(255, 255, 255);
  const bool transparent = image == 0 && mask == kWhite;
  const bool inverted = image == kWhite && mask == kWhite;
  // A pixel outside the icon gives no colour either.
  if (image >= 0 && mask >= 0 && !transparent && !inverted) {
    if (button == 1) {
      w.CurrentColors[0] = image;
      w.ColorDialogColor = image;
    } else if (button == 2) {
      w.CurrentColors[1] = image;
    }
    ShowMouseColors();
    SetSlider();
    if (w.Icon().BitCount == 32) {
      const Rgb grey = w.Pic_TempXP.Point(px, py);
      if (grey >= 0) {
        // The alpha slider moves as when it is set, its box following; the
        // drawing value is the pixel's own.
        SetSliderValue(4, RedOf(grey));
        w.AlphaDrawColor = grey;
      }
    }
  }
  Stroke().ColorPicked = kTrue;
  if (w.LastDrawTool >= 1 && w.LastDrawTool != kToolColorPicker) DocCalls().SelectDrawTool(w.LastDrawTool);
}

}  // namespace gly
