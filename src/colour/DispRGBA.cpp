/*
 * Builds the canvas tooltip from the pixel under the pointer. The text is stored in the slider
 * group, and the group is notified only when the text actually changes.
 */
#include "colour/DispRGBA.h"

#include "document/Workspace.h"
#include "colour/ColourValues.h"
#include "colour/RgbSliders.h"

namespace gly {

namespace {
constexpr int kToolColourPicker = 8;

void SetCanvasToolTip(const QString& text) {
  QString& tip = SliderGroup().CanvasToolTip;
  if (tip == text) return;
  tip = text;
  SliderGroupChanged();
}
}  // namespace

void DispRGBA(int x, int y) {
  Workspace& w = W();
  if (w.CurrentTool != kToolColourPicker) return SetCanvasToolTip(QString());
  // A pixel whose mask is white (transparent) shows 192 for every value.
  int r = 192, g = 192, b = 192, a = 192;
  const Rgb mask = w.Pic_Mask.Point(x, y);
  if (mask < 0) return SetCanvasToolTip(QString());  // beyond the icon
  if (mask != RGB(255, 255, 255)) {
    SplitRGB(w.Pic_Image.Point(x, y), r, g, b);
    if (w.Icon().BitCount == 32) {
      int ag = 0, ab = 0;
      const Rgb grey = w.Pic_TempXP.Point(x, y);
      // The alpha picture's red channel is shown as A; a point outside that picture leaves A at
      // 192.
      if (grey >= 0) SplitRGB(grey, a, ag, ab);
    }
  }
  QString text = QStringLiteral("R:%1 G:%2 B:%3").arg(r).arg(g).arg(b);
  if (w.Icon().BitCount == 32) text += QStringLiteral(" A:%1").arg(a);
  SetCanvasToolTip(text);
}

}  // namespace gly
