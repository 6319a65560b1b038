/*
 * Returns every piece of the colour area's run state to its start value in one call. Each reset
 * goes through its owner's accessor or reset function, so nothing carries over from one run, or
 * one test, to the next.
 */
#include "colour/ColourRun.h"

#include "canvas/FloatingBlockFlags.h"
#include "colour/Alpha.h"
#include "colour/ChannelTabs.h"
#include "colour/ColourPanel.h"
#include "colour/ColourValues.h"
#include "colour/FavouriteColours.h"
#include "colour/HtmlColour.h"
#include "colour/DepthFlags.h"
#include "colour/MouseColours.h"
#include "colour/NewIcon.h"
#include "colour/RgbSliders.h"
#include "colour/ShellServices.h"
#include "colour/TooManyColours.h"
#include "document/ComboSizeColor.h"
#include "effects/EffectsState.h"
#include "gradient/Dialog3DState.h"
#include "gradient/GradientColor.h"
#include "iconfile/ImportFlags.h"

namespace gly {

void ResetColourState() {
  ForgetChannelView();
  // The tab strip is rebuilt from its defaults but keeps its changed callback, so whoever was told
  // of tab changes before the reset still hears of later ones.
  auto changed = TabStripXP().changed;
  TabStripXP() = ChannelTabStrip{};
  TabStripXP().changed = changed;
  SliderGroup() = RgbSliderGroup{};
  Dialog3Runner() = nullptr;
  Dialog5Runner() = nullptr;
  FormNewIconRunner() = nullptr;
  DialogHtmlRunner() = nullptr;
  ResetShellServices();
  PickedEntry() = 0;
  DepthChanging() = false;
  DepthToMonochrome() = false;
  PaletteFullPending() = 0;
  PasteFollowsPointer() = 0;
  Combos() = SizeDepthCombos{};
  Dialog2() = EffectsDialogState{};
  Dialog3DState() = Dialog3DControls{};
  ResetGradientRecords();
  ImportDialogOn() = 0;
  ResetMouseColours();
  ResetColourPanel();
  ResetFavouriteColours();
}

}  // namespace gly
