/*
 * Composes the zoomed canvas from the icon's mask and image into the back buffer Pic_TranTemp,
 * copies the composed rows onto Pic_Edit, and keeps zoom, picture sizes and the viewport's events
 * in step. The file-scope CanvasState carries what lasts between calls: the canvas size and slot
 * last drawn, the key of the pattern in Pic_Grid, pending frame redraws and the strip cell boxed
 * last. SetPicSize sizes the working pictures, recomputing the zoom through SetZoom when asked,
 * before RefreshEditArea, RefreshEditRegion or ComposeCanvasNow compose. The region path falls
 * back to a full redraw whenever the recorded size or slot no longer matches. Each compose entry
 * first asks ComposeWaits, which only marks the canvas stale while the window is hidden or held.
 */
#include "canvas/CanvasView.h"

#include "canvas/CanvasRedrawCalls.h"

#include <algorithm>

#include "document/DocumentCalls.h"
#include "document/RunFlags.h"
#include "document/EditorControls.h"
#include "document/Workspace.h"
#include "document/WindowHold.h"
#include "canvas/Zoom.h"
#include "canvas/Capture.h"
#include "canvas/FloatingBlock.h"
#include "canvas/Frame.h"
#include "canvas/Grid.h"
#include "canvas/ToolPointer.h"
#include "colour/Alpha.h"
#include "document/EditMenuState.h"
#include "document/ToolsMenuState.h"
#include "effects/EffectState.h"
#include "platform/Numbers.h"

