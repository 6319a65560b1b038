/*
 * Turns Effects and Filters menu picks into work on the current icon. The Effects and Filters
 * handlers close a shown effects dialog, end any paste or floating block, and record the item's
 * group, index and caption. Each item then does one of three things: it sets Workspace::EffectID
 * and opens the effects dialog, it runs a one-step tool, rotate or flip, or it runs a filter at
 * once. EffectID -1 means no dialog is wanted. FilterReshapes and MaskFilterCode are shared flags
 * that are set before a filter or dialog runs. These handlers end by resetting the Edit menu
 * state.
 */
#include "commands/EffectsMenu.h"

#include "canvas/FloatingBlock.h"
#include "canvas/OneStepTransforms.h"
#include "canvas/StopGrasp.h"
#include "canvas/ToolModel.h"
#include "colour/Alpha.h"
#include "commands/CommandFrame.h"
#include "document/EditMenuState.h"
#include "commands/ToolPalette.h"
#include "document/EditorControls.h"
#include "document/ResumeNext.h"
#include "document/Workspace.h"
#include "effects/EffectsDialog.h"
#include "effects/EffectsDialogState.h"
#include "effects/FillTransparent.h"
#include "effects/FilterStaging.h"
#include "effects/PaletteAfterEffect.h"
#include "gradient/Effect3D.h"
#include "gradient/GradientOptions.h"
#include "platform/Dialogs.h"

