#pragma once
// The real-size preview window Dialog1 as the procedures keep it: its place
// and size (twips), its title, and the places of its pictures and labels
// (the window's pixels).  UpdatePreview (canvas/CanvasView.h) lays it out and
// composes Picture1 (PreviewPicture1, canvas/CanvasRedrawCalls.h); the
// window build shows what is held here.
#include <QImage>
#include <QPoint>
#include <QString>
#include <functional>

#include "platform/ScreenMetrics.h"

namespace gly {

struct PreviewWindow {
  bool Loaded = false;
  bool Visible = false;
  QString Caption = QStringLiteral("32 x 32");  // the design title
  // The window's outer place and size, in twips.
  int Left = 0, Top = 0;
  int Width = 1875, Height = 1380;
  // Picture1: its place and its outer size (icon + its border), pixels.
  int Picture1Left = 42, Picture1Top = 8;
  int Picture1Width = 34, Picture1Height = 34;
  bool Picture1Visible = true;
  // Picture0: hidden, given Picture1's top and size; beside the effects
  // dialog it shows the icon before the effect.
  int Picture0Left = 42, Picture0Top = 8, Picture0Width = 34, Picture0Height = 34;
  bool Picture0Visible = false;
  QImage Picture0Image;
  // Label1(0) "Original" (hidden) and Label1(1) "Preview" under Picture1.
  bool Label0Visible = false;
  int Label0Left = 40, Label0Top = 47;
  int Label0Width = 38;  // the label's own width; the window build sets it
  int Label1Left = 40, Label1Top = 47;
  int Label1Width = 38;  // the label's own width; the window build sets it
  bool Label1Visible = true;
  // The window was placed once; from then on it stays where the user puts it.
  bool PreviewPlaced = false;
  // The window was laid out once (its first layout sizes it whatever the icon).
  bool LaidOut = false;
};

PreviewWindow& PreviewWindowState();
// Back to the design state (a new run, and every test).
void ResetPreviewWindow();

// Set by the strip's hover just before it asks for a hover preview; the
// preview then shows the hovered slot (LastPreviewedSlot) through the store
// element 10.  Cleared at the end of every UpdatePreview.
inline bool HoverPreviewPending = false;

// What the preview asks of others.
struct PreviewCalls {
  // The window shows the state again (title, place, pictures, labels).
  std::function<void()> WindowChanged;
  // The effects dialog is closed (unloaded) when the window is laid out
  // while it is shown.
  std::function<void()> UnloadEffectsDialog;
};
PreviewCalls& PreviewHooks();
void ResetPreviewHooks();

// The window's title for an icon: Str(W) & " x" & Str(H), " 16 x 16".
QString PreviewCaption(int width, int height);

// Dialog1's load: unless the program is exiting, the preview is laid out and
// filled and the window shown.
void Dialog1_Load();
// Dialog1's unload (the user closed it): unless the program is exiting, a
// running screen capture stops, and File > New rebuilds the slot at its own
// size and depth without the new-icon dialog (not for an unchanged
// "Untitled" slot, nor while an import runs).
void Dialog1_Unload();

// Where the preview window goes after a refused or kept close, in twips:
// 80 pixels below the screen's top, 145 pixels plus its own width left of
// the screen's right edge.
QPoint PreviewHomePosition(const ScreenMetrics& screen, int previewWidthTwips);
// A window laid out anew (it grows with the icon, or turns into the effects
// dialog's before-and-after view) stays on the screen: its right edge no
// further right than at its home place, which keeps it clear of the strip
// and the size and depth lists of a maximised main window, and its bottom
// above the screen's bottom, as far as the screen is large enough.
void KeepPreviewOnScreen(PreviewWindow& d, const ScreenMetrics& screen);
// The closing tail of a kept program: the preview, unloaded by the close,
// is loaded again at its home place (the window's numbers say where, and
// the window follows them as it shows).
void LoadPreviewAtHome();

}  // namespace gly
