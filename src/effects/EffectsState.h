#pragma once
// The effects dialog Dialog2 (the modeless effects window) as the procedures
// keep it: every control's place, caption and value, and the dialog's own
// flags.  The effect routines, the canvas and the colour code read it; the
// window build (effects/forms/Dialog2) shows it and reports the user's
// gestures to the handlers of effects/EffectsDialog.h.  It lives for the
// whole run, so that the other areas can read it while the window is gone.
#include <QPoint>
#include <QString>
#include <cstdint>

#include "document/Checked.h"
#include "platform/Rgb.h"

namespace gly {

// A slider of the dialog; its value is kept in Slider1Value.
struct EffectSlider {
  int32_t Min = 0, Max = 10;
  int32_t SmallChange = 1, LargeChange = 5, TickFrequency = 1;
  int Left = 56, Top = 4, Width = 261, Height = 17;
  bool Visible = true;
};

// A label, value box, check box or button: place, size, caption, states.
struct EffectControl {
  QString Caption;
  int Left = 0, Top = 0, Width = 0, Height = 0;
  bool Visible = true;
  bool Enabled = true;
};

struct EffectsDialogState {
  bool Loaded = false;   // the dialog exists (its load step ran)
  bool Visible = false;  // the dialog's window is shown
  // The window's title, its place (twips) and size: width in pixels, height
  // in twips, as the set-up gives them.
  QString Caption;
  int Left = 0, Top = 0;
  int Width = 444, Height = 2310;

  // The background colours of its two colour labels Label2(0) and Label2(1),
  // which show the left and right button colours.
  Checked<Rgb, 2> Label2BackColor{{0, 0xFFFFFF}};
  // Its check box Check1, "Transparent": the effects leave transparent
  // pixels alone.  Check2: "For All Colors" of Color Balance.
  bool Check1 = true;
  bool Check2 = false;
  // The values of its three sliders Slider1(0) to Slider1(2).
  Checked<int32_t, 3> Slider1Value{{0, 0, 0}};

  Checked<EffectSlider, 3> Slider1;
  Checked<EffectControl, 3> Text1;
  Checked<EffectControl, 10> Label1;
  Checked<EffectControl, 3> Label2;
  Checked<EffectControl, 3> OKButton;
  EffectControl Check1Box, Check2Box, ImageHelp;

  // The dialog's flags.
  bool Building = false;
  bool Resetting = false;
  bool PreviewRan = false;
  bool InTextChange = false;
  int32_t PreviewLeft = 0, PreviewTop = 0;
  int16_t StartValue = 0;
  // This opening of the dialog has taken its undo level; Replace and
  // Exchange Colors have applied once.
  bool LevelTaken = false;
  bool AppliedOnce = false;
  // The undo level that holds the icon as this opening found it; 0: none
  // (no level was taken, or OK kept the effect).
  int StartLevel = 0;
  // The hot spot of the slot's stored picture, and where the rotation
  // preview shown turns it: the slot keeps StartHotSpot until OK takes the
  // previewed one.
  QPoint StartHotSpot;
  QPoint PreviewHotSpot;
  // The canvas shows a preview that the slot's stores do not hold; a
  // command of the main window took it off (the effect is worked again
  // before OK keeps it).
  bool PreviewShown = false;
  bool PreviewTakenOff = false;
};

EffectsDialogState& Dialog2();
// The dialog's controls at their design places and captions, its flags clear.
EffectsDialogState DesignDialog2();

}  // namespace gly