namespace gly {

namespace {

// The EffectID that a reflect holds while it runs without the dialog; Reflect puts -1 back
// afterwards.
constexpr int kAtOnce = 300;
// The kind strings handed to the filter calls, chosen per item: colour filters pass Color,
// shape-changing ones pass Style.
const QString kColor = QStringLiteral("Color");
const QString kStyle = QStringLiteral("Style");

// The group, index and caption of an effect command are recorded.
void Record(const char* group, const char* array, int16_t index) {
  EffectGroupName = QString::fromUtf8(group);
  EffectMenuIndex = static_cast<uint8_t>(index);
  // The caption is taken from the menu control array's item at the same index, and GetEffName
  // strips its accelerator marks.
  GetEffName(Ctl().Item(QString::fromUtf8(array), index).Caption);
}

// A filter of the picture control that runs at once.  Mask Ellipse asks
// for its colour first, starting at the key colour the staging will use; a
// cancelled colour dialog ends the command with the icon as it was.
void OneShot(FilterMethod method, const QString& kind, bool askMaskColour = false) {
  // Only Mask Ellipse fills in the colour; every other one-shot filter runs with default
  // arguments.
  FilterArgs a;
  if (askMaskColour) {
    Step([] { FillTransparentWithUnusedColor(true); });
    const auto chosen = Dialogs::Current().ColourTitled(FillMarkColor, QStringLiteral("Select Mask Color"));
    if (!chosen) {
      // Callers set FilterReshapes to true before a reshaping filter, so the cancel path clears it
      // as the normal path does.
      FilterReshapes = false;
      return;
    }
    a.colour = *chosen;
  }
  Step([&] { RunOneShotFilter(method, a, kind); });
  // Cleared after every one-shot filter so that the next command does not inherit it.
  FilterReshapes = false;
}

void Reflect(int16_t index) {
  Workspace& w = W();
  // Item 22 reflects left to right; any other index that reaches here (23) reflects up and down.
  const FilterMethod m = index == 22 ? FilterMethod::ReflectLeftRight : FilterMethod::ReflectUpDown;
  FilterReshapes = true;
  Step(ResetXpTab);
  w.EffectID = kAtOnce;
  bool done = false;
  Step([&] {
    // If Start fails, the filter is not run and done stays false, so neither the alpha pass nor
    // the store happens.
    if (!ApplyWpdFilter(QStringLiteral("Start"), true, kStyle, false)) return;
    RunControlFilter(m);
    done = ApplyWpdFilter(QStringLiteral("End"), true, kStyle, false);
  });
  // Cleared before the alpha pass, which only repeats the same reflect on the alpha channel.
  FilterReshapes = false;
  // Only 32-bit icons carry an alpha channel that needs the same reflect.
  if (done && w.Icon().BitCount == 32 && ApplyWpdFilterToAlpha(QStringLiteral("Start"))) {
    RunControlFilter(m);
    ApplyWpdFilterToAlpha(QStringLiteral("End"));
  }
  if (done) Step([] { StoreWorkPictures(QStringLiteral("Pic_Icons")); });
  // Reset so that a later check of EffectID above -1 does not open the dialog for this finished
  // reflect.
  w.EffectID = -1;
}

// The common first steps of the six Filters handlers.
void BeginFilter(const char* group, const char* array, int16_t index) {
  if (EffectsDialogVisible()) Dialog2_Unload();
  // Set before the caller's switch, so a value above -1 afterwards means that case chose a dialog
  // effect.
  W().EffectID = -1;
  // A paste or a capture is finished as before a filter; any other block
  // that floats (a lifted selection, a text block) lands where it stands,
  // so that the filter works on the picture shown.
  Step(EndCopyPasteMove);
  Step(SettleFloatingBlock);
  Record(group, array, index);
  Step(ResetXpTab);
}

void OpenDialog() {
  Step(LoadDialog2);
}

void End() { Step([] { SetEditMenuState(false, false); }); }

}  // namespace

// Shift items read CtrlKeyState, which is kKeyHeld while Ctrl is down and 0 otherwise.
void Menu_Effects_Click(bool ctrlHeld) { CtrlKeyState = ctrlHeld ? kKeyHeld : 0; }

// Drops every ampersand, doubled ones included: "&Invert" gives "Invert" and "A&&B" gives "AB".
void GetEffName(const QString& caption) {
  QString kept;
  for (const QChar c : caption)
    if (c != QLatin1Char('&')) kept += c;
  EffectCaption = kept;
}

// Items 0 to 3 shift through ToolClick, 5 and 6 rotate, and 9 and 10 flip.
bool IsOneStepEffectsItem(int index) { return (index >= 0 && index <= 3) || index == 5 || index == 6 || index == 9 || index == 10; }

bool IsEffectsItem(int index) {
  return IsOneStepEffectsItem(index) || index == 7 || index == 14 || (index >= 16 && index <= 20) || index == 22 ||
         index == 23 || index == 28 || index == 30 || index == 32;
}

void Menu_EffectsSelection_Click(int16_t index) {
  // Unknown indices return before a capture stops or anything changes.
  if (!IsEffectsItem(index)) return;
  Workspace& w = W();
  // A menu command ends a running screen capture.
  StopGrasp(TimerGraspEnabled);
  // 1 to 4.
  if (EffectsDialogVisible()) Dialog2_Unload();
  Step([] { CopyPasteMoveEnd1(false); });
  Record("Effects", "Menu_EffectsSelection", index);
  w.EffectID = -1;
  // The menu index itself serves as the mask filter code for these items.
  MaskFilterCode = static_cast<uint8_t>(index);
  // 5.
  if (index <= 3) Step([index] { ToolClick(static_cast<int16_t>(index + 12)); });
  else if (index == 5 || index == 6) Step([index] { RotateIcon90(index); });
  else if (index == 9 || index == 10) Step([index] { FlipIcon(index); });
  else if (index == 22 || index == 23) Reflect(index);
  // The gradient, 3D and text dialogs, modal over the frozen canvas.
  else if (index == 28) Step(ShowGradientOptions);
  else if (index == 30) Step(Menu3DEffects);
  else if (index == 32) {
    Step([] { CopyPasteMoveEnd(); });
    Step(ShowTextOptions);
  } else {
    Step(ResetXpTab);
    // Item 16 selects draw tool 0 before its dialog opens.
    if (index == 16) Step([] { SelectDrawTool(0); });
    switch (index) {
      case 7: w.EffectID = 107; break;
      case 14: w.EffectID = 114; break;
      case 16: w.EffectID = 116; break;
      case 17: w.EffectID = 250; break;
      case 18: w.EffectID = 251; break;
      case 19: w.EffectID = 252; break;
      // Only item 20 reaches the default, since every other index left over by IsEffectsItem has a
      // case of its own.
      default: w.EffectID = 117; break;
    }
    // Items 17 and 19 change the icon's shape, so the dialog is opened with FilterReshapes set.
    if (index == 17 || index == 19) FilterReshapes = true;
    OpenDialog();
  }
  // 6.
  End();
}

void mColor_Click(int16_t index) {
  BeginFilter("Color", "mColor", index);
  Workspace& w = W();
  switch (index) {
    case 0: w.EffectID = 200; break;
    // EffectID 0 and 1 still open the dialog, because the test below is greater than -1.
    case 1: w.EffectID = 0; break;
    case 2: w.EffectID = 1; break;
    case 3: w.EffectID = 205; break;
    case 4: w.EffectID = 16; break;
    // The channel swaps run at once and leave EffectID at -1, so no dialog follows.
    case 6: OneShot(FilterMethod::SwapRedBlue, kColor); break;
    case 7: OneShot(FilterMethod::SwapRedGreen, kColor); break;
    case 8: OneShot(FilterMethod::SwapGreenBlue, kColor); break;
    case 10: w.EffectID = 3; break;
    case 11: w.EffectID = 4; break;
    default: break;
  }
  // Items without a case, such as 5 and 9, leave EffectID at -1 and so only finish the command.
  if (w.EffectID > -1) OpenDialog();
  End();
}

void mOutline_Click(int16_t index) {
  BeginFilter("Outline", "mOutline", index);
  Workspace& w = W();
  switch (index) {
    case 0: w.EffectID = 9; break;
    case 1: w.EffectID = 206; break;
    case 2: w.EffectID = 10; break;
    case 4: OneShot(FilterMethod::HighPass, kColor); break;
    case 5: OneShot(FilterMethod::AntiAlias, kColor); break;
    case 6: OneShot(FilterMethod::FindEdges, kColor); break;
    case 7: OneShot(FilterMethod::EnhanceEdge, kColor); break;
    case 8:
      // The mask code and reshape flag are set before the colour question; OneShot clears the flag
      // again whether the dialog is answered or cancelled.
      MaskFilterCode = 108;
      FilterReshapes = true;
      OneShot(FilterMethod::MaskEllipse, kStyle, true);
      break;
    default: break;
  }
  if (w.EffectID > -1) OpenDialog();
  End();
}

void mDistort_Click(int16_t index) {
  BeginFilter("Distort", "mDistort", index);
  Workspace& w = W();
  // Set for every index: item 13, for example, gets mask code 223 while its EffectID is 217.
  MaskFilterCode = static_cast<uint8_t>(index + 210);
  // Items 0 to 3, 5 and 6 open effects 210 to 213, 215 and 216.
  if ((index >= 0 && index <= 3) || index == 5 || index == 6) {
    w.EffectID = index + 210;
    FilterReshapes = true;
  } else if (index >= 13 && index <= 16) {
    // Items 13 to 16 open effects 217 to 220.
    w.EffectID = index + 204;
    FilterReshapes = true;
  } else if (index >= 7 && index <= 10) {
    static constexpr FilterMethod kStretch[] = {FilterMethod::StretchUpLeft, FilterMethod::StretchUpRight,
                                                FilterMethod::StretchDownLeft, FilterMethod::StretchDownRight};
    FilterReshapes = true;
    // Indexed from item 7: item 9 gives StretchDownLeft.
    OneShot(kStretch[index - 7], kStyle);
  }
  if (w.EffectID > -1) OpenDialog();
  End();
}

void mStylize_Click(int16_t index) {
  BeginFilter("Stylize", "mStylize", index);
  Workspace& w = W();
  switch (index) {
    case 0: w.EffectID = 11; break;
    case 1: w.EffectID = 221; break;
    case 2: w.EffectID = 222; break;
    case 3: w.EffectID = 12; break;
    case 6: OneShot(FilterMethod::Invert, kColor); break;
    case 7: OneShot(FilterMethod::NeonTrace, kColor); break;
    case 8: w.EffectID = 230; break;
    case 9: w.EffectID = 231; break;
    case 10: w.EffectID = 30; break;
    default:
      // Items 13 to 19 map to effects 19 to 25; item 15, for example, gives 21.
      if (index >= 13 && index <= 19) w.EffectID = index + 6;
      break;
  }
  if (w.EffectID > -1) OpenDialog();
  End();
}

void mButtonize_Click(int16_t index) {
  BeginFilter("Buttonize", "mButtonize", index);
  Workspace& w = W();
  // Every index opens the dialog, with effect and mask code both equal to index plus 240.
  w.EffectID = index + 240;
  MaskFilterCode = static_cast<uint8_t>(index + 240);
  FilterReshapes = true;
  OpenDialog();
  End();
}

void mOthers_Click(int16_t index) {
  BeginFilter("Others", "mOthers", index);
  // Item 0 opens effect 27, item 1 effect 28, and so on.
  W().EffectID = index + 27;
  OpenDialog();
  End();
}

void ImageMove_Click(int16_t index) {
  // Only the four shift buttons 0 to 3 are handled.
  if (index < 0 || index > 3) return;
  ToolClick(static_cast<int16_t>(index + kToolShiftLeft));
}

}  // namespace gly