namespace gly {

namespace {

// Shared by every function here; ResetCanvasState puts back its defaults.
CanvasState g_state;

// The canvas waits for the window to show, or for a hold on the window to
// end (the working pictures hold another slot's): it is only marked stale.
bool ComposeWaits() {
  // True means skip composing: CanvasStale then makes Pic_Edit_Paint, through PaintCanvasIfStale,
  // compose the canvas later.
  if (!g_state.ComposeAtShow && !WindowHeld()) return false;
  Ctl().CanvasStale = true;
  return true;
}

// Every composed pixel is ORed with kOpaque, so its alpha byte is FF whatever the AND and XOR left
// there.
constexpr uint32_t kOpaque = 0xFF000000u;
constexpr uint32_t kWhitePixel = 0xFFFFFFFFu;

// Composes the zoomed blocks of icon columns x1..x2 and rows y1..y2 into the
// back buffer Pic_TranTemp: the pattern (Pic_Grid; white where it has no
// pixels or while NoGridView is set), then the mask with AND and the image
// with XOR, each icon pixel a ZoomFactor x ZoomFactor block.  With finish,
// each row then gets its grid and goes onto the canvas while it is still in
// the cache, and the window is told once.
void ComposeBlocks(int x1, int y1, int x2, int y2, bool finish) {
  Workspace& w = W();
  const int z = w.ZoomFactor;
  // A zero or negative zoom gives empty blocks: nothing to compose.
  if (z <= 0) return;
  Picture& t = w.Pic_TranTemp;
  const Picture& g = w.Pic_Grid;
  const Picture& mask = w.Pic_Mask;
  const Picture& img = w.Pic_Image;
  Picture& edit = w.Pic_Edit;
  // Without a pattern each block starts from white instead of Pic_Grid's pixels.
  const bool pattern = !w.NoGridView && !g.IsEmpty();
  const int tw = t.Width(), th = t.Height();
  const int mw = mask.Width(), mh = mask.Height(), iw = img.Width(), ih = img.Height();
  const int ew = edit.Width(), eh = edit.Height(), gh = g.Height(), gwid = g.Width();
  // Rows of a pattern that DrawGridPicture built are plain but for the dot
  // rows; those need not be read.
  const CanvasState::PatternKey& key = g_state.Pattern;
  // A matching key means Pic_Grid rows are plain kPatternColour except, when Dot is set, the
  // middle row of each block (r == z / 2); plain rows are filled without reading Pic_Grid.
  const bool known = key.Width == g.Width() && key.Height == g.Height() && key.Zoom == z;
  const uint32_t plain = ToQRgb(kPatternColour);
  // The canvas columns covered, clipped to the buffer: with x1 = 2, x2 = 4, z = 8 and a 256-wide
  // buffer, cx0 = 16 and cx1 = 40; they bound the grid row, the copy and the change notice.
  const int cx0 = std::min(x1 * z, tw), cx1 = std::min((x2 + 1) * z, tw);
  const GridSpec grid = finish ? CurrentGrid() : GridSpec{};
  for (int iy = y1; iy <= y2; ++iy) {
    // Rows past the mask or image take the defaults below: a white mask keeps the pattern and an
    // image of kOpaque changes only the alpha, which is forced opaque anyway.
    const uint32_t* mrow = iy < mh ? mask.Row(iy) : nullptr;
    const uint32_t* irow = iy < ih ? img.Row(iy) : nullptr;
    for (int r = 0; r < z; ++r) {
      const int y = iy * z + r;
      if (y >= th) break;
      uint32_t* out = t.Row(y);
      const uint32_t* prow = pattern && y < gh ? g.Row(y) : nullptr;
      const int gw = prow ? gwid : 0;
      // A flat row gets one value per block, so the whole block is a single fill.
      const bool flat = !prow || (known && (key.Dot == kNoColour || r != z / 2));
      const uint32_t p = prow ? plain : kWhitePixel;
      for (int ix = x1; ix <= x2; ++ix) {
        const int bx0 = ix * z;
        if (bx0 >= tw) break;
        const int bx1 = std::min(bx0 + z, tw);
        const uint32_t mk = mrow && ix < mw ? mrow[ix] : kWhitePixel;
        const uint32_t ik = irow && ix < iw ? irow[ix] : kOpaque;
        int x = bx0;
        // pe ends the span of the block that the pattern row covers: with bx0 = 16, bx1 = 24 and a
        // pattern 20 wide, pe = 20 and columns 20 to 23 are composed on white.
        const int pe = std::min(bx1, std::max(gw, bx0));  // the part the pattern covers
        if (flat) {
          // (pattern AND mask) XOR image: a white mask with a black image shows the pattern, a
          // black mask shows the image's colour.
          std::fill(out + x, out + pe, ((p & mk) ^ ik) | kOpaque);
          x = pe;
        } else {
          for (; x < pe; ++x) out[x] = ((prow[x] & mk) ^ ik) | kOpaque;
        }
        if (x < bx1) std::fill(out + x, out + bx1, ((kWhitePixel & mk) ^ ik) | kOpaque);
      }
      // Without finish (a floating block draws the canvas itself) only the back buffer changes: no
      // grid, no copy, no notice.
      if (!finish) continue;
      DrawGridRow(out, y, cx0, cx1, grid);
      // The copy is clipped to Pic_Edit, whose size can differ from the buffer's.
      if (y < eh && cx0 < ew) std::copy(out + cx0, out + std::min(cx1, ew), edit.Row(y) + cx0);
    }
  }
  // One notice covers the whole rectangle, in canvas pixels.
  if (finish) Hooks().CanvasChanged(cx0, y1 * z, cx1 - cx0, (y2 - y1 + 1) * z);
}

}  // namespace

CanvasState& CanvasFlags() { return g_state; }

void ResetCanvasState() { g_state = CanvasState{}; }

void SetZoom() {
  Workspace& w = W();
  EditorControls& c = Ctl();
  const int iw = w.Icon().Width, ih = w.Icon().Height;
  if (iw <= 0 || ih <= 0) return;
  // The slider is raised to at least the icon's longer side, so each axis factor v / iw is at
  // least 1; a 32x32 icon with the slider at 256 gives 8.
  if (c.Slider_Zoom.Max < std::max(iw, ih)) SetZoomSliderMax(std::max(iw, ih));
  if (c.Slider_Zoom.Value < iw) SetZoomSliderValue(iw);
  if (c.Slider_Zoom.Value < ih) SetZoomSliderValue(ih);
  const int v = c.Slider_Zoom.Value;
  g_state.ZoomX = v / iw;
  g_state.ZoomY = v / ih;
  int z = g_state.ZoomX;
  bool limited = false;
  // Zoom is capped at 50, and above 38 it drops to 38 when either zoomed side would pass 500: 16
  // wide at 40 is 640, so 38.
  if (z >= 50) {
    z = 50;
    limited = true;
  } else if (z > 38 && (iw * z > 500 || ih * z > 500)) {
    z = 38;
    limited = true;
  }
  if (limited) {
    SetToolbarButtonState(11, false);
    ViewItem(10).Enabled = false;
  }
  // The smaller axis factor wins, so a non-square icon keeps square pixels.
  if (g_state.ZoomY < z) z = g_state.ZoomY;
  z = std::max(z, 1);
  w.ZoomFactor = z;
  g_state.ZoomX = g_state.ZoomY = z;
  w.SlotZoom[w.CurIndex][0] = static_cast<int16_t>(z);
  w.SlotZoom[w.CurIndex][1] = static_cast<int16_t>(z);
  bool canIn = false, canOut = false;
  SetZoominOutButtMenu(canIn, canOut);
}

void SetPicSize(const QString& mode) {
  Workspace& w = W();
  EditorControls& c = Ctl();
  const bool sizes = mode == QLatin1String("1") || mode == QLatin1String("3");
  const bool canvas = mode == QLatin1String("2") || mode == QLatin1String("3");
  const int iw = w.Icon().Width, ih = w.Icon().Height;
  if (sizes) {
    SetZoom();
    const int z = w.ZoomFactor, wz = iw * z, hz = ih * z;
    // BackColor is set before the resize and Cls, so the cleared picture is filled with it: images
    // black, masks white, which the AND/XOR rule shows as the bare pattern.
    auto fresh = [](Picture& p, int pw, int ph, Rgb back) {
      p.BackColor = back;
      p.SetSize(pw, ph);
      p.Cls();
    };
    w.Pic_Icons.SetSize(iw, ih);
    fresh(w.Pic_Image, iw, ih, RGB(0, 0, 0));
    fresh(w.Pic_Mask, iw, ih, RGB(255, 255, 255));
    w.ImageImageTemp[w.CurIndex].SetSize(iw, ih);
    w.ImageMaskTemp[w.CurIndex].SetSize(iw, ih);
    fresh(w.Pic_TempImage, iw, ih, RGB(0, 0, 0));
    fresh(w.Pic_TempMask, iw, ih, RGB(255, 255, 255));
    fresh(w.Pic_Work, iw, ih, RGB(0, 0, 0));
    if (w.IsLoading) fresh(w.Pic_WorkMask, iw, ih, RGB(255, 255, 255));
    fresh(w.Pic_Grid, wz, hz, kPatternColour);
    // A reset key makes ComposeBlocks read pattern rows until the pattern is drawn again and its
    // key recorded.
    g_state.Pattern = {};
    fresh(w.Pic_TranTemp, wz, hz, RGB(255, 255, 255));
    fresh(w.Pic_EditTemp, wz, hz, c.ViewportBackColor);
    fresh(w.ImageUndoImage, iw, ih, RGB(0, 0, 0));
    fresh(w.ImageUndoMask, iw, ih, RGB(255, 255, 255));
    SetXpCopySize();
  }
  const int z = w.ZoomFactor, wz = iw * z, hz = ih * z;
  if (wz != 0 && hz != 0) {
    // While every slot loads, only slots 0 and 9 resize the canvas.
    const bool skip = w.LoadAllBusy && w.CurIndex != 0 && w.CurIndex != 9;
    if (!skip && canvas && (c.Pic_Edit.Width != wz || c.Pic_Edit.Height != hz)) {
      Hooks().ViewportChanged();
      c.CanvasBackColor = c.ViewportBackColor;
      SizeCanvas(wz, hz);
      // Centres the canvas in the viewport, two pixels higher: a 600-wide viewport and a 256-wide
      // canvas give a left of 172.
      PlaceCanvas(static_cast<double>(IntDiv(RoundHalfEven(c.PictureEdit00.Width) - wz, 2)),
                  static_cast<double>(IntDiv(RoundHalfEven(c.PictureEdit00.Height) - hz, 2) - 2));
      c.Pic_Edit.Visible = true;
    }
  }
  // Below two canvas pixels per icon pixel the pattern is turned off.
  w.NoGridView = c.Pic_Edit.Width < 2 * iw || c.Pic_Edit.Height < 2 * ih;
  Hooks().ControlsChanged();
}

void SetXpCopySize() {
  Workspace& w = W();
  const int iw = w.Icon().Width, ih = w.Icon().Height;
  // Icons other than 32-bit keep 1x1 black pictures and an empty second copy.
  if (w.Icon().BitCount != 32) {
    w.Pic_TempXP = Picture(1, 1, RGB(0, 0, 0));
    w.Imag_XpCopy[0] = Picture(1, 1, RGB(0, 0, 0));
    w.Imag_XpCopy[1].Clear();
    return;
  }
  // Alpha 0 everywhere (white), in the picture and both copies.
  w.Pic_TempXP = Picture(iw, ih, RGB(255, 255, 255));
  w.Imag_XpCopy[0] = w.Pic_TempXP;
  w.Imag_XpCopy[1] = w.Pic_TempXP;
}

void RefreshEditArea(bool rebuild) {
  if (ComposeWaits()) return;
  Workspace& w = W();
  const int iw = w.Icon().Width, ih = w.Icon().Height, z = w.ZoomFactor;
  const int wz = iw * z, hz = ih * z;
  const auto now = std::make_tuple(wz, hz, static_cast<int>(w.CurIndex));
  // The pattern is rebuilt when the canvas size or slot changed since the last redraw, during a
  // paint, or on request.
  if (g_state.LastDrawn != now || g_state.PaintRebuild || rebuild) DrawGridPicture();
  g_state.LastDrawn = now;
  Picture& t = w.Pic_TranTemp;
  t.BackColor = RGB(255, 255, 255);
  // A buffer of another size is replaced by a white one of the canvas size.
  if (t.Width() != wz || t.Height() != hz) t = Picture(wz, hz, RGB(255, 255, 255));
  ShowChannel(w.Icon().Channel, false);
  if (iw <= 0 || ih <= 0 || z <= 0) return;
  // A floating block shows the canvas itself: then neither grid nor copy.
  ComposeBlocks(0, 0, iw - 1, ih - 1, !w.SelMoving);
}

void RefreshEditRegion(int x1, int y1, int x2, int y2) {
  if (ComposeWaits()) return;
  Workspace& w = W();
  const int iw = w.Icon().Width, ih = w.Icon().Height, z = w.ZoomFactor;
  // Corners may come in any order; after clipping an empty range composes nothing.
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, iw - 1);
  y2 = std::min(y2, ih - 1);
  if (x1 > x2 || y1 > y2 || z <= 0) return;
  const auto now = std::make_tuple(iw * z, ih * z, static_cast<int>(w.CurIndex));
  // Blocks placed in a buffer or canvas of the wrong size would land wrongly, so any mismatch
  // redraws everything.
  if (g_state.LastDrawn != now || w.Pic_TranTemp.Width() != iw * z || w.Pic_TranTemp.Height() != ih * z ||
      w.Pic_Edit.Width() != iw * z || w.Pic_Edit.Height() != ih * z) {
    RefreshEditArea(false);
    return;
  }
  ShowChannel(w.Icon().Channel, false);
  ComposeBlocks(x1, y1, x2, y2, !w.SelMoving);
}

