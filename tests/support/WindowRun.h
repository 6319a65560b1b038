#pragma once
// The real main window for the tests that drive commands through it: a new
// process's start (the settings-related state reset, fresh controls) and the
// window's own load, offscreen on a 1280 x 1024 screen.
#include <QApplication>
#include <QTimer>
#include <memory>

#include "ProgramRun.h"
#include "document/EditorControls.h"
#include "app/ScreenScaling.h"
#include "app/Startup.h"
#include "app/ViewBackground.h"
#include "app/forms/Editor.h"
#include "canvas/CanvasView.h"
#include "platform/ScreenMetrics.h"

namespace gly::test {

// Loads the main window; nullptr when its load ends the program.  Install
// the scripted Prompter and Dialogs first: the load may ask.
inline std::unique_ptr<Editor> LoadMainWindow() {
  ResetProgramState();
  ResetEditorControls();
  ResetCanvasState();
  ResetViewSettings();
  StartRun();
  CommandLine.clear();
  ScreenMetrics::Inject(ScreenMetrics{1280, 1024, 15, 15});
  auto editor = std::make_unique<Editor>();
  if (!editor->Form_Load()) return nullptr;
  QApplication::processEvents();
  return editor;
}

// The main window of a new run without its load: the control model, canvas,
// view and screen-scaled controls at their start, shown maximised.
inline std::unique_ptr<Editor> ShowFreshMainWindow() {
  ResetEditorControls();
  ResetCanvasState();
  ResetViewSettings();
  ResetScaledControls();
  StartRun();
  auto editor = std::make_unique<Editor>();
  editor->resize(1100, 860);
  editor->showMaximized();
  QApplication::processEvents();
  return editor;
}

// The end of the program that File > Exit asks the event loop for: a test
// runs no loop, and the request would end the next modal window's own loop
// at once.  A loop run here takes it and leaves none behind.
inline void ForgetEndOfProgram() {
  QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
  QCoreApplication::exec();
}

// Ends what LoadMainWindow started.
inline void EndMainWindow(std::unique_ptr<Editor>& editor) {
  editor.reset();
  ScreenMetrics::Inject(std::nullopt);
  CloseIconFileList();
}

}  // namespace gly::test
