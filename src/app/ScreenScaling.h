#pragma once
// Screen scaling: on a screen with 12 twips per pixel (120 DPI) the tool
// palette's and the colour panel's controls, and their fonts, are shrunk by
// the screen's scale (twips per pixel / 15), once at start-up.
//
// The tool palette's children measure in twips (their frame's units); the
// colour panel's controls and the palette frame itself in pixels.
#include <map>

#include "document/Checked.h"

namespace gly {

struct ScaledControl {
  double Left = 0, Top = 0, Width = 0, Height = 0;
  double FontSize = 8;  // points
};

struct ScalableControls {
  std::map<int, ScaledControl> ImageDrawtool;  // by tool code 0-11, 16-21; twips in FrameDrawTool
  Checked<ScaledControl, 4> ImageMove;         // the shift buttons; twips
  ScaledControl ImageArrBack;                  // backdrop of the shift buttons; twips
  ScaledControl FrameDrawTool;                 // pixels in the tool palette
  ScaledControl ImageToolbar;                  // background picture of the palette; twips
  Checked<ScaledControl, 3> OptionPalSel;      // pixels in the colour panel
  std::map<int, ScaledControl> TextRGB;        // members 0, 1, 2, 4, 5
  ScaledControl ImageExchmousecolor;
  ScaledControl ImageHtmlV;
  Checked<ScaledControl, 6> SliderRGB;
  Checked<ScaledControl, 4> ImageRGB;
};

// The design places of these controls.
ScalableControls DesignControls();
// The places in force in this run (the window reads them).
ScalableControls& ScaledControls();
void ResetScaledControls();

// Shrinks the controls by tpp / 15 when tpp is exactly 12; any other value
// changes nothing.
void SetforNewTPP(ScalableControls& controls, float tpp);
// The same on the run's controls with the screen's twips per pixel.
void SetforNewTPP();

}  // namespace gly
