#pragma once
// The effects dialog Dialog2: its set-up per effect (LoadDialog2), its
// handlers, its buttons, its load and unload, the run of one effect
// (UpdateEffects) and the before-and-after layout of the preview window
// (SetDialog1).  The state lives in EffectsState.h; the window build
// (effects/forms/Dialog2) shows it and calls the handlers below for the
// user's gestures.
#include <QRect>
#include <QString>
#include <cstdint>
#include <functional>

#include "effects/EffectsState.h"
#include "platform/PictureFilters.h"

namespace gly {

// The menu group ("Effects", "Color", "Outline", "Distort", "Stylize",
// "Buttonize", "Others"), the item index and the caption without "&" of the
// last effect command.
inline QString EffectGroupName;
inline uint8_t EffectMenuIndex = 0;
inline QString EffectCaption;

// What the dialog asks of its window.
struct EffectsDialogCalls {
  // Show the window modeless, owned by the main window, and bring it to
  // the front.
  std::function<void()> Show;
  // The window shows the state again.
  std::function<void()> Changed;
  // The window is deleted (the state stays).
  std::function<void()> Unload;
  // Focus moves to OKButton(0), to Text1(index), to the dialog.
  std::function<void()> FocusOk;
  std::function<void(int)> FocusText;
  std::function<void()> FocusDialog;
  // The main window's place and size in twips.
  std::function<QRect()> EditorRect;
};
EffectsDialogCalls& EffectsDialogHooks();
void ResetEffectsDialogHooks();

// Every filter call of the dialog, the menus and the Hammer's neighbours
// passes here on its way to the picture control (tests watch it).
std::function<void(FilterMethod, const FilterArgs&)>& FilterCallWatch();
// Runs `method` on the picture control wpdlx2.
bool RunControlFilter(FilterMethod method, const FilterArgs& args = {});

// --- life --------------------------------------------------------------
bool Dialog2Loaded();
// Form_Load: a dialog that is not loaded starts from its design state;
// unless the program exits, EffectPreviewBusy is cleared, a 32-bit icon
// returns to its colour channel and CloseRefused is cleared.
void Dialog2_Load();
// Form_Unload: puts the stored pictures back (Replace and Exchange Colors
// keep what they show), EffectID -1, the preview window back, the icon
// redrawn, CloseRefused set, the window deleted.
void Dialog2_Unload();

// --- set-up and run ----------------------------------------------------
void LoadDialog2();
void SetDialog1();
void UpdateEffects();
// The undo level of this opening of the dialog, once: the icon as the
// dialog found it.
void TakeOpeningLevel();
// A block made in the main window while the dialog is open lands on the
// slot's picture where the canvas shows it, with a level of its own, and
// the selection goes; false while nothing floats.
bool LandBlockMadeMeanwhile();
// A preview shown over the slot's stored pictures gives way to them (the
// hot spot too), before a command of the main window takes its level.
void TakeOffEffectPreview();

// --- handlers ----------------------------------------------------------
void OKButton_Click(int16_t index);
void ChangeCaption(int16_t index);
void Check1_Click();
void Check2_Click();
void Slider1_Scroll(int index);
void Slider1_Change(int index);
void Slider1_MouseUp(int index);
void Text1_Change(int index);
void Text1_KeyUp(int index, int keyCode);
void Label2_Click(int index);
void ImageHelp_Click();
// The help anchor of an effect by its menu group and item index.
QString EffectHelpAnchor(const QString& group, int index);

// --- assignments that raise the controls' events -------------------------
// Setting a slider's value raises its Change event when the value changes;
// setting a range keeps the value inside it.
void SetSlider1Value(int index, int32_t value);
void SetSlider1Range(int index, int32_t min, int32_t max);
// Setting a value box's text raises its Change event when the text changes.
void SetText1(int index, const QString& text);
// Setting Check1 raises its Click event when its state changes.
void SetCheck1(bool checked);
void SetCheck2(bool checked);

// The client width in pixels of a dialog `widthPixels` wide (its borders
// taken off), the inner width of the set-up.
int Dialog2InnerWidth();

}  // namespace gly
