// The run of one effect on the current icon: the effects dialog's live
// preview.  Every run starts again from the slot's stored pictures.
#include "canvas/ToolModel.h"
#include "document/MenuState.h"
#include "document/ResumeNext.h"
#include "document/Undo.h"
#include "document/Workspace.h"
#include "effects/BrightnessContrast.h"
#include "effects/ColorBalance.h"
#include "effects/EffectsDialog.h"
#include "effects/EffectsDialogState.h"
#include "effects/FilterStaging.h"
#include "effects/ReplaceColors.h"
#include "effects/RunEffect.h"
#include "platform/PictureControl.h"

namespace gly {

namespace {

// Filter class names for the Start and End calls of ApplyWpdFilter: the colour filters use Color,
// the tiles and the shape-changing filters use Style.
const QString kColor = QStringLiteral("Color");
const QString kStyle = QStringLiteral("Style");

// A slider value as a single-precision number, divided in double precision.
float Single(int32_t v, double by = 1) { return static_cast<float>(v / by); }

// Runs the codes that the program's own routines handle. Code 0 passes all three slider values to
// ColorBalance and code 1 passes two to BrightnessContrast. Codes 3 and 4 call ReplaceColors with
// fixed arguments and ignore the sliders. Code 107 sends the second slider to RunEffect as
// degrees, and every other code sends it scaled down by 100.
void OwnRoutine(int id, int32_t p0, int32_t p1, int32_t p2) {
  switch (id) {
    case 0:
      ColorBalance(p0, p1, p2);
      return;
    case 1:
      BrightnessContrast(p0, p1);
      return;
    case 3: case 4:
      ReplaceColors(false, 0, 0, false);
      return;
    case 107: {
      // RunEffect takes its parameter by reference and may change it, so a local copy is passed.
      // The angle is the second slider's whole value.
      double angle = p1;
      RunEffect(angle);
      return;
    }
    default: {
      // For example, a slider at 35 gives 0.35. A slider at 0 gives 0, so RunEffect only puts the
      // stored pictures back.
      double strength = p1 / 100.0;
      RunEffect(strength);
      return;
    }
  }
}

// This list must match OwnRoutine's cases. Besides 0, 1, 3, 4 and 107, every code listed here
// falls to OwnRoutine's default: 10–12, 16, 19–25, 27–30 and 114 all reach RunEffect with the
// slider divided by 100.
bool IsOwnRoutine(int id) {
  return id == 0 || id == 1 || id == 3 || id == 4 || (id >= 10 && id <= 12) || id == 16 || (id >= 19 && id <= 25) ||
         (id >= 27 && id <= 30) || id == 107 || id == 114;
}

// The codes that ColourFilter runs between Start and End calls of the Color class.
bool IsColourFilter(int id) {
  return id == 9 || id == 117 || id == 200 || id == 205 || id == 206 || id == 221 || id == 222 || id == 230 || id == 231;
}

// Wraps one control filter between Start and End calls. Blur, Soften and the two embosses repeat
// p1 times. The other codes pass slider values as arguments. An unlisted code does only the
// Start/End round trip.
void ColourFilter(int id, bool t, int32_t p0, int32_t p1, int32_t p2) {
  ApplyWpdFilter(QStringLiteral("Start"), t, kColor, true);
  auto repeat = [&](FilterMethod m) {
    // The count is cut to 16 bits. A count of 0 or below runs the filter no times, but Start and
    // End still run.
    const auto count = static_cast<int16_t>(p1);
    for (int k = 1; k <= count; ++k) RunControlFilter(m);
  };
  FilterArgs a;
  switch (id) {
    case 9: repeat(FilterMethod::Blur); break;
    case 206: repeat(FilterMethod::Soften); break;
    case 221: repeat(FilterMethod::Emboss2); break;
    case 222: repeat(FilterMethod::Emboss3); break;
    case 117:
      a.i0 = p1;
      // Add Noise takes the dialog's first check box as its flag.
      a.flag = Dialog2().Check1;
      RunControlFilter(FilterMethod::AddNoise, a);
      break;
    case 200:
      a.i0 = p0;
      a.i1 = p1;
      a.i2 = p2;
      RunControlFilter(FilterMethod::Colorize, a);
      break;
    case 205:
      // Gamma comes from the slider in tenths: a slider at 15 gives 1.5.
      a.f = Single(p1, 10);
      RunControlFilter(FilterMethod::TweakGamma, a);
      break;
    case 230:
      a.i0 = p1;
      RunControlFilter(FilterMethod::Posterize, a);
      break;
    case 231:
      a.i0 = p1;
      RunControlFilter(FilterMethod::Solarize, a);
      break;
    default:
      break;
  }
  ApplyWpdFilter(QStringLiteral("End"), t, kColor, true);
}

// Code 250 uses Tile1 and marks FilterReshapes; 251 uses Tile2. On a 32-bit icon the same method
// and arguments run again on the alpha picture, but only when its Start call returns true.
void Tiles(int id, bool t, int32_t p1) {
  const FilterMethod m = id == 250 ? FilterMethod::Tile1 : FilterMethod::Tile2;
  FilterArgs a;
  a.i0 = p1;
  ApplyWpdFilter(QStringLiteral("Start"), t, kStyle, true);
  if (id == 250) FilterReshapes = true;
  RunControlFilter(m, a);
  ApplyWpdFilter(QStringLiteral("End"), t, kStyle, true);
  if (W().Icon().BitCount == 32) {
    // The alpha picture takes the same tiling.
    if (ApplyWpdFilterToAlpha(QStringLiteral("Start"))) {
      RunControlFilter(m, a);
      ApplyWpdFilterToAlpha(QStringLiteral("End"));
    }
  }
}

// Every code here marks FilterReshapes and gets the Style round trip, even codes with no method.
// The Shake values come in thousandths (250 gives 0.25) and Fish Eye in hundredths. Textured Glass
// takes p0 as its float and p1 as its integer.
void StyleFilter(int id, bool t, int32_t p0, int32_t p1) {
  ApplyWpdFilter(QStringLiteral("Start"), t, kStyle, true);
  FilterReshapes = true;
  FilterArgs a;
  std::optional<FilterMethod> m;
  switch (id) {
    case 210: m = FilterMethod::RippleSine; a.i0 = p1; break;
    case 211: m = FilterMethod::RippleTooth; a.i0 = p1; break;
    case 212: m = FilterMethod::RippleRandom; a.i0 = p1; break;
    case 213: m = FilterMethod::RippleTriangle; a.i0 = p1; break;
    case 215: m = FilterMethod::ShakeUpDown; a.f = Single(p1, 1000); break;
    case 216: m = FilterMethod::ShakeLeftRight; a.f = Single(p1, 1000); break;
    case 217: m = FilterMethod::Wind; a.i0 = p1; break;
    case 218: m = FilterMethod::Swirl; a.i0 = p1; break;
    case 219: m = FilterMethod::FishEye; a.f = Single(p1, 100); break;
    case 220: m = FilterMethod::TexturedGlass; a.f = Single(p0); a.i0 = p1; break;
    case 240: m = FilterMethod::ButtonizeSmooth; a.i0 = p1; break;
    case 241: m = FilterMethod::ButtonizeSimple; a.i0 = p0; a.i1 = p1; break;
    case 243: m = FilterMethod::ButtonizeEllipse1; a.i0 = p0; a.i1 = p1; break;
    case 244: m = FilterMethod::ButtonizeEllipse2; a.i0 = p0; a.i1 = p1; break;
    case 245: m = FilterMethod::ButtonizeEllipse3; a.i0 = p0; a.i1 = p1; break;
    case 252: m = FilterMethod::Mosaic; a.i0 = p0; a.i1 = p1; break;
    default: break;  // the Hammer and the unlisted codes: the round trip only
  }
  if (m) RunControlFilter(*m, a);
  ApplyWpdFilter(QStringLiteral("End"), t, kStyle, true);
  // Runs after End for every style code, including codes that ran no method.
  RestoreAlphaAfterFilter();
}

}  // namespace

// An optional observer of every control filter call. It is held in a function-local static, starts
// empty and is skipped while empty.
std::function<void(FilterMethod, const FilterArgs&)>& FilterCallWatch() {
  static std::function<void(FilterMethod, const FilterArgs&)> watch;
  return watch;
}

// The watch sees the call before it runs, and the control's result is returned. The three filter
// helpers above ignore that result.
bool RunControlFilter(FilterMethod method, const FilterArgs& args) {
  if (FilterCallWatch()) FilterCallWatch()(method, args);
  return wpdlx2().Filter(method, args);
}

// Rebuilds the preview from the stored pictures, then runs the chosen effect with the current
// slider values.
void UpdateEffects() {
  Workspace& w = W();
  EffectsDialogState& d = Dialog2();
  // An EffectID of -1 returns at once, before any block lands, any undo level is taken or any
  // picture is touched.
  const int id = w.EffectID;
  // 1.
  if (id == -1) return;
  // The scratch pair a floating block lives in is the preview's below: a
  // block made meanwhile lands first.
  if (d.LevelTaken) LandBlockMadeMeanwhile();
  // 2. One undo level per opening of the dialog: a preview that replaces an
  // earlier one takes none.
  if (!d.Resetting && !EffectPreviewBusy && !d.LevelTaken) TakeOpeningLevel();
  // 3, 4.
  Step(RestoreTempPictures);
  // These flags tell the dialog that a preview ran. PreviewShown is set again only at the end, and
  // only when not resetting.
  d.PreviewRan = true;
  d.PreviewShown = false;
  d.PreviewTakenOff = false;
  // 5.
  const bool t = id == 117 || !d.Check1Box.Visible || d.Check1;
  // 6, 7.
  int32_t p0 = 0, p1 = 0, p2 = 0;
  // While resetting, codes above 200 only redraw through UpdatePicImage. Lower codes still
  // dispatch, but with all three values at 0; OwnRoutine's default, for example, then passes a
  // strength of 0.
  bool dispatch = true;
  if (d.Resetting) {
    if (id > 200) {
      Step(UpdatePicImage);
      dispatch = false;
    }
  } else {
    p0 = d.Slider1Value[0];
    p1 = d.Slider1Value[1];
    p2 = d.Slider1Value[2];
  }
  // The tests run in order, so a code in IsOwnRoutine never reaches a filter. The flag t is true
  // for code 117, when Check1's box is hidden, or when Check1 is ticked. It goes to each Start and
  // End call.
  if (dispatch) {
    Step([&] {
      if (IsOwnRoutine(id)) OwnRoutine(id, p0, p1, p2);
      else if (IsColourFilter(id)) ColourFilter(id, t, p0, p1, p2);
      else if (id == 250 || id == 251) Tiles(id, t, p1);
      else StyleFilter(id, t, p0, p1);
    });
  }
  // 8.
  d.OKButton[2].Enabled = true;
  // While resetting, the preview is not marked shown and the icon is not marked changed.
  d.PreviewShown = !d.Resetting;
  if (!d.Resetting) {
    Step([] { SetIconChanged(true); });
    MarkEditedSinceUndo();
  }
  // Focus goes back to the dialog after every run, whether resetting or not.
  Step([] { EffectsDialogHooks().FocusDialog(); });
}

}  // namespace gly
