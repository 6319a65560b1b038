#pragma once
// The zoomed canvas: the zoom rule, the sizes of the working pictures, the
// composition of the canvas (pattern, mask with AND, image with XOR, grid)
// in the back buffer Pic_TranTemp and its copy onto Pic_Edit, the canvas
// frame and the strip's frames, and the viewport's own events.
#include <QString>
#include <optional>
#include <tuple>

namespace gly {

// Sizes every working picture to the current slot's icon size and clears it
// ("1" and "3" first recompute the zoom; "2" and "3" size and centre the canvas).
void SetPicSize(const QString& mode);

}  // namespace gly

namespace gly {

// Recomposes the zoomed canvas (pattern, mask AND, image XOR, grid) into the
// back buffer and onto Pic_Edit.  rebuild: rebuild the pattern first.
void RefreshEditArea(bool rebuild);
// Recomposes only the zoomed blocks of the icon pixels x1..x2, y1..y2
// (corners in any order, clipped to the icon): the pixels a full redraw gives
// there, at the cost of the region.  A changed canvas size or slot redraws
// everything.
void RefreshEditRegion(int x1, int y1, int x2, int y2);
// RefreshEditArea(False).
void DrawEditAreaNow();
// Composes the canvas blocks of icon pixels x1..x2, y1..y2 (clipped to the
// icon) from the working pictures, grid included, and copies them onto
// Pic_Edit, also while a block floats (its drawing).  A canvas of another
// size than the icon's is composed whole.
void ComposeCanvasNow(int x1, int y1, int x2, int y2);
// Recomputes the zoom for the icon's size.
void SetZoom();
// Gives Pic_TempXP and Imag_XpCopy the icon size.
void SetXpCopySize();
// Redraws the scratch thumbnail Pic_Icons (mask AND, image XOR).
void UpdateIconThumb();
// Redraws the real-size preview window.
void UpdatePreview(bool place, bool hovered);
// Recomputes the canvas frame and redraws it with the canvas.
void RedrawEditFrame();
// Raised frames around the previous and the current strip cell.
void DrawIconSelectFrame();
// Redraws the whole icon on the canvas and its thumbnail.
void RedrawWholeIcon();
// A 32-bit slot shown in its alpha or composite view goes back to the
// colour channel and is redrawn; otherwise nothing.
void ShowColourChannel();

// The canvas's paint: the canvas composed again, its frame and marquee.
void Pic_Edit_Paint();
// Runs the canvas's paint when its picture was dropped since.
void PaintCanvasIfStale();
// The canvas pointer for a position in canvas pixels: size-all inside an
// active selection's marquee, else the current tool's pointer.
void SetCanvasPointer(double x, double y);
// Drops the selection and redraws when either flag or a selection is set.
void ResetSelection(bool forceA, bool forceB);

// Gives the canvas (the control and its picture) a new size; its picture is
// dropped and composed again at its next paint.
void SizeCanvas(int width, int height);
// Moves the canvas inside the viewport.
void PlaceCanvas(double left, double top);

// Events of the viewport around the canvas: button 1 left, 2 right.
void PictureEdit00_MouseDown(int button, int shift, double x, double y);
void PictureEdit00_MouseMove(int button, int shift, double x, double y);
void PictureEdit00_Paint();

// The canvas's own state between calls.
struct CanvasState {
  struct PatternKey {
    int Width = -1, Height = -1, Zoom = 0;
    int Dot = 0;
    bool operator==(const PatternKey&) const = default;
  };
  std::optional<std::tuple<int, int, int>> LastDrawn;  // canvas width, height and slot of the last redraw
  PatternKey Pattern;                                  // what Pic_Grid holds
  bool PaintRebuild = false;
  bool FrameDrawing = false;
  bool FrameRedrawPending = false;
  std::optional<int> LastPreviewedSlot;
  int LastBoxedSlot = 0;  // the strip cell boxed last
  int ZoomX = 0, ZoomY = 0;
  // While the program starts with its window hidden, the canvas and its
  // pattern are not composed: the start changes zoom, size and slot several
  // times over, and the window composes the canvas whole as it shows.
  bool ComposeAtShow = false;
};
CanvasState& CanvasFlags();
void ResetCanvasState();

}  // namespace gly
