#pragma once
// The real main window for the tests that drive commands through it: a new
// process's start (the settings-related state reset, fresh controls) and the
// window's own load, offscreen on a 1280 x 1024 screen.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QTimer>
#include <memory>

#include "Outside.h"
#include "ProgramRun.h"
#include "canvas/Preview.h"
#include "document/EditorControls.h"
#include "app/ScreenScaling.h"
#include "app/Startup.h"
#include "app/ViewBackground.h"
#include "app/forms/Editor.h"
#include "app/Strip.h"
#include "canvas/CanvasMouse.h"
#include "canvas/CanvasView.h"
#include "canvas/ClipboardExchange.h"
#include "canvas/SelectionRect.h"
#include "canvas/Shapes.h"
#include "colour/FavouriteColours.h"
#include "iconfile/IconWriter.h"
#include "platform/Dialogs.h"
#include "platform/Prompter.h"
#include "platform/ScreenMetrics.h"

namespace gly::test {

// The events of a main window's first show: its first paint, then the
// preview window, which loads once the main window has painted.  A window
// that is not shown never paints, and its preview never loads.
inline void SettleFirstShow(const QWidget& mainWindow) {
  EXPECT_TRUE(TurnUntil([&] {
    return PreviewWindowState().Loaded || Exiting || !mainWindow.isVisible() || mainWindow.isMinimized();
  })) << "the preview never loaded after the main window's first show";
  // What the preview's show left (the platform's activation of it).
  QApplication::processEvents();
}

// The window's controls as a new process has them: the control model, the
// favourite colours' strip (built with the control model's box, and built
// again only when not built yet), the canvas, the view and the preview (not
// loaded yet); the open-icon strip's toggles (picking colours off), no press,
// drag or marquee on the canvas, and no copy of the program's own on the
// clipboard's side.
inline void ResetWindowControls() {
  ResetEditorControls();
  ResetFavouriteColours();
  ResetCanvasState();
  ResetViewSettings();
  ResetPreviewWindow();
  ResetStrip();
  ResetCanvasMouse();
  ResetSelectionDrag();
  ResetShapeDrag();
  ResetClipboardExchange();
}

// Loads the main window (on a 1280 x 1024 screen at 96 DPI unless told
// otherwise); nullptr when its load ends the program.  Install the scripted
// Prompter and Dialogs first: the load may ask.  settle: the events the load
// left (the window's first paint among them) are handled before it returns.
// commandLine: the program's arguments (the files the start opens).
inline std::unique_ptr<Editor> LoadMainWindow(ScreenMetrics screen = ScreenMetrics{1280, 1024, 15, 15},
                                              bool settle = true, const QStringList& commandLine = {}) {
  ResetProgramState();
  ResetWindowControls();
  StartRun();
  CommandLine = commandLine;
  ScreenMetrics::Inject(screen);
  auto editor = std::make_unique<Editor>();
  const bool ready = editor->Form_Load();
  CommandLine.clear();
  if (!ready) return nullptr;
  if (settle) SettleFirstShow(*editor);
  return editor;
}

// The main window of a new run without its load: the control model, canvas,
// view and screen-scaled controls at their start, shown maximised.
inline std::unique_ptr<Editor> ShowFreshMainWindow() {
  ResetWindowControls();
  ResetScaledControls();
  StartRun();
  auto editor = std::make_unique<Editor>();
  editor->resize(1100, 860);
  editor->showMaximized();
  SettleFirstShow(*editor);
  return editor;
}

// The end of the program that File > Exit asks the event loop for: a test
// runs no loop, and the request would end the next modal window's own loop
// at once.  A loop run here takes it and leaves none behind.
inline void ForgetEndOfProgram() {
  QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
  QCoreApplication::exec();
}

// Ends what LoadMainWindow started: the window is gone, and nobody listens
// on its socket, as after the program's end.
inline void EndMainWindow(std::unique_ptr<Editor>& editor) {
  editor.reset();
  ScreenMetrics::Inject(std::nullopt);
  CloseIconFileList();
  StopListening();
}

// A side x side opaque icon of one colour, true-colour or (bitCount 32)
// with an alpha channel, written to Home()/name by the program's own
// writer.  It uses the slots: write before a run starts.
inline QString WriteOneColourIcon(const QString& name, Rgb colour, int side = 32, int16_t bitCount = 24) {
  StartRun();
  Workspace& w = W();
  w.Icon().Width = w.Icon().Height = static_cast<int16_t>(side);
  w.Icon().BitCount = bitCount;
  w.Pic_Image = Picture(side, side, colour);
  w.Pic_Mask = Picture(side, side, RGB(0, 0, 0));
  w.Pic_TempXP = Picture(side, side, RGB(0, 0, 0));
  const QString path = Home() + "/" + name;
  EXPECT_TRUE(SaveIconFile(path));
  return path;
}

// A pixel as Pillow (or another reader) reads the icon file: RRGGBBAA in
// hexadecimal.
inline QString PillowPixel(const QString& path, int x, int y, const QString& reader = QStringLiteral("pillow")) {
  QString out;
  if (RunReadImage(reader, path, &out) != 0) return QStringLiteral("unreadable");
  const QStringList rows = out.split('\n');
  if (y + 1 >= rows.size()) return QStringLiteral("too small");
  return rows[y + 1].split(' ').value(x);
}

// An opaque colour as PillowPixel gives it.
inline QString Hex(Rgb c) {
  return QStringLiteral("%1%2%3ff")
      .arg(RedOf(c), 2, 16, QChar('0'))
      .arg(GreenOf(c), 2, 16, QChar('0'))
      .arg(BlueOf(c), 2, 16, QChar('0'));
}

// The current slot saved to Home()/name by the program's own writer and
// read back by Pillow: "RRGGBBAA" per pixel, row by row (empty when the
// reader refused; the failure is recorded).
inline QStringList SavedPixelsByPillow(const QString& name) {
  const QString path = Home() + "/" + name;
  EXPECT_TRUE(SaveIconFile(path));
  QString out;
  EXPECT_EQ(RunReadImage(QStringLiteral("pillow"), path, &out), 0) << out.toStdString();
  QStringList rows = out.split('\n', Qt::SkipEmptyParts);
  if (!rows.isEmpty()) rows.removeFirst();
  QStringList pixels;
  for (const QString& row : rows) pixels += row.split(' ');
  return pixels;
}

// Runs of the real main window with the scripted prompter and dialogs, the
// File menu driven through its own actions.
class MainWindowRuns : public testing::Test {
 protected:
  void TearDown() override {
    if (editor_) EndMainWindow(editor_);
  }
  // A new run (what the prompter showed before is forgotten), started with
  // the files of commandLine.
  void Start(const QStringList& commandLine = {}) {
    prompter_.shown.clear();
    editor_ = LoadMainWindow(ScreenMetrics{1280, 1024, 15, 15}, true, commandLine);
    ASSERT_TRUE(editor_);
  }
  void File(int item) {
    editor_->Action(QStringLiteral("Menu_FileSelection"), item)->trigger();
    QApplication::processEvents();
  }
  // File > Open with the Open dialog given `path`.
  void Open(const QString& path) {
    dialogs_.files.push_back(FileDialogResult{path, 1});
    File(1);
  }

  ScriptedPrompter prompter_;
  PrompterScope prompterScope_{prompter_};
  ScriptedDialogs dialogs_;
  DialogsScope dialogsScope_{dialogs_};
  std::unique_ptr<Editor> editor_;
};

}  // namespace gly::test
