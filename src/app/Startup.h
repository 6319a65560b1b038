#pragma once
// The program's start: the entry checks (Main), the main window's load
// (Form_Load) in its fixed order, the file named on the command line
// (UseCommand) and the names of the drawing tools (SetDrawToolTip).
//
// Form_Load is the window's load as logic: the steps that only a window can
// do (the splash window, showing and maximising the window, its option
// buttons) go through StartWindow; without them the load runs headless.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

#include "document/Checked.h"
#include "commands/ToolPalette.h"

namespace gly {

inline const QString kEgaMessage = QStringLiteral("Glyphora requires EGA or Better.");
inline const QString kResolutionQuestion =
    QStringLiteral("The required resolution is above 640x480, continue anyway?");
// The advice for a display that is not at 96 DPI (15 twips per pixel).
QString DpiAdvice();

// The program's arguments as given (quotes are not removed).
inline QStringList CommandLine;
// The existing files the arguments name, as absolute paths in their order.
// When no argument names one, the arguments joined by blanks may (a name
// with blanks given without quotes).
QStringList CommandLineFiles(const QStringList& args);
// The screen's twips per pixel, horizontally and vertically.
inline int16_t TppX = 15;
inline int16_t TppY = 15;

enum class MainResult {
  ScreenTooSmall,  // below 7000 twips high: "Glyphora requires EGA or Better."
  NoWindow,        // the command line begins with "V" or "v" and names no file
  WindowShown,     // the main window was loaded and shown
};
// The program's entry: the screen check, then showEditor loads and shows the
// main window, unless the command line names no existing file and begins
// with "V" or "v" (a file such as vacation.ico opens).
MainResult Main(const QStringList& args, const std::function<void()>& showEditor);

// What the load asks of the window itself.  Each may be left empty.
struct StartWindow {
  std::function<void()> Hide;                   // the window stays hidden while it loads
  std::function<void()> ShowSplash;             // GlyphoraSplash loaded, shown with the hourglass
  std::function<void()> SplashPointerDefault;   // the splash window's pointer back to normal
  std::function<void(int)> SelectPaletteOption; // OptionPalSel(n) selected
  std::function<void()> Maximise;
  std::function<void()> Show;
  std::function<void()> PlaceSplash;            // left of the screen's centre, to the front
  std::function<void()> UnloadSplash;
  // The window's outer place and size in twips (a screen exactly 7000 twips high).
  std::function<void(double left, double top, double width, double height)> PlaceWindow;
  // The pointers of the clickable pictures (InitEditorControls).
  std::function<void()> InitControls;
};

enum class LoadResult {
  Ready,       // the program waits for events
  EndProgram,  // the program ends at once (a second copy, the resolution refused, an exit under way)
};
// The main window's load, in its fixed order.  A step that fails is skipped
// and the next one runs.
LoadResult Form_Load(const StartWindow& window);

// Opens the file when the path is not empty and names an existing file
// (into the first unchanged untitled slot); otherwise nothing, no message.
void UseCommand(const QString& path);
// Fills DrawToolNames.
void SetDrawToolTip();

}  // namespace gly