void DrawEditAreaNow() { RefreshEditArea(false); }

void ComposeCanvasNow(int x1, int y1, int x2, int y2) {
  if (ComposeWaits()) return;
  Workspace& w = W();
  const int iw = w.Icon().Width, ih = w.Icon().Height, z = w.ZoomFactor;
  if (iw <= 0 || ih <= 0 || z <= 0) return;
  Picture& t = w.Pic_TranTemp;
  // A new buffer is all white, so the range widens to the whole icon.
  if (t.Width() != iw * z || t.Height() != ih * z) {
    t = Picture(iw * z, ih * z, RGB(255, 255, 255));
    x1 = y1 = 0;
    x2 = iw - 1;
    y2 = ih - 1;
  }
  // Orders and clips the corners: x1 = 5, x2 = 2 becomes 2 to 5.
  x1 = std::max(std::min(x1, x2), 0);
  y1 = std::max(std::min(y1, y2), 0);
  x2 = std::min(std::max(x1, x2), iw - 1);
  y2 = std::min(std::max(y1, y2), ih - 1);
  if (x1 > x2 || y1 > y2) return;
  ComposeBlocks(x1, y1, x2, y2, true);
}

void UpdateIconThumb() {
  Workspace& w = W();
  const int iw = w.Icon().Width, ih = w.Icon().Height;
  Picture& p = w.Pic_Icons;
  p.SetSize(iw, ih);
  p.Cls();
  // The same AND/XOR rule as the canvas, at one pixel per icon pixel and without the pattern.
  BitBlt(p, 0, 0, iw, ih, w.Pic_Mask, 0, 0, SRCAND);
  BitBlt(p, 0, 0, iw, ih, w.Pic_Image, 0, 0, SRCINVERT);
}

