#include "canvas/Preview.h"

#include <algorithm>
#include <exception>

#include "document/DocumentCalls.h"
#include "document/EditorControls.h"
#include "document/FileMenuState.h"
#include "document/RunFlags.h"
#include "document/ResumeNext.h"
#include "document/SharedProcs.h"
#include "document/StripState.h"
#include "document/Workspace.h"
#include "canvas/CanvasRedrawCalls.h"
#include "canvas/CanvasView.h"
#include "canvas/StopGrasp.h"
#include "effects/EffectsDialogState.h"
#include "effects/UnloadEffectsDialog.h"
#include "iconfile/ImportFlags.h"
#include "platform/Numbers.h"
#include "platform/ScreenMetrics.h"

namespace gly {

namespace {

PreviewWindow g_window;

PreviewCalls DefaultCalls() {
  PreviewCalls c;
  c.WindowChanged = [] {};
  c.UnloadEffectsDialog = UnloadEffectsDialog;
  return c;
}

PreviewCalls& CallStore() {
  static PreviewCalls calls = DefaultCalls();
  return calls;
}

int Whole(double v) { return static_cast<int>(RoundHalfEven(v)); }

// Str() of a positive number: one leading blank.
QString Str(int v) { return (v >= 0 ? QStringLiteral(" ") : QString()) + QString::number(v); }

}  // namespace

void KeepPreviewOnScreen(PreviewWindow& d, const ScreenMetrics& screen) {
  d.Left = std::max(std::min(d.Left, PreviewHomePosition(screen, d.Width).x()), 0);
  d.Top = std::max(std::min(d.Top, screen.HeightTwips() - d.Height), 0);
}

PreviewWindow& PreviewWindowState() { return g_window; }

void ResetPreviewWindow() {
  g_window = PreviewWindow{};
  HoverPreviewPending = false;
}

PreviewCalls& PreviewHooks() { return CallStore(); }

void ResetPreviewHooks() { CallStore() = DefaultCalls(); }

QString PreviewCaption(int width, int height) { return Str(width) + QStringLiteral(" x") + Str(height); }

void UpdatePreview(bool place, bool hovered) {
  Workspace& w = W();
  PreviewWindow& d = g_window;
  const ScreenMetrics screen = ScreenMetrics::Current();
  const int tx = std::max(screen.twipsPerPixelX, 1);
  const int ty = std::max(screen.twipsPerPixelY, 1);
  const int xpExtra = IsXpProfile() ? 120 : 0;
  const bool previewOn = StripFlags().CheckPreview == 1;

  // The slot to describe.
  int s = w.CurIndex;
  const std::optional<int> last = CanvasFlags().LastPreviewedSlot;
  if (hovered && previewOn && last && *last >= 0 && *last < kSlots) s = *last;
  const int iw = w.IconInfo[s + 1].Width, ih = w.IconInfo[s + 1].Height;
  const int wc = std::max(iw, 32), hc = std::max(ih, 32);

  if (w.LoadAllBusy) d.Visible = false;

  // Layout, when the picture no longer fits the icon (or while starting).
  if (place && (d.Picture1Width != iw + 2 || d.Picture1Height != ih + 2 || w.IsLoading || !d.LaidOut)) {
    d.LaidOut = true;
    d.Picture1Visible = false;
    d.Width = std::max((wc + 85) * tx + xpExtra, 1875);
    d.Height = (hc + 60) * ty + (ty == 12 ? 20 : 0);
    d.Caption = PreviewCaption(iw, ih);
    if (!d.PreviewPlaced || PreviewPlaceHome) {
      const QPoint home = PreviewHomePosition(screen, d.Width);
      d.Left = home.x();
      d.Top = home.y();
      d.PreviewPlaced = true;
    }
    KeepPreviewOnScreen(d, screen);
    d.Picture1Left = static_cast<int>(IntDiv(Whole(static_cast<double>(d.Width) / tx - wc), 2)) - 4;
    d.Picture1Top = static_cast<int>(IntDiv(Whole(static_cast<double>(d.Height) / ty - hc - 44), 2));
    d.Picture1Width = iw + 2;
    d.Picture1Height = ih + 2;
    d.Picture0Top = d.Picture1Top;
    d.Picture0Width = iw + 2;
    d.Picture0Height = ih + 2;
    d.Picture0Visible = false;
    d.Label0Visible = false;
    d.Label1Left = d.Picture1Left + Whole((d.Picture1Width - d.Label1Width) / 2.0);
    d.Label1Top = d.Picture1Top + d.Picture1Height + 5;
    d.Label1Visible = true;
    Step([] {
      if (EffectsDialogVisible()) PreviewHooks().UnloadEffectsDialog();
    });
  }

  // Composition: the mask with AND, then the image with XOR, over the main
  // window's background colour.  Picture1 holds the described icon at one
  // pixel per icon pixel.
  const bool hoverMode = HoverPreviewPending && previewOn;
  Step([&] {
    if (!hoverMode) return;
    // The current slot's pictures wait in the store element 10 while the
    // working pictures show the hovered slot (transparent beyond it).
    w.ImageImageTemp[10] = w.Pic_Image;
    w.ImageMaskTemp[10] = w.Pic_Mask;
    w.Pic_Image = Picture(wc, hc, RGB(0, 0, 0));
    w.Pic_Mask = Picture(wc, hc, RGB(255, 255, 255));
    const Picture& image = w.ImageImageTemp[s];
    const Picture& mask = w.ImageMaskTemp[s];
    BitBlt(w.Pic_Image, 0, 0, image.Width(), image.Height(), image, 0, 0, SRCCOPY);
    BitBlt(w.Pic_Mask, 0, 0, mask.Width(), mask.Height(), mask, 0, 0, SRCCOPY);
  });
  const IconRecord& cur = w.Icon();
  Step([&] {
    // The composite view of a 32-bit icon shown in its composite channel.
    const Picture& composite = w.Imag_XpCopy[0];
    if (s == w.CurIndex && cur.BitCount == 32 && cur.Channel == 2 && composite.Width() == w.Pic_Image.Width() &&
        composite.Height() == w.Pic_Image.Height())
      w.Pic_Image.Assign(composite.Image());
  });
  Step([&] {
    Picture& p = PreviewPicture1();
    const Rgb back = Ctl().BackColor;
    const int pw = std::max(iw, 0), ph = std::max(ih, 0);
    if (p.Width() != pw || p.Height() != ph) p = Picture(pw, ph, back);
    p.BackColor = back;
    p.Cls();
    BitBlt(p, 0, 0, pw, ph, w.Pic_Mask, 0, 0, SRCAND);
    BitBlt(p, 0, 0, pw, ph, w.Pic_Image, 0, 0, SRCINVERT);
  });
  if (!w.LoadAllBusy) d.Picture1Visible = true;
  Step([&] {
    if (!hoverMode) return;
    w.Pic_Image = w.ImageImageTemp[10];
    w.Pic_Mask = w.ImageMaskTemp[10];
  });
  Step([&] {
    // The real colours go back into Pic_Image (the canvas builds its
    // channel view again at its next redraw).
    const Picture& store = w.ImageImageTemp[w.CurIndex];
    if (cur.BitCount == 32 && (cur.Channel == 1 || cur.Channel == 2) && store.Width() == w.Pic_Image.Width() &&
        store.Height() == w.Pic_Image.Height())
      w.Pic_Image.Assign(store.Image());
  });
  HoverPreviewPending = false;

  // An untitled, unchanged current slot puts the window back each time.
  if (w.File().FileName == QLatin1String("Untitled") && !w.File().Changed) {
    d.Top = 80 * ty;
    d.Left = screen.WidthTwips() - d.Width - 125 * tx;
  }
  Step([] { PreviewHooks().WindowChanged(); });
}

void Dialog1_Load() {
  if (Exiting) return;
  PreviewWindow& d = g_window;
  d.Loaded = true;
  UpdatePreview(true, false);
  if (!W().LoadAllBusy) d.Visible = true;
  Step([] { PreviewHooks().WindowChanged(); });
}

void Dialog1_Unload() {
  g_window.Visible = false;
  g_window.Loaded = false;
  Step([] { PreviewHooks().WindowChanged(); });
  if (Exiting) return;
  StopGrasp(TimerGraspEnabled);
  // The slot is rebuilt blank at its own size and depth, without the
  // new-icon dialog, unless it is an untouched "Untitled" or an import runs.
  Workspace& w = W();
  if (ImportDialogOn() || (w.File().FileName == QLatin1String("Untitled") && !w.File().Changed)) return;
  NewFromPreview = kTrue;
  Step([] { DocCalls().Menu_FileSelection_Click(0); });
  NewFromPreview = kFalse;
}

void LoadPreviewAtHome() {
  PreviewWindow& d = g_window;
  const ScreenMetrics screen = ScreenMetrics::Current();
  const QPoint home = PreviewHomePosition(screen, d.Width);
  d.Left = home.x();
  d.Top = home.y();
  KeepPreviewOnScreen(d, screen);
  Dialog1_Load();
}

QPoint PreviewHomePosition(const ScreenMetrics& screen, int previewWidthTwips) {
  return QPoint(screen.WidthTwips() - previewWidthTwips - 145 * screen.twipsPerPixelX, 80 * screen.twipsPerPixelY);
}

}  // namespace gly
