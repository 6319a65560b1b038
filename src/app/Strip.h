#pragma once
// The open-icon strip: the ten cells ImageIcon(0..9) of the status area and
// its two toggles, preview on hover (CheckPreview) and pick colours from
// other icons (CheckColorPicker).  A click switches slots or picks a colour,
// a double click opens a file, hovering sets the cell's tooltip and may show
// the slot in the preview window, and files dropped on a cell or on the
// canvas open into slots.  The window build forwards the cells' events here
// and shows the state kept here (toggles, faces, tooltips, pointers).
#include <QString>
#include <cstdint>
#include <functional>

#include "document/StripState.h"
#include "document/Workspace.h"

class QMimeData;

namespace gly {

// Back to the start of a run (toggles off, nothing kept).
void ResetStrip();

// The last colour pick used the right mouse button; the RGB sliders are then
// not moved to the picked colour.
inline int16_t RightButtonPick = 0;

// Procedures of other areas the strip calls.  Each has a default that does
// the least the strip needs; the window build and the areas that own them
// install the real ones (tests replace them to see what was called).
struct StripCalls {
  // ClikTool(key): the common first step of commands.  Default: a running
  // screen capture stops and a lifted block settles (SelMoving cleared).
  std::function<void(const QString&)> ClikTool;
  // The paste-size dialog is unloaded when it is shown.  Default: nothing.
  std::function<void()> UnloadPasteSizeDialog;
  // The effects dialog keeps its effect (its OK, index 0) and is unloaded;
  // only called while it is shown.  Default: nothing.
  std::function<void()> ConfirmEffectsDialog;
  // PickThumbColor(slot, button, x, y): the colour under the pointer (x, y
  // in twips on the cell) from that slot's stored pictures becomes the
  // button's colour.  Default: the program's own pick.
  std::function<void(int16_t, int16_t, float, float)> PickThumbColor;
  // The animated-cursor builder for the current slot.  Default: nothing.
  std::function<void()> CreateAnimationFromIcon;
  // File > Open with its dialog.  Default: nothing.
  std::function<void()> OpenFileDialog;
  // File > Open of one dropped file (folder with its "/", name) into the
  // current slot, without a dialog.  Default: OpenGivenFile (iconfile/HandOver.h).
  std::function<void(const QString&, const QString&)> OpenDroppedFile;
  // The window shows the toggles, faces, tooltips and cell pointers again.
  std::function<void()> StripChanged;
  // The main window takes the focus.
  std::function<void()> FocusMainWindow;
};
StripCalls& StripHooks();
void ResetStripHooks();

// ---- events of the cells (index 0..9; button 1 left, 2 right; x and y in
// twips on the cell) ----
void ImageIcon_MouseDown(int16_t index, int16_t button, int16_t shift, float x, float y);
void ImageIcon_DblClick(int16_t index);
void ImageIcon_MouseMove(int16_t index, int16_t button, int16_t shift, float x, float y);
void ImageIcon_MouseUp(int16_t index, int16_t button, int16_t shift, float x, float y);
// The effect offered while something is dragged over a cell: copy (1) when
// it carries files, else none (0).
int ImageIcon_OLEDragOver(const QMimeData* data, int effect);

// Opens the icon files of a drop: source "ImageIcon" (a cell; index is the
// cell) or "Pic_Edit" (the canvas; index not used).  Only .ico, .cur and
// .ani files are taken (in any case); a drop on a cell opens them into the
// cell's slot and the slots after it up to slot 9, a drop on the canvas
// opens the first into the current slot.  Each target slot is made current
// through the slot switch before its file opens.
void OleGrag(int16_t index, const QString& source, const QMimeData* data);

// ---- the toggles ----
void ImagePriview_Click();
void CheckPreview_Click();
void ImageColorPicker_Click();
void CheckColorPicker_Click();
void SetColorPicker();
// A toggle's check box changed its value (by the user or by code): the value
// is kept and its click handler runs.
void SetCheckPreviewValue(bool on);
void SetCheckColorPickerValue(bool on);

}  // namespace gly