void RedrawEditFrame() {
  Hooks().ViewportChanged();
  bool canIn = false, canOut = false;
  SetZoominOutButtMenu(canIn, canOut);
}

void DrawIconSelectFrame() {
  EditorControls& c = Ctl();
  const int cur = W().CurIndex;
  auto box = [&](int k, Rgb a, Rgb b) {
    const ControlBox& cell = c.ImageIcon[k];
    Draw3DBox(c.StatusArea, cell.Left - 3, cell.Top - 3, cell.Left + 37, cell.Top + 39, a, b, 1);
  };
  // The previous cell's frame is drawn over in grey before the current cell is framed; both
  // indexes are checked against kSlots.
  if (g_state.LastBoxedSlot >= 0 && g_state.LastBoxedSlot < kSlots)
    box(g_state.LastBoxedSlot, RGB(192, 192, 192), RGB(192, 192, 192));
  if (cur >= 0 && cur < kSlots) box(cur, kNoColour, kNoColour);
  g_state.LastBoxedSlot = cur;
}

void RedrawWholeIcon() {
  RefreshEditArea(true);
  UpdateIconThumb();
}

void ShowColourChannel() {
  IconRecord& ic = W().Icon();
  if (ic.BitCount != 32 || ic.Channel == 0) return;
  ic.Channel = 0;
  RedrawWholeIcon();
}

