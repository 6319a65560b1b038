/*
 * Handles the events of the open-icon strip. A click on a cell goes to the slot switch
 * (Pic_Icons_MouseDown), or to the PickThumbColor hook while pick mode is on; double clicks,
 * hovers and file drops act on the slots through the same switch. Calls to other areas go through
 * one static StripCalls store, which is filled with defaults on first use and can be replaced
 * through StripHooks or restored by ResetStripHooks. The toggles, faces, tooltips and kept sizes
 * live in StripFlags, and each change the window must show ends with Changed. Each outside call
 * runs inside Step, so a failing call does not stop the calls after it.
 */
#include "app/Strip.h"

#include <QMimeData>
#include <QUrl>
#include <algorithm>
#include <exception>
#include <optional>

#include "document/CanvasFreeze.h"
#include "document/ResumeNext.h"
#include "app/Settings.h"
#include "app/SlotSwitch.h"
#include "canvas/CanvasView.h"
#include "canvas/FloatingBlock.h"
#include "canvas/Preview.h"
#include "canvas/StopGrasp.h"
#include "colour/Alpha.h"
#include "colour/ColourValues.h"
#include "colour/MouseColours.h"
#include "colour/RgbSliders.h"
#include "commands/ControlRefresh.h"
#include "effects/EffectsDialog.h"
#include "effects/EffectsDialogState.h"
#include "iconfile/HandOver.h"
#include "platform/Numbers.h"
#include "platform/ScreenMetrics.h"

