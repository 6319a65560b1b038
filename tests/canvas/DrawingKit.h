#pragma once
// A fresh run for the drawing tests: one icon of a chosen size, depth and
// zoom, fully transparent, the settings file open (so undo levels are
// written), every canvas, tool and colour state at its start.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "document/EditorControls.h"
#include "document/SettingsFile.h"
#include "document/Undo.h"
#include "app/ViewBackground.h"
#include "document/Workspace.h"
#include "canvas/CanvasMouse.h"
#include "canvas/CanvasRedrawCalls.h"
#include "canvas/CanvasView.h"
#include "canvas/FloatingBlock.h"
#include "canvas/FloatingBlockFlags.h"
#include "canvas/Freehand.h"
#include "canvas/PreviewVisible.h"
#include "canvas/SelectionRect.h"
#include "canvas/Shapes.h"
#include "canvas/StatusReadouts.h"
#include "canvas/ToolModel.h"
#include "colour/Alpha.h"
#include "colour/ColourRun.h"
#include "colour/MouseColours.h"
#include "colour/ShellServices.h"
#include "effects/EffectsState.h"
#include "effects/HammerAt.h"
#include "gradient/GradientColor.h"
#include "gradient/TextGradient.h"
#include "canvas/TextPlacement.h"
#include "iconfile/IconWriter.h"

namespace gly::test {

constexpr Rgb kBlack = RGB(0, 0, 0);
constexpr Rgb kWhite = RGB(255, 255, 255);
constexpr Rgb kRed = RGB(255, 0, 0);
constexpr Rgb kGreen = RGB(0, 160, 0);
constexpr Rgb kBlue = RGB(0, 0, 255);

inline void ResetDrawingState() {
  ResetEditorControls();
  ResetCanvasState();
  ResetViewSettings();
  ResetCanvasMouse();
  ResetToolModel();
  ResetOneStepCommands();
  ResetColourState();
  ResetStatusReadouts();
  ResetSelectionDrag();
  ResetShapeDrag();
  BucketGradient().FillOn = 0;
  BucketGradient().Direction = 0;
  ResetPreviewWindowState();
  ResetShellServices();
  SetSpraySeedSource(nullptr);
  HammerStroke() = nullptr;
  HammerRadius() = 0;
  // The gradient record as a new settings file holds it.
  GradientColor() = GradientColorRecord{};
  GradientColor().Colors[1] = kWhite;
  GradientColor().ColorUsed[0] = GradientColor().ColorUsed[1] = -1;
  GradientColor().FillArea = 50;
  GradientColor().Style = 21;
  GradientColor().DrawSelected = -1;
  Dialog2() = EffectsDialogState{};
  SelectAllOn = 0;
  TextBlockState = 0;
  ClipPasteOn() = 0;
  PaletteFullPending() = 0;
  PasteFollowsPointer() = 0;
  MoveCarriesAlpha() = 0;
  ResetTextPlacement();
  ResetTextGradientColor();
  TextGradientColor().GradientOn = 0;
}

// A fresh run with the current slot a transparent icon of w x h at `bits`
// bits per pixel, shown at `zoom`.
inline void StartDrawingRun(int w, int h, int bits, int zoom) {
  CloseIconFileList();
  ResetDrawingState();
  StartRun();
  OpenIconFileList();
  Workspace& ws = W();
  ws.Icon().Width = static_cast<int16_t>(w);
  ws.Icon().Height = static_cast<int16_t>(h);
  ws.Icon().BitCount = static_cast<int16_t>(bits);
  const int side = std::max(w, h);
  Ctl().PictureEdit00.Width = side * zoom + 100;
  Ctl().PictureEdit00.Height = side * zoom + 100;
  Ctl().Slider_Zoom.Max = side * zoom;
  Ctl().Slider_Zoom.Value = side * zoom;
  SetPicSize(QStringLiteral("3"));
  SetXpCopySize();
  StoreWorkPictures(QStringLiteral("Pic_Icons"));
  RefreshEditArea(true);
}

// Writes a 24 x 24 32-bit icon, fully transparent, to `path` (a fresh run
// first).
inline void WriteEmptyIcon(const QString& path) {
  StartRun();
  Workspace& w = W();
  w.Icon().Width = w.Icon().Height = 24;
  w.Icon().BitCount = 32;
  w.Pic_Image = Picture(24, 24, kBlack);
  w.Pic_Mask = Picture(24, 24, kWhite);
  w.Pic_TempXP = Picture(24, 24, kWhite);
  SyncXpCopy(2);
  ASSERT_TRUE(SaveIconFile(path));
}

// Icon pixel (x, y): opaque in the colour, transparent (kNoColour), or
// inverted (white image and mask).
inline void PutPixel(int x, int y, Rgb c, bool inverted = false) {
  Workspace& w = W();
  w.Pic_Image.SetPixel(x, y, inverted ? kWhite : c == kNoColour ? kBlack : c);
  w.Pic_Mask.SetPixel(x, y, inverted || c == kNoColour ? kWhite : kBlack);
}
inline bool Transparent(int x, int y) {
  return W().Pic_Image.Point(x, y) == kBlack && W().Pic_Mask.Point(x, y) == kWhite;
}
inline bool Opaque(int x, int y, Rgb c) {
  return W().Pic_Image.Point(x, y) == c && W().Pic_Mask.Point(x, y) == kBlack;
}
// The stores take the working pictures (what a finished edit leaves).
inline void KeepPictures() { StoreWorkPictures(QStringLiteral("Pic_Icons")); }

// The canvas position of the centre of icon pixel (x, y).
inline double At(int v) { return v * W().ZoomFactor + W().ZoomFactor / 2.0; }

// A click (press and release at one place) and a stroke through points.
inline void Click(int16_t button, int x, int y, int16_t shift = 0) {
  Pic_Edit_MouseDown(button, shift, At(x), At(y));
  Pic_Edit_MouseUp(button, shift, At(x), At(y));
}

// The canvas position of grid line v (the edge of icon pixel v).
inline double GridLine(int v) { return v * W().ZoomFactor; }
// A Selection-tool drag over the icon pixels (x1, y1) up to (x2, y2).
inline void SelectPixels(int x1, int y1, int x2, int y2) {
  ToolClick(kToolSelection);
  Pic_Edit_MouseDown(1, 0, GridLine(x1), GridLine(y1));
  Pic_Edit_MouseMove(1, 0, GridLine(x2), GridLine(y2));
  Pic_Edit_MouseUp(1, 0, GridLine(x2), GridLine(y2));
}

inline int Level() { return UndoState[W().CurIndex].CurLevel; }

// The number of pixels that are not transparent.
inline int DrawnPixels() {
  int n = 0;
  const Workspace& w = W();
  for (int y = 0; y < w.Icon().Height; ++y)
    for (int x = 0; x < w.Icon().Width; ++x) n += Transparent(x, y) ? 0 : 1;
  return n;
}

}  // namespace gly::test