void Pic_Edit_Paint() {
  if (WindowHeld()) {
    Ctl().CanvasStale = true;
    return;
  }
  Ctl().CanvasStale = false;
  CheckClipboardPaste();
  if (W().PasteOn) RedrawEditFrame();
  // PaintRebuild forces RefreshEditArea to rebuild the pattern for this paint only.
  g_state.PaintRebuild = true;
  RefreshEditArea(false);
  RedrawEditFrame();
  // The marquee goes on last, over the freshly composed canvas.
  if (W().SelActive) DrawSelectionRect(false);
  g_state.PaintRebuild = false;
}

void PaintCanvasIfStale() {
  if (Ctl().CanvasStale) Pic_Edit_Paint();
}

void SetCanvasPointer(double x, double y) {
  const Workspace& w = W();
  const int pointer = Ctl().CanvasPointer, icon = CanvasMouseIcon();
  // Pointer 5 inside the active marquee, whose bounds are in canvas pixels like x and y.
  if (w.SelActive && w.MarqueeX1 <= x && x <= w.MarqueeX2 && w.MarqueeY1 <= y && y <= w.MarqueeY2)
    Ctl().CanvasPointer = 5;
  else
    SetEditorPoint();
  // Every mouse move comes here: the window hears only of a change.
  if (Ctl().CanvasPointer != pointer || CanvasMouseIcon() != icon) Hooks().ControlsChanged();
}

void ResetSelection(bool forceA, bool forceB) {
  Workspace& w = W();
  // Nothing happens unless a flag is passed or a selection is active or moving.
  if (!(forceA || forceB || w.SelActive || w.SelMoving)) return;
  w.SelActive = kFalse;
  w.SelMoving = kFalse;
  RedrawWholeIcon();
}

void SizeCanvas(int width, int height) {
  EditorControls& c = Ctl();
  Workspace& w = W();
  // Negative sizes become zero; the picture is replaced only when its size changes, but the canvas
  // is always marked stale.
  width = std::max(width, 0);
  height = std::max(height, 0);
  c.Pic_Edit.Width = width;
  c.Pic_Edit.Height = height;
  w.Pic_Edit.BackColor = c.CanvasBackColor;
  if (w.Pic_Edit.Width() != width || w.Pic_Edit.Height() != height)
    w.Pic_Edit = Picture(width, height, c.CanvasBackColor);
  c.CanvasStale = true;
}

void PlaceCanvas(double left, double top) {
  Ctl().Pic_Edit.Left = left;
  Ctl().Pic_Edit.Top = top;
}

void PictureEdit00_MouseDown(int button, int, double, double) {
  Workspace& w = W();
  StopGrasp(TimerGraspEnabled);
  if (button == 1) {
    // A left click in the viewport with nothing selected does nothing; otherwise any floating
    // block lands, the selection is cleared and the icon redrawn. Other buttons open the popup
    // menu.
    if (!SelectAllOn && !w.SelMoving && !w.SelActive) return;
    if (SelectAllOn || w.SelMoving) EndPasteMove(0, 0, true, false, false);
    DocCalls().CopyPasteMoveEnd1(false);
    w.SelMoving = kFalse;
    SelectAllOn = kFalse;
    w.SelActive = kFalse;
    w.SelX1 = w.SelY1 = w.SelX2 = w.SelY2 = 0;
    RedrawWholeIcon();
    Menu_Tools_Click();
  } else {
    DocCalls().ShowPopupMenu();
  }
}

void PictureEdit00_MouseMove(int, int, double, double) {
  Workspace& w = W();
  if (g_state.FrameRedrawPending) {
    RedrawEditFrame();
    g_state.FrameRedrawPending = false;
  }
  if (g_state.LastPreviewedSlot != w.CurIndex && !EffectsDialogVisible()) {
    g_state.LastPreviewedSlot = w.CurIndex;
    UpdatePreview(true, false);
  }
  DocCalls().MouseoffToolbar();
  // Moving over the viewport clears CloseRefused.
  CloseRefused = false;
}

void PictureEdit00_Paint() { RedrawEditFrame(); }

}  // namespace gly