namespace gly {

namespace {

// Cell k shows slot k, so one range check serves both, and every handler that takes an index
// checks it before touching any per-slot array.
bool ValidCell(int index) { return index >= 0 && index < kSlots; }

// Wrapped in Step so that a failing window hook cannot break off the handler that reported the
// change.
void Changed() {
  Step([] { StripHooks().StripChanged(); });
}

// The program's own pick of a colour from another open icon: the pixel under
// the pointer on slot's cell, from its stored pictures; a transparent pixel
// gives nothing.
void PickThumbColorHere(int16_t slot, int16_t button, float x, float y) {
  Workspace& w = W();
  if (!ValidCell(slot) || (button != 1 && button != 2)) return;
  // A floating block lands first, while the scratch pair still holds it.
  Step([] { CopyPasteMoveEnd(false); });
  // IconInfo is indexed one above the slot, so slot 0's record is IconInfo[1].
  const int iw = w.IconInfo[slot + 1].Width, ih = w.IconInfo[slot + 1].Height;
  w.Pic_TempImage.SetSize(iw, ih);
  w.Pic_TempMask.SetSize(iw, ih);
  const ScreenMetrics screen = ScreenMetrics::Current();
  // The max with 1 keeps a zero twips-per-pixel value from dividing by zero below.
  const double tx = std::max(screen.twipsPerPixelX, 1), ty = std::max(screen.twipsPerPixelY, 1);
  // The cell is treated as 32 units across, scaled to the icon's size. For example, a 32x32 icon
  // at 15 twips per pixel with x = 150 twips gives 32/32*150/15 - 1 = 9, so column 9.
  const int px = static_cast<int>(RoundHalfEven(iw / 32.0 * x / tx - 1));
  const int py = static_cast<int>(RoundHalfEven(ih / 32.0 * y / ty - 1));
  w.Pic_TempImage.Assign(w.ImageImageTemp[slot].Image());
  w.Pic_TempMask.Assign(w.ImageMaskTemp[slot].Image());
  const Rgb c = w.Pic_TempImage.Point(px, py);
  const Rgb m = w.Pic_TempMask.Point(px, py);
  // The pixel counts only when neither read gives kNoColour and the mask there is not white.
  // Otherwise the colours stay as they were.
  if (c != kNoColour && m != kNoColour && !IsWhite(m)) {
    // Button 1 sets CurrentColors[0] and button 2 sets CurrentColors[1]. Only the left button
    // moves the RGB sliders.
    w.CurrentColors[button - 1] = c;
    w.ColorDialogColor = c;
    Step(ShowMouseColors);
    if (button == 1) Step(SetSlider);
  }
  // The scratch pair goes back to the current icon's size, not the picked slot's, so later users
  // of it find the working size.
  const int cw = w.Icon().Width, ch = w.Icon().Height;
  // Emptied and sized anew; the text tool's font stays with them.
  for (Picture* p : {&w.Pic_TempImage, &w.Pic_TempMask}) {
    p->Clear();
    p->SetSize(cw, ch);
  }
}

StripCalls DefaultCalls() {
  StripCalls c;
  c.ClikTool = [](const QString&) {
    StopGrasp(TimerGraspEnabled);
    W().SelMoving = kFalse;
  };
  c.UnloadPasteSizeDialog = [] {};
  c.ConfirmEffectsDialog = [] {
    OKButton_Click(0);
    Dialog2_Unload();
  };
  c.PickThumbColor = PickThumbColorHere;
  c.CreateAnimationFromIcon = [] {};
  c.OpenFileDialog = [] {};
  c.OpenDroppedFile = [](const QString& folder, const QString& name) { OpenGivenFile(folder, name); };
  c.StripChanged = [] {};
  c.FocusMainWindow = [] {};
  return c;
}

StripCalls& CallStore() {
  // A function-local static: it is built once on the first call, and ResetStripHooks assigns the
  // defaults to it again.
  static StripCalls calls = DefaultCalls();
  return calls;
}

// The file list of a drop (the shell's file drop); nothing when the data
// carries none.  Entries that are not local files come out empty.
std::optional<QStringList> DroppedFiles(const QMimeData* data) {
  // Null data and data without URLs give nullopt, which tells "not a file drop" apart from a drop
  // with an empty list. Non-local entries stay as empty strings.
  if (!data || !data->hasUrls()) return std::nullopt;
  QStringList files;
  for (const QUrl& url : data->urls()) files << (url.isLocalFile() ? url.toLocalFile() : QString());
  return files;
}

}  // namespace

void ResetStrip() {
  StripFlags() = StripState{};
  RightButtonPick = kFalse;
}

StripCalls& StripHooks() { return CallStore(); }

void ResetStripHooks() { CallStore() = DefaultCalls(); }

// ---- the cells ----

void ImageIcon_MouseDown(int16_t index, int16_t button, int16_t shift, float x, float y) {
  if (!ValidCell(index)) return;
  // The effects dialog is answered as its OK does, before anything of the
  // click lands a block made meanwhile.
  const bool picking = StripFlags().CheckColorPicker == 1;
  Step([picking] {
    if (!picking && EffectsDialogVisible()) StripHooks().ConfirmEffectsDialog();
  });
  Step([] { StripHooks().ClikTool(QString()); });
  Step([] { StripHooks().UnloadPasteSizeDialog(); });
  // The flag was read before ClikTool and the dialog hooks ran. RightButtonPick is set before the
  // pick hook runs, so the hook can see which button picked.
  if (picking) {
    // Pick-colour mode: the current slot does not change.
    RightButtonPick = VbBool(button == 2);
    Step([&] { StripHooks().PickThumbColor(index, button, x, y); });
    return;
  }
  Step([&] { Pic_Icons_MouseDown(index, button, shift, x, y); });
  Step(ResetXpTab);
}

void ImageIcon_DblClick(int16_t index) {
  if (!ValidCell(index)) return;
  // Kind 2 marks a slot that holds an animation.
  if (W().IconInfo[index + 1].Kind == 2)
    Step([] { StripHooks().CreateAnimationFromIcon(); });
  else
    Step([] { StripHooks().OpenFileDialog(); });
}

void ImageIcon_MouseMove(int16_t index, int16_t, int16_t, float, float) {
  if (!ValidCell(index)) return;
  Workspace& w = W();
  CanvasFlags().LastPreviewedSlot = index;
  // The preview redraws only when the pointer enters a different cell, so moves inside one cell do
  // not redraw it again and again.
  if (StripFlags().CheckPreview == 1 && index != StripFlags().HoveredCell) {
    HoverPreviewPending = true;
    Step([] { UpdatePreview(true, true); });
  }
  StripFlags().HoveredCell = index;
  QString tip;
  // The Kind test reads the hovered cell's record, while the untitled test reads w.File(), which
  // is the current slot's record.
  if (w.IconInfo[index + 1].Kind == 2)
    tip = QStringLiteral("Double-Click to open the Animation Cursor Builder");
  else if (w.File().FileName == QLatin1String("Untitled") && !w.File().Changed)
    tip = index == 0 ? QStringLiteral("Double-Click to open a new file")
                     : QStringLiteral("Click to create a new icon, Double-Click to open a new file.");
  else
    tip = QStringLiteral("Double-Click to open another file");
  // An unchanged tooltip returns before Changed, so hovering repaints nothing.
  if (StripFlags().CellToolTip[index] == tip) return;
  StripFlags().CellToolTip[index] = tip;
  Changed();
}

void ImageIcon_MouseUp(int16_t, int16_t, int16_t, float, float) {
  Workspace& w = W();
  const IconRecord& ic = w.Icon();
  // The edit area is redrawn only when the icon's size, or the zoom compared with the slot kept at
  // the last mouse up, differs. When KeptSlot is not a valid cell, the zoom is not compared.
  bool redraw = ic.Width != StripFlags().KeptWidth || ic.Height != StripFlags().KeptHeight;
  if (!redraw && ValidCell(StripFlags().KeptSlot))
    redraw = w.SlotZoom[w.CurIndex][0] != w.SlotZoom[StripFlags().KeptSlot][0] ||
             w.SlotZoom[w.CurIndex][1] != w.SlotZoom[StripFlags().KeptSlot][1];
  if (redraw) Step(DrawEditAreaNow);
  StripFlags().KeptWidth = ic.Width;
  StripFlags().KeptHeight = ic.Height;
  StripFlags().KeptSlot = w.CurIndex;
}

int ImageIcon_OLEDragOver(const QMimeData* data, int effect) {
  // Only the copy bit of the offered effect is kept.
  return DroppedFiles(data) ? (effect & 1) : 0;
}

void OleGrag(int16_t index, const QString& source, const QMimeData* data) {
  const std::optional<QStringList> files = DroppedFiles(data);
  if (!files) {
    StripFlags().DropOpenOn = false;
    return;
  }
  const bool canvas = source == QLatin1String("Pic_Edit");
  if (!canvas && !ValidCell(index)) return;
  Workspace& w = W();
  Step([] { SetPic_EditP(false, true); });
  bool first = true;
  for (const QString& entry : *files) {
    if (entry.isEmpty()) continue;
    QString folder, name;
    CutPathFile(entry, folder, name);
    if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
    const QString ext = name.right(4).toLower();
    if (ext != QLatin1String(".ico") && ext != QLatin1String(".cur") && ext != QLatin1String(".ani")) continue;
    StripFlags().DropOpenOn = true;
    if (!canvas) {
      // The first icon file goes to the dropped cell and each later one to the slot after the
      // current one. Three files dropped on cell 7 open in slots 7, 8 and 9, and then the loop
      // stops. Files with other extensions use no slot.
      const int target = first ? index : w.CurIndex + 1;
      first = false;
      if (!ValidCell(target)) break;
      // The target slot becomes current through the slot switch, so that
      // the open's first undo level holds that slot's own pictures and the
      // slot being left keeps its own.
      Step([&] { Pic_Icons_MouseDown(static_cast<int16_t>(target), 1, 0, 0, 0); });
      // When the switch did not make the target current, the remaining files are left unopened.
      if (w.CurIndex != target) break;
    }
    Step([&] { StripHooks().OpenDroppedFile(folder, name); });
    if (canvas || w.CurIndex >= 9) break;
  }
  Step([] { SetPic_EditP(false, false); });
  Step([] { RefreshAllControls(false); });
  StripFlags().DropOpenOn = false;
}

// ---- the toggles ----

void ImagePriview_Click() {
  // XOR toggles between 0 and 1. Face 15 shows "on" and face 16 shows "off".
  StripFlags().CheckPreview ^= 1;
  CheckPreview_Click();
  StripFlags().ImagePriviewFace = StripFlags().CheckPreview == 1 ? 15 : 16;
  Changed();
}

void CheckPreview_Click() {
  // Turning the preview off while the effects dialog is hidden shows the current slot in the
  // preview once more and gives the focus back to the main window.
  if (StripFlags().CheckPreview == 0 && !EffectsDialogVisible()) {
    CanvasFlags().LastPreviewedSlot = W().CurIndex;
    Step([] { UpdatePreview(true, false); });
    Step([] { StripHooks().FocusMainWindow(); });
  }
}

void ImageColorPicker_Click() {
  StripFlags().CheckColorPicker ^= 1;
  CheckColorPicker_Click();
  StripFlags().ImageColorPickerFace = StripFlags().CheckColorPicker == 1 ? 13 : 14;
  Changed();
}

void CheckColorPicker_Click() { SetColorPicker(); }

void SetColorPicker() {
  StripFlags().PickerPointer = StripFlags().CheckColorPicker == 1;
  Changed();
}

void SetCheckPreviewValue(bool on) {
  const int16_t v = on ? 1 : 0;
  // Setting the value a toggle already has returns at once, so its click handler does not run
  // again.
  if (StripFlags().CheckPreview == v) return;
  StripFlags().CheckPreview = v;
  StripFlags().ImagePriviewFace = on ? 15 : 16;
  CheckPreview_Click();
  Changed();
}

void SetCheckColorPickerValue(bool on) {
  const int16_t v = on ? 1 : 0;
  if (StripFlags().CheckColorPicker == v) return;
  StripFlags().CheckColorPicker = v;
  StripFlags().ImageColorPickerFace = on ? 13 : 14;
  // No Changed call follows here, because CheckColorPicker_Click ends in SetColorPicker, which
  // already calls it.
  CheckColorPicker_Click();
}

}  // namespace gly
