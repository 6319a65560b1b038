#pragma once
// The icon the drawing benchmarks work on: a fresh run whose current slot
// is an empty side x side icon of `bits` bits per pixel, shown at `zoom`;
// with `undoStore` the settings file is open, so that undo levels are
// written.
#include "document/EditorControls.h"
#include "document/SettingsFile.h"
#include "document/Undo.h"
#include "document/Workspace.h"
#include "canvas/CanvasMouse.h"
#include "canvas/CanvasView.h"
#include "canvas/ToolModel.h"
#include "colour/Palettes.h"
#include "platform/AppFolder.h"

namespace gly {

inline void MakeBenchIcon(int side, int bits, int zoom, bool undoStore) {
  CloseIconFileList();
  ResetEditorControls();
  ResetCanvasState();
  ResetCanvasMouse();
  ResetToolModel();
  ResetWorkspace();
  ResetUndoStore();
  AppFolder();
  InitSlots();
  InitDefaultPalettes();
  if (undoStore) OpenIconFileList();
  Workspace& w = W();
  w.Icon().Width = w.Icon().Height = static_cast<int16_t>(side);
  w.Icon().BitCount = static_cast<int16_t>(bits);
  Ctl().PictureEdit00.Width = side * zoom + 100;
  Ctl().PictureEdit00.Height = side * zoom + 100;
  Ctl().Slider_Zoom.Max = side * zoom;
  Ctl().Slider_Zoom.Value = side * zoom;
  SetPicSize(QStringLiteral("3"));
  SetXpCopySize();
}

}  // namespace gly
